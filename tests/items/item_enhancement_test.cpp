// The enhancement pass: which chance raises what, in which order, with which odds and score.
#include <gtest/gtest.h>

#include <map>

#include "core/game.h"
#include "items/item_enhancement.h"
#include "platform/random.h"
#include "support/item_fixtures.h"

namespace {

using realm::ItemRecord;

// A game that only needs its random service.
struct DrawGame {
  std::shared_ptr<platform::ScriptedRandom> random = std::make_shared<platform::ScriptedRandom>();
  realm::Game game{WithRandom(random)};
  static realm::Services WithRandom(std::shared_ptr<platform::Random> r) {
    realm::Services s;
    s.random = std::move(r);
    return s;
  }
  void Script(std::vector<double> draws) { *random = platform::ScriptedRandom(std::move(draws), 0.99); }
};

int32_t ItemRecord::*FieldNamed(const std::string& name) {
  static const std::map<std::string, int32_t ItemRecord::*> fields{
      {"Df", &ItemRecord::Df},       {"DfMax", &ItemRecord::DfMax},   {"Mf", &ItemRecord::Mf},
      {"MfMax", &ItemRecord::MfMax}, {"Acc", &ItemRecord::Acc},       {"DcMax", &ItemRecord::DcMax},
      {"McMax", &ItemRecord::McMax}, {"Nb", &ItemRecord::Nb},         {"XiHP", &ItemRecord::XiHP},
      {"Dc", &ItemRecord::Dc},       {"Mc", &ItemRecord::Mc},         {"MaBi", &ItemRecord::MaBi},
      {"zd", &ItemRecord::zd},       {"Luck", &ItemRecord::Luck},     {"DcSpeed", &ItemRecord::DcSpeed},
      {"SP", &ItemRecord::SP},       {"Weight", &ItemRecord::Weight}, {"NdLevel", &ItemRecord::NdLevel},
      {"NdDc", &ItemRecord::NdDc},   {"NdMc", &ItemRecord::NdMc},
  };
  return fields.at(name);
}

// One chance of a type's list: k in n raises `field` by `delta` (the lowest roll where the
// amount is rolled) and scores `score`.
struct Expected {
  const char* field;
  int k, n, delta, score;
};

const std::vector<Expected> kClothesList{{"Nb", 1, 10, 1, 2},   {"Df", 1, 10, 1, 2},    {"DfMax", 3, 10, 1, 1},
                                         {"Mf", 1, 10, 1, 2},   {"MfMax", 3, 10, 1, 1}, {"DcMax", 2, 10, 1, 1},
                                         {"McMax", 2, 10, 1, 1}};
const std::vector<Expected> kEveryType{
    {"Weight", 1, 10, -1, 2}, {"NdLevel", 1, 12, -1, 2}, {"NdDc", 1, 12, -1, 2}, {"NdMc", 1, 12, -1, 2}};

const std::map<int, std::vector<Expected>> kListsByType{
    {10,
     {{"Df", 1, 10, 1, 2},
      {"DfMax", 3, 10, 1, 1},
      {"Mf", 1, 10, 1, 2},
      {"MfMax", 3, 10, 1, 1},
      {"Acc", 1, 10, 1, 2},
      {"DcMax", 1, 10, 1, 1},
      {"McMax", 1, 10, 1, 1}}},
    {11,
     {{"Acc", 1, 10, 1, 1},
      {"Nb", 1, 10, 1, 1},
      {"DfMax", 3, 10, 1, 1},
      {"MfMax", 3, 10, 1, 1},
      {"DcMax", 3, 10, 1, 1},
      {"McMax", 3, 10, 1, 1},
      {"XiHP", 1, 10, 1, 3}}},
    {12, kClothesList},
    {13,
     {{"Acc", 1, 10, 1, 2},
      {"Df", 1, 10, 1, 2},
      {"DfMax", 3, 10, 1, 1},
      {"Mf", 1, 10, 1, 2},
      {"MfMax", 3, 10, 1, 1},
      {"Dc", 1, 10, 1, 2},
      {"DcMax", 3, 10, 1, 1},
      {"Mc", 1, 10, 1, 2},
      {"McMax", 3, 10, 1, 1}}},
    {14,
     {{"Dc", 1, 10, 1, 2},
      {"DcMax", 3, 10, 1, 1},
      {"Mc", 1, 10, 1, 2},
      {"McMax", 3, 10, 1, 1},
      {"Acc", 1, 10, 1, 2},
      {"MaBi", 1, 15, 1, 3},
      {"zd", 1, 10, 1, 3}}},
    {15, {{"Nb", 3, 10, 1, 1}, {"DfMax", 1, 10, 1, 1}, {"MfMax", 3, 10, 1, 1}, {"McMax", 1, 10, 1, 1}}},
    {20,
     {{"Dc", 1, 10, 1, 2},
      {"DcMax", 3, 10, 1, 1},
      {"Mc", 1, 10, 1, 2},
      {"McMax", 3, 10, 1, 1},
      {"Acc", 1, 10, 1, 2},
      {"XiHP", 1, 10, 1, 3},
      {"Luck", 1, 10, 1, 3},
      {"MaBi", 1, 15, 1, 3},
      {"DcSpeed", 1, 50, 1, 4},
      {"SP", 1, 40, 1, 5}}},
    {21, kClothesList},
    {0, {}},
    {1, {}},
    {99, {}},
};

// An item on which every chance's condition holds: the lowering chances have room.
ItemRecord PlainItem(int type) {
  ItemRecord item;
  item.Name.assign(1, 'x');  // not = "x": gcc 12 -O3 warns falsely on that assignment
  item.Type = type;
  item.Weight = item.NdLevel = item.NdDc = item.NdMc = 3;
  item.Money = 30;
  return item;
}

// The chances that roll their amount (or skill) with one more draw when they succeed.
bool RollsAmount(const std::string& field) { return field == "MaBi" || field == "zd" || field == "SP"; }

// Draws for a pass in which only chance `index` is drawn with `draw`; every other chance
// fails. A succeeding chance that rolls its amount gets the lowest roll.
std::vector<double> OnlyChance(size_t index, double draw, const std::string& field, bool succeeds) {
  std::vector<double> draws(index, 0.99);
  draws.push_back(draw);
  if (succeeds && RollsAmount(field)) draws.push_back(0.0);
  return draws;
}

TEST(EnhanceItem, EachChanceRaisesItsFieldWithItsOddsAndScoreInTableOrder) {
  DrawGame g;
  for (const auto& [type, own] : kListsByType) {
    std::vector<Expected> list = own;
    list.insert(list.end(), kEveryType.begin(), kEveryType.end());
    for (size_t i = 0; i < list.size(); ++i) {
      const Expected& e = list[i];
      const double threshold = static_cast<double>(e.k) / e.n;
      SCOPED_TRACE("type " + std::to_string(type) + " chance " + std::to_string(i + 1) + " " + e.field);

      // Just under k/n succeeds: only this field moves, and the pass scores its score.
      g.Script(OnlyChance(i, threshold - 1e-9, e.field, true));
      ItemRecord item = PlainItem(type);
      ItemRecord expected = item;
      expected.*FieldNamed(e.field) += e.delta;
      expected.JP = e.score;
      expected.Money = 30 + e.score * 10;
      realm::EnhanceItem(g.game, item);
      EXPECT_EQ(item, expected);

      // At k/n it fails and nothing changes.
      g.Script(OnlyChance(i, threshold, e.field, false));
      ItemRecord untouched = PlainItem(type);
      realm::EnhanceItem(g.game, untouched);
      EXPECT_EQ(untouched, PlainItem(type));
    }
    // A pass where nothing succeeds makes one draw per chance, conditions or not.
    g.Script({});
    ItemRecord item = PlainItem(type);
    realm::EnhanceItem(g.game, item);
    EXPECT_EQ(g.random->DrawCount(), static_cast<int>(list.size())) << "type " << type;
  }
}

TEST(EnhanceItem, ConditionsOnTheItemStopTheRaiseButNotTheDraw) {
  struct Case {
    int type;
    const char* field;
    int value;     // the field's value before the pass
    size_t index;  // the chance in the type's list
    bool raised;
  } cases[] = {
      {11, "Nb", 1, 1, true},    {11, "Nb", 2, 1, false},    {12, "Nb", 0, 0, true},      {12, "Nb", 1, 0, false},
      {21, "Nb", 1, 0, false},   {15, "Nb", 1, 0, true},     {15, "Nb", 2, 0, false},     {14, "MaBi", 5, 5, true},
      {14, "MaBi", 6, 5, false}, {20, "MaBi", 6, 7, false},  {20, "DcSpeed", 1, 8, true}, {20, "DcSpeed", 2, 8, false},
      {20, "SP", 3, 9, false},   {0, "Weight", 1, 0, false}, {0, "Weight", 2, 0, true},   {0, "NdLevel", 1, 1, false},
      {0, "NdDc", 1, 2, false},  {0, "NdMc", 1, 3, false},
  };
  DrawGame g;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("type ") + std::to_string(c.type) + " " + c.field + " " + std::to_string(c.value));
    // The chance's draw succeeds; a refused raise must not draw an amount roll either.
    std::vector<double> draws(c.index, 0.99);
    draws.push_back(0.0);
    g.Script(draws);
    ItemRecord item = PlainItem(c.type);
    item.*FieldNamed(c.field) = c.value;
    realm::EnhanceItem(g.game, item);
    EXPECT_EQ(item.*FieldNamed(c.field) != c.value, c.raised);
    EXPECT_EQ(item.JP != 0, c.raised);
    const int rolls = c.raised && RollsAmount(c.field) ? 1 : 0;
    EXPECT_EQ(g.random->DrawCount(), static_cast<int>(kListsByType.at(c.type).size()) + 4 + rolls);
  }
}

TEST(EnhanceItem, RolledAmountsSpanTheirRanges) {
  struct Case {
    int type;
    size_t index;
    const char* field;
    double roll;
    int delta;
  } cases[] = {
      {14, 5, "MaBi", 0.0, 1}, {14, 5, "MaBi", 0.999, 3}, {20, 7, "MaBi", 0.5, 2},
      {14, 6, "zd", 0.0, 1},   {14, 6, "zd", 0.999, 5},
  };
  DrawGame g;
  for (const auto& c : cases) {
    std::vector<double> draws(c.index, 0.99);
    draws.push_back(0.0);
    draws.push_back(c.roll);
    g.Script(draws);
    ItemRecord item = PlainItem(c.type);
    item.MaBi = 5;  // below 6: may still rise, and past 6
    const int32_t before = item.*FieldNamed(c.field);
    realm::EnhanceItem(g.game, item);
    EXPECT_EQ(item.*FieldNamed(c.field) - before, c.delta) << c.field << " roll " << c.roll;
    EXPECT_EQ(item.JP, 3);
  }
}

TEST(EnhanceItem, TheSkillBonusIsNeverFiveOrSixAndNeverReplaced) {
  DrawGame g;
  // Rolls 1..15: 0.3 gives 5, 0.35 gives 6, 0.5 gives 8.
  std::vector<double> draws(9, 0.99);
  draws.insert(draws.end(), {0.0, 0.3, 0.35, 0.3, 0.5});
  g.Script(draws);
  ItemRecord weapon = PlainItem(20);
  realm::EnhanceItem(g.game, weapon);
  EXPECT_EQ(weapon.SP, 8);
  EXPECT_EQ(weapon.JP, 5);
  EXPECT_EQ(g.random->DrawCount(), 10 + 4 + 4) << "three refused rolls, then the four common chances";

  // Every roll 1..15 but 5 and 6 is taken as it comes.
  for (int skill = 1; skill <= 15; ++skill) {
    std::vector<double> d(9, 0.99);
    d.insert(d.end(), {0.0, (skill - 1 + 0.5) / 15.0, 0.5});
    g.Script(d);
    ItemRecord w = PlainItem(20);
    realm::EnhanceItem(g.game, w);
    EXPECT_EQ(w.SP, skill == 5 || skill == 6 ? 8 : skill) << skill;
  }

  // A weapon that has a skill bonus keeps it, and no skill roll is drawn.
  std::vector<double> again(9, 0.99);
  again.push_back(0.0);
  g.Script(again);
  ItemRecord has_bonus = PlainItem(20);
  has_bonus.SP = 3;
  realm::EnhanceItem(g.game, has_bonus);
  EXPECT_EQ(has_bonus.SP, 3);
  EXPECT_EQ(has_bonus.JP, 0);
  EXPECT_EQ(g.random->DrawCount(), 14);
}

TEST(EnhanceItem, ScoreRaisesTheValueAndTheLastScoringPassSetsJP) {
  DrawGame g;
  ItemRecord clothes = PlainItem(12);
  clothes.Money = 65 / 2;
  ASSERT_EQ(clothes.Money, 32);
  // Nb (2), Df (2), DfMax (1): a pass scoring 5.
  g.Script({0.0, 0.0, 0.0});
  realm::EnhanceItem(g.game, clothes);
  EXPECT_EQ(clothes.Money, 82);
  EXPECT_EQ(clothes.JP, 5);

  g.Script({});  // a pass that scores nothing keeps both
  realm::EnhanceItem(g.game, clothes);
  EXPECT_EQ(clothes.Money, 82);
  EXPECT_EQ(clothes.JP, 5);

  g.Script({0.99, 0.0});  // Df again: scores 2
  realm::EnhanceItem(g.game, clothes);
  EXPECT_EQ(clothes.Df, 2);
  EXPECT_EQ(clothes.Money, 82 + 2 * 27);
  EXPECT_EQ(clothes.JP, 2);
}

}  // namespace
