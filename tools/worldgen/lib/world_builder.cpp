// The build: read the sources, expand the maps, write every file of the data folder.
#include "world_builder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "data_files.h"
#include "image_codecs.h"
#include "minimap_art.h"
#include "platform/text.h"
#include "sound_synth.h"
#include "world_sources.h"

namespace worldgen {
namespace {

// Turns the world sources into a complete data folder. BuildWorld loads the sources and expands
// each layout into a sub-map, and creates the output folder only when both steps have left the
// problem list empty. PlanArt gathers the picture numbers named by item rows, monster tables and
// map cells, so it needs the expanded sub-maps before the art can be written. The writers share
// one OutputFolder, whose totals fill the summary, and one ProblemList, which decides the result.
ArtPlan PlanArt(const WorldSources& w, const std::vector<SubMapData>& submaps) {
  ArtPlan plan;
  for (size_t r = 0; r < w.items.rows.size(); ++r) {
    const int type = static_cast<int>(w.items.Number(r, "Type"));
    const int pic1 = static_cast<int>(w.items.Number(r, "Pic1"));
    const int pic2 = static_cast<int>(w.items.Number(r, "Pic2"));
    // The first row that names a picture number decides its look; later rows with the same number
    // share that icon.
    if (pic1 > 0 && !plan.icons.count(pic1)) plan.icons[pic1] = IconLookForItem(w.items.Cell(r, "Name"), type);
    if (type == 12) plan.body_forms.insert(pic2);
    if (type == 20 && pic2 > 0) plan.weapons.insert(pic2);
  }
  plan.body_forms.insert(0);  // the hero without clothes
  for (const auto& [form, look] : w.art.shapes) plan.body_forms.insert(form);
  for (const TsvTable& t : w.monsters)
    for (size_t r = 0; r < t.rows.size(); ++r) plan.monster_pictures.insert(static_cast<int>(t.Number(r, "Pic")));
  plan.monster_pictures.insert(kSpiritPicture);
  // An NPC marker ends in a three-digit image number: the tail "012" gives image 12.
  for (const SubMapData& s : submaps)
    for (const CellText& cell : s.cells)
      if (cell[2].size() > 4 && cell[2][0] == 'N')
        plan.npc_images.insert(std::atoi(cell[2].c_str() + cell[2].size() - 3));
  return plan;
}

void WriteSounds(const WorldSources& w, OutputFolder& out, ProblemList& problems) {
  // Seeds follow the list order (1, 2, 3 and so on), so inserting or moving a file changes the
  // seed of those behind it.
  uint32_t seed = 1;
  for (const SoundFile& f : w.sounds.files)
    out.Write("Sound/" + f.file, EncodeWav(Synthesize(f.segments, seed++)), problems);
}

void WriteTextFiles(const WorldSources& w, OutputFolder& out, ProblemList& problems) {
  out.Write("Help/help.htm", w.help_html, problems);
  // Sound, damage numbers and the minimap on; the ninth value is kept for the game.
  out.Write("Config.cfg", "1,0,0,0,1,0,1,0,0\r\n", problems);
  out.Write("DisplayMemory.cfg", "\"1\"\r\n", problems);
  std::error_code ec;
  std::filesystem::create_directories(out.Root() / "Save", ec);
}

void WriteMinimaps(const std::vector<SubMapData>& submaps, OutputFolder& out, ProblemList& problems) {
  for (const SubMapData& s : submaps)
    out.Write("map/" + platform::TwoDigits(s.main_map) + platform::TwoDigits(s.sub_map) + ".dat",
              EncodeBmpRle8(DrawMinimap(s)), problems);
}

}  // namespace

bool BuildWorld(const std::filesystem::path& world_dir, const std::filesystem::path& out_dir,
                const BuildOptions& options, ProblemList& problems, BuildSummary* summary) {
  const auto start = std::chrono::steady_clock::now();
  const auto sources = LoadWorldSources(world_dir, problems);
  // Entries already in the list on entry stop the build too, so callers pass an empty one.
  if (!sources || !problems.Empty()) return false;
  std::vector<SubMapData> submaps;
  for (const MapLayout& layout : sources->layouts) submaps.push_back(ExpandLayout(layout, problems));
  // Tested after the loop, so one run reports the problems of all layouts.
  if (!problems.Empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(out_dir, ec);
  OutputFolder out(out_dir);
  WriteMapFiles(submaps, out, problems);
  WriteMinimaps(submaps, out, problems);
  WriteArt(sources->art, PlanArt(*sources, submaps), options.art, out, problems);
  WriteGameDatabases(*sources, out, problems);
  WriteSounds(*sources, out, problems);
  WriteTextFiles(*sources, out, problems);
  // Writers record a failure and let the next one run, so the summary is filled even when the
  // result is false.
  if (summary) {
    summary->files = out.Files();
    summary->bytes = out.Bytes();
    summary->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  return problems.Empty();
}

bool BuildFixtureWorld(const std::filesystem::path& folder, const FixtureOptions& options) {
  ProblemList problems;
  BuildOptions build;
  build.art = options.art;
  const std::filesystem::path world = options.world_dir.empty() ? SourceTreeWorldFolder() : options.world_dir;
  if (BuildWorld(world, folder, build, problems)) return true;
  for (const Problem& p : problems.Items()) std::fprintf(stderr, "fixture world: %s\n", FormatProblem(p).c_str());
  return false;
}

}  // namespace worldgen
