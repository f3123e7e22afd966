#pragma once
// The five skill-effect slots: a running spell, boulder, whirlwind or shield each. Starting an
// effect lives here; advancing and drawing them belongs to the frame's effect passes.
#include <array>
#include <cstdint>

namespace realm {

struct Game;

inline constexpr int kSkillEffectSlots = 5;

struct SkillEffect {
  int32_t X = 0, Y = 0;              // the effect's cell
  int32_t OffsetX = 0, OffsetY = 0;  // pixel offset of a moving effect
  int32_t Type = 0;                  // skill number; 0 = free slot
  int32_t Count = 0;                 // frames processed, the current one included
  int32_t Param = 0;                 // caster (0 hero, 1 spirit, 2 weapon) or steps to come
  int32_t Dir = 0;                   // direction of travel
};

// Slots [1..5]; [0] is never used.
using SkillEffectSlots = std::array<SkillEffect, kSkillEffectSlots + 1>;

// Takes the first free slot with Count 0. Refused (nothing happens) when a running effect of
// the same type forbids it (types 7 and 10 run once; 14 while one with Param < 1 runs; 15 with
// Param 8 while one with Param > 1 runs) or when all five slots are busy.
void StartSkillEffect(Game& game, int type, int x, int y, int dir, int param = 0);

// The frame's effect passes (each advances, hits and draws its effects; called while the
// frame is drawn): types 4 and 15 beneath the characters, every other type above them.
void RunStrikeEffects(Game& game);
void RunSkillEffects(Game& game);

}  // namespace realm
