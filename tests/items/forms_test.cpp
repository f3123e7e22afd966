// The hero's sprite sets follow the weapon and the clothes.
#include <gtest/gtest.h>

#include "items/character_forms.h"
#include "support/headless_game.h"

namespace {

// A table lists x,y pairs counted from frame 1: "1,2,3,4" gives frame 1 (1,2) and frame 2 (3,4).
// Rpg/0.zb is the body without clothes; there is no such table for weapon 0.
struct FormsFixture : testsupport::HeadlessGame {
  FormsFixture() {
    testsupport::WriteTestFile(folder.path() / "date" / "Weapon" / "7.zb", "1,2,3,4");
    testsupport::WriteTestFile(folder.path() / "date" / "Weapon" / "8.zb", "5,6");
    testsupport::WriteTestFile(folder.path() / "date" / "Rpg" / "2.zb", "7,8");
    testsupport::WriteTestFile(folder.path() / "date" / "Rpg" / "0.zb", "9,9");
  }
  realm::SpriteOffset Weapon(int frame) { return game.textures.WeaponOffset[frame]; }
  realm::SpriteOffset Body(int frame) { return game.textures.BodyOffset[frame]; }
};

// Slot 1 holds the weapon and slot 5 the clothes. Their Pic2 becomes the form and picks the file
// to read.
TEST(RefreshForms, ReadsTheTablesOfTheWornWeaponAndClothes) {
  FormsFixture f;
  f.game.hero.Items[1].Name = "短剑";
  f.game.hero.Items[1].Pic2 = 7;
  f.game.hero.Items[5].Name = "布衣";
  f.game.hero.Items[5].Pic2 = 2;
  realm::RefreshForms(f.game);
  EXPECT_EQ(f.game.hero.WeaponForm, 7);
  EXPECT_EQ(f.game.hero.BodyForm, 2);
  EXPECT_EQ(f.Weapon(2), (realm::SpriteOffset{3, 4, true}));
  EXPECT_EQ(f.Body(1), (realm::SpriteOffset{7, 8, true}));
}

TEST(RefreshForms, UnchangedFormsAreNotReadAgainOnceAGameRuns) {
  FormsFixture f;
  // With this flag set, a table is read again only when its form changes.
  f.game.world.DifficultyChosen = true;
  f.game.hero.Items[1].Pic2 = 7;
  f.game.hero.Items[5].Pic2 = 2;
  realm::RefreshForms(f.game);
  // The loaded entries are cleared as a marker: if they are still absent after the second call,
  // nothing was read again.
  f.game.textures.WeaponOffset[1] = {};
  f.game.textures.BodyOffset[1] = {};
  realm::RefreshForms(f.game);
  EXPECT_FALSE(f.Weapon(1).present);
  EXPECT_FALSE(f.Body(1).present);
  // A new weapon is read; taking it off keeps the old table (no weapon is drawn anyway).
  f.game.hero.Items[1].Pic2 = 8;
  realm::RefreshForms(f.game);
  EXPECT_EQ(f.Weapon(1), (realm::SpriteOffset{5, 6, true}));
  f.game.hero.Items[1].Pic2 = 0;
  realm::RefreshForms(f.game);
  EXPECT_EQ(f.game.hero.WeaponForm, 0);
  EXPECT_EQ(f.Weapon(1), (realm::SpriteOffset{5, 6, true}));
}

TEST(RefreshForms, BeforeADifficultyIsChosenTheBodyIsAlwaysRead) {
  FormsFixture f;
  realm::RefreshForms(f.game);  // no clothes: form 0
  EXPECT_EQ(f.Body(1), (realm::SpriteOffset{9, 9, true}));
  // The form is still 0, yet the cleared entry must come back, since without a chosen difficulty
  // an unchanged form does not skip the read.
  f.game.textures.BodyOffset[1] = {};
  realm::RefreshForms(f.game);
  EXPECT_TRUE(f.Body(1).present);
}

}  // namespace
