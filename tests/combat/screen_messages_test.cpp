#include "core/screen_messages.h"

#include <gtest/gtest.h>

#include "combat_fixture.h"

namespace {

using realm::AgeMessages;
using realm::PostMessage;

TEST(ScreenMessages, PostTakesFirstFreeLineAndDropsTheTwentyFirst) {
  combattest::BareGame g;
  for (int i = 1; i <= 21; ++i) PostMessage(g.game, "m" + std::to_string(i), 1, 2, 3);
  const auto& lines = g.game.combat.Messages;
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(lines[i].Text, "m" + std::to_string(i));
    EXPECT_EQ(lines[i].Life, 130);
  }
  EXPECT_EQ(lines[1].R, 1);
  EXPECT_EQ(lines[1].G, 2);
  EXPECT_EQ(lines[1].B, 3);
}

TEST(ScreenMessages, ALineLivesUntilItsLifeReachesOneThenLaterLinesMoveUp) {
  combattest::BareGame g;
  PostMessage(g.game, "first", 255, 255, 0);
  for (int pass = 0; pass < 60; ++pass) AgeMessages(g.game);
  PostMessage(g.game, "second", 0, 255, 0);
  // The first line has 70 passes left; 68 more passes bring it to 2, the 69th removes it.
  for (int pass = 0; pass < 68; ++pass) AgeMessages(g.game);
  const auto& lines = g.game.combat.Messages;
  EXPECT_EQ(lines[1].Text, "first");
  EXPECT_EQ(lines[1].Life, 2);
  AgeMessages(g.game);
  EXPECT_EQ(lines[1].Text, "second");
  EXPECT_EQ(lines[1].Life, 130 - 68);  // moved up this pass, not aged by it
  EXPECT_EQ(lines[2].Life, 0);
  EXPECT_TRUE(lines[2].Text.empty());
  // A free line is reused by the next post.
  PostMessage(g.game, "third", 0, 0, 255);
  EXPECT_EQ(lines[2].Text, "third");
}

TEST(ScreenMessages, ALineMovedUpByARemovalIsAgedOnlyFromTheNextPass) {
  combattest::BareGame g;
  PostMessage(g.game, "a", 0, 0, 0);
  PostMessage(g.game, "b", 0, 0, 0);
  auto& lines = g.game.combat.Messages;
  lines[1].Life = 2;
  lines[2].Life = 50;
  AgeMessages(g.game);
  EXPECT_EQ(lines[1].Text, "b");
  EXPECT_EQ(lines[1].Life, 50);
  AgeMessages(g.game);
  EXPECT_EQ(lines[1].Life, 49);
}

}  // namespace
