// 炼尸咒: a corpse on the target cell is refined into a potion, or just used up.
#include <string>

#include "combat/draws.h"
#include "combat/monster_kinds.h"
#include "core/screen_messages.h"
#include "combat/skill_effect_kinds.h"
#include "combat/skill_hits.h"
#include "core/game.h"
#include "items/character_record.h"
#include "platform/random.h"
#include "platform/text.h"
#include "script/script_commands.h"

namespace realm {

namespace {

constexpr int kRefineMp = 2;
constexpr int kRefineTick = 15;
constexpr int kRefineEnd = 29;

bool Heads(platform::Random& r) { return DrawInt(r, 2) != 0; }
bool TwoInThree(platform::Random& r) { return DrawInt(r, 3) != 0; }

// The product of a refined corpse by its kind's full Hp; the tosses in the order of the rule.
const char* Product(platform::Random& r, int32_t hp) {
  if (hp <= 99) return Heads(r) ? "金创药小" : "魔法药小";
  if (hp <= 300) {
    if (!Heads(r)) return "金创药中";
    if (!Heads(r)) return "魔法药中";
    if (!TwoInThree(r)) return "神水";
    return Heads(r) ? "凝神玉露" : "酒花玉露";
  }
  if (hp <= 500) {
    if (!Heads(r)) return "金创药大";
    if (!Heads(r)) return "魔法药大";
    if (!TwoInThree(r)) return "天仙玉露";
    return Heads(r) ? "自然之源" : "热血之源";
  }
  if (!Heads(r)) return "强效金创药";
  if (!Heads(r)) return "强效魔法药";
  return TwoInThree(r) ? "自然震怒" : "热血震怒";
}

void Refine(Game& game, int x, int y) {
  const int corpse = OnGrid(x, y) ? game.map.CorpseGrid(x, y) : 0;
  if (corpse < 1 || corpse > kMaxMonsterSlots) return;
  platform::Random& random = game.random();
  const int level = SkillLevel(game.hero, 5);
  if (level >= platform::Nearest(random.Rnd() * 10)) {
    const MonsterKind* kind = KindOf(game, game.map.Slots[static_cast<size_t>(corpse)]);
    const std::string name = Product(random, kind != nullptr ? kind->Hp : 0);
    GiveByCommand(game, "#give " + name + " 1");
    PostMessage(game, name + " 练成", 255, 255, 0);
  }
  // Refined or not, the corpse is used up.
  game.map.SetCorpseGrid(x, y, 0);
}

}  // namespace

EffectOutcome StepRefineEffect(Game& game, SkillEffect& e) {
  if (e.Count == 1) {
    if (!PayMp(game, kRefineMp)) {
      e = SkillEffect{};
      return EffectOutcome::SkipPass;
    }
    PlaySkillSound(game, "炼尸咒.wav");
  }
  if (e.Count == kRefineTick) Refine(game, e.X, e.Y);
  DrawSkillFrameAtCell(game, 5, e.Count / 3, e.X, e.Y);
  if (e.Count >= kRefineEnd) e = SkillEffect{};
  return EffectOutcome::Continue;
}

}  // namespace realm
