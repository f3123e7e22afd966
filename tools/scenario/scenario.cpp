/*
 * Turns scenario text into a flat list of steps, checking the lines as it goes, so a bad line is
 * refused before a caller gets a step to run. LoadScenario reads the file and hands its text to
 * ParseScenario, which starts Parse. Parse splits a line with Words, looks up its verb, and calls
 * itself for an included file or for the step inside an `as` line. A Reading passed down through
 * the includes carries the open files and the error text.
 */
#include "scenario.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "expect.h"
#include "platform/paths.h"

namespace scenario {

namespace {
// Verb -> (least, most) arguments. "type" and "answer" join the rest of the line into one.
const std::map<std::string, std::pair<int, int>>& Verbs() {
  static const std::map<std::string, std::pair<int, int>> verbs = {
      {"click", {1, 1}},   {"dblclick", {1, 1}}, {"type", {2, 2}},   {"choose", {2, 2}},     {"key", {1, 1}},
      {"keydown", {1, 1}}, {"keyup", {1, 1}},    {"move", {2, 2}},   {"press", {3, 3}},      {"release", {3, 3}},
      {"answer", {1, 2}},  {"turns", {1, 1}},    {"until", {2, 4}},  {"screenshot", {1, 1}}, {"dump", {1, 1}},
      {"quit", {0, 0}},    {"fight", {1, 3}},    {"walkto", {2, 3}}, {"hunt", {2, 2}},       {"talk", {1, 2}},
      {"sell", {0, 8}},    {"buy", {1, 2}},      {"wear", {1, 1}},   {"belt", {1, 2}},       {"spend", {1, 1}},
      {"use", {1, 1}},     {"stock", {2, 2}},    {"pad", {1, 3}},    {"learn", {1, 6}},      {"bind", {2, 6}},
      {"as", {2, 10}},     {"include", {1, 1}},  {"expect", {3, 3}},
  };
  return verbs;
}

// Gives at most `max_words` words; the last one allowed takes the rest of the line, inner spacing
// kept and trailing blanks cut. With 2, `key  a  b ` gives `key` and `a  b`.
std::vector<std::string> Words(const std::string& line, size_t max_words) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    if (out.size() + 1 == max_words) {
      size_t end = line.find_last_not_of(" \t\r");
      out.push_back(line.substr(i, end + 1 - i));
      break;
    }
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// Includes nested deeper than this are refused: a chain of distinct files never ends otherwise.
constexpr size_t kMaxIncludeDepth = 16;

struct Reading {
  const ReadFile& read;
  std::vector<std::filesystem::path> open;  // the files being read, outermost first
  std::string error;
};

bool Parse(const std::string& text, const std::filesystem::path& file, Reading& reading, std::vector<Step>& steps) {
  const std::string name = platform::PathToUtf8(file);
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // The innermost failure writes the message and each file around it adds ` (included from FILE
  // line N)`, which is why the failed include below passes an empty reason. Returns false so the
  // caller can return it directly.
  auto fail = [&](const std::string& why) {
    const std::string where = name + " line " + std::to_string(number);
    reading.error = reading.error.empty() ? where + ": " + why : reading.error + " (included from " + where + ")";
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> first = Words(line, 2);
    if (first.empty() || first[0][0] == '#') continue;
    auto verb = Verbs().find(first[0]);
    if (verb == Verbs().end()) return fail("unknown step '" + first[0] + "'");
    auto [least, most] = verb->second;
    // One more than the argument limit, for the verb itself. Surplus words end up in the last
    // argument: `type box two words` gives `box` and `two words`.
    std::vector<std::string> words = Words(line, static_cast<size_t>(most) + 1);
    Step step{name, number, words[0], {words.begin() + 1, words.end()}};
    int n = static_cast<int>(step.args.size());
    if (n < least || n > most)
      return fail("'" + step.verb + "' takes " + std::to_string(least) +
                  (least == most ? "" : ".." + std::to_string(most)) + " arguments");
    if (step.verb == "include") {
      // Normalised because the loop check compares paths as spelled: `sub/../a.txt` and `a.txt`
      // must count as one file.
      const std::filesystem::path included =
          (file.parent_path() / platform::PathFromUtf8(step.args[0])).lexically_normal();
      if (std::find(reading.open.begin(), reading.open.end(), included) != reading.open.end())
        return fail("'" + step.args[0] + "' is already being read (an include loop)");
      if (reading.open.size() >= kMaxIncludeDepth) return fail("includes nested too deep");
      const std::optional<std::string> inner = reading.read(included);
      if (!inner) return fail("cannot read '" + step.args[0] + "'");
      reading.open.push_back(included);
      if (!Parse(*inner, included, reading, steps)) return fail("");
      reading.open.pop_back();
      continue;
    }
    if (step.verb == "expect") {
      if (!IsDumpPath(step.args[0])) return fail("'" + step.args[0] + "' is not a dump path (KEY.KEY...)");
      if (!IsComparison(step.args[1]))
        return fail("'" + step.args[1] + "' is no comparison (=, !=, <, <=, >, >=, has)");
      std::string why;
      Holds("0", step.args[1], step.args[2], &why);
      if (!why.empty()) return fail(why);
    }
    // The search for the class word starts behind the verb, since the verb may contain it: in `as
    // s key x`, a search from the start would stop at the `s` of `as`.
    if (step.verb == "as") {
      // "as CLASSES STEP...": the step, checked as any other, runs only for those classes.
      const std::string inner =
          line.substr(line.find(step.args[0], line.find(step.verb) + step.verb.size()) + step.args[0].size());
      // Checked before the inner step is read, so `as as as ...` cannot nest without end.
      static const char* kWaiting[] = {"turns", "until", "fight", "walkto", "hunt", "talk", "as", "include"};
      const std::vector<std::string> inner_verb = Words(inner, 2);
      for (const char* w : kWaiting)
        if (!inner_verb.empty() && inner_verb[0] == w) return fail("'as' cannot hold '" + inner_verb[0] + "'");
      // A separate Reading keeps the inner message out of `reading.error`, where fail would treat
      // it as coming from an include. A `#` comment after the classes parses to no step and is
      // refused.
      Reading alone{reading.read, reading.open, {}};
      std::vector<Step> parsed;
      if (!Parse(inner, file, alone, parsed) || parsed.size() != 1)
        return fail("'as' needs one step after the classes");
      // `as A click ok` is stored with the arguments `A`, `click` and `ok`. The outer step keeps
      // the real line number; the inner parse counts from 1.
      step.args = {step.args[0], parsed[0].verb};
      step.args.insert(step.args.end(), parsed[0].args.begin(), parsed[0].args.end());
    }
    steps.push_back(std::move(step));
  }
  return true;
}
}  // namespace

std::vector<Step> ParseScenario(const std::string& text, const std::filesystem::path& file, const ReadFile& read,
                                std::string* error) {
  Reading reading{read, {file.lexically_normal()}, {}};
  std::vector<Step> steps;
  // Steps parsed ahead of the error are dropped. On success `error` is left untouched, and a file
  // of comments also gives an empty list, so callers should pass in an empty `error` and test
  // that.
  if (!Parse(text, file, reading, steps)) {
    if (error) *error = reading.error;
    steps.clear();
  }
  return steps;
}

std::vector<Step> LoadScenario(const std::filesystem::path& file, std::string* error) {
  const ReadFile read = [](const std::filesystem::path& p) -> std::optional<std::string> {
    std::string text;
    if (!platform::ReadWholeFile(p, text)) return std::nullopt;
    return text;
  };
  const std::optional<std::string> text = read(file);
  if (!text) {
    if (error) *error = "cannot read " + platform::PathToUtf8(file);
    return {};
  }
  return ParseScenario(*text, file, read, error);
}

std::string Where(const Step& step) { return step.file + " line " + std::to_string(step.line); }

}  // namespace scenario
