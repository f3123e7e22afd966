// Returning to town after death: the hero is carried to the return point on another sub-map.
#include <gtest/gtest.h>

#include "combat/hero_death.h"
#include "combat/hero_death_panel.h"
#include "core/game.h"
#include "flow/main_window.h"
#include "platform/ui.h"
#include "support/headless_game.h"
#include "support/sub_maps.h"

namespace {

TEST(ReturnToTown, CarriesTheHeroToTheReturnPointKeepingThePoison) {
  testsupport::HeadlessGame h;
  realm::Game& game = h.game;
  // The field and the town must exist first, because the return point set below lies on a sub-map
  // other than the one the hero dies on.
  ASSERT_TRUE(testsupport::EnterFieldAndTown(h));
  realm::CreateMainWindow(game);
  realm::BuildDeathPanel(game);
  game.hero.GoMain = 1;
  game.hero.GoSub = 2;
  game.hero.GoX = 30;
  game.hero.GoY = 40;
  // Poison is set before the death so the last check can tell a kept 12 from a cleared 0; HP is
  // checked against 3, a part of HpMax 10.
  game.hero.PoisonTime = 12;
  game.hero.HpMax = 10;
  game.world.Action = realm::ActionState::Die;
  game.world.ActionTick = 1;
  realm::HeroDies(game);
  ASSERT_TRUE(h.ui->Click("Label17"));
  EXPECT_EQ(game.world.SubMap, 2);
  EXPECT_EQ(realm::HeroGridX(game.world), 30);
  EXPECT_EQ(realm::HeroGridY(game.world), 40);
  EXPECT_EQ(game.hero.HP, 3);
  EXPECT_EQ(game.hero.PoisonTime, 12);
}

}  // namespace
