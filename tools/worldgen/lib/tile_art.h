#pragma once
// Floor tiles (pack "\date\floor", 48 x 32 each) and map objects (packs "\date\fj\1".."4"),
// drawn by code. Floor kinds carry the tile numbers whose footstep sounds match them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"

namespace worldgen {

constexpr int kCellW = 48, kCellH = 32;

// One floor kind: its name in map legends, the tile numbers of its variants, its minimap colour.
struct FloorKind {
  std::string name;
  std::vector<int> tiles;
  Rgba minimap;
};

// Every floor kind the world may use.
const std::vector<FloorKind>& FloorKinds();
// The kind named `name`; nothing when unknown.
const FloorKind* FindFloorKind(std::string_view name);
// The kind a tile number belongs to; nothing when no kind has it.
const FloorKind* FloorKindOfTile(int tile);
// Draws floor tile `tile` (a number of some kind); a grey tile for an unknown number.
Canvas DrawFloorTile(int tile);

// One map object: its legend name, pack 1..4 and image number, and whether it is mostly solid
// (for the minimap).
struct ObjectKind {
  std::string name;
  int pack = 1;
  int number = 1;
  bool solid = true;
};

// Every object the world may use.
const std::vector<ObjectKind>& ObjectKinds();
// The object named `name`; nothing when unknown.
const ObjectKind* FindObjectKind(std::string_view name);
// The object with that pack and image number; nothing when unknown.
const ObjectKind* FindObject(int pack, int number);
// Draws an object image (48 x 32).
Canvas DrawObject(const ObjectKind& kind);

// Layer-2 text of an object: the pack digit and the image number in four digits ("20002").
std::string ObjectCode(int pack, int number);

}  // namespace worldgen
