// Map files through the map writer; databases through the game tables writer.
#include "data_files.h"

#include <cstdio>
#include <map>

#include "game_tables_writer.h"
#include "map_writer.h"

namespace worldgen {

void WriteMapFiles(const std::vector<SubMapData>& submaps, OutputFolder& out, ProblemList& problems) {
  // Sorted by main map and sub-map number, so the order of the input does not matter. The entries
  // point into `submaps`, which must stay unchanged during the call.
  std::map<int, std::map<int, const SubMapData*>> by_main;
  for (const SubMapData& s : submaps) {
    auto& subs = by_main[s.main_map];
    if (subs.count(s.sub_map))
      problems.Add(s.file, 1,
                   "sub-map " + std::to_string(s.main_map) + "/" + std::to_string(s.sub_map) + " is defined twice");
    // Of two definitions with the same number the later one stays, after the report.
    subs[s.sub_map] = &s;
  }
  std::error_code ec;
  std::filesystem::remove(out.Root() / "Vud.dll", ec);  // the archive only gains members otherwise
  std::vector<std::pair<std::string, std::string>> members;
  for (const auto& [main, subs] : by_main) {
    int expected = 1;
    for (const auto& [number, s] : subs) {
      // Numbers come in ascending order, so the first mismatch is a gap. With 1, 2, 4 the report
      // names 3, sub-map 4 is left out and the count file says 2.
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
      // Main map 3, sub-map 7 becomes "0307.map".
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
  // The archive did not pass through out.Write, so it is counted by hand, and only once it was
  // written.
  out.Count("Vud.dll");
}

void WriteGameDatabases(const WorldSources& sources, OutputFolder& out, ProblemList& problems) {
  GameTableRows rows;
  // The tables go through the writer's own TSV reading, without the sources' comment lines.
  if (auto e = ParseItemsTsv(FormatTsv(sources.items), "Item.tsv", rows.items)) problems.Add("Item.tsv", 0, *e);
  // The tables are numbered from 1 but stored from slot 0.
  for (int d = 0; d < 3; ++d) {
    const std::string name = "Mon" + std::to_string(d + 1) + ".tsv";
    if (auto e = ParseMonstersTsv(FormatTsv(sources.monsters[static_cast<size_t>(d)]), name,
                                  rows.monsters[static_cast<size_t>(d)]))
      problems.Add(name, 0, *e);
  }
  for (const NpcScript& s : sources.npcs) {
    realm::NpcScriptRow row;
    row.NpcCode = s.code;
    row.map = s.map;
    // The line break goes between lines only, so the script does not end in one.
    for (size_t i = 0; i < s.lines.size(); ++i) row.Inf += (i ? "\r\n" : "") + s.lines[i];
    rows.npcs.push_back(std::move(row));
  }
  // Looks at the whole list, so a problem reported by an earlier step that shares it also keeps
  // the databases from being written.
  if (!problems.Empty()) return;
  if (auto e = WriteGameTables(out.Root(), rows)) {
    problems.Add("date", 0, "databases cannot be written: " + *e);
    return;
  }
  // WriteGameTables writes into the folder directly, so its files are counted here.
  for (const char* f : {"date/Mon/74.dat", "date/rpg/21.dat", "date/Mon/75.dat", "date/Sk.dat"}) out.Count(f);
}

}  // namespace worldgen
