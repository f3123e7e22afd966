#pragma once
// Image files, packs and offset tables for tests, written into a program folder under the
// game's paths, and a small drawing world whose every picture has its own flat colour so a
// pixel read back names what was drawn there.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "canvas.h"

namespace realm {
struct Game;
}

namespace testsupport {

// Writes bytes at a game path ("\date\floor.dat") under `folder`, creating folders.
bool WriteGameFile(const std::filesystem::path& folder, std::string_view game_path, std::string_view bytes);
// Writes the pack `stem` (".dat" and ".Mxx"): image r is images[r - 1] (an empty text gives an
// empty record).
bool WriteGamePack(const std::filesystem::path& folder, std::string_view stem, const std::vector<std::string>& images);
// Writes an offset file of (x, y) pairs, one frame per line.
bool WriteGameOffsets(const std::filesystem::path& folder, std::string_view game_path,
                      const std::vector<std::pair<int, int>>& offsets);

// A w x h BMP in one opaque colour.
std::string SolidBmp(int w, int h, worldgen::Rgba colour);
// A BMP / TGA of a canvas (transparent pixels written black).
std::string CanvasBmp(const worldgen::Canvas& canvas);
std::string CanvasTga(const worldgen::Canvas& canvas);

// The flat colours of the drawing world.
namespace colours {
inline constexpr worldgen::Rgba kFloor1 = worldgen::Rgb(40, 120, 40);
inline constexpr worldgen::Rgba kFloor2 = worldgen::Rgb(120, 90, 40);
inline constexpr worldgen::Rgba kObject = worldgen::Rgb(30, 80, 30);
inline constexpr worldgen::Rgba kMonster = worldgen::Rgb(200, 30, 30);
inline constexpr worldgen::Rgba kSpirit = worldgen::Rgb(230, 230, 250);
inline constexpr worldgen::Rgba kHeroBody = worldgen::Rgb(30, 60, 200);
inline constexpr worldgen::Rgba kHeroHead = worldgen::Rgb(240, 200, 150);
inline constexpr worldgen::Rgba kWeapon = worldgen::Rgb(180, 180, 190);
inline constexpr worldgen::Rgba kNpc = worldgen::Rgb(150, 60, 160);
inline constexpr worldgen::Rgba kItemIcon = worldgen::Rgb(250, 210, 40);
inline constexpr worldgen::Rgba kDigit = worldgen::Rgb(250, 250, 250);
inline constexpr worldgen::Rgba kInterface = worldgen::Rgb(200, 200, 200);
inline constexpr worldgen::Rgba kEffect = worldgen::Rgb(250, 250, 120);
inline constexpr worldgen::Rgba kGlow = worldgen::Rgb(255, 255, 255);
inline constexpr worldgen::Rgba kTitle = worldgen::Rgb(200, 100, 50);
inline constexpr worldgen::Rgba kStory = worldgen::Rgb(90, 90, 160);
inline constexpr worldgen::Rgba kFloorFill = worldgen::Rgb(10, 10, 30);
}  // namespace colours

// Sizes and offsets of the drawing world's sprites.
inline constexpr int kMonsterW = 40, kMonsterH = 60, kMonsterDx = 4, kMonsterDy = -28;
inline constexpr int kHeroW = 30, kHeroH = 50, kHeroDx = 9, kHeroDy = -20;
inline constexpr int kHeadW = 20, kHeadH = 14, kHeadDx = 14, kHeadDy = -24;
inline constexpr int kNpcW = 36, kNpcH = 56, kNpcDx = 6, kNpcDy = -24;
inline constexpr int kObjectW = 48, kObjectH = 64;
inline constexpr int kItemIconNumber = 2;

// Writes the drawing world into `folder`: floor tiles 1 (green) and 2 (brown); object pack 1
// image 1; monster pictures 1 and 83 with 208 frames and offsets; hero body form 1, head layer
// and weapon 1 with 280 frames and offsets; NPC image 1 with 12 frames and offsets; item icon
// 2; the digits; interface images 9..15 and menu pictures 1..8 of "\date\game"; the set glow,
// summon mark and screen overlay; screen effects 1..10; "\date\Item\1.bmp" (the floor
// buffer's first fill, dark blue).
void WriteDrawingWorld(const std::filesystem::path& folder);

// Starts the render device on the game's services (the drawing world must be in its program
// folder), loads the shared images and sets up a 30 x 30 sub-map 1 "测试地图" with floor tile 1
// everywhere, the view at (10, 10) (hero on grid cell (18, 18)), a living hero of body form 1
// and weapon 1 (HP 50/100, Mp 20/40), and monster kind 1 (picture 1, Hp 100, "鸡").
void SetUpDrawingScene(realm::Game& game);

// Puts a standing monster of kind 1 with full health and white tint into slot `slot` on grid
// cell (x, y).
void PlaceMonster(realm::Game& game, int slot, int x, int y);

}  // namespace testsupport
