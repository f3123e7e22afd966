// The skill effects' sounds: each at its own frame, only with the sound option on, the bolt's
// only when it falls, and the blizzard's wind again every 110 frames while enough time is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/skill_effects.h"
#include "support/headless_game.h"

namespace {

struct SoundGame : testsupport::HeadlessGame {
  explicit SoundGame(bool sound_on) {
    game.world.SubMap = 1;
    game.map.SubMapWidth[1] = 100;
    game.map.SubMapHeight[1] = 100;
    game.world.ViewX = 42;
    game.world.ViewY = 42;
    game.hero.HP = 100;
    game.hero.Mp = 500;
    for (int k = 1; k <= 15; ++k) game.hero.M[static_cast<size_t>(k)] = "??1";
    game.options.SoundOn = sound_on;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      realm::RunStrikeEffects(game);
      realm::RunSkillEffects(game);
    }
  }
  std::vector<std::string> Played() {
    std::vector<std::string> files;
    for (const platform::AudioCall& c : audio->Calls())
      if (c.op == platform::AudioOp::OpenEffect) files.push_back(c.file.filename().string());
    return files;
  }
};

TEST(SkillSounds, EachEffectAtItsFrame) {
  struct Case {
    int type, param, frames_before;  // silent frames before the sounding one
    const char* file;
  };
  const Case cases[] = {
      {5, 0, 0, "炼尸咒.wav"}, {7, 0, 0, "精神盾.wav"}, {8, 0, 0, "HP恢复.Wav"}, {10, 0, 0, "寒风.Wav"},
      {12, 4, 0, "怒石.wav"},  {13, 0, 0, "旋风.wav"},  {14, 5, 0, "旋风.wav"},  {15, 20, 2, "地狱火焰.wav"},
  };
  for (bool sound_on : {true, false}) {
    for (const Case& c : cases) {
      SoundGame g(sound_on);
      realm::StartSkillEffect(g.game, c.type, 60, 60, 2, c.param);
      g.Frames(c.frames_before);
      EXPECT_TRUE(g.Played().empty()) << c.file;
      g.Frames(1);
      const std::vector<std::string> want = {c.file};
      EXPECT_EQ(g.Played(), sound_on ? want : std::vector<std::string>{}) << c.file;
    }
  }
}

// Every fire ring sounds again at its Count 3; the spirit's heal and the later path cells do not.
TEST(SkillSounds, SpiritAndLaterCellsAreSilent) {
  for (const auto& [type, param] : {std::pair{8, 1}, {12, 3}, {14, 4}}) {
    SoundGame g(true);
    realm::StartSkillEffect(g.game, type, 60, 60, 2, param);
    g.Frames(3);
    EXPECT_TRUE(g.Played().empty()) << type << " " << param;
  }
}

TEST(SkillSounds, TheBoltSoundsOnlyWhenItFalls) {
  for (bool monster : {true, false}) {
    SoundGame g(true);
    realm::MonsterKind kind;
    kind.MonName = "鸡";
    kind.Hp = 50;
    g.game.tables.MonsterKinds.push_back(kind);
    if (monster) {
      g.game.map.Slots[3].Kind = 1;
      g.game.map.Slots[3].Hp = 50;
      g.game.map.SetOccupancy(60, 60, realm::OccupancyCode::Monster(3));
    }
    realm::StartSkillEffect(g.game, 11, 60, 60, 0, 2);
    g.Frames(11);
    EXPECT_TRUE(g.Played().empty());
    g.Frames(1);
    EXPECT_EQ(g.Played().size(), monster ? 1u : 0u);
  }
}

TEST(SkillSounds, TheBlizzardsWindReturnsWhileMoreThanAHundredFramesAreLeft) {
  SoundGame g(true);
  realm::StartSkillEffect(g.game, 10, 0, 0, 0, 0);
  g.Frames(901);  // level 1: 900 frames; the wind at 1 and at 110, 220, ..., 770
  EXPECT_EQ(g.Played(), std::vector<std::string>(8, "寒风.Wav"));
  EXPECT_FALSE(g.game.combat.BlizzardActive);
}

TEST(SkillSounds, TheSlashSoundsAtTheSwingsEighteenthTick) {
  SoundGame g(true);
  g.game.world.Action = realm::ActionState::Attack;
  g.game.world.AnimStep = 3;
  g.game.world.ActionTick = 17;
  realm::StartSkillEffect(g.game, 2, 0, 0, 0, 0);
  g.Frames(1);
  EXPECT_TRUE(g.Played().empty());
  g.game.world.ActionTick = 18;
  g.Frames(1);
  EXPECT_EQ(g.Played(), std::vector<std::string>{"斩空.wav"});
}

}  // namespace
