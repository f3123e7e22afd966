// Floor tiles and map objects: flat colours with dithered texture and a little depth.
#include "tile_art.h"

#include <cstdio>

namespace worldgen {
namespace {

// Draws the world's floor tiles and map objects as 48 x 32 canvases, from two tables and a set of
// small painters. The tables tie a legend name to tile numbers or to a pack and image number, and
// the lookups hand out pointers into them. DrawFloorTile goes from tile number to kind to painter
// and passes the tile number on as the variant; DrawObject picks its branch by the kind's name.
// Seeds come from tile, pack and image numbers alone, not from a clock or shared random state.
// Names join tables and drawing code, so a renamed entry needs its branch renamed too.
uint32_t Seed(int n) { return static_cast<uint32_t>(n) * 2654435761u + 17u; }

// Sets each pixel of the canvas, so it has to run before any other mark is drawn. `amount` is the
// full spread of brightness around 1: 0.18 gives factors from 0.91 to just under 1.09.
void Noise(Canvas& c, Rgba base, double amount, uint32_t seed) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      // Hashing the position, rather than taking numbers in sequence, keeps a pixel's value
      // independent of loop order and canvas size.
      const uint32_t h = HashMix(seed, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
      const double f = 1.0 + amount * ((static_cast<double>(h % 1000) / 1000.0) - 0.5);
      c.Set(x, y, Shade(base, f));
    }
}

void Grass(Canvas& c, int variant, bool flowers) {
  const Rgba base = variant % 2 ? Rgb(74, 140, 58) : Rgb(70, 132, 54);
  Noise(c, base, 0.18, Seed(variant));
  for (int k = 0; k < 26; ++k) {
    // The middle argument, 99 for blades and 7 for flowers, separates two sets of positions that
    // share one seed.
    const uint32_t h = HashMix(Seed(variant), 99, static_cast<uint32_t>(k));
    // One hash serves both coordinates: its remainder by 48 gives x, its bits 8 to 12 give y. A
    // blade starting at y 0 ends at row -3, outside the canvas.
    const int x = static_cast<int>(h % kCellW), y = static_cast<int>((h >> 8) % kCellH);
    c.Line(x, y, x + 1, y - 3, Shade(base, 1.25));
  }
  if (flowers)
    for (int k = 0; k < 7; ++k) {
      const uint32_t h = HashMix(Seed(variant), 7, static_cast<uint32_t>(k));
      // Leaves room for the 2 x 2 flower: x runs from 2 to 45 and y from 2 to 29, so the pixels at
      // x + 1 and y + 1 stay inside the tile.
      const int x = 2 + static_cast<int>(h % (kCellW - 4)), y = 2 + static_cast<int>((h >> 8) % (kCellH - 4));
      // Colours cycle with k, so the seven flowers are three yellow, two white and two pink.
      const Rgba petal = k % 3 == 0 ? Rgb(240, 220, 60) : (k % 3 == 1 ? Rgb(235, 235, 240) : Rgb(220, 90, 160));
      c.Set(x, y, petal);
      c.Set(x + 1, y, petal);
      c.Set(x, y + 1, petal);
      c.Set(x + 1, y + 1, Rgb(250, 200, 60));
    }
}

// Four courses of 8 rows fill the 32 rows, and bricks 16 wide go three times into 48, so the
// pattern continues across neighbouring tiles.
void Brick(Canvas& c, int variant, Rgba base, Rgba mortar) {
  // Each painter adds its own offset to the variant (300 here, 500 for planks and so on), so the
  // grain does not reuse the seed of the speckles or pebbles.
  Noise(c, base, 0.12, Seed(variant + 300));
  for (int row = 0; row < 4; ++row) {
    const int y = row * 8;
    c.FillRect(0, y, kCellW, 1, mortar);
    const int shift = (row % 2) * 8;
    // Odd courses have joints at 8, 24 and 40. The brick begun at 40 gets its other 8 columns from
    // the next tile.
    for (int x = shift; x < kCellW; x += 16) c.FillRect(x, y, 1, 8, mortar);
  }
  if (variant % 2) c.Speckle(0, 0, kCellW, kCellH, Shade(base, 0.75), 10, Seed(variant));
}

void Planks(Canvas& c, int variant) {
  const Rgba base = Rgb(150, 108, 66);
  Noise(c, base, 0.1, Seed(variant + 500));
  for (int y = 0; y < kCellH; y += 8) c.FillRect(0, y, kCellW, 1, Shade(base, 0.6));
  // One board joint per row, moved by 19 columns each time and wrapped at 48. Variant 145 has them
  // at 7, 26, 45 and 16, variant 144 at 0, 19, 38 and 9.
  for (int row = 0; row < 4; ++row) c.FillRect((row * 19 + variant * 7) % kCellW, row * 8, 1, 8, Shade(base, 0.6));
}

void Water(Canvas& c, int variant, bool deep) {
  const Rgba base = deep ? Rgb(30, 64, 140) : Rgb(52, 110, 180);
  Noise(c, base, 0.08, Seed(variant + 700));
  for (int k = 0; k < 5; ++k) {
    // The lowest ripple lies at 3 + 24 + 2 = 29, still inside the 32 rows.
    const int y = 3 + k * 6 + variant % 3;
    // The remainder by 36 holds x at 35 or less, so a ripple ends at column 45 at the latest and
    // is not cut at the tile's edge.
    const int x = (k * 13 + variant * 5) % 36;
    c.Line(x, y, x + 8, y, Shade(base, 1.3));
    c.Line(x + 8, y, x + 10, y - 1, Shade(base, 1.3));
  }
}

void Swamp(Canvas& c, int variant) {
  Noise(c, Rgb(78, 92, 48), 0.2, Seed(variant + 900));
  // The two remainders move the puddles independently. Tile 160 has them at x 20 and y 23, tile
  // 165 at x 14 and y 19, and no two of the four swamp tiles share both values.
  c.FillEllipse(14 + variant % 3 * 6, 12, 8, 4, Rgb(58, 82, 62));
  c.FillEllipse(34, 23 - variant % 2 * 4, 7, 3, Rgb(58, 82, 62));
  c.Speckle(0, 0, kCellW, kCellH, Rgb(120, 130, 60), 12, Seed(variant));
}

void Stone(Canvas& c, int variant, Rgba base) {
  Noise(c, base, 0.22, Seed(variant + 1100));
  for (int k = 0; k < 4; ++k) {
    const uint32_t h = HashMix(Seed(variant), 3, static_cast<uint32_t>(k));
    const int x = static_cast<int>(h % kCellW), y = static_cast<int>((h >> 8) % kCellH);
    // A dark oval with one light pixel up and to the left of its centre reads as a pebble lit from
    // that side. Near an edge either may reach past the canvas.
    c.FillEllipse(x, y, 3, 2, Shade(base, 0.78));
    c.Set(x - 1, y - 1, Shade(base, 1.2));
  }
}

void Slabs(Canvas& c, int variant) {
  const Rgba base = Rgb(120, 118, 112);
  Noise(c, base, 0.1, Seed(variant + 1300));
  c.Rect(0, 0, 24, 16, Shade(base, 0.7));
  c.Rect(24, 0, 24, 16, Shade(base, 0.7));
  c.Rect(12, 16, 24, 16, Shade(base, 0.7));
  // The lower row is shifted by half a slab. This one and the one at 36 are each half outside the
  // canvas, and the halves meet as one slab when tiles lie side by side.
  c.Rect(-12, 16, 24, 16, Shade(base, 0.7));
  c.Rect(36, 16, 24, 16, Shade(base, 0.7));
  if (variant % 2) c.Line(5, 20, 12, 27, Shade(base, 0.6));
}

// A block seen from the front and from above: a light top face and a darker front face.
void Block(Canvas& c, Rgba top, Rgba front, int top_h) {
  c.FillRect(0, 0, kCellW, top_h, top);
  c.FillRect(0, top_h, kCellW, kCellH - top_h, front);
  // The lit edge and the dark bottom row go over the front face, so they must follow its fill.
  c.FillRect(0, top_h, kCellW, 1, Shade(front, 1.25));
  c.FillRect(0, kCellH - 1, kCellW, 1, Shade(front, 0.6));
}

}  // namespace

// Built on the first call and kept until the program ends, so pointers from the lookups stay
// valid. A new kind also needs a branch in DrawFloorTile, or its tiles come out grey. The minimap
// colour is a separate value: for grass it is the mean of the two base greens.
const std::vector<FloorKind>& FloorKinds() {
  static const std::vector<FloorKind> kinds = {
      {"cave", {1, 2, 3, 4}, Rgb(96, 80, 64)},
      {"void", {5, 6}, Rgb(20, 18, 22)},
      {"tomb", {8, 9}, Rgb(120, 118, 112)},
      {"grass", {16, 17, 18, 19}, Rgb(72, 136, 56)},
      {"flowers", {20, 21}, Rgb(96, 150, 70)},
      {"road", {80, 81, 82, 83}, Rgb(168, 140, 96)},
      {"sand", {84, 85}, Rgb(214, 196, 140)},
      {"brick", {140, 141, 142, 143}, Rgb(176, 150, 120)},
      {"wood", {144, 145}, Rgb(150, 108, 66)},
      {"stonefloor", {146, 147}, Rgb(140, 140, 150)},
      {"swamp", {160, 165, 170, 175}, Rgb(78, 92, 48)},
      {"water", {200, 201, 202, 203}, Rgb(52, 110, 180)},
      {"deep", {214, 215}, Rgb(30, 64, 140)},
  };
  return kinds;
}

const FloorKind* FindFloorKind(std::string_view name) {
  for (const FloorKind& k : FloorKinds())
    if (k.name == name) return &k;
  return nullptr;
}

// The first kind that lists the number wins, so a number entered under two kinds would belong to
// the earlier one.
const FloorKind* FloorKindOfTile(int tile) {
  for (const FloorKind& k : FloorKinds())
    for (int t : k.tiles)
      if (t == tile) return &k;
  return nullptr;
}

Canvas DrawFloorTile(int tile) {
  Canvas c(kCellW, kCellH);
  // An unknown number gives a null kind, matches none of the names below and ends in the grey
  // branch.
  const FloorKind* kind = FloorKindOfTile(tile);
  const std::string name = kind ? kind->name : "";
  if (name == "cave")
    Stone(c, tile, Rgb(96, 80, 64));
  else if (name == "void")
    Noise(c, Rgb(22, 20, 26), 0.3, Seed(tile));
  else if (name == "tomb")
    Slabs(c, tile);
  else if (name == "grass")
    Grass(c, tile, false);
  else if (name == "flowers")
    Grass(c, tile, true);
  else if (name == "road")
    Stone(c, tile, Rgb(168, 140, 96));
  else if (name == "sand")
    Noise(c, Rgb(214, 196, 140), 0.12, Seed(tile));
  else if (name == "brick")
    Brick(c, tile, Rgb(176, 150, 120), Rgb(146, 124, 100));
  else if (name == "wood")
    Planks(c, tile);
  else if (name == "stonefloor")
    Brick(c, tile, Rgb(140, 140, 150), Rgb(100, 100, 110));
  else if (name == "swamp")
    Swamp(c, tile);
  else if (name == "water")
    Water(c, tile, false);
  else if (name == "deep")
    Water(c, tile, true);
  else
    Noise(c, Rgb(128, 128, 128), 0.1, Seed(tile));
  // Comes last so that it sees the finished pixels, shaded ones included.
  c.AvoidKeyBlack();
  return c;
}

// Each pair of pack and number must occur once: FindObject returns the first match, and the pair
// also seeds the drawing. A new name needs its own branch in DrawObject.
const std::vector<ObjectKind>& ObjectKinds() {
  static const std::vector<ObjectKind> kinds = {
      {"wall", 1, 1, true},       {"fence", 1, 2, true},      {"housewall", 1, 3, true}, {"housedoor", 1, 4, true},
      {"roof", 1, 5, true},       {"roofedge", 1, 6, true},   {"cavewall", 1, 7, true},  {"tombwall", 1, 8, true},
      {"pillar", 1, 9, true},     {"crown", 2, 1, false},     {"tree", 2, 2, true},      {"bush", 2, 3, true},
      {"flowerbed", 2, 4, false}, {"rock", 2, 5, true},       {"deadtree", 2, 6, true},  {"reeds", 2, 7, false},
      {"well", 3, 1, true},       {"barrel", 3, 2, true},     {"crate", 3, 3, true},     {"sign", 3, 4, true},
      {"lantern", 3, 5, true},    {"boat", 3, 6, true},       {"tombstone", 3, 7, true}, {"bones", 3, 8, false},
      {"chest", 3, 9, true},      {"statue", 3, 10, true},    {"table", 3, 11, true},    {"anvil", 3, 12, true},
      {"altar", 3, 13, true},     {"stalagmite", 4, 1, true}, {"rockpile", 4, 2, true},  {"crystal", 4, 3, true},
      {"torch", 4, 4, true},      {"web", 4, 5, false},       {"lavarock", 4, 6, true},  {"coffin", 4, 7, true},
  };
  return kinds;
}

const ObjectKind* FindObjectKind(std::string_view name) {
  for (const ObjectKind& k : ObjectKinds())
    if (k.name == name) return &k;
  return nullptr;
}

const ObjectKind* FindObject(int pack, int number) {
  for (const ObjectKind& k : ObjectKinds())
    if (k.pack == pack && k.number == number) return &k;
  return nullptr;
}

std::string ObjectCode(int pack, int number) {
  char buf[16];
  // Zero padding makes the code five characters for a one-digit pack and numbers up to 9999, so
  // pack 2, number 2 gives "20002". A larger number would lengthen it, and anything beyond 15
  // characters is cut off.
  std::snprintf(buf, sizeof buf, "%d%04d", pack, number);
  return buf;
}

Canvas DrawObject(const ObjectKind& kind) {
  Canvas c(kCellW, kCellH);
  const std::string& n = kind.name;
  // Distinct for each object while image numbers stay below 100: pack 3, number 13 gives 313.
  const uint32_t seed = Seed(kind.pack * 100 + kind.number);
  if (n == "wall") {
    // Dressed stone, seamless in both directions.
    Noise(c, Rgb(132, 130, 122), 0.12, seed);
    // `x` marks the middle of a stone. Even rows start stones at -12, 12 and 36, odd rows at 0 and
    // 24. The bound is kCellW + 12 because the stone starting at 36 has its middle at 48.
    for (int row = 0; row < 4; ++row)
      for (int x = (row % 2) * 12; x < kCellW + 12; x += 24) {
        c.Rect(x - 12, row * 8, 24, 8, Rgb(92, 90, 84));
        c.Line(x - 11, row * 8 + 1, x + 10, row * 8 + 1, Rgb(160, 158, 150));
      }
  } else if (n == "fence") {
    // Posts stand at 2, 13, 24, 35 and 46, the last showing two of its five columns. The rails
    // follow, so they pass in front, and span the full width to meet those of the next cell.
    for (int x = 2; x < kCellW; x += 11) c.FillRect(x, 6, 5, 24, Rgb(140, 100, 58));
    c.FillRect(0, 11, kCellW, 3, Rgb(120, 84, 48));
    c.FillRect(0, 22, kCellW, 3, Rgb(120, 84, 48));
  } else if (n == "housewall" || n == "housedoor") {
    Block(c, Rgb(200, 186, 150), Rgb(196, 170, 120), 4);
    // Posts of 4 columns at both edges become one beam of 8 where two house cells touch.
    c.FillRect(0, 4, 4, kCellH - 4, Rgb(110, 76, 44));
    c.FillRect(kCellW - 4, 4, 4, kCellH - 4, Rgb(110, 76, 44));
    if (n == "housedoor") {
      // The door reaches row 31 and covers the dark bottom line that Block drew.
      c.FillRect(15, 8, 18, 24, Rgb(100, 64, 36));
      c.Rect(15, 8, 18, 24, Rgb(70, 44, 24));
      c.FillRect(29, 20, 2, 2, Rgb(230, 200, 80));
    } else {
      c.FillRect(14, 10, 20, 12, Rgb(80, 110, 150));
      c.Rect(14, 10, 20, 12, Rgb(110, 76, 44));
      c.Line(24, 10, 24, 21, Rgb(110, 76, 44));
    }
  } else if (n == "roof" || n == "roofedge") {
    const Rgba tile = Rgb(170, 60, 44);
    c.Fill(tile);
    for (int y = 0; y < kCellH; y += 6) {
      c.FillRect(0, y, kCellW, 1, Shade(tile, 0.7));
      // Every second course is shifted by half a tile: y 6 is course 1 and starts at x 6. With a
      // step of 12 the pattern repeats exactly over 48 columns.
      for (int x = (y / 6 % 2) * 6; x < kCellW; x += 12) c.Set(x, y + 3, Shade(tile, 1.3));
    }
    if (n == "roofedge") c.FillRect(0, kCellH - 5, kCellW, 5, Rgb(110, 40, 30));
  } else if (n == "cavewall") {
    // Seamless rock, so walls of many cells read as one mass.
    Noise(c, Rgb(74, 62, 52), 0.35, seed);
    for (int k = 0; k < 6; ++k) {
      const uint32_t h = HashMix(seed, 5, static_cast<uint32_t>(k));
      const int x = static_cast<int>(h % kCellW), y = static_cast<int>((h >> 8) % kCellH);
      c.FillEllipse(x, y, 6, 3, Rgb(58, 48, 40));
      // The light line lies 3 rows above the centre, on the upper rim of an oval whose vertical
      // radius is 3, which makes the dark patch look like a ledge.
      c.Line(x - 5, y - 3, x + 4, y - 3, Rgb(104, 90, 74));
    }
  } else if (n == "tombwall") {
    Noise(c, Rgb(96, 94, 100), 0.14, seed);
    for (int row = 0; row < 2; ++row)
      for (int x = (row % 2) * 16; x < kCellW + 16; x += 32) c.Rect(x - 16, row * 16, 32, 16, Rgb(66, 64, 70));
    c.Speckle(0, 0, kCellW, kCellH, Rgb(70, 90, 60), 8, seed);
  } else if (n == "pillar") {
    c.FillRect(14, 2, 20, 30, Rgb(190, 186, 176));
    // Both end caps overlap the shaft and go on after it; the groove from row 4 to 27 then fits
    // exactly between them.
    c.FillRect(12, 0, 24, 4, Rgb(210, 206, 196));
    c.FillRect(12, 28, 24, 4, Rgb(150, 146, 136));
    c.FillRect(20, 4, 2, 24, Rgb(160, 156, 146));
  } else if (n == "crown") {
    c.FillEllipse(24, 20, 22, 13, Rgb(44, 104, 40));
    c.FillEllipse(18, 16, 12, 9, Rgb(60, 130, 50));
    c.FillEllipse(30, 14, 10, 8, Rgb(70, 146, 56));
    c.Speckle(4, 8, 40, 22, Rgb(34, 84, 32), 30, seed);
  } else if (n == "tree") {
    // The same green and half-width of 22 as the lowest layer of "crown", so the two join when a
    // crown stands in the cell above. Change them together.
    c.FillEllipse(24, 4, 22, 10, Rgb(44, 104, 40));
    c.FillRect(20, 8, 9, 22, Rgb(108, 72, 40));
    c.FillRect(22, 8, 2, 22, Rgb(130, 92, 54));
    c.FillEllipse(24, 29, 10, 3, Rgb(40, 60, 30));
  } else if (n == "bush") {
    c.FillEllipse(24, 20, 20, 11, Rgb(50, 116, 44));
    c.FillEllipse(16, 16, 10, 8, Rgb(66, 138, 54));
    c.Speckle(6, 10, 36, 20, Rgb(200, 40, 40), 5, seed);
  } else if (n == "flowerbed") {
    c.Speckle(4, 6, 40, 22, Rgb(240, 80, 120), 20, seed);
    // Other seeds for the second and third colour, so their dots do not simply land on the first
    // ones.
    c.Speckle(4, 6, 40, 22, Rgb(250, 230, 80), 16, seed + 3);
    c.Speckle(4, 6, 40, 22, Rgb(60, 150, 60), 30, seed + 5);
  } else if (n == "rock") {
    c.FillEllipse(24, 20, 19, 11, Rgb(128, 124, 118));
    c.FillEllipse(20, 16, 11, 7, Rgb(156, 152, 146));
    c.Speckle(8, 12, 32, 16, Rgb(96, 92, 88), 12, seed);
  } else if (n == "deadtree") {
    c.ThickLine(24, 31, 24, 8, 2, Rgb(96, 78, 60));
    c.ThickLine(24, 14, 12, 4, 1, Rgb(96, 78, 60));
    c.ThickLine(24, 18, 36, 6, 1, Rgb(96, 78, 60));
  } else if (n == "reeds") {
    for (int k = 0; k < 8; ++k) {
      const int x = 6 + k * 5;
      // Stalks lean by -1, 0 or 1 column, and the eight values of (k * 7) % 9 all differ, giving
      // eight heights. The head below repeats both terms to sit on its stalk's tip.
      c.Line(x, 31, x + (k % 3) - 1, 8 + (k * 7) % 9, Rgb(120, 140, 60));
      c.FillRect(x + (k % 3) - 1, 6 + (k * 7) % 9, 2, 4, Rgb(110, 80, 50));
    }
  } else if (n == "well") {
    c.FillEllipse(24, 20, 18, 10, Rgb(130, 130, 126));
    c.FillEllipse(24, 19, 12, 6, Rgb(30, 40, 70));
    c.FillRect(6, 2, 3, 18, Rgb(110, 76, 44));
    c.FillRect(39, 2, 3, 18, Rgb(110, 76, 44));
    c.FillRect(4, 1, 40, 3, Rgb(150, 60, 40));
  } else if (n == "barrel") {
    c.FillEllipse(24, 17, 12, 14, Rgb(150, 100, 56));
    c.FillRect(12, 8, 25, 2, Rgb(80, 80, 86));
    c.FillRect(12, 24, 25, 2, Rgb(80, 80, 86));
  } else if (n == "crate") {
    c.FillRect(10, 6, 28, 24, Rgb(170, 126, 70));
    c.Rect(10, 6, 28, 24, Rgb(110, 76, 40));
    c.Line(10, 6, 37, 29, Rgb(110, 76, 40));
    c.Line(37, 6, 10, 29, Rgb(110, 76, 40));
  } else if (n == "sign") {
    c.FillRect(22, 12, 4, 20, Rgb(110, 76, 44));
    c.FillRect(8, 2, 32, 14, Rgb(170, 130, 80));
    c.Rect(8, 2, 32, 14, Rgb(110, 76, 44));
    c.FillRect(12, 6, 24, 2, Rgb(80, 56, 30));
    c.FillRect(12, 10, 18, 2, Rgb(80, 56, 30));
  } else if (n == "lantern") {
    c.FillRect(22, 8, 4, 24, Rgb(60, 60, 66));
    c.FillRect(17, 0, 14, 12, Rgb(240, 200, 90));
    c.Rect(17, 0, 14, 12, Rgb(60, 60, 66));
  } else if (n == "boat") {
    c.FillEllipse(24, 18, 23, 9, Rgb(130, 86, 46));
    c.FillEllipse(24, 15, 18, 5, Rgb(90, 60, 34));
    c.FillRect(23, 0, 2, 16, Rgb(110, 76, 44));
    c.FillRect(25, 2, 12, 9, Rgb(230, 226, 210));
  } else if (n == "tombstone") {
    c.FillRect(14, 6, 20, 24, Rgb(150, 148, 144));
    c.FillEllipse(24, 7, 10, 5, Rgb(150, 148, 144));
    c.Line(24, 10, 24, 20, Rgb(90, 90, 90));
    c.Line(19, 13, 29, 13, Rgb(90, 90, 90));
  } else if (n == "bones") {
    c.ThickLine(8, 24, 26, 16, 1, Rgb(230, 226, 210));
    c.FillCircle(34, 20, 5, Rgb(230, 226, 210));
    c.Set(32, 19, Rgb(40, 40, 40));
    c.Set(36, 19, Rgb(40, 40, 40));
  } else if (n == "chest") {
    c.FillRect(10, 10, 28, 18, Rgb(140, 90, 40));
    c.FillRect(10, 8, 28, 6, Rgb(170, 110, 50));
    // Frames lid and body as one box: rows 8 to 27 hold the lid's 8 to 13 and the body's 10 to 27.
    c.Rect(10, 8, 28, 20, Rgb(220, 180, 60));
    c.FillRect(22, 14, 4, 5, Rgb(220, 180, 60));
  } else if (n == "statue") {
    c.FillRect(12, 24, 24, 8, Rgb(140, 140, 136));
    c.FillEllipse(24, 14, 7, 10, Rgb(190, 186, 176));
    c.FillCircle(24, 3, 4, Rgb(190, 186, 176));
  } else if (n == "table") {
    c.FillRect(6, 8, 36, 12, Rgb(150, 104, 60));
    c.FillRect(8, 20, 4, 10, Rgb(110, 76, 44));
    c.FillRect(36, 20, 4, 10, Rgb(110, 76, 44));
    c.FillRect(12, 4, 6, 5, Rgb(220, 220, 230));
  } else if (n == "anvil") {
    c.FillRect(10, 8, 30, 8, Rgb(80, 82, 90));
    c.FillRect(18, 16, 14, 8, Rgb(70, 72, 80));
    c.FillRect(12, 24, 26, 6, Rgb(90, 92, 100));
    c.FillRect(4, 9, 8, 4, Rgb(80, 82, 90));
  } else if (n == "altar") {
    c.FillRect(6, 12, 36, 18, Rgb(120, 110, 130));
    c.FillRect(4, 10, 40, 4, Rgb(160, 150, 170));
    c.FillCircle(24, 6, 5, Rgb(120, 220, 160));
  } else if (n == "stalagmite") {
    c.FillEllipse(24, 26, 14, 5, Rgb(100, 84, 70));
    for (int k = 0; k < 3; ++k) {
      const int x = 14 + k * 10;
      // The width follows the row and not the spike's own top: 1 column at row 4, 8 columns at row
      // 27. All three spikes share that slope, so the shorter ones start wider, with 2 and 3
      // columns.
      for (int y = 4 + k * 3; y < 28; ++y) c.FillRect(x - (y - 4) / 6, y, 1 + (y - 4) / 3, 1, Rgb(128, 108, 88));
    }
  } else if (n == "rockpile") {
    c.FillEllipse(16, 22, 12, 8, Rgb(110, 96, 84));
    c.FillEllipse(32, 20, 13, 10, Rgb(124, 108, 94));
    c.FillEllipse(24, 12, 10, 8, Rgb(136, 120, 104));
  } else if (n == "crystal") {
    c.FillEllipse(24, 27, 12, 4, Rgb(70, 60, 80));
    for (int k = 0; k < 3; ++k) {
      const int x = 16 + k * 8;
      // The middle crystal starts at row 4, the outer two at row 12.
      const int top = 4 + (k == 1 ? 0 : 8);
      for (int y = top; y < 27; ++y) c.FillRect(x - 2, y, 5, 1, k == 1 ? Rgb(140, 200, 250) : Rgb(110, 160, 230));
      c.Line(x, top, x, 26, Rgb(220, 240, 255));
    }
  } else if (n == "torch") {
    // Same colour and amount as "cavewall", so a torch cell blends into the rock around it. Keep
    // the two equal.
    Noise(c, Rgb(74, 62, 52), 0.35, seed);
    c.FillRect(22, 14, 4, 12, Rgb(100, 70, 40));
    c.FillEllipse(24, 12, 4, 5, Rgb(250, 170, 40));
    c.FillEllipse(24, 11, 2, 3, Rgb(255, 240, 120));
  } else if (n == "web") {
    // Threads alternate between the bottom and top edge while their ends move right by 9 columns:
    // k 0 ends at column -3 below, k 3 goes straight up at column 24.
    for (int k = 0; k < 6; ++k) c.Line(24, 16, 24 + (k - 3) * 9, k % 2 ? 0 : 31, Rgb(220, 220, 225));
    c.Circle(24, 16, 7, Rgb(200, 200, 210));
    c.Circle(24, 16, 13, Rgb(190, 190, 200));
  } else if (n == "lavarock") {
    c.FillEllipse(24, 20, 20, 11, Rgb(70, 40, 36));
    c.Line(10, 20, 22, 16, Rgb(250, 120, 30));
    c.Line(22, 16, 36, 22, Rgb(250, 160, 40));
  } else if (n == "coffin") {
    c.FillRect(6, 10, 36, 16, Rgb(90, 60, 40));
    c.Rect(6, 10, 36, 16, Rgb(60, 40, 26));
    c.Line(12, 18, 36, 18, Rgb(200, 180, 80));
  }
  // A name without a branch above gets here with nothing drawn.
  c.AvoidKeyBlack();
  return c;
}

}  // namespace worldgen
