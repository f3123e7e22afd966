#pragma once
// The loaded main map and the working grids of the current sub-map.
//
// Layers are kept compactly: a canonical decimal number is stored as the number, any other
// text as an id into the main map's TextPool. Every accessor takes grid coordinates 1..200;
// outside that range reads give "empty"/0 and, for occupancy, "blocked"; writes are ignored.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/monster_slot.h"
#include "core/world_state.h"
#include "core/minimap_state.h"
#include "core/text_pool.h"

namespace realm {

inline constexpr int kMaxSubMaps = 30;        // sub-maps 1..30 of a main map
inline constexpr int kGridSize = 200;         // cells 1..200 in each axis
inline constexpr int kMaxMonsterSlots = 300;  // slots and templates 1..300
inline constexpr int kLayerCount = 4;         // floor, object, marker, teleport code

// True when (x, y) lies on the 200 x 200 grid.
inline bool OnGrid(int x, int y) { return x >= 1 && x <= kGridSize && y >= 1 && y <= kGridSize; }
// True for a sub-map index 0..30.
inline bool ValidSubMap(int sub) { return sub >= 0 && sub <= kMaxSubMaps; }
// Index of cell (x, y) in a 200 x 200 column-major grid; only for cells OnGrid.
inline size_t CellIndex(int x, int y) { return static_cast<size_t>(x - 1) * kGridSize + static_cast<size_t>(y - 1); }

// One layer of one cell, in 32 bits:
// - 0: empty;
// - top bit set: a TextPool id;
// - next bit set: a teleport code NNSSXXXXYYYY whose column and row are 0..200, packed;
// - otherwise a decimal number + 1.
// Only canonical numbers (digits, no leading zero but "0" itself) and codes of exactly 12
// digits are packed, so the text always comes back exactly as read.
struct LayerValue {
  static constexpr uint32_t kTextBit = 0x80000000u;
  static constexpr uint32_t kCodeBit = 0x40000000u;
  uint32_t raw = 0;

  bool IsEmpty() const { return raw == 0; }
  bool IsNumber() const { return raw != 0 && (raw & (kTextBit | kCodeBit)) == 0; }
  bool IsCode() const { return (raw & (kTextBit | kCodeBit)) == kCodeBit; }
  bool IsText() const { return (raw & kTextBit) != 0; }
  // The number of a numeric layer; 0 otherwise.
  uint32_t Number() const { return IsNumber() ? raw - 1 : 0; }
  // The pool id of a text layer; 0 otherwise.
  uint32_t TextId() const { return IsText() ? (raw & ~kTextBit) : 0; }
  bool operator==(const LayerValue&) const = default;
};

// The four layers of a cell (index 0..3 for layers 1..4).
using CellLayers = std::array<LayerValue, kLayerCount>;

struct MapGrid {
  MapGrid();

  // --- the loaded main map -----------------------------------------------------------------
  int SubMapCount = 0;                                  // 0..30
  std::array<std::string, kMaxSubMaps + 1> SubMapName;  // [0..30]
  std::array<int, kMaxSubMaps + 1> SubMapWidth{};       // 1..200 once loaded
  std::array<int, kMaxSubMaps + 1> SubMapHeight{};
  std::array<std::string, kMaxSubMaps + 1> SubMapScript;  // lines joined, each + CR LF

  // --- working grids of the current sub-map ------------------------------------------------
  std::array<MonsterSlot, kMaxMonsterSlots + 1> Slots{};  // [1..300]; [0] is never used
  int SlotCount = 0;                                      // slots in use
  MinimapState Minimap;                                   // the minimap box's picture and place

  // Layer `layer` (1..4) of cell (x, y) of sub-map `sub`, exactly as the map file gave it.
  std::string LayerText(int sub, int x, int y, int layer) const;
  // The stored form of the same layer (empty outside the grid or for an unloaded sub-map).
  LayerValue Layer(int sub, int x, int y, int layer) const;
  // True when the layer's text begins with `prefix` (an empty prefix: always true).
  bool LayerStartsWith(int sub, int x, int y, int layer, std::string_view prefix) const;
  // Stores a layer text; ignored outside the grid, for a bad sub-map or layer number.
  void SetLayer(int sub, int x, int y, int layer, std::string_view text);
  // The text a LayerValue stands for (for values read from this grid's current main map).
  std::string TextOf(LayerValue v) const;

  // Blocking/monster code placed by the map file; blocked outside the grid.
  OccupancyCode Blocking(int sub, int x, int y) const;
  // Ignored outside the grid or for a bad sub-map.
  void SetBlocking(int sub, int x, int y, OccupancyCode code);

  // Monster template `slot` (1..300) of sub-map `sub`; an empty slot for anything else.
  MonsterSlot Template(int sub, int slot) const;
  // Ignored for a bad sub-map or slot number.
  void SetTemplate(int sub, int slot, const MonsterSlot& m);

  // Occupancy of the current sub-map; blocked outside the grid.
  OccupancyCode Occupancy(int x, int y) const;
  void SetOccupancy(int x, int y, OccupancyCode code);
  // Index into the ground-item list lying at (x, y), 0 = none (also outside the grid).
  int GroundItemGrid(int x, int y) const;
  void SetGroundItemGrid(int x, int y, int index);
  // Slot of a corpse lying at (x, y), 0 = none (also outside the grid).
  int CorpseGrid(int x, int y) const;
  void SetCorpseGrid(int x, int y, int slot);

  // Forgets the whole main map: names, sizes, layers, blocking, templates, scripts, texts.
  void ClearMainMap();
  // Replaces the main map by the one read into `loaded` (which is left empty), empties
  // `Occupancy` and takes over `loaded`'s SlotCount; the other working grids stay.
  void TakeMainMap(MapGrid&& loaded);
  // Working grids all free/zero (occupancy, ground items, corpses).
  void ClearWorkingGrids();
  // Bytes held by the main map's storage and the working grids, for measuring.
  size_t MemoryBytes() const;

 private:
  // Per sub-map storage, allocated when a sub-map is first written (an unloaded sub-map costs
  // nothing and reads as empty).
  std::array<std::vector<CellLayers>, kMaxSubMaps + 1> layers_;
  std::array<std::vector<OccupancyCode>, kMaxSubMaps + 1> blocking_;
  std::array<std::vector<MonsterSlot>, kMaxSubMaps + 1> templates_;  // [1..300] when present
  TextPool texts_;

  std::vector<OccupancyCode> occupancy_;   // 200 x 200
  std::vector<int32_t> ground_item_grid_;  // 200 x 200
  std::vector<int32_t> corpse_grid_;       // 200 x 200
};

}  // namespace realm
