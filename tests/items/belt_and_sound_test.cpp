// Using items through the belt keys, and the sounds of use with and without the sound option.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "flow/keyboard.h"
#include "items/item_use.h"
#include "support/headless_game.h"

namespace {

using realm::ItemRecord;

ItemRecord Potion(const char* name, int hp) {
  ItemRecord item;
  item.Name = name;
  item.Type = 1;
  item.Hp = hp;
  return item;
}

// The member h must stay declared before game, which is a reference into it; members are
// initialised in that order. The constructor body then writes the two sound files before a test
// uses an item.
struct BeltGame {
  BeltGame() {
    game.hero.HpMax = 100;
    for (const char* wav : {"药水.wav", "传送.wav"}) {
      EXPECT_TRUE(testsupport::WriteTestWave(h.folder.path() / "Sound" / wav));
    }
  }
  int EffectsNamed(const std::string& file) {
    int n = 0;
    for (const auto& p : h.audio->EffectsPlayed()) n += p.filename().string() == file ? 1 : 0;
    return n;
  }
  testsupport::HeadlessGame h;
  realm::Game& game = h.game;
};

TEST(BeltKeys, UseTheFirstBagItemOfTheSameNameBeforeTheBeltOne) {
  BeltGame g;
  // The three potions share a name but heal 20, 21 and 22, so the pool's total tells which one was
  // used.
  g.game.hero.Items[11] = Potion("金创药小", 20);
  g.game.hero.Items[30] = Potion("金创药小", 21);
  g.game.hero.Items[25] = Potion("金创药小", 22);
  g.h.clock->Advance(601);
  realm::UseBeltKey(g.game, 1);
  EXPECT_EQ(g.game.hero.Items[11].Name, "金创药小") << "the belt keeps its potion";
  EXPECT_TRUE(g.game.hero.Items[25].IsEmpty()) << "the lowest bag slot goes first";
  EXPECT_EQ(g.game.hero.Items[30].Name, "金创药小");
  EXPECT_EQ(g.game.combat.HpPool, 22);

  // The wait must exceed 600 ms: at exactly 600 the key does nothing, and one more millisecond
  // lets it work.
  g.h.clock->Advance(600);
  realm::UseBeltKey(g.game, 1);
  EXPECT_EQ(g.game.hero.Items[30].Name, "金创药小") << "600 ms are not enough";
  g.h.clock->Advance(1);
  realm::UseBeltKey(g.game, 1);
  EXPECT_TRUE(g.game.hero.Items[30].IsEmpty());
  g.h.clock->Advance(601);
  realm::UseBeltKey(g.game, 1);
  EXPECT_TRUE(g.game.hero.Items[11].IsEmpty()) << "with none left in the bag the belt one is used";
  // The sum of the three uses in turn: 22 from slot 25, 21 from slot 30 and 20 from the belt.
  EXPECT_EQ(g.game.combat.HpPool, 63);
}

TEST(UseSounds, PlayOnlyWithTheSoundOption) {
  for (bool sound : {false, true}) {
    // A new game for each pass, so the effects counted start from zero.
    BeltGame g;
    g.game.options.SoundOn = sound;
    g.game.hero.Items[21] = Potion("金创药", 5);
    g.game.hero.Items[22].Name = "解毒药";
    g.game.hero.Items[23].Name = "回城卷";
    for (int slot : {21, 22, 23}) realm::UseItem(g.game, slot);
    // The potion and the antidote share this sound, which makes two plays; the scroll has the
    // other one to itself.
    EXPECT_EQ(g.EffectsNamed("药水.wav"), sound ? 2 : 0) << "sound " << sound;
    EXPECT_EQ(g.EffectsNamed("传送.wav"), sound ? 1 : 0) << "sound " << sound;
    EXPECT_TRUE(g.h.audio->WavsPlayed().empty());
  }
}

}  // namespace
