// What the fight shows beyond numbers: the story panel and its pause, the experience bar,
// and the fight sounds on the effect player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/hero_swing.h"
#include "combat/monster_death.h"
#include "combat/monsters.h"
#include "maps/full_map_window.h"
#include "flow/menu_start.h"
#include "support/headless_game.h"
#include "platform/ui.h"

namespace {

using platform::AudioOp;
using platform::Control;
using platform::ControlKind;

// Runs monster ticks and hero blows on a headless game and checks what the player would see and
// hear: the story panel with its pause, the width of the experience bar, and the effect files
// opened. The fixture supplies one monster kind and a main form, and tests change that kind before
// placing a monster. Most give the monster Hp 0, so the next TickMonsters handles its death
// without a fight.
constexpr int kHeroX = 50;
constexpr int kHeroY = 50;

struct FightUi : testsupport::HeadlessGame {
  int kind = 0;
  Control* form = nullptr;
  FightUi() {
    game.world.SubMap = 1;
    game.map.SubMapWidth[1] = 100;
    game.map.SubMapHeight[1] = 100;
    game.world.ViewX = kHeroX - 8;
    game.world.ViewY = kHeroY - 8;
    game.hero.HP = game.hero.HpMax = 100;
    game.hero.Level = 10;
    realm::MonsterKind k;
    k.MonName = "金魔";
    k.Wav = "金魔";
    // 170 is in the Hp band that drops no potions, so deaths here leave none on the ground.
    k.Hp = 170;
    k.Dc = k.DcMax = 3;
    k.DcSpeed = 2;
    k.StepSpeed = 2;
    game.tables.MonsterKinds.push_back(k);
    kind = 1;
    form = &ui->AddForm("Form1", "", 39, 76, 722, 448);
  }
  // Resets the slot, so a test can reuse it, and keeps slot and occupancy grid in step. The
  // returned reference lets a test change the monster before the first tick. Kinds are numbered
  // from 1, so kind 1 is MonsterKinds[0].
  realm::MonsterSlot& Monster(int slot, int x, int y) {
    realm::MonsterSlot& m = game.map.Slots[slot];
    m = realm::MonsterSlot{};
    m.X = x;
    m.Y = y;
    m.Kind = kind;
    m.Hp = game.tables.MonsterKinds[0].Hp;
    game.map.SetOccupancy(x, y, realm::OccupancyCode::Monster(slot));
    return m;
  }
  std::vector<std::string> EffectFiles() {
    std::vector<std::string> files;
    for (const platform::AudioCall& c : audio->Calls())
      if (c.op == AudioOp::OpenEffect) files.push_back(c.file.filename().string());
    return files;
  }
};

TEST(StoryEvents, Event30ShowsItsTextOnTheDialogPanelAndPauses) {
  FightUi f;
  Control& pspt = f.ui->Add(*f.form, ControlKind::Panel, "Pspt", 0, 0, 400, 200);
  // Hidden beforehand, so that finding it visible proves the tick showed it.
  pspt.visible = false;
  Control& say = f.ui->Add(pspt, ControlKind::Label, "LSay", 0, 0, 400, 200);
  f.game.tables.MonsterKinds[0].Event = 30;
  f.Monster(1, kHeroX - 3, kHeroY).Hp = 0;
  realm::TickMonsters(f.game);
  EXPECT_TRUE(pspt.visible);
  EXPECT_EQ(say.text, realm::StoryEventText(30));
  EXPECT_TRUE(f.game.world.Paused);
  EXPECT_EQ(f.game.hero.EventFlags[30], 1);
}

TEST(StoryEvents, WithoutTheDialogPanelTheGameIsNotHeld) {
  FightUi f;
  f.game.tables.MonsterKinds[0].Event = 33;
  f.Monster(1, kHeroX - 3, kHeroY).Hp = 0;
  realm::TickMonsters(f.game);
  // The event is recorded with or without the panel; only the pause depends on the panel being
  // there.
  EXPECT_EQ(f.game.hero.EventFlags[33], 1);
  EXPECT_FALSE(f.game.world.Paused);
}

// The panels built at start-up include the dialog panel: a story monster killed before any
// NPC was talked to still tells its story and holds the game.
TEST(StoryEvents, TheStoryShowsBeforeAnyNpcWasTalkedTo) {
  for (int event : {30, 33}) {
    // A new game for each event, so the pause and panel text left by event 30 cannot satisfy the
    // checks for 33.
    FightUi f;
    realm::BuildGamePanels(f.game);
    f.game.tables.MonsterKinds[0].Event = event;
    f.Monster(1, kHeroX - 3, kHeroY).Hp = 0;
    realm::TickMonsters(f.game);
    // Stops the test here if the panel is absent, since the next lines use it through Get.
    ASSERT_NE(f.ui->Find("Pspt"), nullptr) << event;
    EXPECT_TRUE(f.ui->Get("Pspt").visible) << event;
    EXPECT_EQ(f.ui->Get("LSay").text, realm::StoryEventText(event)) << event;
    EXPECT_TRUE(f.game.world.Paused) << event;
  }
}

TEST(ExperienceBar, WidthFollowsTheShareOfTheLevel) {
  FightUi f;
  realm::BuildFullMapWindow(f.game);
  Control& bar = f.ui->Get("Form3.EX");
  f.game.tables.MonsterKinds[0].Ex = 250;  // level 10 needs 1000
  f.game.hero.Ex = 0;
  f.Monster(1, kHeroX - 3, kHeroY).Hp = 0;
  realm::TickMonsters(f.game);
  EXPECT_EQ(bar.width, 200);                // a quarter of 800 pixels (12000 twips)
  EXPECT_TRUE(f.ui->Get("Form3").visible);  // its first use opens the backdrop
}

TEST(FightSounds, BlowsAndMonsterSoundsPlayOnlyWithTheOption) {
  for (bool sound_on : {true, false}) {
    FightUi f;
    f.game.options.SoundOn = sound_on;
    // Facing 2 looks at the cell to the right, where the monster stands. Facing 6 later turns the
    // hero away from it.
    f.game.world.Facing = 2;
    f.game.hero.Acc = 20;
    // One point of damage against 170 Hp leaves the monster standing for the second blow.
    f.game.hero.Dc = f.game.hero.DcMax = 1;
    f.Monster(1, kHeroX + 1, kHeroY);
    realm::HeroBlow(f.game);  // every draw 0: a hit with bare hands
    f.game.hero.WeaponForm = 3;
    // The draws stay the same, so it is the drop in Acc from 20 to -20 that turns the hit into a
    // miss.
    f.game.hero.Acc = -20;
    realm::HeroBlow(f.game);  // a miss with a weapon
    f.game.world.Facing = 6;
    realm::HeroBlow(f.game);  // nobody there
    // A miss and a swing at an empty cell open the same file. With the option off, not even an
    // open call reaches the audio service.
    const std::vector<std::string> want = {"徒手.wav", "挥空.wav", "挥空.wav"};
    EXPECT_EQ(f.EffectFiles(), sound_on ? want : std::vector<std::string>{}) << sound_on;
  }
}

TEST(FightSounds, MonsterAttackAndDeathSoundsByItsWavStem) {
  FightUi f;
  f.game.options.SoundOn = true;
  realm::MonsterSlot& m = f.Monster(1, kHeroX + 1, kHeroY);
  // Setting the state directly starts the attack without waiting for the monster to decide on one.
  m.State = realm::ActionState::Attack;
  for (int i = 0; i < 6; ++i) realm::TickMonsters(f.game);
  m.Hp = 0;
  // Takes the monster out of its attack, so that the following ticks handle its death.
  m.State = realm::ActionState::Pause;
  for (int i = 0; i < 20; ++i) realm::TickMonsters(f.game);
  // The stem comes from the kind's Wav, with -2 for the attack and -4 for the death. Each appears
  // once although many ticks ran, so a sound is opened once per action and not on every tick.
  const std::vector<std::string> want = {"金魔-2.wav", "金魔-4.wav"};
  EXPECT_EQ(f.EffectFiles(), want);
}

}  // namespace
