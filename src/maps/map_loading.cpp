/*
 * Loads a main map with all its sub-maps from the count file and the ZIP archive into a separate
 * MapGrid, which replaces the game's map only when everything was read. The count file says how
 * many members to read; the parser feeds each member's cells to SubMapLoader, which stores the
 * layers and turns markers into blocked cells and monsters. Errors, warnings and message texts
 * travel back in one MapLoadResult. While this runs, the world is marked as loading and the map
 * frames are hidden.
 */
#include "maps/map_loading.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <system_error>

#include "core/game.h"
#include "maps/map_archive.h"
#include "maps/map_count_file.h"
#include "maps/map_file.h"
#include "core/map_grid.h"
#include "maps/map_monster_kinds.h"
#include "maps/map_screen.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "core/texture_store.h"

namespace realm {

namespace fs = std::filesystem;

std::string MapCountPath(int main_map) { return "\\map\\" + std::to_string(main_map) + ".Mxx"; }

// Both numbers are padded to two digits: main map 3, sub-map 12 gives "0312.map". The count file's
// name is not padded: "\map\3.Mxx".
std::string SubMapFileName(int main_map, int sub_map) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d%02d.map", main_map, sub_map);
  return buf;
}

namespace {

// A floor or object field that is there but reads as 0 is reported and kept as it is.
bool ReadsAsZero(const std::string& field) {
  if (field.empty()) return false;
  // Digits alone are settled without a conversion: "000" reads as zero, "0120" does not. A field
  // with any other character goes to Val.
  bool digits = true;
  for (char c : field) digits = digits && c >= '0' && c <= '9';
  if (digits) return field.find_first_not_of('0') == std::string::npos;
  return platform::Val(field) == 0;
}

// Takes the cells of one sub-map file into the map being loaded.
class SubMapLoader final : public SubMapCellSink {
 public:
  // Keeps references to the file name, kinds and result, so it must not outlive them; ReadMainMap
  // makes a new loader for each sub-map.
  SubMapLoader(Game& game, MapGrid& map, int sub, const std::string& file, const MapMonsterKinds& kinds,
               MapLoadResult& result)
      : game_(game), map_(map), sub_(sub), file_(file), kinds_(kinds), result_(result) {}

  void Header(const std::string& name, int width, int height) override {
    map_.SubMapName[sub_] = name;
    map_.SubMapWidth[sub_] = width;
    map_.SubMapHeight[sub_] = height;
  }

  void Cell(int x, int y, const CellFields& layers) override {
    for (int layer = 1; layer <= 2; ++layer) {
      const std::string& field = layers[layer - 1];
      if (!ReadsAsZero(field)) continue;
      std::string box = std::to_string(layer) + " " + field;
      // Shown before the text is moved into the result. Layer 2 with the field "00" gives "2 00".
      ShowMapMessageBox(game_, box);
      result_.boxes.push_back(std::move(box));
    }
    map_.SetLayer(sub_, x, y, 1, layers[0]);
    map_.SetLayer(sub_, x, y, 2, layers[1]);
    map_.SetLayer(sub_, x, y, 3, layers[2]);
    map_.SetLayer(sub_, x, y, 4, layers[3]);
    // Must come after the layers are stored: a monster marker clears layer 3, and storing the
    // layer later would bring the marker back.
    Marker(x, y, layers[2]);
  }

 private:
  void Marker(int x, int y, const std::string& marker) {
    // "0-" and "0" must match exactly, so "01" does not block, while "N" blocks with any text
    // after it.
    if (marker == "0-" || marker == "0" || marker.starts_with("N")) {
      map_.SetBlocking(sub_, x, y, OccupancyCode::Blocked());
    } else if (marker.starts_with("M")) {
      PlaceMonster(x, y, std::string_view(marker).substr(1));
      // Known or not, the marker is gone: the cell counts as "" from now on.
      map_.SetLayer(sub_, x, y, 3, "");
    }
  }

  void PlaceMonster(int x, int y, std::string_view name) {
    const MapMonsterKind* kind = kinds_.Find(name);
    // An unknown name uses no slot, leaves the cell unblocked and gives no warning.
    if (kind == nullptr) return;
    if (map_.SlotCount >= kMaxMonsterSlots) {
      result_.warnings.push_back(file_ + ": monster at (" + std::to_string(x) + ", " + std::to_string(y) +
                                 ") past the 300 slots, not placed");
      return;
    }
    // Raised before use, so slots count from 1. The template and the cell's occupancy code must
    // carry the same number, as it is what links the cell to its monster.
    map_.SlotCount += 1;
    MonsterSlot t;
    t.X = x;
    t.Y = y;
    t.Kind = kind->Kind;
    t.Hp = kind->Hp;
    t.State = ActionState::Stand;
    map_.SetTemplate(sub_, map_.SlotCount, t);
    map_.SetBlocking(sub_, x, y, OccupancyCode::Monster(map_.SlotCount));
  }

  Game& game_;
  MapGrid& map_;
  int sub_;
  const std::string& file_;
  const MapMonsterKinds& kinds_;
  MapLoadResult& result_;
};

// The floor, object, NPC, monster and effect images of the old map go; they reload when drawn.
void DiscardMapTextures(Game& game) { DiscardMainMapTextures(game.textures, game.gfx()); }

MapLoadResult Failure(std::string error, std::string detail) {
  MapLoadResult r;
  r.error = std::move(error);
  r.detail = std::move(detail);
  return r;
}

std::string MapName(int n) { return "地图" + std::to_string(n); }

// Reads the count file: the number of sub-maps, 1..30, or 0 when missing or out of range.
int SubMapCountOf(Game& game, int n, std::string& detail, bool& missing) {
  std::string bytes;
  const fs::path file = game.Path(MapCountPath(n));
  std::error_code ec;
  // Asked separately, because a failed read alone cannot tell a missing file from an unreadable
  // one; the caller passes the difference on as no_such_map.
  missing = !fs::exists(file, ec);
  if (!platform::ReadWholeFile(file, bytes)) {
    detail = MapCountPath(n) + (missing ? ": missing" : ": unreadable");
    return 0;
  }
  const auto count = ReadSubMapCount(bytes);
  if (!count || *count < 1 || *count > kMaxSubMaps) {
    detail = MapCountPath(n) + ": the sub-map count is not 1..30";
    return 0;
  }
  return static_cast<int>(*count);
}

// Fills `map` with every sub-map of main map n. Cells go straight into `map`, which the caller
// only takes over when everything was read.
void ReadMainMap(Game& game, int n, int needed_sub, MapGrid& map, MapLoadResult& result) {
  std::string detail;
  bool missing = false;
  const int count = SubMapCountOf(game, n, detail, missing);
  if (count == 0) {
    result = Failure(MapName(n) + "的索引文件缺失或损坏", detail);
    // Set after the assignment, which replaces the whole result.
    result.no_such_map = missing;
    return;
  }
  // A needed_sub of 0 never trips this, since the count is at least 1; LoadMainMap uses it to ask
  // for no particular sub-map.
  if (needed_sub > count) {
    result =
        Failure(MapName(n) + "没有第" + std::to_string(needed_sub) + "个子地图",
                MapCountPath(n) + ": " + std::to_string(count) + " sub-maps, asked for " + std::to_string(needed_sub));
    return;
  }
  platform::ZipArchive archive;
  const platform::ZipResult opened = archive.Open(game.Path("\\Vud.dll"));
  if (opened != platform::ZipResult::Ok) {
    result = Failure("地图压缩包Vud.dll缺失或损坏", std::string("\\Vud.dll: ") + platform::ZipResultText(opened));
    return;
  }
  const MapMonsterKinds kinds(game);
  map.SubMapCount = count;

  for (int i = 1; i <= count; ++i) {
    // Slot numbers start over for each sub-map, so each has the full number of slots to itself.
    map.SlotCount = 0;
    const std::string file = SubMapFileName(n, i);
    std::string bytes;
    const platform::ZipResult r = ReadMapMember(archive, file, bytes);
    if (r != platform::ZipResult::Ok) {
      result = Failure("子地图" + file + "无法从Vud.dll取出", "\\Vud.dll: " + file + ": " + platform::ZipResultText(r));
      return;
    }
    SubMapLoader loader(game, map, i, file, kinds, result);
    SubMapFileResult read = ReadSubMapFile(bytes, loader);
    if (read.error != MapFileError::None) {
      // Cells stored before the error remain in `map`, which the caller then drops. The assignment
      // also discards the boxes and warnings gathered so far, so only this error is reported.
      result = Failure("子地图" + file + "损坏：" + MapFileErrorText(read.error),
                       "\\Vud.dll: " + file + ": " + MapFileErrorText(read.error));
      return;
    }
    map.SubMapScript[i] = std::move(read.script);
    if (read.script_cut) result.warnings.push_back(file + ": entry script longer than 999 lines, the rest ignored");
  }
  // Reached only when every sub-map was read; the caller relies on it to take the map over.
  result.ok = true;
}

}  // namespace

MapLoadResult LoadMainMapWith(Game& game, int n, int needed_sub) {
  // Keeps the number within the two digits of a sub-map file name. A refusal here comes before any
  // change to the world or the screen.
  if (n < 0 || n > 99) {
    MapLoadResult r = Failure(MapName(n) + "不存在", "main map number not 0..99");
    r.no_such_map = true;
    return r;
  }
  // The destructor clears the flag on every way out, an exception included. It is set before
  // pending events are dispatched, so their handlers already see the loading state.
  struct LoadingMark {
    bool& loading;
    explicit LoadingMark(bool& flag) : loading(flag) { loading = true; }
    ~LoadingMark() { loading = false; }
  } mark(game.world.MapLoading);
  HideMapFrames(game);
  DispatchPendingEvents(game);
  // Read after the first dispatch, so a change made by those events is kept. The second dispatch
  // runs with the new number in place.
  const int previous = game.world.MainMap;
  game.world.MainMap = n;
  DispatchPendingEvents(game);
  ShowLoadingScreen(game);

  auto loaded = std::make_unique<MapGrid>();
  // Done whatever the outcome: if the load fails, the map that stays reloads its images when
  // drawn.
  DiscardMapTextures(game);
  MapLoadResult result;
  ReadMainMap(game, n, needed_sub, *loaded, result);
  if (result.ok) {
    game.map.TakeMainMap(std::move(*loaded));
  } else {
    // The old map is still in place, so its number must come back with it.
    game.world.MainMap = previous;
    game.log().Write("main map " + std::to_string(n) + " not loaded: " + result.detail);
  }
  for (const std::string& w : result.warnings) game.log().Write(w);
  // Undoes HideMapFrames after success and failure alike.
  ShowMapFrames(game);
  return result;
}

MapLoadResult LoadMainMap(Game& game, int n) { return LoadMainMapWith(game, n, 0); }

}  // namespace realm
