// What the character panel's labels read for a record.
#include <gtest/gtest.h>

#include "items/character_panel_texts.h"
#include "items/character_record.h"

namespace {

using realm::PlayerCharacter;

// The cases fit 100 * Ex / (10 * Level * Level), with an exact half going to the even number.
// Level 2 needs 40, so 45 gives 112.5 and reads 112, while 3 gives 7.5 and reads 8. The result is
// not capped at 100.
TEST(PanelTexts, ExperiencePercentage) {
  struct Case {
    int level, ex;
    const char* want;
  };
  const Case cases[] = {
      {2, 45, "112%"},                                              // 112.5 -> 112
      {1, 1, "10%"},   {3, 45, "50%"}, {1, 0, "0%"}, {4, 2, "1%"},  // 1.25
      {2, 1, "2%"},                                                 // 2.5 -> 2
      {2, 3, "8%"},                                                 // 7.5 -> 8
      {0, 50, "0%"},                                                // only a script sets level 0; no division by zero
  };
  for (const Case& c : cases) {
    PlayerCharacter h;
    h.Level = c.level;
    h.Ex = c.ex;
    EXPECT_EQ(realm::ExperienceText(h), c.want) << c.level << " " << c.ex;
  }
}

TEST(PanelTexts, DodgeAndAccuracyGrades) {
  struct Case {
    int value;
    const char* dodge;
    const char* accuracy;
  };
  // A null pointer means that no grade is returned. Dodge changes at 4 and 6, accuracy at 6, 8, 10
  // and 12.
  const Case cases[] = {
      {-1, nullptr, nullptr}, {0, "低", "很低"}, {3, "低", "很低"}, {4, "中", "很低"},
      {5, "中", "很低"},      {6, "高", "低"},   {7, "高", "低"},   {8, "高", "一般"},
      {9, "高", "一般"},      {10, "高", "好"},  {11, "高", "好"},  {12, "高", "很好"},
  };
  for (const Case& c : cases) {
    auto dodge = realm::DodgeGrade(c.value);
    auto accuracy = realm::AccuracyGrade(c.value);
    EXPECT_EQ(dodge.has_value(), c.dodge != nullptr) << c.value;
    EXPECT_EQ(accuracy.has_value(), c.accuracy != nullptr) << c.value;
    // A grade present on one side only has already been reported above, so the texts are compared
    // only when both exist.
    if (dodge && c.dodge) {
      EXPECT_EQ(*dodge, c.dodge) << c.value;
    }
    if (accuracy && c.accuracy) {
      EXPECT_EQ(*accuracy, c.accuracy) << c.value;
    }
  }
}

TEST(PanelTexts, WeightCountsWornBeltAndBagButNotTheBank) {
  PlayerCharacter h;
  h.Heavy = 35;
  // Sets the name along with the weight, since only a named slot is counted.
  auto put = [&](int slot, int weight) {
    h.Items[slot].Name = "x";
    h.Items[slot].Weight = weight;
  };
  put(5, 3);                 // clothes
  put(16, 1);                // belt
  put(21, 10);               // bag
  put(56, 100);              // last bag slot
  put(57, 1000);             // never used
  put(61, 1000);             // bank
  h.Items[30].Weight = 500;  // an empty slot's weight does not count
  // 3 + 1 + 10 + 100 gives 114. Slots 57 and 61 are outside the counted range, and slot 30 has no
  // name.
  EXPECT_EQ(realm::WeightText(h), "114/35");
}

TEST(PanelTexts, NewWarriorInStartingClothes) {
  PlayerCharacter h;
  h.Heavy = 35;
  h.Items[5].Name = "布衣";
  h.Items[5].Weight = 3;
  EXPECT_EQ(realm::WeightText(h), "3/35");
}

TEST(SkillLevel, LastCharacterOfTheSlot) {
  PlayerCharacter h;
  h.M[2] = "F13";
  h.M[3] = "??0";
  h.M[4] = "SP2";
  // The slot is filled, but its text does not end in a digit, so the level is 0 just as for an
  // empty slot.
  h.M[20] = "普通";
  EXPECT_EQ(realm::SkillLevel(h, 2), 3);
  EXPECT_EQ(realm::SkillLevel(h, 3), 0);
  EXPECT_EQ(realm::SkillLevel(h, 4), 2);
  EXPECT_EQ(realm::SkillLevel(h, 5), 0);   // empty
  EXPECT_EQ(realm::SkillLevel(h, 20), 0);  // not a digit
  // Slots run from 1 to 20, and a number on either side gives level 0.
  EXPECT_EQ(realm::SkillLevel(h, 0), 0);
  EXPECT_EQ(realm::SkillLevel(h, 21), 0);
}

}  // namespace
