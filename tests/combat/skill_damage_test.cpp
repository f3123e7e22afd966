// Damage of the skill effects with scripted draws: the order of the draws, the terms of each
// formula, which cells are struck and in what order, and the blue numbers.
#include <gtest/gtest.h>

#include "core/skill_effects.h"
#include "skill_fixture.h"

namespace {

using combattest::kHeroX;
using combattest::kHeroY;

// The scripted draws are taken in order: luck check, magic roll, defence roll, set bonus. They are
// queued just before the frame in which the bolt falls, so the strike itself uses them.
TEST(SkillDamage, LightningOnTheTargetCell) {
  skilltest::SkillGame g;
  g.game.hero.M[11] = "F12";
  g.game.hero.Mc = 5;
  g.game.hero.McMax = 9;
  g.game.hero.Luck = 2;
  const int kind = g.AddKindWithMagicDefence(1, 3, 50);
  g.AddMonster(3, kind, 53, 50);
  realm::StartSkillEffect(g.game, 11, 53, 50, 0, 0);
  g.Frames(1);
  EXPECT_EQ(g.game.hero.Mp, 48);
  // One frame has already run, so these ten bring Count to 11, the last frame before the strike.
  g.Frames(10);
  EXPECT_EQ(g.Hp(3), 50) << "the bolt falls at Count 12";
  // luck 0.3 (Int 3 < 4: +Luck), Roll(5..9) 0.5 -> 7, defence Roll(1..3) 0.9 -> 3, set bonus.
  g.Draws({0.3, 0.5, 0.9, 0.0});
  g.Frames(1);
  // base = Nearest(3*2 - 3 + 7 + 2) = 12; D = 12 - 3.
  EXPECT_EQ(g.Hp(3), 41);
  // HitFlag is raised for a monster that survives the strike; the kill test at the end of the file
  // expects 0.
  EXPECT_EQ(g.Slot(3).HitFlag, 1);
  EXPECT_EQ(g.Float(1).Text, "9");
  // The number floats one column left of and one row above the struck cell (53, 50).
  EXPECT_EQ(g.Float(1).X, 52);
  EXPECT_EQ(g.Float(1).Y, 49);
  EXPECT_EQ(g.Float(1).B, 255);
  EXPECT_EQ(g.Float(1).R, 100);
  g.Frames(10);
  // 1 + 10 + 1 + 10 frames have run, so Count is 22 here and the next frame frees the slot.
  EXPECT_EQ(g.Effect(1).Type, 11) << "freed only after Count 22";
  g.Frames(1);
  EXPECT_TRUE(g.AllFree());
}

// Only the hero's bolt obeys MagicLock. With the lock on it goes to SpellTarget wherever that
// monster stands, and with no target it takes the cell's monster and stores it as the target.
// Bolts of the spirit and the weapon look at the cell alone and leave SpellTarget as it was.
TEST(SkillDamage, LightningTargets) {
  struct Case {
    const char* what;
    int param;         // 0 hero, 1 spirit, 2 weapon
    bool lock;         // MagicLock
    int spell_target;  // before the bolt
    bool monster_on_cell;
    int struck;  // slot that loses Hp (0 none)
    int target_after;
  };
  // Slot 3 stands on the bolt's cell, slot 7 elsewhere.
  const Case cases[] = {
      {"unlocked: the cell's monster", 0, false, 7, true, 3, 7},
      {"unlocked with a target but an empty cell: nothing", 0, false, 7, false, 0, 7},
      {"locked: the locked target even off the cell", 0, true, 7, false, 7, 7},
      {"locked without a target: the cell's monster becomes it", 0, true, 0, true, 3, 3},
      {"spirit ignores the lock", 1, true, 7, true, 3, 7},
      {"spirit on an empty cell: nothing", 1, true, 7, false, 0, 7},
      {"weapon ignores the lock", 2, true, 7, true, 3, 7},
  };
  for (const Case& c : cases) {
    skilltest::SkillGame g;
    g.game.hero.M[11] = "??1";
    g.game.options.MagicLock = c.lock;
    g.game.hero_input.SpellTarget = c.spell_target;
    const int kind = g.AddKindWithMagicDefence(0, 0, 100);
    if (c.monster_on_cell) g.AddMonster(3, kind, 60, 60);
    g.AddMonster(7, kind, 40, 40);
    realm::StartSkillEffect(g.game, 11, 60, 60, 0, c.param);
    g.Frames(12);
    for (int slot : {3, 7}) {
      // Slot 3 was not filled in this case, so its Hp would say nothing about a strike.
      if (slot == 3 && !c.monster_on_cell) continue;
      // Both sides are truth values: the slot named in struck must have lost Hp and the other must
      // not. A struck of 0 matches neither slot, so it demands that nobody is hurt.
      EXPECT_EQ(g.Hp(slot) < 100, slot == c.struck) << c.what << " slot " << slot;
    }
    EXPECT_EQ(g.game.hero_input.SpellTarget, c.target_after) << c.what;
    EXPECT_EQ(g.game.hero.Mp, c.param == 0 ? 48 : 50) << c.what << ": only the hero pays";
  }
}

TEST(SkillDamage, SpiritLightningBaseIsItsLevel) {
  skilltest::SkillGame g;
  g.game.hero.M[11] = "??3";
  // Mc 40, Luck 4 and the corpse name would all raise a hero's bolt. The loss of exactly 30 shows
  // that a spirit's bolt takes its strength from SpiritLevel and the skill level instead.
  g.game.hero.Mc = g.game.hero.McMax = 40;
  g.game.combat.SpiritLevel = 2;
  const int kind = g.AddKindWithMagicDefence(5, 5, 100, "僵尸");
  g.game.hero.Luck = 4;
  g.AddMonster(3, kind, 60, 60);
  realm::StartSkillEffect(g.game, 11, 60, 60, 0, 1);
  g.Frames(12);
  // 10 x 2 + 15 replaces the base and the corpse bonus; minus defence 5.
  EXPECT_EQ(g.Hp(3), 100 - 30);
}

TEST(SkillDamage, CorpseBonusAndWeaponBonusOnTheHeroBolt) {
  skilltest::SkillGame g;
  g.game.hero.M[11] = "??1";
  g.game.hero.Mc = g.game.hero.McMax = 4;
  // Luck is above zero so that the 0.9 draw matters: Int(9) is not below 4, and the 3 must stay
  // out of the sum.
  g.game.hero.Luck = 3;
  g.game.hero.Items[1].Name = "剑";
  // This weapon lifts the base of 19 to 21. The set bonus is added after that, so it is not raised
  // by the weapon.
  g.game.hero.Items[1].Ex = 4100;
  g.game.combat.SetBonus = 5;
  const int kind = g.AddKindWithMagicDefence(0, 0, 100, "僵尸");
  g.AddMonster(3, kind, 60, 60);
  realm::StartSkillEffect(g.game, 11, 60, 60, 0, 0);
  g.Frames(11);
  // luck 0.9 (no), Roll 4, defence 0, set bonus Int(0.5 x 5) = 2.
  g.Draws({0.9, 0.0, 0.0, 0.5});
  g.Frames(1);
  // base 0 + 4 + 15 (尸) = 19; A = 21; D = 21 + 2.
  EXPECT_EQ(g.Hp(3), 100 - 23);
}

// The boulder is a chain of effects, one per cell. Each cell strikes at its Count 1 and again at
// its Count 8, where it also starts the next cell with Param one lower. Param 4 at the hero's own
// cell therefore gives five cells, ending with Param 0 at kHeroX + 4.
TEST(SkillDamage, BoulderRollsFiveCellsAndHitsTwicePerCell) {
  skilltest::SkillGame g;
  g.game.hero.M[12] = "??2";
  g.game.hero.Mc = 4;
  g.game.hero.McMax = 10;
  g.game.hero.Luck = 3;
  const int kind = g.AddKindWithMagicDefence(0, 0, 50);
  g.AddMonster(3, kind, kHeroX + 2, kHeroY);
  realm::StartSkillEffect(g.game, 12, kHeroX, kHeroY, 2, 4);
  g.Frames(1);
  EXPECT_EQ(g.game.hero.Mp, 46);
  EXPECT_EQ(g.Effect(1).OffsetX, 6);
  EXPECT_EQ(g.Effect(1).OffsetY, 0);
  // Slot 1 is still taken when it hands over at frame 8, so the second cell goes into slot 2 and,
  // being later in the pass, reaches Count 1 in that same frame. Its Count 8 falls on frame 15,
  // and by then slot 1 is free again.
  g.Frames(14);  // frame 15: the second cell hands over into the free slot 1
  EXPECT_EQ(g.Hp(3), 50);
  EXPECT_EQ(g.Effect(1).X, kHeroX + 2);
  EXPECT_EQ(g.Effect(1).Param, 2);
  EXPECT_EQ(g.Effect(1).Count, 0) << "a slot before the current one runs from the next frame";
  // Its Count 1: luck 0.5 (no), Nearest(0.5 x 7) \ 2 = 2, + 2 x 2 - 2 + 4 \ 2 = 6; defence 0;
  // set bonus 0.
  g.Draws({0.5, 0.5, 0.0, 0.0});
  // Frame 16 is the third cell's Count 1, the first of its two strikes on the monster at kHeroX +
  // 2: 50 - 6 = 44.
  g.Frames(1);
  EXPECT_EQ(g.Hp(3), 44);
  // Its Count 8: luck 0.2 (Int 2 < 4: +3) -> 9.
  g.Draws({0.2, 0.5, 0.0, 0.0});
  // Seven more frames make Count 8, the second strike: 44 - 9 = 35.
  g.Frames(7);
  EXPECT_EQ(g.Hp(3), 35);
  // The fourth cell enters slot 2 at frame 23 and runs at once; the fifth enters slot 1 at frame
  // 30 and starts at frame 31. At frame 37 it is at Count 7, one frame from its end.
  g.Frames(14);  // frame 37: the last cell
  EXPECT_EQ(g.Effect(1).Type, 12);
  EXPECT_EQ(g.Effect(1).X, kHeroX + 4);
  EXPECT_EQ(g.Effect(1).Param, 0);
  g.Frames(1);
  EXPECT_TRUE(g.AllFree()) << "the boulder ends four cells ahead";
}

TEST(SkillDamage, BoulderWithNoFreeSlotStopsAfterItsFirstCell) {
  skilltest::SkillGame g;
  g.game.hero.M[12] = "??1";
  realm::StartSkillEffect(g.game, 12, kHeroX, kHeroY, 2, 4);
  // The boulder holds slot 1 and these four effects take the other slots. At Count 8 the boulder's
  // own slot still counts as taken, so the next cell finds no place.
  for (int i = 0; i < 4; ++i) realm::StartSkillEffect(g.game, 8, 0, 0, 0, 1);
  g.Frames(8);
  for (int i = 1; i <= 5; ++i) EXPECT_NE(g.Effect(i).Type, 12);
  // The first cell is freed at its end even though it could not hand over.
  EXPECT_EQ(g.Effect(1).Type, 0);
}

TEST(SkillDamage, WhirlwindStrikesTheSquareRowByRow) {
  skilltest::SkillGame g;
  g.game.hero.M[13] = "??1";
  g.game.hero.Mc = 5;
  g.game.hero.McMax = 9;
  const int kind = g.AddKindWithMagicDefence(1, 3, 100);
  // The order of the draws proves the order of the cells. Row by row, slot 3 is struck first and
  // gets the low rolls; column by column, slot 4 would come first and the two losses would be
  // swapped.
  g.AddMonster(3, kind, 61, 59);  // top row, right
  g.AddMonster(4, kind, 59, 60);  // middle row, left
  g.AddMonster(5, kind, 62, 60);  // outside
  realm::StartSkillEffect(g.game, 13, 60, 60, 0, 0);
  // The strike comes at Count 8, so the draws are queued after seven frames. A struck monster uses
  // three of them, with no luck check.
  g.Frames(7);
  EXPECT_EQ(g.game.hero.Mp, 45);
  // Slot 3: Roll 5, defence 1, set -> 4. Slot 4: Roll 9, defence 3 -> 6.
  g.Draws({0.0, 0.0, 0.0, 0.99, 0.99, 0.0});
  g.Frames(1);
  EXPECT_EQ(g.Hp(3), 96);
  EXPECT_EQ(g.Hp(4), 94);
  EXPECT_EQ(g.Hp(5), 100);
  g.Frames(14);
  EXPECT_EQ(g.Effect(1).Type, 13);
  g.Frames(1);
  EXPECT_TRUE(g.AllFree()) << "freed at Count 23";
}

TEST(SkillDamage, GaleStrikesAroundTheFirstThirdAndFifthCells) {
  skilltest::SkillGame g;
  g.game.hero.M[14] = "??1";
  // With equal Mc limits the roll is 5 whatever is drawn, and the defence is 0, so a loss of 10
  // means two strikes and a loss of 5 means one.
  g.game.hero.Mc = g.game.hero.McMax = 5;
  const int kind = g.AddKindWithMagicDefence(0, 0, 100);
  g.AddMonster(3, kind, kHeroX, kHeroY + 2);      // beside cells 1 and 3 ahead
  g.AddMonster(4, kind, kHeroX + 1, kHeroY);      // beside cell 1 only
  g.AddMonster(5, kind, kHeroX - 1, kHeroY + 6);  // beside cell 5 only
  g.AddMonster(6, kind, kHeroX, kHeroY + 8);      // past the end
  // The gale costs 12, so this is exactly enough and leaves 0.
  g.game.hero.Mp = 12;
  // Facing 4 points down, towards larger Y. The striking cells are kHeroY + 1, + 3 and + 5, and
  // each reaches its neighbours, so kHeroY + 6 is still hit and kHeroY + 8 is not.
  realm::StartSkillEffect(g.game, 14, kHeroX, kHeroY, 4, 5);
  g.Frames(60);
  EXPECT_EQ(g.game.hero.Mp, 0);
  EXPECT_EQ(g.Hp(3), 90);
  EXPECT_EQ(g.Hp(4), 95);
  EXPECT_EQ(g.Hp(5), 95);
  EXPECT_EQ(g.Hp(6), 100);
  EXPECT_TRUE(g.AllFree());
}

// A ring strikes at its Count 2 and is followed by another with Param one lower. Params 20 down to
// 9 make twelve rings, and only the first takes the 100 Mp.
TEST(SkillDamage, FireRingBurnsTheFiveByFiveAndRepeatsTwelveTimes) {
  skilltest::SkillGame g;
  g.game.hero.M[15] = "??1";
  g.game.hero.Mc = 10;
  g.game.hero.McMax = 19;
  g.game.hero.Mp = 150;
  const int kind = g.AddKindWithMagicDefence(2, 2, 1000);
  g.AddMonster(3, kind, kHeroX + 2, kHeroY + 2);
  g.AddMonster(4, kind, kHeroX - 2, kHeroY - 2);
  g.AddMonster(5, kind, kHeroX + 3, kHeroY);
  realm::StartSkillEffect(g.game, 15, 0, 0, 0, 20);
  g.Frames(1);
  EXPECT_EQ(g.game.hero.Mp, 50);
  // Left column first: slot 4 with Int(0.5 x 10) \ 3 = 1, slot 3 with Int(0.99 x 10) \ 3 = 3.
  g.Draws({0.5, 0.0, 0.99, 0.0});
  g.Frames(1);
  EXPECT_EQ(g.Hp(4), 1000 - (1 + 10 + 5 - 2));
  EXPECT_EQ(g.Hp(3), 1000 - (3 + 10 + 5 - 2));
  EXPECT_EQ(g.Hp(5), 1000);
  // The first ring passed its Count 1 in the frames above, so it is counted here.
  int rings = 1;
  int last_param = 20;
  // The bound of 600 frames keeps a chain that never ends from hanging the test; the AllFree check
  // below would then fail.
  for (int frame = 3; frame < 600 && !g.AllFree(); ++frame) {
    g.Frames(1);
    for (int i = 1; i <= 5; ++i) {
      const realm::SkillEffect& e = g.Effect(i);
      // A new ring shows Count 1 after exactly one frame, whether its slot lies before or after
      // the one that started it, so each is counted once.
      if (e.Type == 15 && e.Count == 1) {
        ++rings;
        last_param = e.Param;
      }
    }
  }
  EXPECT_EQ(rings, 12);
  EXPECT_EQ(last_param, 9);
  EXPECT_TRUE(g.AllFree());
  EXPECT_EQ(g.game.hero.Mp, 50) << "only the first ring costs";
}

TEST(SkillDamage, FireRingWithTooLittleMpIsCancelled) {
  skilltest::SkillGame g;
  g.game.hero.M[15] = "??3";
  // One point below the 100 a ring costs: the effect is dropped in its first frame and nothing is
  // taken.
  g.game.hero.Mp = 99;
  realm::StartSkillEffect(g.game, 15, 0, 0, 0, 20);
  g.Frames(1);
  EXPECT_TRUE(g.AllFree());
  EXPECT_EQ(g.game.hero.Mp, 99);
}

// This effect is advanced by the strike pass, not the skill pass, so the test calls the two passes
// separately. A struck monster uses a single draw, Luck is added without a check, and the magic
// defence of 9 plays no part.
TEST(SkillDamage, PowerStrikeHitsTheEightNeighboursClockwiseAtCountEight) {
  skilltest::SkillGame g;
  g.game.hero.M[4] = "??2";
  g.game.hero.Dc = 3;
  g.game.hero.DcMax = 7;
  g.game.hero.Luck = 1;
  const int kind = g.AddKindWithMagicDefence(9, 9, 100);
  // The left monster has the lower slot number but is struck later, so the draws show that cells
  // are walked by direction and not by slot.
  g.AddMonster(3, kind, kHeroX - 1, kHeroY);  // left: tried seventh
  g.AddMonster(4, kind, kHeroX, kHeroY - 1);  // up: tried first
  g.AddMonster(5, kind, kHeroX + 2, kHeroY);  // not a neighbour
  realm::StartSkillEffect(g.game, 4, 0, 0, 0, 0);
  for (int i = 0; i < 5; ++i) realm::RunSkillEffects(g.game);
  EXPECT_EQ(g.Effect(1).Count, 0) << "the skill pass leaves it alone";
  for (int i = 0; i < 7; ++i) realm::RunStrikeEffects(g.game);
  EXPECT_EQ(g.Hp(4), 100);
  g.Draws({0.0, 0.99});
  realm::RunStrikeEffects(g.game);
  // No defence: Nearest(4 + 3 + 1) = 8 up, Nearest(4 + 7 + 1) = 12 left.
  EXPECT_EQ(g.Hp(4), 92);
  EXPECT_EQ(g.Hp(3), 88);
  EXPECT_EQ(g.Hp(5), 100);
  for (int i = 0; i < 6; ++i) realm::RunStrikeEffects(g.game);
  EXPECT_EQ(g.Effect(1).Type, 4);
  realm::RunStrikeEffects(g.game);
  EXPECT_TRUE(g.AllFree()) << "freed when Count exceeds 14";
}

TEST(SkillDamage, SlashStrikesTwoAndThreeCellsAhead) {
  struct Case {
    int facing;
    int near_x, far_x;  // columns two and three cells ahead
  };
  for (const Case& c : {Case{2, kHeroX + 2, kHeroX + 3}, Case{6, kHeroX - 2, kHeroX - 3}}) {
    skilltest::SkillGame g;
    g.game.hero.M[2] = "??1";
    g.game.hero.Dc = 2;
    g.game.hero.DcMax = 4;
    g.game.hero.DcSpeed = 5;
    g.game.hero.Items[1].Name = "剑";
    g.game.hero.Items[1].Ex = 4000;
    const int kind = g.AddKindWithMagicDefence(9, 9, 100);
    g.AddMonster(3, kind, c.near_x, kHeroY);
    g.AddMonster(4, kind, c.far_x, kHeroY);
    g.game.world.Facing = c.facing;
    g.game.world.Action = realm::ActionState::Attack;
    g.game.world.AnimStep = 4;
    // The slash has no clock of its own for striking; it reads the swing's ActionTick. 23 gives no
    // strike and 24 does.
    g.game.world.ActionTick = 23;
    realm::StartSkillEffect(g.game, 2, 0, 0, 0, 0);
    g.Frames(1);
    EXPECT_EQ(g.Hp(3), 100) << "no strike off the swing's interval";
    g.game.world.ActionTick = 24;
    // First tried cell: Roll 2 -> Nearest(1 + 2) + 3 = 6; second: Roll 4 -> 5 + 6 = 11; +2 each.
    g.Draws({0.0, 0.0, 0.99, 0.0});
    g.Frames(1);
    // The cells are tried from left to right in both facings. Facing 6, the far column kHeroX - 3
    // comes before kHeroX - 2, so the far monster in slot 4 takes the low roll and loses 8, and
    // the near one loses 13.
    const int first = c.facing == 6 ? 4 : 3;
    const int second = c.facing == 6 ? 3 : 4;
    EXPECT_EQ(g.Hp(first), 92) << "facing " << c.facing;
    EXPECT_EQ(g.Hp(second), 87) << "facing " << c.facing;
    // Leaving the Attack state is what ends this effect; the next frame frees its slot.
    g.game.world.Action = realm::ActionState::Stand;
    g.Frames(1);
    EXPECT_TRUE(g.AllFree()) << "ends with the swing";
  }
}

TEST(SkillDamage, StrikesOffTheGridFindNoMonster) {
  skilltest::SkillGame g;
  g.game.hero.M[13] = "??1";
  // Whirlwind on the grid's corner: the cells outside 1..200 are passed over.
  const int kind = g.AddKindWithMagicDefence(0, 0, 100);
  g.AddMonster(3, kind, 1, 1);
  g.game.hero.Mc = g.game.hero.McMax = 3;
  // Around (1, 1) the square spans 0 to 2 both ways, so five of its nine cells are off the grid.
  // The monster in the centre must still lose its 3.
  realm::StartSkillEffect(g.game, 13, 1, 1, 0, 0);
  g.Frames(8);
  EXPECT_EQ(g.Hp(3), 97);
}

TEST(SkillDamage, AKillLeavesZeroAndNoHitFlag) {
  skilltest::SkillGame g;
  g.game.hero.M[11] = "??3";
  // The damage is 3 x 3 - 3 + 30 = 36 against 10 Hp. Hp stops at 0 instead of going to -26, while
  // the floating number shows the full 36 and not the 10 that were left.
  g.game.hero.Mc = g.game.hero.McMax = 30;
  const int kind = g.AddKindWithMagicDefence(0, 0, 10);
  g.AddMonster(3, kind, 60, 60);
  realm::StartSkillEffect(g.game, 11, 60, 60, 0, 0);
  g.Frames(12);
  EXPECT_EQ(g.Hp(3), 0);
  EXPECT_EQ(g.Slot(3).HitFlag, 0);
  EXPECT_EQ(g.Float(1).Text, "36");
}

}  // namespace
