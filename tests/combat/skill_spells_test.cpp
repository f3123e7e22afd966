// The spells without a damage formula: refining corpses, the shield, healing, the blizzard and
// its snow; the MP they take, and what a cast with too little MP does to the rest of the pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/skill_effects.h"
#include "skill_fixture.h"

namespace {

bool Posted(const realm::Game& game, const std::string& text, int r, int g, int b) {
  // Text still standing in a slot whose Life has run out does not count as posted.
  for (const realm::ScreenMessage& m : game.combat.Messages)
    if (m.Life > 0 && m.Text == text && m.R == r && m.G == g && m.B == b) return true;
  return false;
}

// Returns a count, not a yes or no, so that a closing flash made twice fails the tests as well.
int CellEffectsOfType(const realm::Game& game, int type) {
  int n = 0;
  for (const realm::CellEffect& e : game.combat.CellEffects) n += e.Type == type ? 1 : 0;
  return n;
}

// The corpse's HP picks a band and the tosses walk down that band's products: 0.0 stops at the
// current one, 0.5 moves on. With 200 HP, tosses 0.5, 0.0 pass 金创药中 and stop at 魔法药中. The HP
// values 99/100, 300/301 and 500/501 pin both sides of each band's edge.
TEST(SkillSpells, RefiningProductsByTheCorpseKindsHp) {
  struct Case {
    int hp;
    std::vector<double> draws;  // the success draw first, then the tosses
    const char* product;
  };
  const Case cases[] = {
      {99, {0.1, 0.5}, "金创药小"},
      {50, {0.1, 0.4}, "魔法药小"},
      {100, {0.1, 0.0}, "金创药中"},
      {200, {0.1, 0.5, 0.0}, "魔法药中"},
      {300, {0.1, 0.5, 0.5, 0.0}, "神水"},
      {200, {0.1, 0.5, 0.5, 0.5, 0.5}, "凝神玉露"},
      {200, {0.1, 0.5, 0.5, 0.5, 0.0}, "酒花玉露"},
      {301, {0.1, 0.0}, "金创药大"},
      {400, {0.1, 0.5, 0.0}, "魔法药大"},
      {500, {0.1, 0.5, 0.5, 0.0}, "天仙玉露"},
      {500, {0.1, 0.5, 0.5, 0.5, 0.5}, "自然之源"},
      {500, {0.1, 0.5, 0.5, 0.5, 0.0}, "热血之源"},
      {501, {0.1, 0.0}, "强效金创药"},
      {900, {0.1, 0.5, 0.0}, "强效魔法药"},
      {900, {0.1, 0.5, 0.5, 0.5}, "自然震怒"},
      {900, {0.1, 0.5, 0.5, 0.0}, "热血震怒"},
  };
  for (const Case& c : cases) {
    skilltest::SkillGame g;
    g.game.hero.M[5] = "??1";
    const int kind = g.AddKindWithMagicDefence(0, 0, c.hp);
    // The corpse grid stores a monster slot number, so the HP is found from cell to slot 3 to its
    // Kind; all three must be set before the effect acts.
    g.Slot(3).Kind = kind;
    g.game.map.SetCorpseGrid(60, 60, 3);
    realm::StartSkillEffect(g.game, 5, 60, 60, 0, 0);
    // The product is settled on the 15th frame. The draws are queued just before it, so that no
    // earlier frame can use them up.
    g.Frames(14);
    for (double r : c.draws) g.Draws({r});
    g.Frames(1);
    // An empty queue proves that the walk went as far as the list says; a product chosen too early
    // would leave tosses over.
    EXPECT_EQ(g.DrawsLeft(), 0u) << c.product;
    EXPECT_TRUE(Posted(g.game, std::string(c.product) + " 练成", 255, 255, 0)) << c.product;
    EXPECT_EQ(g.game.map.CorpseGrid(60, 60), 0);
    EXPECT_EQ(g.game.hero.Mp, 48);
  }
}

// Refining succeeds when CInt(r x 10) is not above the level. CInt rounds halves to the even
// number, so 0.25 gives 2 and passes at level 2, while 0.15 also gives 2 and fails at level 1.
TEST(SkillSpells, RefiningFailsAboveTheLevelButUsesTheCorpseUp) {
  struct Case {
    const char* slot;
    double r;
    bool refined;
  };
  const Case cases[] = {
      {"??1", 0.05, true},                        // CInt(0.5) = 0
      {"??1", 0.15, false},                       // CInt(1.5) = 2
      {"??1", 0.1, true},   {"??2", 0.25, true},  // CInt(2.5) = 2
      {"??3", 0.35, false},                       // CInt(3.5) = 4
  };
  for (const Case& c : cases) {
    skilltest::SkillGame g;
    g.game.hero.M[5] = c.slot;
    g.Slot(3).Kind = g.AddKindWithMagicDefence(0, 0, 50);
    g.game.map.SetCorpseGrid(60, 60, 3);
    realm::StartSkillEffect(g.game, 5, 60, 60, 0, 0);
    g.Frames(14);
    // The 0.9 is the product toss and matters only after a success; in the lowest HP band it gives
    // 金创药小, the text looked for below.
    g.Draws({c.r, 0.9});
    g.Frames(1);
    EXPECT_EQ(Posted(g.game, "金创药小 练成", 255, 255, 0), c.refined) << c.slot << " " << c.r;
    EXPECT_EQ(g.game.map.CorpseGrid(60, 60), 0) << c.slot << " " << c.r;
  }
}

// With no corpse in the cell the cost is still taken and the effect still lives out its frames,
// but no chance is drawn.
TEST(SkillSpells, RefiningAnEmptyCellCostsTwoAndDoesNothingElse) {
  skilltest::SkillGame g;
  g.game.hero.M[5] = "??3";
  realm::StartSkillEffect(g.game, 5, 60, 60, 0, 0);
  g.Frames(28);
  EXPECT_EQ(g.game.hero.Mp, 48);
  EXPECT_EQ(g.DrawsMade(), 0);
  EXPECT_EQ(g.Effect(1).Type, 5);
  g.Frames(1);
  EXPECT_TRUE(g.AllFree()) << "freed when Count reaches 29";
}

TEST(SkillSpells, TooLittleMpCancelsAndSomeTypesSkipTheRestOfThePass) {
  struct Case {
    int type;
    int mp;      // one below the cost
    bool skips;  // the effect in the next slot is not advanced this frame
  };
  const Case cases[] = {
      {5, 1, true},  {7, 9, true},   {8, 9, false}, {10, 79, true},
      {11, 1, true}, {12, 3, false}, {13, 4, true}, {14, 11, false},
  };
  for (const Case& c : cases) {
    skilltest::SkillGame g;
    // Every skill is learned, so too little MP is the one reason left for a cancel.
    for (int k = 1; k <= 15; ++k) g.game.hero.M[k] = "??3";
    g.game.hero.Mp = c.mp;
    // Types 12 and 14 get the Param that ReleaseSpell gives them.
    const int param = c.type == 12 ? 4 : c.type == 14 ? 5 : 0;
    realm::StartSkillEffect(g.game, c.type, 60, 60, 2, param);
    // This lands in slot 2, behind the cast under test, and its Count shows whether the pass got
    // that far: 1 if it was advanced, 0 if the cancelled cast ended the pass.
    realm::StartSkillEffect(g.game, 3, 0, 0, 0, 0);  // a swing effect that only draws
    g.game.world.Action = realm::ActionState::Attack;
    realm::RunSkillEffects(g.game);
    EXPECT_EQ(g.Effect(1).Type, 0) << "type " << c.type;
    EXPECT_EQ(g.game.hero.Mp, c.mp) << "type " << c.type;
    EXPECT_EQ(g.Effect(2).Count, c.skips ? 0 : 1) << "type " << c.type;
  }
}

// Each level is worth 3 DfMax and 1 MfMax, so level 2 turns 10 and 4 into 16 and 6. The raise is
// written into the hero's own fields and has to be taken off again when the effect ends.
TEST(SkillSpells, ShieldRaisesTheMaximaForItsTime) {
  skilltest::SkillGame g;
  g.game.hero.M[7] = "??2";
  g.game.hero.DfMax = 10;
  g.game.hero.MfMax = 4;
  realm::StartSkillEffect(g.game, 7, 0, 0, 0, 0);
  g.Frames(1);
  EXPECT_EQ(g.game.hero.Mp, 40);
  EXPECT_EQ(g.game.hero.DfMax, 16);
  EXPECT_EQ(g.game.hero.MfMax, 6);
  realm::StartSkillEffect(g.game, 7, 0, 0, 0, 0);
  g.Frames(1);
  EXPECT_EQ(g.Effect(2).Type, 0) << "one shield at a time";
  EXPECT_EQ(g.game.hero.Mp, 40);
  // With the two single frames above this makes 1800; the shield still stands at that Count and
  // falls on the next frame.
  g.Frames(1798);  // Count 1800 = 600 x 2 + 600
  EXPECT_EQ(g.game.hero.DfMax, 16);
  g.Frames(1);
  EXPECT_EQ(g.game.hero.DfMax, 10);
  EXPECT_EQ(g.game.hero.MfMax, 4);
  EXPECT_TRUE(g.AllFree());
  EXPECT_EQ(CellEffectsOfType(g.game, 2), 1) << "the closing flash";
}

// Both the duration and the amount taken off are worked out from the level at that moment, not
// from the level at the cast. Level 1 adds 3 and 1 and would last 1200 frames; after the change to
// level 2 it lasts 1800 and takes off 6 and 2.
TEST(SkillSpells, ShieldLearnedUpWhileRunningTakesOffMore) {
  skilltest::SkillGame g;
  g.game.hero.M[7] = "??1";
  g.game.hero.DfMax = 10;
  g.game.hero.MfMax = 4;
  realm::StartSkillEffect(g.game, 7, 0, 0, 0, 0);
  g.Frames(5);
  g.game.hero.M[7] = "??2";
  g.Frames(1800 - 5);
  EXPECT_EQ(g.Effect(1).Type, 7) << "the time follows the new level";
  g.Frames(1);
  EXPECT_EQ(g.game.hero.DfMax, 10 + 3 - 6);
  EXPECT_EQ(g.game.hero.MfMax, 4 + 1 - 2);
}

// Param 0 is the hero's own cast, which pays 10 MP and fills the pool. Param 1 marks the spirit's
// heal: the effect runs, but pool and MP stay as they are, because TickSpirit has filled the pool
// itself.
TEST(SkillSpells, HealFillsThePoolOnlyForTheHerosCast) {
  struct Case {
    int param, mp;
    int pool, mp_after;
  };
  // Level 3, Luck 2, weapon Ex 2000: 18 + 2 + 1 + 20.
  const Case cases[] = {{0, 50, 41, 40}, {0, 9, 0, 9}, {1, 50, 0, 50}};
  for (const Case& c : cases) {
    skilltest::SkillGame g;
    g.game.hero.M[8] = "??3";
    g.game.hero.Luck = 2;
    g.game.hero.Items[1].Name = "剑";
    g.game.hero.Items[1].Ex = 2000;
    g.game.hero.Mp = c.mp;
    realm::StartSkillEffect(g.game, 8, 0, 0, 0, c.param);
    g.Frames(1);
    EXPECT_EQ(g.game.combat.HpPool, c.pool) << c.param << " " << c.mp;
    EXPECT_EQ(g.game.hero.Mp, c.mp_after) << c.param << " " << c.mp;
    // The 9 MP cast is the one case in which the effect is gone after its first frame.
    EXPECT_EQ(g.Effect(1).Type != 0, c.pool > 0 || c.param == 1);
  }
  skilltest::SkillGame g;
  g.game.hero.M[8] = "??1";
  realm::StartSkillEffect(g.game, 8, 0, 0, 0, 1);
  g.Frames(38);
  EXPECT_EQ(g.Effect(1).Type, 8);
  g.Frames(1);
  EXPECT_TRUE(g.AllFree()) << "freed when Count exceeds 38";
}

// The first cast leaves 170 - 80 = 90 MP, enough for another, so the second is turned away because
// a blizzard is running and not for want of MP.
TEST(SkillSpells, BlizzardRunsOnceAndEndsWithAFlash) {
  skilltest::SkillGame g;
  g.game.hero.M[10] = "??1";
  g.game.hero.Mp = 170;
  realm::StartSkillEffect(g.game, 10, 0, 0, 0, 0);
  g.Frames(1);
  EXPECT_TRUE(g.game.combat.BlizzardActive);
  EXPECT_EQ(g.game.hero.Mp, 90);
  realm::StartSkillEffect(g.game, 10, 0, 0, 0, 0);
  g.Frames(1);
  EXPECT_EQ(g.game.hero.Mp, 90) << "a second blizzard costs nothing";
  EXPECT_EQ(g.Effect(2).Type, 0);
  // Together with the two frames already run this reaches 900, the last Count at which the level 1
  // blizzard is still active.
  g.Frames(898);  // Count 900 = 300 + 600
  EXPECT_TRUE(g.game.combat.BlizzardActive);
  g.Frames(1);
  EXPECT_FALSE(g.game.combat.BlizzardActive);
  EXPECT_TRUE(g.AllFree());
  EXPECT_EQ(CellEffectsOfType(g.game, 2), 1);
}

TEST(SkillSpells, SnowFlakesFallDriftAndRestart) {
  struct Case {
    const char* what;
    realm::SnowFlake before;
    std::vector<double> draws;
    realm::SnowFlake after;
  };
  const Case cases[] = {
      {"drifts left", {100, 50, 1}, {0.5, 0.5, 0.5, 0.5}, {93, 60, 1}},
      {"drifts right one time in fifty", {100, 50, 1}, {0.5, 0.5, 0.01, 0.5}, {104, 60, 1}},
      {"below the screen restarts", {100, 401, 1}, {0.01, 0.5, 0.5, 0.5}, {460, 1, 2}},
      {"at 400 it falls on", {100, 400, 3}, {0.01, 0.5, 0.5, 0.0}, {100, 410, 3}},
      {"off the left edge restarts", {-1, 50, 1}, {0.5, 0.02, 0.0, 0.9}, {10, 1, 3}},
  };
  for (const Case& c : cases) {
    skilltest::SkillGame g;
    g.game.hero.M[10] = "??1";
    // Written straight into the slot with Count 5, past the first frame on which a blizzard takes
    // its MP and may be refused.
    g.Effect(1) = realm::SkillEffect{0, 0, 0, 0, 10, 5, 0, 0};
    g.game.combat.Flakes[0] = c.before;
    for (double r : c.draws) g.Draws({r});
    g.Frames(1);
    const realm::SnowFlake& f = g.game.combat.Flakes[0];
    EXPECT_EQ(f.X, c.after.X) << c.what;
    EXPECT_EQ(f.Y, c.after.Y) << c.what;
    EXPECT_EQ(f.Picture, c.after.Picture) << c.what;
  }
}

}  // namespace
