// Level gain, level points and the class starting values.
#include <gtest/gtest.h>

#include <memory>

#include "core/game.h"
#include "items/character_classes.h"
#include "items/character_levels.h"
#include "items/character_panel_texts.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

using realm::PlayerCharacter;

// A game with just a clock and scripted draws; the other services are null, so code tested here
// must not need them. hero refers into game and must stay declared after it. A copy of this struct
// would still point at the first one's hero.
struct BareGame {
  realm::Game game{realm::Services{std::make_shared<platform::ManualClock>(),
                                   std::make_shared<platform::ScriptedRandom>(),
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   {}}};
  PlayerCharacter& hero = game.hero;
};

// A level costs level x level x 10 experience, so level 2 needs 40. Having 45 is 112.5 percent and
// leaves 5 after the gain.
TEST(GainLevels, Ex45AtLevel2ShowsTheEvenHalfAndYieldsLevel3) {
  BareGame g;
  ASSERT_TRUE(realm::ApplyClassStartingValues(g.hero, "战士"));
  // The class values set level, experience and points to 1, so these lines must come after that
  // call.
  g.hero.Level = 2;
  g.hero.Ex = 45;
  g.hero.LevelPoint = 0;
  g.hero.SpPoint = 0;
  EXPECT_EQ(realm::ExperienceText(g.hero), "112%");  // 112.5 rounds to the even 112
  realm::GainLevels(g.game);
  EXPECT_EQ(g.hero.Level, 3);
  EXPECT_EQ(g.hero.Ex, 5);
  EXPECT_EQ(g.hero.LevelPoint, 0);  // 3 is odd
  EXPECT_EQ(g.hero.SpPoint, 1);
  EXPECT_EQ(g.hero.Heavy, 35 + 2);  // 3 is a multiple of 3
  // The warrior's 30 plus 2 for the level; HP is then filled up to the new maximum.
  EXPECT_EQ(g.hero.HpMax, 32);
  EXPECT_EQ(g.hero.HP, 32);
  // One level flash and one message per level.
  EXPECT_EQ(g.game.combat.CellEffects[1].Type, 1);
  EXPECT_EQ(g.game.combat.CellEffects[2].Type, 0);
  EXPECT_EQ(g.game.combat.Messages[1].Text, "恭喜您升级了！");
  EXPECT_EQ(g.game.combat.Messages[1].B, 255);
  EXPECT_TRUE(g.game.combat.Messages[2].Text.empty());
}

TEST(GainLevels, SeveralLevelsAtOnceAndTheirGains) {
  BareGame g;
  realm::ApplyClassStartingValues(g.hero, "法师");
  // This replaces the starting Ex of 1. The costs 10, 40 and 90 are paid in turn within one call,
  // and the remaining 3 do not reach the 160 that level 4 asks for.
  g.hero.Ex = 10 + 40 + 90 + 3;  // levels 1 -> 4 with 3 left over
  // HP must be above 0, since a dead hero gains nothing. Mp may be 0 and is filled up as well.
  g.hero.HP = 1;
  g.hero.Mp = 0;
  realm::GainLevels(g.game);
  EXPECT_EQ(g.hero.Level, 4);
  EXPECT_EQ(g.hero.Ex, 3);
  EXPECT_EQ(g.hero.LevelPoint, 1 + 2);  // levels 2 and 4
  EXPECT_EQ(g.hero.SpPoint, 1 + 3);
  EXPECT_EQ(g.hero.Heavy, 25 + 3 + 1);  // one per level, one more at 3
  EXPECT_EQ(g.hero.HpMax, 25 + 6);
  EXPECT_EQ(g.hero.HP, g.hero.HpMax);
  EXPECT_EQ(g.hero.Mp, g.hero.MpMax);
  // Three levels were gained, so the third message has to be there too.
  EXPECT_EQ(g.game.combat.Messages[3].Text, "恭喜您升级了！");
}

TEST(GainLevels, Table) {
  struct Case {
    const char* what;
    int level, ex, hp;
    int want_level, want_ex, want_level_point, want_sp_point, want_df, want_heavy;
  };
  // The hero has no class here, so points, defence and Heavy start at 0 and the wanted values are
  // pure gains. Even levels give a level point, and skill points end with level 98. Heavy grows by
  // 1, or by 2 when the new level is a multiple of 3, as at 99. In the last row 285610 - 141610
  // leaves 144000, the full price of another level, yet the hero stays at 120.
  const Case cases[] = {
      {"dead hero gains nothing", 5, 100000, 0, 5, 100000, 0, 0, 0, 0},
      {"not enough experience", 5, 249, 10, 5, 249, 0, 0, 0, 0},
      {"97 to 98 gives a skill point", 97, 97 * 97 * 10, 10, 98, 0, 1, 1, 0, 1},
      {"98 to 99 gives none", 98, 98 * 98 * 10, 10, 99, 0, 0, 0, 0, 2},
      {"14 to 15 raises defence", 14, 1960, 10, 15, 0, 0, 1, 1, 2},
      {"120 is the top", 120, 10000000, 10, 120, 10000000, 0, 0, 0, 0},
      {"119 to 120 stops there", 119, 119 * 119 * 10 + 120 * 120 * 10, 10, 120, 144000, 1, 0, 1, 2},
  };
  for (const Case& c : cases) {
    BareGame g;
    g.hero.Level = c.level;
    g.hero.Ex = c.ex;
    g.hero.HP = c.hp;
    realm::GainLevels(g.game);
    EXPECT_EQ(g.hero.Level, c.want_level) << c.what;
    EXPECT_EQ(g.hero.Ex, c.want_ex) << c.what;
    EXPECT_EQ(g.hero.LevelPoint, c.want_level_point) << c.what;
    EXPECT_EQ(g.hero.SpPoint, c.want_sp_point) << c.what;
    EXPECT_EQ(g.hero.Df, c.want_df) << c.what;
    // DfMax has to rise together with Df, so both are held against the same number.
    EXPECT_EQ(g.hero.DfMax, c.want_df) << c.what;
    EXPECT_EQ(g.hero.Heavy, c.want_heavy) << c.what;
  }
}

TEST(SpendLevelPoint, EachKindRaisesItsValues) {
  struct Case {
    realm::LevelPointKind kind;
    int dc_max, mc_max, df_max, mf_max, heavy, hp_max, mp_max;
  };
  // All values start at 0, so each row is the whole gain of one point, and the zeros prove that
  // the other values are left alone.
  const Case cases[] = {
      {realm::LevelPointKind::Attack, 1, 0, 0, 0, 1, 3, 0},
      {realm::LevelPointKind::Magic, 0, 1, 0, 0, 0, 0, 6},
      {realm::LevelPointKind::Defence, 0, 0, 1, 0, 3, 5, 0},
      {realm::LevelPointKind::MagicDefence, 0, 0, 0, 1, 2, 2, 5},
  };
  for (const Case& c : cases) {
    BareGame g;
    g.hero.LevelPoint = 2;
    realm::SpendLevelPoint(g.game, c.kind);
    // Two points were given and one call may spend only one.
    EXPECT_EQ(g.hero.LevelPoint, 1);
    EXPECT_EQ(g.hero.DcMax, c.dc_max);
    EXPECT_EQ(g.hero.McMax, c.mc_max);
    EXPECT_EQ(g.hero.DfMax, c.df_max);
    EXPECT_EQ(g.hero.MfMax, c.mf_max);
    EXPECT_EQ(g.hero.Heavy, c.heavy);
    EXPECT_EQ(g.hero.HpMax, c.hp_max);
    EXPECT_EQ(g.hero.MpMax, c.mp_max);
  }
}

TEST(SpendLevelPoint, NothingWithoutPointsOrInASpiritShape) {
  BareGame g;
  g.hero.LevelPoint = 0;
  realm::SpendLevelPoint(g.game, realm::LevelPointKind::Attack);
  EXPECT_EQ(g.hero.DcMax, 0);
  g.hero.LevelPoint = 1;
  // BodyForm 100 is the lowest value that blocks spending and 99 the highest that allows it. The
  // refused call must keep the point, because the last call below spends that same one.
  g.hero.BodyForm = 100;
  realm::SpendLevelPoint(g.game, realm::LevelPointKind::Defence);
  EXPECT_EQ(g.hero.LevelPoint, 1);
  EXPECT_EQ(g.hero.DfMax, 0);
  g.hero.BodyForm = 99;
  realm::SpendLevelPoint(g.game, realm::LevelPointKind::Defence);
  EXPECT_EQ(g.hero.DfMax, 1);
}

TEST(ClassStartingValues, Table) {
  struct Case {
    const char* zhiye;
    int hp, mp, dc, dc_max, mc, mc_max, df, df_max, mf, mf_max, heavy;
  };
  const Case cases[] = {
      {"战士", 30, 30, 1, 3, 0, 1, 1, 2, 0, 1, 35},
      {"道士", 28, 35, 1, 2, 1, 2, 1, 1, 1, 1, 30},
      {"法师", 25, 40, 0, 1, 1, 3, 0, 1, 1, 3, 25},
  };
  for (const Case& c : cases) {
    // The values are written to a bare character, without a game. HP and Mp must equal their
    // maxima, so a new hero starts full.
    PlayerCharacter h;
    ASSERT_TRUE(realm::ApplyClassStartingValues(h, c.zhiye));
    EXPECT_EQ(h.ZhiYe, c.zhiye);
    EXPECT_EQ(h.HP, c.hp);
    EXPECT_EQ(h.HpMax, c.hp);
    EXPECT_EQ(h.Mp, c.mp);
    EXPECT_EQ(h.MpMax, c.mp);
    EXPECT_EQ(h.Dc, c.dc);
    EXPECT_EQ(h.DcMax, c.dc_max);
    EXPECT_EQ(h.Mc, c.mc);
    EXPECT_EQ(h.McMax, c.mc_max);
    EXPECT_EQ(h.Df, c.df);
    EXPECT_EQ(h.DfMax, c.df_max);
    EXPECT_EQ(h.Mf, c.mf);
    EXPECT_EQ(h.MfMax, c.mf_max);
    EXPECT_EQ(h.Heavy, c.heavy);
    // From here on the numbers are the same for each of the three classes.
    EXPECT_EQ(h.Acc, 5);
    EXPECT_EQ(h.Nb, 0);
    EXPECT_EQ(h.DcSpeed, 5);
    EXPECT_EQ(h.Level, 1);
    EXPECT_EQ(h.Ex, 1);
    EXPECT_EQ(h.LevelPoint, 1);
    EXPECT_EQ(h.SpPoint, 1);
    EXPECT_EQ(h.Money, 50);
  }
  PlayerCharacter h;
  // An unknown class name must be rejected before anything is written; the 7 would be lost if
  // values were set first.
  h.HP = 7;
  EXPECT_FALSE(realm::ApplyClassStartingValues(h, "刺客"));
  EXPECT_EQ(h.HP, 7);
}

}  // namespace
