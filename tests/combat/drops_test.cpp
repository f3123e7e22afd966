// Which names a dying monster drops: its drop list by odds, then the potions of its Hp band.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/monster_death.h"
#include "combat_fixture.h"

namespace {

using combattest::BareGame;
using Names = std::vector<std::string>;

// Builds a monster kind from a full Hp and a list of odds and names, which the tests hand to
// RollDropNames together with scripted draws. They check the names that come back and often the
// number of draws used, since a skipped roll shifts every later one. Draws that were not queued
// come out as 0.0, which wins any roll. The last test reads the story texts instead.
realm::MonsterKind KindWithDrops(int hp, std::vector<std::pair<std::string, std::string>> drops) {
  realm::MonsterKind k = combattest::MeleeKind(hp);
  k.DropCount = static_cast<int>(drops.size());
  for (size_t i = 0; i < drops.size(); ++i) {
    k.DropOdds[i] = drops[i].first;
    k.DropNames[i] = drops[i].second;
  }
  return k;
}

TEST(Drops, PotionsByTheKindsFullHp) {
  struct Case {
    int hp;
    Names want;  // with every draw 0: both potions of the band
    int draws;
  };
  // The bands are 1 to 80 small, 81 to 150 medium, 151 to 200 none, and 201 upwards large. Zero
  // and negative Hp fall in no band. Rows sit on both sides of each edge.
  const Case cases[] = {
      {1, {"金创药小", "魔法药小"}, 2},
      {80, {"金创药小", "魔法药小"}, 2},
      {81, {"金创药中", "魔法药中"}, 2},
      {150, {"金创药中", "魔法药中"}, 2},
      {151, {}, 0},
      {200, {}, 0},
      {201, {"金创药大", "魔法药大"}, 2},
      {100000, {"金创药大", "魔法药大"}, 2},
      {0, {}, 0},
      {-3, {}, 0},
  };
  for (const Case& c : cases) {
    BareGame g;
    EXPECT_EQ(realm::RollDropNames(g.game, KindWithDrops(c.hp, {})), c.want) << c.hp;
    // A band without potions must not draw at all, which an empty result alone would not show.
    EXPECT_EQ(g.DrawsMade(), c.draws) << c.hp;
  }
}

TEST(Drops, PotionOddsAreOneInTwentyOrOneInFifteen) {
  struct Case {
    int hp;
    double health_draw, mana_draw;
    Names want;
  };
  // The first draw decides the health potion, the second the mana potion, and a roll wins when
  // Int(draw x n) is 0. In the middle row 0.05 x 20 = 1 loses and 0.0 wins. The large band uses n
  // = 15.
  const Case cases[] = {
      {50, 0.0499, 0.05, {"金创药小"}},  // Int(0.998) = 0; Int(1.0) = 1
      {100, 0.05, 0.0, {"魔法药中"}},
      {300, 0.0666, 0.0667, {"金创药大"}},  // Int(0.999) = 0; Int(1.0005) = 1
  };
  for (const Case& c : cases) {
    BareGame g;
    g.Draws({c.health_draw, c.mana_draw});
    EXPECT_EQ(realm::RollDropNames(g.game, KindWithDrops(c.hp, {})), c.want) << c.hp;
  }
}

TEST(Drops, DropListOddsTexts) {
  struct Case {
    const char* odds;
    double draw;
    bool drops;
    int draws;
  };
  const Case cases[] = {
      {"0", 0.99, true, 1},                                                   // Int(r x 0) = 0: always
      {"1", 0.99, true, 1},                                                   // Int(r x 1) = 0: always
      {"2", 0.49, true, 1},   {"2", 0.5, false, 1},  {"2.9", 0.5, false, 1},  // Int of the number: one in 2
      {" 3", 0.3, true, 1},   {"100", 0.0, true, 1}, {"", 0.0, false, 0},     // not a number: never, and no draw
      {"abc", 0.0, false, 0},
  };
  for (const Case& c : cases) {
    BareGame g;
    g.Draws({c.draw});
    // Hp 170 lies in the band without potions, so names and draws come from the drop list alone.
    const Names got = realm::RollDropNames(g.game, KindWithDrops(170, {{c.odds, "短剑"}}));
    EXPECT_EQ(got == Names{"短剑"}, c.drops) << "'" << c.odds << "' " << c.draw;
    EXPECT_EQ(g.DrawsMade(), c.draws) << "'" << c.odds << "'";
  }
}

TEST(Drops, DropListInOrderThenPotionsAndEmptyNamesSkipped) {
  BareGame g;
  // The empty name takes no draw. So 0.0 wins the first sword, 0.9 x 5 = 4.5 loses the second, 0.0
  // wins the gold, 0.0 wins the health potion and 0.9 x 20 = 18 loses the mana potion.
  g.Draws({0.0, 0.9, 0.0, 0.0, 0.9});
  const Names got =
      realm::RollDropNames(g.game, KindWithDrops(60, {{"5", "短剑"}, {"5", "木剑"}, {"1", ""}, {"9", "金币100"}}));
  EXPECT_EQ(got, (Names{"短剑", "金币100", "金创药小"}));
  EXPECT_EQ(g.DrawsMade(), 5);
}

TEST(Drops, AtMostThirtyNames) {
  std::vector<std::pair<std::string, std::string>> list;
  // Odds of "1" drop every entry. Hp 10 would add two potions, but thirty names are already the
  // limit, so the last list entry stays last.
  for (int i = 0; i < 30; ++i) list.emplace_back("1", "d" + std::to_string(i));
  BareGame g;
  const Names got = realm::RollDropNames(g.game, KindWithDrops(10, list));
  ASSERT_EQ(got.size(), 30u);
  EXPECT_EQ(got.back(), "d29");
}

TEST(StoryEvents, TheTwoStoryTexts) {
  EXPECT_EQ(std::string(realm::StoryEventText(33)), "你杀死了牛魔王，拿到了镇墓玉石。");
  const std::string text = realm::StoryEventText(30);
  EXPECT_EQ(text.rfind("“大侠，你饶了我吧！”金魔向你求饶\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\n“镇墓玉石在哪？”你问金魔\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n“那石头被新月岛牛魔王拿去了啊”金魔很慌张\r\n"), std::string::npos);
  // Nine bytes are the three closing characters at three bytes each in UTF-8.
  EXPECT_EQ(text.substr(text.size() - 9), "下落。");
  EXPECT_EQ(std::string(realm::StoryEventText(31)), "");
}

}  // namespace
