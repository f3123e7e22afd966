// What a new player sees of the game's answers, with the real program and real X input: a
// warning posted while the shop is open shows over the shop; the item tooltip goes once the
// pointer has left the item; a right click wears a sword from the bag, and the character page's
// attack changes with it. Judged by the picture the X server holds and the save on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <string>
#include <thread>

#include "support/played_game.h"
#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::Color;
using platform::Image;
using platform::Point;
using platform::Rect;
using testsupport::ControlRect;
using testsupport::kGameScreen;
using testsupport::PanelShown;
using testsupport::PlayedGame;
using testsupport::Share;
using testsupport::WaitUntil;

// The blue of the shop's refusals ("金币不足！"), as the font draws it.
bool RefusalBlue(Color c) { return c.b > 200 && c.r < 70 && c.g < 70; }
// The bronze frame line of a shown panel.
bool Bronze(Color c) { return c == Color{150, 122, 74, 255}; }
// The faces of the NPC dialog and of the service panels.
bool DialogFace(Color c) { return c == Color{28, 22, 16, 255}; }

double FaceShown(PlayedGame& game, std::string_view name) {
  Image screen;
  return game.Screen(screen) ? Share(screen, ControlRect(name), DialogFace) : 0;
}

Image Shot(PlayedGame& game) {
  Image screen;
  EXPECT_TRUE(game.Screen(screen));
  return screen;
}

// Where the first eight screen messages are written, on the game screen's left; the shop's
// list lies under it, its price and preview below.
constexpr Rect kMessageColumn{kGameScreen.left + 13, kGameScreen.top + 60 + 16, kGameScreen.left + 140,
                              kGameScreen.top + 60 + 16 * 9};

// A new warrior (50 coins) in the start village, the game running.
struct VillageGame {
  explicit VillageGame(const char* root_name) : root(testsupport::FreshTempFolder(root_name)) {
    folder = root / "game";
    std::string why;
    ok = testsupport::CopyDemoWorld(folder, &why);
    if (ok) why = testsupport::MakeCharacterWithBagItem(folder, "ab", "战士", "木剑");
    problem = why;
    ok = why.empty();
  }
  ~VillageGame() { fs::remove_all(root); }
  fs::path root, folder;
  bool ok = false;
  std::string problem;
};

TEST(Feedback, AWarningShowsOverTheOpenShop) {
  VillageGame v("realm-e2e-warning");
  ASSERT_TRUE(v.ok) << v.problem;
  PlayedGame game(v.folder);
  if (!game.Ok()) GTEST_SKIP() << game.Problem();
  ASSERT_TRUE(testsupport::ToMainMenu(game));
  ASSERT_TRUE(testsupport::StartLastCharacter(game));

  // The grocer stands four cells left of and four above the hero: screen cell (3, 3).
  ASSERT_TRUE(game.Click(Point{kGameScreen.left + 3 * 48 + 24, kGameScreen.top + 3 * 32 + 16}));
  ASSERT_TRUE(WaitUntil([&] { return FaceShown(game, "Pspt") > 0.3; }, 20s)) << game.KeepScreen("warning-dialog");
  ASSERT_TRUE(game.ClickControlAt("Lb(1)", Point{12, 8}));  // 买东西, sized to its caption
  ASSERT_TRUE(WaitUntil([&] { return FaceShown(game, "Pbuy") > 0.3; }, 20s)) << game.KeepScreen("warning-shop");
  const Rect shop = ControlRect("Pbuy");
  ASSERT_TRUE(shop.Contains(kMessageColumn.left + 10, kMessageColumn.top + 8)) << "the messages start over the shop";

  // The first line, a small potion for 10 coins, bought until the shop refuses ("金币不足！",
  // or a full bag): the refusal is written in blue where the shop lies.
  const Rect inside_shop{kMessageColumn.left, kMessageColumn.top, std::min(kMessageColumn.right, shop.right),
                         std::min(kMessageColumn.bottom, shop.bottom)};
  ASSERT_TRUE(game.ClickControlAt("BuyList", Point{20, 9}));
  ASSERT_EQ(Share(Shot(game), inside_shop, RefusalBlue), 0) << game.KeepScreen("warning-before");
  Image warned;
  bool refused = false;
  for (int n = 0; n < 40 && !refused; ++n) {
    ASSERT_TRUE(game.ClickControl("Command12"));
    refused = WaitUntil(
        [&] {
          warned = Shot(game);
          return Share(warned, inside_shop, RefusalBlue) > 0.005;
        },
        1500ms);
  }
  ASSERT_TRUE(refused) << "no warning over the shop: " << game.KeepScreen("warning-hidden");
  EXPECT_GT(FaceShown(game, "Pbuy"), 0.3) << "the shop stays open";
  // Readable: around its blue letters the line is light, not the shop's dark face or its list.
  Rect letters{inside_shop.right, inside_shop.bottom, inside_shop.left, inside_shop.top};
  for (int y = inside_shop.top; y < inside_shop.bottom; ++y)
    for (int x = inside_shop.left; x < inside_shop.right; ++x)
      if (RefusalBlue(warned.At(x, y)))
        letters = Rect{std::min(letters.left, x), std::min(letters.top, y), std::max(letters.right, x + 1),
                       std::max(letters.bottom, y + 1)};
  EXPECT_GT(Share(warned, letters,
                  [](Color c) {
                    return std::min({c.r, c.g, c.b}) > 160;
                  }),
            0.3)
      << testsupport::KeepImage(warned, "warning-unreadable");
  game.Stop();
}

TEST(Feedback, TooltipGoesWithThePointerAndARightClickWearsTheSword) {
  VillageGame v("realm-e2e-wear");
  ASSERT_TRUE(v.ok) << v.problem;
  PlayedGame game(v.folder);
  if (!game.Ok()) GTEST_SKIP() << game.Problem();
  ASSERT_TRUE(testsupport::ToMainMenu(game));
  ASSERT_TRUE(testsupport::StartLastCharacter(game));

  // The character page first: the attack before the sword.
  ASSERT_TRUE(game.Tap("u"));
  ASSERT_TRUE(WaitUntil([&] { return PanelShown(game, "Psx") > 0.3; }, 20s)) << game.KeepScreen("wear-page");
  const Rect attack = ControlRect("Ldc");
  // The NPCs walk on, so the screen never stands still; the page's labels do.
  std::this_thread::sleep_for(500ms);
  const Image before_attack = Shot(game);
  ASSERT_TRUE(game.ClickControl("Sys2b1"));  // back to the bag
  ASSERT_TRUE(WaitUntil([&] { return PanelShown(game, "Psx") < 0.2 || PanelShown(game, "Psys2") > 0.3; }, 10s));

  // The pointer on the sword shows its tooltip; moved onto the map, the tooltip goes.
  const Rect sword = ControlRect("Iitem(21)");
  ASSERT_TRUE(game.Input().MoveTo(sword.left + 10, sword.top + 10));
  ASSERT_TRUE(game.Input().MoveTo(sword.left + 14, sword.top + 12));
  // The bag's tooltip lies at 280 pixels from the game screen's top; its top edge is bronze.
  const Rect tip_edge{kGameScreen.left + 200 + 4, kGameScreen.top + 280, kGameScreen.left + 200 + 266,
                      kGameScreen.top + 281};
  ASSERT_TRUE(WaitUntil([&] { return Share(Shot(game), tip_edge, Bronze) > 0.9; }, 10s))
      << "no tooltip over the sword: " << game.KeepScreen("wear-tip");
  ASSERT_TRUE(game.Input().MoveTo(kGameScreen.left + 100, kGameScreen.top + 300));
  EXPECT_TRUE(WaitUntil([&] { return Share(Shot(game), tip_edge, Bronze) < 0.3; }, 10s))
      << "the tooltip stayed: " << game.KeepScreen("wear-tip-stayed");

  // A right click on the sword wears it: the bag slot empties, the page's attack changes.
  ASSERT_TRUE(game.ClickControl("Iitem(21)", 3));
  ASSERT_TRUE(game.ClickControl("Sys2B2"));
  ASSERT_TRUE(WaitUntil([&] { return PanelShown(game, "Psx") > 0.3; }, 20s));
  std::this_thread::sleep_for(500ms);
  const Image after_attack = Shot(game);
  EXPECT_GT(testsupport::ChangedShare(after_attack, before_attack, attack), 0.01)
      << "the attack did not change: " << testsupport::KeepImage(after_attack, "wear-attack");

  // Saved and read back: the sword is worn and the bag slot is free.
  ASSERT_TRUE(game.Tap("p"));
  ASSERT_TRUE(WaitUntil([&] { return PanelShown(game, "Psys1") > 0.5; }, 20s));
  ASSERT_TRUE(game.ClickControl("Label4"));  // 游戏存档
  std::optional<realm::PlayerCharacter> saved;
  ASSERT_TRUE(WaitUntil(
      [&] {
        saved = testsupport::ReadSavedCharacter(v.folder, "ab");
        return saved && saved->Items[1].Name == "木剑";
      },
      20s))
      << "the save does not hold the worn sword";
  EXPECT_TRUE(saved->Items[21].IsEmpty());
  game.Stop();
}

}  // namespace
