// Splitting a monster's drop list.
#include <gtest/gtest.h>

#include "core/drop_list.h"
#include "core/monster_kind.h"

namespace {

struct Entry {
  std::string odds, name;
  bool operator==(const Entry&) const = default;
};

// Only the first DropCount slots are entries; the caller checks the unused rest separately.
std::vector<Entry> Entries(const realm::DropList& list) {
  std::vector<Entry> out;
  for (int k = 0; k < list.DropCount; ++k) out.push_back({list.DropOdds[k], list.DropNames[k]});
  return out;
}

// The blank ends an entry rather than separating two, so a last entry without one is lost: "2/金币50
// 10/短剑" yields just the first.
TEST(DropList, OnlyEntriesFollowedByABlankAreTaken) {
  struct Case {
    std::string text;
    std::vector<Entry> entries;
  } cases[] = {
      {"2/金币50 10/短剑 ", {{"2", "金币50"}, {"10", "短剑"}}},
      {"2/金币50 10/短剑", {{"2", "金币50"}}},
      {"10/短剑", {}},
      {"10/短剑 ", {{"10", "短剑"}}},
      {"", {}},
      {" ", {}},
      // Empty or slash-less pieces are no entries; the ones around them still count.
      {"3/a  4/b ", {{"3", "a"}, {"4", "b"}}},
      {"junk 5/c ", {{"5", "c"}}},
      // The text before the first slash is the odds, all after it the name.
      {"7/x/y ", {{"7", "x/y"}}},
      {"/nameless ", {{"", "nameless"}}},
      {"8/ ", {{"8", ""}}},
  };
  for (const auto& c : cases) {
    realm::DropList list = realm::ParseDropList(c.text);
    EXPECT_EQ(Entries(list), c.entries) << "\"" << c.text << "\"";
    // Slots past the count must be empty in both arrays, so code that walks all kMaxDrops of them
    // finds no leftovers.
    for (int k = list.DropCount; k < realm::kMaxDrops; ++k) {
      EXPECT_TRUE(list.DropNames[k].empty() && list.DropOdds[k].empty());
    }
  }
}

TEST(DropList, AtMostThirtyEntriesAreHeld) {
  std::string text;
  // 35 well-formed entries are offered. The first thirty are kept, so index 29 holds item30, and
  // the other five are dropped without harming the rest.
  for (int i = 1; i <= 35; ++i) text += std::to_string(i) + "/item" + std::to_string(i) + " ";
  realm::DropList list = realm::ParseDropList(text);
  ASSERT_EQ(list.DropCount, 30);
  EXPECT_EQ(list.DropOdds[29], "30");
  EXPECT_EQ(list.DropNames[29], "item30");
}

// Splitting fills the arrays beside the text and leaves Items as it was, including the blank at
// its end.
TEST(DropList, AMonsterKindKeepsItsTextAndTheSplit) {
  realm::MonsterKind kind;
  kind.Items = "5/金创药 9/布衣 ";
  realm::SplitDropList(kind);
  EXPECT_EQ(kind.Items, "5/金创药 9/布衣 ");
  ASSERT_EQ(kind.DropCount, 2);
  EXPECT_EQ(kind.DropNames[1], "布衣");
  EXPECT_EQ(kind.DropOdds[1], "9");
}

}  // namespace
