// 冰雪寒空: the blizzard's time and sound, and its snow over the screen.
#include "core/cell_effects.h"
#include "combat/draws.h"
#include "combat/skill_effect_kinds.h"
#include "combat/skill_hits.h"
#include "core/game.h"
#include "items/character_record.h"
#include "platform/random.h"

namespace realm {

namespace {

constexpr int kBlizzardMp = 80;
constexpr int kClosingFlash = 2;
constexpr int kSoundRepeat = 110;

// In frames: level 3 gives 1500. It is read anew each frame, so a level gained mid-cast lengthens
// the blizzard.
int BlizzardLength(const Game& game) { return 300 * SkillLevel(game.hero, 10) + 600; }

// One flake's fall: both restart tests draw, as the rule evaluates them whole.
void FallFlake(platform::Random& random, SnowFlake& flake) {
  // The draw stands left of the && so it is taken wherever the flake is; past the edge, a flake
  // restarts with odds of one in 30 per frame.
  const bool fell_out = random.Rnd() * 30 < 1 && flake.Y > 400;
  const bool blown_out = random.Rnd() * 30 < 1 && flake.X < 0;
  if (fell_out || blown_out) {
    flake.Y = 1;
    flake.X = NearestInt(DrawInt(random, 900) + 10);
    flake.Picture = NearestInt(DrawInt(random, 3) + 1);
    return;
  }
  flake.Y += 10;
  // About 49 frames in 50 drift left by up to 14 pixels, the rest right by up to 8.
  if (random.Rnd() * 50 >= 1) {
    flake.X = NearestInt(flake.X - random.Rnd() * 14);
  } else {
    flake.X = NearestInt(flake.X + random.Rnd() * 8);
  }
}

void Snow(Game& game) {
  for (SnowFlake& flake : game.combat.Flakes) {
    FallFlake(game.random(), flake);
    DrawSkillFrame(game, 10, flake.Picture, flake.X, flake.Y);
  }
}

}  // namespace

EffectOutcome StepBlizzardEffect(Game& game, SkillEffect& e) {
  if (e.Count == 1) {
    if (!PayMp(game, kBlizzardMp)) {
      e = SkillEffect{};
      return EffectOutcome::SkipPass;
    }
    game.combat.BlizzardActive = true;
    PlaySkillSound(game, "寒风.Wav");
  }
  // No new sound starts near the end: at level 1 (900 frames) it plays at Count 770, with 130
  // left, but not at 880.
  if (e.Count % kSoundRepeat == 0 && BlizzardLength(game) - e.Count > 100) PlaySkillSound(game, "寒风.Wav");
  Snow(game);
  // A slot with a nonzero Param does not end here.
  if (e.Count > BlizzardLength(game) && e.Param == 0) {
    StartCellEffect(game, kClosingFlash, 0, 0, 0);
    e = SkillEffect{};
    game.combat.BlizzardActive = false;
  }
  return EffectOutcome::Continue;
}

}  // namespace realm
