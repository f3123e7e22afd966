// The return scroll: used up, the side panel closed, the hero carried to his return point.
#include <gtest/gtest.h>

#include "core/game.h"
#include "flow/main_window.h"
#include "items/item_use.h"
#include "platform/ui.h"
#include "support/headless_game.h"
#include "support/sub_maps.h"

namespace {

TEST(ReturnScroll, CarriesTheHeroToTheReturnPoint) {
  testsupport::HeadlessGame h;
  realm::Game& game = h.game;
  ASSERT_TRUE(testsupport::EnterFieldAndTown(h));
  realm::CreateMainWindow(game);
  // The panel needs Form1 as its parent, so the main window is created first. It starts visible so
  // that the scroll closing it can be seen.
  platform::Control& side = h.ui->Add(h.ui->Get("Form1"), platform::ControlKind::Panel, "Psys2", 0, 0, 50, 50);
  side.visible = true;
  // Sub-map, column and row all differ, so a mix-up between them would show in the checks below.
  game.hero.GoMain = 1;
  game.hero.GoSub = 2;
  game.hero.GoX = 30;
  game.hero.GoY = 40;
  game.hero.Items[23].Name = "回城卷";
  realm::UseItem(game, 23);
  EXPECT_TRUE(game.hero.Items[23].IsEmpty());
  EXPECT_FALSE(side.visible);
  EXPECT_EQ(game.world.SubMap, 2);
  EXPECT_EQ(realm::HeroGridX(game.world), 30);
  EXPECT_EQ(realm::HeroGridY(game.world), 40);
}

}  // namespace
