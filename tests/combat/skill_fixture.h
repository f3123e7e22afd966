#pragma once
// A bare fight game with helpers for the skill effects: runs whole frames of effect passes.
#include "core/skill_effects.h"
#include "combat_fixture.h"

namespace skilltest {

struct SkillGame : combattest::BareGame {
  // Runs `n` drawn frames: the strike pass, then the skill pass.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      realm::RunStrikeEffects(game);
      realm::RunSkillEffects(game);
    }
  }
  realm::SkillEffect& Effect(int i) { return game.combat.Effects[static_cast<size_t>(i)]; }
  int Hp(int slot) { return Slot(slot).Hp; }
  // Kind with the given magic defence range and Hp.
  int AddKindWithMagicDefence(int mf, int mf_max, int hp = 500, const char* name = "鸡") {
    realm::MonsterKind k = combattest::MeleeKind(hp);
    k.MonName = name;
    k.mf = mf;
    k.MfMax = mf_max;
    return AddKind(k);
  }
  // Every running effect's type, slots 1..5 (0 for free).
  bool AllFree() {
    for (int i = 1; i <= realm::kSkillEffectSlots; ++i)
      if (Effect(i).Type != 0) return false;
    return true;
  }
};

}  // namespace skilltest
