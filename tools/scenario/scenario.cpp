#include "scenario.h"

#include <map>
#include <sstream>

namespace scenario {

namespace {
// Verb -> (least, most) arguments. "type" and "answer" join the rest of the line into one.
const std::map<std::string, std::pair<int, int>>& Verbs() {
  static const std::map<std::string, std::pair<int, int>> verbs = {
      {"click", {1, 1}},      {"dblclick", {1, 1}},  {"type", {2, 2}},
      {"choose", {2, 2}},     {"key", {1, 1}},       {"keydown", {1, 1}},
      {"keyup", {1, 1}},      {"move", {2, 2}},      {"press", {3, 3}},
      {"release", {3, 3}},    {"answer", {1, 2}},    {"turns", {1, 1}},
      {"until", {2, 4}},      {"screenshot", {1, 1}}, {"dump", {1, 1}},
      {"quit", {0, 0}},      {"fight", {1, 3}},
      {"walkto", {2, 3}},    {"hunt", {2, 2}},      {"talk", {1, 2}},
      {"sell", {0, 8}},      {"buy", {1, 2}},       {"wear", {1, 1}},
      {"belt", {1, 2}},      {"spend", {1, 1}},     {"use", {1, 1}},       {"stock", {2, 2}},
      {"pad", {1, 3}},       {"learn", {1, 6}},     {"bind", {2, 6}},      {"as", {2, 10}},
  };
  return verbs;
}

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
}  // namespace

std::vector<Step> ParseScenario(const std::string& text, std::string* error) {
  std::vector<Step> steps;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(number) + ": " + why;
    steps.clear();
    return steps;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> first = Words(line, 2);
    if (first.empty() || first[0][0] == '#') continue;
    auto verb = Verbs().find(first[0]);
    if (verb == Verbs().end()) return fail("unknown step '" + first[0] + "'");
    auto [least, most] = verb->second;
    std::vector<std::string> words = Words(line, static_cast<size_t>(most) + 1);
    Step step{number, words[0], {words.begin() + 1, words.end()}};
    int n = static_cast<int>(step.args.size());
    if (n < least || n > most)
      return fail("'" + step.verb + "' takes " + std::to_string(least) +
                  (least == most ? "" : ".." + std::to_string(most)) + " arguments");
    if (step.verb == "as") {
      // "as CLASSES STEP...": the step, checked as any other, runs only for those classes.
      const std::string inner = line.substr(line.find(step.args[0]) + step.args[0].size());
      std::string why;
      const std::vector<Step> parsed = ParseScenario(inner, &why);
      if (!why.empty() || parsed.size() != 1) return fail("'as' needs one step after the classes");
      static const char* kWaiting[] = {"turns", "until", "fight", "walkto", "hunt", "talk", "as"};
      for (const char* w : kWaiting)
        if (parsed[0].verb == w) return fail("'as' cannot hold '" + parsed[0].verb + "'");
      step.args = {step.args[0], parsed[0].verb};
      step.args.insert(step.args.end(), parsed[0].args.begin(), parsed[0].args.end());
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

}  // namespace scenario
