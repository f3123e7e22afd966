// Map files through the map writer; databases through the game tables writer.
#include "data_files.h"

#include <cstdio>
#include <map>

#include "map_writer.h"

namespace worldgen {

void WriteMapFiles(const std::vector<SubMapData>& submaps, OutputFolder& out, ProblemList& problems) {
  std::map<int, std::map<int, const SubMapData*>> by_main;
  for (const SubMapData& s : submaps) {
    auto& subs = by_main[s.main_map];
    if (subs.count(s.sub_map)) problems.Add(s.file, 1, "sub-map " + std::to_string(s.main_map) + "/" + std::to_string(s.sub_map) + " is defined twice");
    subs[s.sub_map] = &s;
  }
  std::error_code ec;
  std::filesystem::remove(out.Root() / "Vud.dll", ec);  // the archive only gains members otherwise
  std::vector<std::pair<std::string, std::string>> members;
  for (const auto& [main, subs] : by_main) {
    int expected = 1;
    for (const auto& [number, s] : subs) {
      if (number != expected) {
        problems.Add(s->file, 1, "main map " + std::to_string(main) + " has no sub-map " + std::to_string(expected));
        break;
      }
      ++expected;
      realm::SubMapSource src;
      src.Name = s->name;
      src.Width = s->width;
      src.Height = s->height;
      src.Cells = s->cells;
      src.ScriptLines = s->script;
      char member[16];
      std::snprintf(member, sizeof member, "%02d%02d.map", main, number);
      members.emplace_back(member, realm::WriteSubMapFile(src));
    }
    out.Write("map/" + std::to_string(main) + ".Mxx", realm::WriteMapCountFile(expected - 1), problems);
  }
  // One archive write for every member: rewriting it per main map is slow.
  std::string error;
  if (!realm::AddToMapArchive(out.Root() / "Vud.dll", members, &error)) {
    problems.Add("Vud.dll", 0, "cannot be written: " + error);
    return;
  }
  out.Count("Vud.dll");
}

void WriteGameDatabases(const std::filesystem::path&, const WorldSources&, OutputFolder&, ProblemList& problems) {
  problems.Add("date/Mon/74.dat", 0, "the game tables writer is not available in this build yet");
}

}  // namespace worldgen
