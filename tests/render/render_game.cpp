#include "render_game.h"

#include <stdlib.h>

#include "render/main_menu_screen.h"
#include "render/render_device.h"
#include "render/texture_loading.h"
#include "support/pack_fixtures.h"

namespace rendertest {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "realm-render-XXXXXX").string();
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

namespace {

realm::Services MakeServices(RenderGame& r) {
  realm::Services s;
  s.clock = r.clock;
  s.random = r.random;
  s.gfx = r.gfx;
  s.window = r.window;
  s.ui = r.ui;
  s.program_folder = r.folder.path();
  return s;
}

}  // namespace

RenderGame::RenderGame()
    : clock(std::make_shared<platform::ManualClock>(1000)),
      random(std::make_shared<platform::ScriptedRandom>()),
      gfx(std::make_shared<platform::NullGfx>()),
      window(std::make_shared<platform::HeadlessWindow>()),
      ui(std::make_shared<platform::Ui>(*window, *gfx, *clock)),
      game(MakeServices(*this)) {}

platform::Image RenderGame::Screen() {
  platform::Image image;
  gfx->ReadPixels(game.textures.Screen, image);
  return image;
}

void SetUpDrawingScene(RenderGame& r) {
  realm::Game& game = r.game;
  testsupport::WriteDrawingWorld(r.folder.path());
  realm::StartRenderDevice(game);
  realm::LoadSharedImages(game);

  realm::MapGrid& map = game.map;
  map.SubMapCount = 1;
  map.SubMapName[1] = "测试地图";
  map.SubMapWidth[1] = 30;
  map.SubMapHeight[1] = 30;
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
  game.tables.MonsterKinds = {kind};
}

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
  if (game.map.SlotCount < slot) game.map.SlotCount = slot;
}

bool SameColour(const platform::Color& pixel, int r, int g, int b) {
  return pixel.r == r && pixel.g == g && pixel.b == b;
}

}  // namespace rendertest
