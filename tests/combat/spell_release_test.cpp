// Releasing the chosen skill at the cast's moment: what each skill starts, the switch of
// 震气斩, and the skills that release nothing.
#include <gtest/gtest.h>

#include "combat/spell_release.h"
#include "flow/hero_tick.h"
#include "skill_fixture.h"

namespace {

using combattest::kHeroX;
using combattest::kHeroY;

// Three kinds of start are told apart: 5, 11 and 13 act on the target cell, 12 and 14 leave from
// the hero's cell with his facing, and 7, 8, 10 and 15 carry no place. An empty want means that
// slot 1 stays free.
TEST(SpellRelease, EachSkillStartsItsEffect) {
  struct Case {
    int skill;
    realm::SkillEffect want;  // X, Y, OffsetX, OffsetY, Type, Count, Param, Dir
  };
  const Case cases[] = {
      {5, {61, 62, 0, 0, 5, 0, 0, 0}},
      {7, {0, 0, 0, 0, 7, 0, 0, 0}},
      {8, {0, 0, 0, 0, 8, 0, 0, 0}},
      {10, {0, 0, 0, 0, 10, 0, 0, 0}},
      {11, {61, 62, 0, 0, 11, 0, 0, 0}},
      {13, {61, 62, 0, 0, 13, 0, 0, 0}},
      {12, {kHeroX, kHeroY, 0, 0, 12, 0, 4, 3}},
      {14, {kHeroX, kHeroY, 0, 0, 14, 0, 5, 3}},
      {15, {0, 0, 0, 0, 15, 0, 20, 0}},
      {1, {}},
      {2, {}},
      {3, {}},
      {6, {}},
      {9, {}},
  };
  for (const Case& c : cases) {
    skilltest::SkillGame g;
    g.game.hero.M[static_cast<size_t>(c.skill)] = "F11";
    g.game.hero.NowMc = c.skill;
    // Not zero, so a Dir that was never filled in differs from one copied from the hero.
    g.game.world.Facing = 3;
    g.game.hero_input.CastTargetX = 61;
    g.game.hero_input.CastTargetY = 62;
    realm::ReleaseSpell(g.game);
    const realm::SkillEffect& e = g.Effect(1);
    EXPECT_EQ(e.Type, c.want.Type) << c.skill;
    EXPECT_EQ(e.X, c.want.X) << c.skill;
    EXPECT_EQ(e.Y, c.want.Y) << c.skill;
    EXPECT_EQ(e.Param, c.want.Param) << c.skill;
    EXPECT_EQ(e.Dir, c.want.Dir) << c.skill;
    EXPECT_EQ(g.game.hero.Mp, 50) << "the effect takes the MP on its first frame";
  }
}

// Skill 4 starts no effect; each release flips PowerHitOn and posts its message in the next slot,
// so the second release is found in Messages[2].
TEST(SpellRelease, PowerHitIsASwitch) {
  skilltest::SkillGame g;
  g.game.hero.M[4] = "F21";
  g.game.hero.NowMc = 4;
  realm::ReleaseSpell(g.game);
  EXPECT_TRUE(g.game.combat.PowerHitOn);
  EXPECT_EQ(g.game.combat.Messages[1].Text, "震气斩开启");
  EXPECT_EQ(g.game.combat.Messages[1].B, 0);
  realm::ReleaseSpell(g.game);
  EXPECT_FALSE(g.game.combat.PowerHitOn);
  EXPECT_EQ(g.game.combat.Messages[2].Text, "震气斩关闭");
  EXPECT_TRUE(g.AllFree());
}

// The final 0 is the level, so a skill can have an F-key mark and still be unlearned. Skill 4 is
// included because its switch must not flip either.
TEST(SpellRelease, AnUnlearnedSkillReleasesNothing) {
  for (int skill : {4, 11, 15}) {
    skilltest::SkillGame g;
    g.game.hero.M[static_cast<size_t>(skill)] = "F10";
    g.game.hero.NowMc = skill;
    realm::ReleaseSpell(g.game);
    EXPECT_TRUE(g.AllFree()) << skill;
    EXPECT_FALSE(g.game.combat.PowerHitOn) << skill;
  }
}

// The release hangs on the animation: seven ticks from ActionTick 1 start nothing, and the eighth
// starts the effect at the target cell.
TEST(SpellRelease, TheCastAnimationReleasesAtItsEighthTick) {
  skilltest::SkillGame g;
  g.game.hero.M[11] = "F11";
  g.game.hero.NowMc = 11;
  g.game.hero_input.CastTargetX = 55;
  g.game.hero_input.CastTargetY = 50;
  g.game.world.Action = realm::ActionState::Cast;
  g.game.world.ActionTick = 1;
  for (int tick = 1; tick < 8; ++tick) realm::HeroTick(g.game);
  EXPECT_TRUE(g.AllFree());
  realm::HeroTick(g.game);
  EXPECT_EQ(g.Effect(1).Type, 11);
  EXPECT_EQ(g.Effect(1).X, 55);
}

}  // namespace
