// The panel's fixed lists begin as the designer ordered them and hold no name twice.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gm/cheat_lists.h"

namespace {

// Copies at most n names and stops at the list's end, so a list that is too short gives a shorter
// vector and a failed comparison, not a read past its end.
std::vector<std::string> Head(std::span<const std::string_view> list, size_t n) {
  std::vector<std::string> out;
  for (size_t i = 0; i < n && i < list.size(); ++i) out.emplace_back(list[i]);
  return out;
}

TEST(CheatLists, BeginInTheDesignersOrderWithoutRepeats) {
  EXPECT_EQ(Head(realm::CheatItemNames(), 5),
            (std::vector<std::string>{"超级金创药", "超级魔法药", "普通盾牌", "黄铜头盔", "黄铜项链"}));
  EXPECT_EQ(Head(realm::CheatMonsterNames(), 6),
            (std::vector<std::string>{"鸡", "烈火鸡", "爆烈鸡", "羊", "烈火羊", "瘟羊"}));
  for (auto list :
       {realm::CheatItemNames(), realm::CheatMonsterNames(), realm::CheatStatNames(), realm::CheatPlaceNames()}) {
    // A set keeps equal names once, so its size falls below the list's as soon as one name
    // repeats.
    std::set<std::string_view> seen(list.begin(), list.end());
    EXPECT_EQ(seen.size(), list.size());
  }
}

TEST(CheatLists, EveryOfferedStatAndPlaceHasItsLine) {
  for (std::string_view stat : realm::CheatStatNames()) EXPECT_TRUE(realm::CheatStatPrefix(stat).has_value()) << stat;
  for (std::string_view place : realm::CheatPlaceNames())
    EXPECT_TRUE(realm::CheatPlaceLine(place).has_value()) << place;
  EXPECT_EQ(realm::CheatStatPrefix("攻击上限").value_or(""), "#change dcmax = ");
  EXPECT_EQ(realm::CheatPlaceLine("野猪洞").value_or(""), "#move 0401 175 178");
  // Neither lookup trims or guesses: the empty text and a name with a trailing space give no
  // value, just like an unknown word.
  for (std::string_view other : {"血量", "", "钱 ", "古墓深处"}) {
    EXPECT_FALSE(realm::CheatStatPrefix(other).has_value()) << other;
    EXPECT_FALSE(realm::CheatPlaceLine(other).has_value()) << other;
  }
}

}  // namespace
