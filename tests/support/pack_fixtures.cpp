/*
 * Paints flat-coloured pictures on canvases, encodes them as BMP or TGA and writes them, alone or
 * in packs with offset tables, under the paths the game loads them from. Each write ends in
 * WriteGameFile, which resolves the game path inside the given folder. WriteDrawingWorld has to
 * run first; SetUpDrawingScene then loads from that folder and fills a map, a hero and a monster
 * kind in memory, and PlaceMonster adds monsters to that map. The main sprites take their sizes,
 * offsets and colours from the header, so a test can work out which colour belongs at a pixel.
 */
#include "support/pack_fixtures.h"

#include <fstream>

#include "image_codecs.h"
#include "core/game.h"
#include "pack_writer.h"
#include "render/main_menu_screen.h"
#include "render/render_device.h"
#include "render/texture_loading.h"
#include "platform/paths.h"

namespace testsupport {

namespace {

// Existing folders are matched regardless of letter case, as the game finds them, so "\Date"
// and "\date" land in one folder.
std::filesystem::path Under(const std::filesystem::path& folder, std::string_view game_path) {
  return platform::ResolveGamePath(folder, game_path);
}

// One picture for all frames, so the colour a test expects does not depend on the frame being
// drawn. `count` must not be negative: the cast would make it a huge size.
std::vector<std::string> Repeat(const std::string& image, int count) {
  return std::vector<std::string>(static_cast<size_t>(count), image);
}

// Goes with Repeat: the same `count` for both gives each frame of the pack its line in the offset
// file.
std::vector<std::pair<int, int>> SameOffsets(int dx, int dy, int count) {
  return std::vector<std::pair<int, int>>(static_cast<size_t>(count), {dx, dy});
}

// A flat sprite with a transparent (black) one-pixel frame, so keying shows at its edge.
std::string FramedSprite(int w, int h, worldgen::Rgba colour) {
  // The canvas is left unpainted along its border, which the encoder writes black. A 10 x 14 digit
  // thus has 8 x 12 coloured pixels, starting at (1, 1).
  worldgen::Canvas canvas(w, h);
  canvas.FillRect(1, 1, w - 2, h - 2, colour);
  return CanvasBmp(canvas);
}

std::string FramedTga(int w, int h, worldgen::Rgba colour) {
  worldgen::Canvas canvas(w, h);
  canvas.FillRect(1, 1, w - 2, h - 2, colour);
  return CanvasTga(canvas);
}

}  // namespace

// A folder that cannot be created is not reported by itself: the file then fails to open, the
// write does nothing and the result is false. An existing file is replaced as a whole.
bool WriteGameFile(const std::filesystem::path& folder, std::string_view game_path, std::string_view bytes) {
  const std::filesystem::path file = Under(folder, game_path);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// `stem` comes without an extension, since both file names are made from it. The index is written
// only once the data file has succeeded.
bool WriteGamePack(const std::filesystem::path& folder, std::string_view stem, const std::vector<std::string>& images) {
  worldgen::PackBuilder pack;
  for (size_t i = 0; i < images.size(); ++i) pack.Set(static_cast<int>(i) + 1, images[i]);
  const std::string base(stem);
  return WriteGameFile(folder, base + ".dat", pack.DatBytes()) &&
         WriteGameFile(folder, base + ".Mxx", pack.IndexBytes());
}

bool WriteGameOffsets(const std::filesystem::path& folder, std::string_view game_path,
                      const std::vector<std::pair<int, int>>& offsets) {
  std::vector<worldgen::Offset> list;
  for (const auto& [x, y] : offsets) list.push_back(worldgen::Offset{x, y});
  return WriteGameFile(folder, game_path, worldgen::FormatOffsets(list));
}

// Has no black border, unlike FramedSprite, so it suits floor tiles and bars that must cover their
// whole area.
std::string SolidBmp(int w, int h, worldgen::Rgba colour) {
  worldgen::Canvas canvas(w, h);
  canvas.Fill(colour);
  return CanvasBmp(canvas);
}

std::string CanvasBmp(const worldgen::Canvas& canvas) { return worldgen::EncodeBmp24(canvas); }
std::string CanvasTga(const worldgen::Canvas& canvas) { return worldgen::EncodeTga32(canvas); }

void WriteDrawingWorld(const std::filesystem::path& folder) {
  using namespace colours;
  WriteGamePack(folder, "\\date\\floor", {SolidBmp(48, 32, kFloor1), SolidBmp(48, 32, kFloor2)});
  WriteGamePack(folder, "\\date\\fj\\1", {FramedSprite(kObjectW, kObjectH, kObject)});

  const std::string monster = FramedSprite(kMonsterW, kMonsterH, kMonster);
  // The pack and its offset file carry the same frame count, here 208, and have to be changed
  // together. The differing letter case of the two paths still leads to one folder through Under.
  WriteGamePack(folder, "\\Date\\Mon\\1", Repeat(monster, 208));
  WriteGameOffsets(folder, "\\date\\Mon\\1.zb", SameOffsets(kMonsterDx, kMonsterDy, 208));
  // Same size and offsets as picture 1, so only the colour tells the two monsters apart.
  WriteGamePack(folder, "\\Date\\Mon\\83", Repeat(FramedSprite(kMonsterW, kMonsterH, kSpirit), 208));
  WriteGameOffsets(folder, "\\date\\Mon\\83.zb", SameOffsets(kMonsterDx, kMonsterDy, 208));

  WriteGamePack(folder, "\\date\\Rpg\\1", Repeat(FramedSprite(kHeroW, kHeroH, kHeroBody), 280));
  WriteGameOffsets(folder, "\\date\\Rpg\\1.zb", SameOffsets(kHeroDx, kHeroDy, 280));
  WriteGamePack(folder, "\\date\\Rpg\\Head", Repeat(FramedSprite(kHeadW, kHeadH, kHeroHead), 280));
  WriteGameOffsets(folder, "\\date\\Rpg\\Head.zb", SameOffsets(kHeadDx, kHeadDy, 280));
  WriteGamePack(folder, "\\date\\weapon\\1", Repeat(FramedSprite(10, 40, kWeapon), 280));
  WriteGameOffsets(folder, "\\date\\Weapon\\1.zb", SameOffsets(-4, -30, 280));

  WriteGamePack(folder, "\\date\\NPC\\1", Repeat(FramedSprite(kNpcW, kNpcH, kNpc), 12));
  WriteGameOffsets(folder, "\\date\\NPC\\1.zb", SameOffsets(kNpcDx, kNpcDy, 12));

  WriteGameFile(folder, "\\Date\\Item\\2.bmp", FramedSprite(28, 20, kItemIcon));
  // Pictures 0 to 9 are 10 pixels wide; number 10 is a wider one of 30.
  for (int n = 0; n <= 10; ++n) {
    WriteGameFile(folder, "\\date\\Number\\" + std::to_string(n) + ".bmp", FramedSprite(n == 10 ? 30 : 10, 14, kDigit));
  }
  // Image r of the pack sits at game[r - 1], so the list needs 15 entries to reach image 15.
  std::vector<std::string> game(15);
  game[0] = SolidBmp(400, 200, kStory);
  // The red part tells these pictures apart: 120, 180 and 240 for images 2, 3 and 4.
  for (int r = 2; r <= 4; ++r) game[r - 1] = SolidBmp(400, 200, worldgen::Rgb(60 * r, 80, 120));
  game[4] = FramedSprite(360, 100, kTitle);
  game[5] = FramedSprite(420, 200, kTitle);
  game[6] = SolidBmp(190, 190, worldgen::Rgb(70, 50, 30));
  game[7] = SolidBmp(180, 40, worldgen::Rgb(90, 70, 40));
  game[8] = FramedSprite(44, 44, kInterface);                  // 9 orb
  game[9] = SolidBmp(39, 39, worldgen::Rgb(40, 40, 220));      // 10 orb fill
  game[10] = SolidBmp(100, 10, worldgen::Rgb(220, 40, 40));    // 11 health bar
  game[11] = SolidBmp(100, 10, worldgen::Rgb(40, 40, 220));    // 12 mana bar
  game[12] = SolidBmp(38, 3, worldgen::Rgb(220, 40, 40));      // 13 small health fill
  game[13] = FramedSprite(40, 5, kInterface);                  // 14 small health frame
  game[14] = SolidBmp(230, 22, worldgen::Rgb(220, 220, 220));  // 15 target bar
  WriteGamePack(folder, "\\date\\game", game);

  WriteGameFile(folder, "\\date\\Mgc\\Tz.tga", FramedTga(60, 30, kGlow));
  WriteGameFile(folder, "\\date\\Mgc\\Sp.bmp", FramedSprite(20, 20, kGlow));
  WriteGameFile(folder, "\\date\\Mgc\\Lj.bmp", SolidBmp(2, 2, worldgen::Rgb(255, 255, 255)));
  // Frame counts by kind, read as frames[kind - 1]: kind 3 gets the files 1.tga to 4.tga in the
  // folder sp3.
  const int frames[] = {8, 6, 4, 8, 7, 8, 8, 8, 6, 7};
  for (int kind = 1; kind <= 10; ++kind) {
    for (int f = 1; f <= frames[kind - 1]; ++f) {
      WriteGameFile(folder, "\\date\\mgc\\sp" + std::to_string(kind) + "\\" + std::to_string(f) + ".tga",
                    FramedTga(40, 40, kEffect));
    }
  }
  WriteGameFile(folder, "\\date\\Item\\1.bmp", SolidBmp(8, 8, kFloorFill));
}

// The device is started before the images are loaded, and the hero's offset tables are read from
// the program folder at the end of his set-up, so the files must be there before the call.
void SetUpDrawingScene(realm::Game& game) {
  realm::StartRenderDevice(game);
  realm::LoadSharedImages(game);

  realm::MapGrid& map = game.map;
  map.SubMapCount = 1;
  map.SubMapName[1] = "测试地图";
  map.SubMapWidth[1] = 30;
  map.SubMapHeight[1] = 30;
  // Map cells count from 1, so both loops include 30 and set 900 cells.
  for (int x = 1; x <= 30; ++x) {
    for (int y = 1; y <= 30; ++y) map.SetLayer(1, x, y, 1, "1");
  }
  game.world.MainMap = 1;
  game.world.SubMap = 1;
  game.world.ViewX = 10;
  game.world.ViewY = 10;
  game.world.Facing = 4;
  game.world.HeroFrame = 1;

  realm::PlayerCharacter& hero = game.hero;
  hero.ID = "勇者";
  hero.HP = 50;
  hero.HpMax = 100;
  hero.Mp = 20;
  hero.MpMax = 40;
  hero.McMax = 5;
  hero.Level = 1;
  hero.Ex = 1;
  hero.BodyForm = 1;
  hero.WeaponForm = 1;
  realm::LoadBodyOffsets(game, 1);
  realm::LoadWeaponOffsets(game, 1);

  realm::MonsterKind kind;
  kind.MonName = "鸡";
  kind.Pic = 1;
  kind.Hp = 100;
  kind.R = kind.G = kind.B = kind.A = 255;
  // Replaces the whole table by this single entry, the one PlaceMonster refers to as kind 1. Its
  // Hp of 100 is what makes the 100 given there full health.
  game.tables.MonsterKinds = {kind};
}

// The slot and the map cell must name each other, so both are set here; `slot` has to be a valid
// index of the map's slots.
void PlaceMonster(realm::Game& game, int slot, int x, int y) {
  realm::MonsterSlot m;
  m.X = x;
  m.Y = y;
  m.Kind = 1;
  m.Hp = 100;
  m.Sprite = 1;
  m.Frame = 1;
  m.TintR = m.TintG = m.TintB = m.TintA = 255;
  game.map.Slots[slot] = m;
  game.map.SetOccupancy(x, y, realm::OccupancyCode::Monster(slot));
  // The count only grows: slot 5 on a map with count 2 raises it to 5, while placing slot 3
  // afterwards leaves it at 5.
  if (game.map.SlotCount < slot) game.map.SlotCount = slot;
}

}  // namespace testsupport
