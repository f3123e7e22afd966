// Loading the world sources from their folder.
#include "world_sources.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/paths.h"

namespace worldgen {
namespace fs = std::filesystem;

// Turns a folder of hand-edited text files into one WorldSources value and can locate that folder
// itself. LoadWorldSources reads the tables, recipes and help page, then the legend, because the
// map layouts are parsed against it, and last the NPC scripts through ParseNpcScripts. Problems
// gather in the caller's list while loading goes on, so one run can report several of them.
std::vector<NpcScript> ParseNpcScripts(std::string_view text, const std::string& map, const std::string& file,
                                       ProblemList& problems) {
  std::vector<NpcScript> out;
  std::stringstream all{std::string(text)};
  std::string line;
  int n = 0;
  while (std::getline(all, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      const size_t close = line.find(']');
      // Rejects an unclosed header, an empty name and text after the bracket: "[]" has close == 1,
      // and "[Guard] x" does not end at its bracket.
      if (close == std::string::npos || close == 1 || close + 1 != line.size()) {
        problems.Add(file, n, "an NPC header is [name]");
        continue;
      }
      // For "[Guard]" close is 6, so substr(1, 5) gives "Guard" and the code becomes "NGuard".
      out.push_back({"N" + line.substr(1, close - 1), map, {}, file, n});
      continue;
    }
    // Until a header has been accepted there is no NPC to own a line, so blank lines and ';' lines
    // pass silently and others are reported. After a header, ';' lines are kept as script lines.
    if (out.empty()) {
      if (!line.empty() && line[0] != ';') problems.Add(file, n, "script line before the first [name]");
      continue;
    }
    out.back().lines.push_back(line);
  }
  // Blank lines separating two NPCs would otherwise end up in the first one's script; blank lines
  // inside a script stay.
  for (NpcScript& s : out)
    while (!s.lines.empty() && s.lines.back().empty()) s.lines.pop_back();
  return out;
}

std::optional<WorldSources> LoadWorldSources(const fs::path& dir, ProblemList& problems) {
  WorldSources w;
  auto read = [&](const std::string& name, std::string& out) {
    if (platform::ReadWholeFile(dir / platform::PathFromUtf8(name), out)) return true;
    problems.Add(name, 0, "cannot be read");
    return false;
  };
  // A failure clears this flag instead of returning at once, so the remaining sources are still
  // read and reported.
  bool ok = true;
  if (auto t = ReadTsv(dir / "Item.tsv", "Item.tsv", problems))
    w.items = std::move(*t);
  else
    ok = false;
  for (int d = 1; d <= 3; ++d) {
    const std::string name = "Mon" + std::to_string(d) + ".tsv";
    if (auto t = ReadTsv(dir / name, name, problems))
      w.monsters[d - 1] = std::move(*t);
    else
      ok = false;
  }
  std::string text;
  if (read("art.txt", text))
    w.art = ParseArtRecipes(text, "art.txt", problems);
  else
    ok = false;
  if (read("sounds.txt", text))
    w.sounds = ParseSoundRecipes(text, "sounds.txt", problems);
  else
    ok = false;
  if (!read("help.htm", w.help_html)) ok = false;
  Legend legend;
  if (read("maps/legend.txt", text))
    legend = ParseLegendFile(text, "maps/legend.txt", problems);
  else
    ok = false;
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir / "maps", ec))
    if (e.path().extension() == ".txt" && e.path().filename() != "legend.txt") files.push_back(e.path());
  // Directory order is unspecified; sorting keeps the order of layouts and problems repeatable.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    const std::string name = "maps/" + p.filename().string();
    // An unreadable layout is reported and skipped; loading fails here only if no layout at all is
    // left.
    if (!read(name, text)) continue;
    if (auto layout = ParseMapLayout(text, name, legend, problems)) w.layouts.push_back(std::move(*layout));
  }
  if (w.layouts.empty()) {
    problems.Add("maps", 0, "no map layouts");
    ok = false;
  }
  files.clear();
  for (const auto& e : fs::directory_iterator(dir / "npcs", ec))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    const std::string name = "npcs/" + p.filename().string();
    if (!read(name, text)) continue;
    for (NpcScript& s : ParseNpcScripts(text, p.stem().string(), name, problems)) w.npcs.push_back(std::move(s));
  }
  if (!ok) return std::nullopt;
  return w;
}

fs::path SourceTreeWorldFolder() {
  // Build folders live inside the source tree, so the tree is found above the running program;
  // the test runner also names it in REALM_SOURCE_DIR.
  std::vector<fs::path> starts;
  if (const char* env = std::getenv("REALM_SOURCE_DIR"); env && *env) starts.emplace_back(env);
  starts.push_back(platform::ExecutableFolder());
  std::error_code ec;
  starts.push_back(fs::current_path(ec));
  const fs::path here(__FILE__);
  if (here.is_absolute()) starts.push_back(here.parent_path());
  for (fs::path dir : starts) {
    // Tries the start folder and up to seven parents.
    for (int up = 0; up < 8 && !dir.empty(); ++up) {
      if (fs::is_regular_file(dir / "world" / "Item.tsv", ec) && fs::is_directory(dir / "tools" / "worldgen", ec))
        return dir / "world";
      // A root folder is its own parent, so the climb ends there.
      if (dir == dir.parent_path()) break;
      dir = dir.parent_path();
    }
  }
  return {};
}

}  // namespace worldgen
