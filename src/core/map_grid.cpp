/*
 * Stores the sub-maps of a main map together with the working grids for occupancy, ground items
 * and corpses. Each layer text is packed into one value (empty, plain number, teleport code or an
 * id in the shared text pool), chosen in SetLayer and turned back by TextOf. Layer, blocking and
 * template stores stay empty until a write needs them, while the working grids have full size from
 * construction on. Reads outside the ranges give a fixed answer and writes there are dropped.
 */
#include "core/map_grid.h"

#include <charconv>
#include <cstdio>

namespace realm {

namespace {
constexpr size_t kCells = static_cast<size_t>(kGridSize) * kGridSize;

bool ValidLayer(int layer) { return layer >= 1 && layer <= kLayerCount; }

constexpr uint32_t kCodeSide = kGridSize + 1;  // columns and rows 0..200 of a teleport code

// Digits only, no leading zero except "0", small enough to leave room for the tag bits.
bool CanonicalNumber(std::string_view s, uint32_t& out) {
  // Nine digits keep the stored n + 1 at 1,000,000,000 or less, which is below 2^30.
  if (s.empty() || s.size() > 9) return false;
  // "007" would come back as "7", so it is left to be kept as text.
  if (s.size() > 1 && s[0] == '0') return false;
  uint32_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint32_t>(c - '0');
  }
  out = v;
  return true;
}

// The caller must have checked that these are all digits; four at a time cannot overflow.
uint32_t Digits(std::string_view s) {
  uint32_t v = 0;
  for (char c : s) v = v * 10 + static_cast<uint32_t>(c - '0');
  return v;
}

// Twelve digits NNSSXXXXYYYY with XXXX and YYYY at most 200, packed below the code bit.
bool PackedCode(std::string_view s, uint32_t& out) {
  if (s.size() != 12) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  const uint32_t map = Digits(s.substr(0, 4)), x = Digits(s.substr(4, 4)), y = Digits(s.substr(8, 4));
  // Each coordinate is one base-201 digit of the packed number, so a larger one would spill into
  // its neighbour. Such a text is refused here and kept in the text pool.
  if (x > kGridSize || y > kGridSize) return false;
  // "000200100020" has map 2, x 10 and y 20, giving (2 * 201 + 10) * 201 + 20 = 82832. The largest
  // result, 404,009,999, stays below 2^29.
  out = (map * kCodeSide + x) * kCodeSide + y;
  return true;
}

std::string CodeText(uint32_t packed) {
  // Undoes the packing from the right: 82832 % 201 is y 20, the quotient 412 gives x 10, and what
  // remains is map 2. The zero padding below then restores the exact twelve digits.
  const uint32_t y = packed % kCodeSide, x = (packed / kCodeSide) % kCodeSide, map = packed / kCodeSide / kCodeSide;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04u%04u%04u", map, x, y);
  return buf;
}

std::string NumberText(uint32_t n) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, r.ptr);
}
}  // namespace

MapGrid::MapGrid() { ClearWorkingGrids(); }

LayerValue MapGrid::Layer(int sub, int x, int y, int layer) const {
  if (!ValidSubMap(sub) || !OnGrid(x, y) || !ValidLayer(layer)) return {};
  const auto& cells = layers_[sub];
  if (cells.empty()) return {};
  return cells[CellIndex(x, y)][layer - 1];
}

std::string MapGrid::TextOf(LayerValue v) const {
  if (v.IsEmpty()) return {};
  if (v.IsNumber()) return NumberText(v.Number());
  if (v.IsCode()) return CodeText(v.raw & ~LayerValue::kCodeBit);
  return std::string(texts_.Text(v.TextId()));
}

std::string MapGrid::LayerText(int sub, int x, int y, int layer) const { return TextOf(Layer(sub, x, y, layer)); }

bool MapGrid::LayerStartsWith(int sub, int x, int y, int layer, std::string_view prefix) const {
  LayerValue v = Layer(sub, x, y, layer);
  // Pooled text is compared in place; numbers and codes must first be written out as digits, so
  // the number 1234 does start with "12".
  if (v.IsText()) return texts_.Text(v.TextId()).starts_with(prefix);
  return TextOf(v).starts_with(prefix);
}

void MapGrid::SetLayer(int sub, int x, int y, int layer, std::string_view text) {
  if (!ValidSubMap(sub) || !OnGrid(x, y) || !ValidLayer(layer)) return;
  auto& cells = layers_[sub];
  if (cells.empty()) {
    if (text.empty()) return;  // unloaded reads as empty already
    cells.assign(kCells, CellLayers{});
  }
  LayerValue v;
  uint32_t n = 0;
  if (text.empty()) {
    v.raw = 0;
  } else if (CanonicalNumber(text, n)) {
    // Shifted by one because raw 0 means empty: the text "0" is stored as 1.
    v.raw = n + 1;
  } else if (PackedCode(text, n)) {
    v.raw = LayerValue::kCodeBit | n;
  } else {
    v.raw = LayerValue::kTextBit | texts_.Intern(text);
  }
  cells[CellIndex(x, y)][layer - 1] = v;
}

OccupancyCode MapGrid::Blocking(int sub, int x, int y) const {
  // Off the grid counts as blocked, whereas a sub-map without a blocking grid is free everywhere.
  if (!ValidSubMap(sub) || !OnGrid(x, y)) return OccupancyCode::Blocked();
  const auto& grid = blocking_[sub];
  if (grid.empty()) return OccupancyCode::Free();
  return grid[CellIndex(x, y)];
}

void MapGrid::SetBlocking(int sub, int x, int y, OccupancyCode code) {
  if (!ValidSubMap(sub) || !OnGrid(x, y)) return;
  auto& grid = blocking_[sub];
  if (grid.empty()) {
    // Free is what an absent grid already reads as, so nothing is allocated for it.
    if (code.IsFree()) return;
    grid.assign(kCells, OccupancyCode::Free());
  }
  grid[CellIndex(x, y)] = code;
}

MonsterSlot MapGrid::Template(int sub, int slot) const {
  if (!ValidSubMap(sub) || slot < 1 || slot > kMaxMonsterSlots) return {};
  const auto& t = templates_[sub];
  if (t.empty()) return {};
  return t[static_cast<size_t>(slot)];
}

void MapGrid::SetTemplate(int sub, int slot, const MonsterSlot& m) {
  if (!ValidSubMap(sub) || slot < 1 || slot > kMaxMonsterSlots) return;
  auto& t = templates_[sub];
  // One extra entry, because slots count from 1 and are used directly as the index.
  if (t.empty()) t.assign(kMaxMonsterSlots + 1, MonsterSlot{});
  t[static_cast<size_t>(slot)] = m;
}

OccupancyCode MapGrid::Occupancy(int x, int y) const {
  // Lets callers such as the hero's blocking check look past the map edge without testing bounds
  // themselves.
  if (!OnGrid(x, y)) return OccupancyCode::Blocked();
  return occupancy_[CellIndex(x, y)];
}

void MapGrid::SetOccupancy(int x, int y, OccupancyCode code) {
  if (OnGrid(x, y)) occupancy_[CellIndex(x, y)] = code;
}

int MapGrid::GroundItemGrid(int x, int y) const { return OnGrid(x, y) ? ground_item_grid_[CellIndex(x, y)] : 0; }

void MapGrid::SetGroundItemGrid(int x, int y, int index) {
  if (OnGrid(x, y)) ground_item_grid_[CellIndex(x, y)] = index;
}

int MapGrid::CorpseGrid(int x, int y) const { return OnGrid(x, y) ? corpse_grid_[CellIndex(x, y)] : 0; }

void MapGrid::SetCorpseGrid(int x, int y, int slot) {
  if (OnGrid(x, y)) corpse_grid_[CellIndex(x, y)] = slot;
}

// Empties the sub-map data only; the working grids keep their contents.
void MapGrid::ClearMainMap() {
  SubMapCount = 0;
  for (int s = 0; s <= kMaxSubMaps; ++s) {
    SubMapName[s].clear();
    SubMapScript[s].clear();
    SubMapWidth[s] = 0;
    SubMapHeight[s] = 0;
    layers_[s] = {};
    blocking_[s] = {};
    templates_[s] = {};
  }
  // Layer values hold ids into this pool, so it may be cleared only along with the layers that
  // refer to it.
  texts_.Clear();
}

// Takes over the sub-maps of a separately loaded grid. Layers and text pool must move together, or
// the text ids would point into the wrong pool. Occupancy starts again as free, while the
// ground-item and corpse grids are not touched.
void MapGrid::TakeMainMap(MapGrid&& loaded) {
  SubMapCount = loaded.SubMapCount;
  SubMapName = std::move(loaded.SubMapName);
  SubMapWidth = loaded.SubMapWidth;
  SubMapHeight = loaded.SubMapHeight;
  SubMapScript = std::move(loaded.SubMapScript);
  layers_ = std::move(loaded.layers_);
  blocking_ = std::move(loaded.blocking_);
  templates_ = std::move(loaded.templates_);
  texts_ = std::move(loaded.texts_);
  SlotCount = loaded.SlotCount;
  occupancy_.assign(kCells, OccupancyCode::Free());
  // Leaves the source as an empty map with count 0 instead of a half-moved one.
  loaded.ClearMainMap();
}

// The working-grid accessors index without testing for an empty store, so the constructor calls
// this to give them their full size.
void MapGrid::ClearWorkingGrids() {
  occupancy_.assign(kCells, OccupancyCode::Free());
  ground_item_grid_.assign(kCells, 0);
  corpse_grid_.assign(kCells, 0);
}

// Adds up reserved capacity rather than used size, so spare room in the stores counts too.
size_t MapGrid::MemoryBytes() const {
  size_t total = texts_.MemoryBytes();
  for (int s = 0; s <= kMaxSubMaps; ++s) {
    total += layers_[s].capacity() * sizeof(CellLayers);
    total += blocking_[s].capacity() * sizeof(OccupancyCode);
    total += templates_[s].capacity() * sizeof(MonsterSlot);
    total += SubMapName[s].capacity() + SubMapScript[s].capacity();
  }
  total += occupancy_.capacity() * sizeof(OccupancyCode);
  total += ground_item_grid_.capacity() * sizeof(int32_t);
  total += corpse_grid_.capacity() * sizeof(int32_t);
  return total;
}

}  // namespace realm
