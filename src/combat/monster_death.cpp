#include "combat/monster_death.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "combat/draws.h"
#include "combat/experience_bar.h"
#include "items/ground_items.h"
#include "maps/ring_search.h"
#include "core/control_names.h"
#include "core/game.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "items/character_levels.h"
#include "items/character_panel.h"
#include "items/item_creation.h"
#include "platform/saturating.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "saves/save_game.h"

namespace realm {

namespace {

constexpr int kNoExperienceFromLevel = 99;
constexpr size_t kMaxDropNames = 30;

void PayExperience(PlayerCharacter& hero, int32_t ex) {
  if (hero.Level >= kNoExperienceFromLevel) return;
  hero.Ex = platform::SaturatingAdd(hero.Ex, ex);
}

// Shows the story text on the dialog panel and holds the game until the panel is closed. The
// pause is set only when the panel could be shown, so its close always comes to clear it.
void ShowStory(Game& game, const char* text) {
  platform::Control* panel = game.ui().Find(kNpcDialog);
  platform::Control* say = game.ui().Find(kNpcDialogText);
  if (panel == nullptr || say == nullptr) return;
  say->text = text;
  panel->visible = true;
  game.world.Paused = true;
}

void StoryEvent(Game& game, int event) {
  if (event >= 1 && event <= kEventFlagCount) game.hero.EventFlags[event] = 1;
  SaveGame(game);
  const char* text = StoryEventText(event);
  if (*text != '\0') ShowStory(game, text);
}

// One drop-list entry: odds one in Int(the odds text); a text that does not start with a
// number never drops and takes no draw.
bool DropListEntryDrops(platform::Random& random, const std::string& odds) {
  if (!platform::CIntStrict(odds).has_value()) return false;
  const double c = static_cast<double>(platform::IntFloor(platform::Val(odds)));
  return platform::IntFloor(random.Rnd() * c) == 0;
}

struct PotionBand {
  int low, high;  // the kind's full Hp
  const char* health;
  const char* mana;
  int odds;
};
constexpr PotionBand kPotionBands[] = {
    {1, 80, "金创药小", "魔法药小", 20},
    {81, 150, "金创药中", "魔法药中", 20},
    {201, std::numeric_limits<int>::max(), "金创药大", "魔法药大", 15},
};

}  // namespace

const char* StoryEventText(int event) {
  switch (event) {
    case 30:
      return "“大侠，你饶了我吧！”金魔向你求饶\r\n"
             "“镇墓玉石在哪？”你问金魔\r\n"
             "“那石头被新月岛牛魔王拿去了啊”金魔很慌张\r\n"
             "“把你留在世上，只能给苍生带来灾难。”说罢你给金魔致命一击。之后心想：我应该去小渔村问以下新月岛的下落。";
    case 33: return "你杀死了牛魔王，拿到了镇墓玉石。";
    default: return "";
  }
}

std::vector<std::string> RollDropNames(Game& game, const MonsterKind& kind) {
  platform::Random& random = game.random();
  std::vector<std::string> names;
  auto collect = [&](const std::string& name) {
    if (names.size() < kMaxDropNames) names.push_back(name);
  };
  const int count = std::clamp(kind.DropCount, 0, kMaxDrops);
  for (int k = 0; k < count; ++k) {
    if (kind.DropNames[k].empty()) continue;
    if (DropListEntryDrops(random, kind.DropOdds[k])) collect(kind.DropNames[k]);
  }
  for (const PotionBand& band : kPotionBands) {
    if (kind.Hp < band.low || kind.Hp > band.high) continue;
    if (DrawInt(random, band.odds) == 0) collect(band.health);
    if (DrawInt(random, band.odds) == 0) collect(band.mana);
  }
  return names;
}

void MonsterDies(Game& game, int slot_number, MonsterSlot& slot, const MonsterKind& kind) {
  slot.State = ActionState::Die;
  slot.Tick = 1;
  slot.Frame = 1;
  if (game.hero_input.SpellTarget == slot_number) game.hero_input.SpellTarget = 0;
  PayExperience(game.hero, kind.Ex);
  if (kind.Event >= 1) StoryEvent(game, kind.Event);
  GainLevels(game);
  RefreshCharacterPanel(game);
  RefreshExperienceBar(game);
}

bool DropMonsterLoot(Game& game, const MonsterSlot& slot, const MonsterKind& kind) {
  std::vector<ItemRecord> items;
  for (const std::string& name : RollDropNames(game, kind)) {
    ItemRecord item = CreateDroppedItem(game, name);
    if (item.IsEmpty()) {
      ShowItemFailure(game, name);  // a drop does not vanish without a word
      continue;
    }
    items.push_back(std::move(item));
  }
  size_t next = 0;
  if (items.empty()) return true;
  // A free cell outside the sub-map uses its item up without laying it down.
  SearchRings(game, slot.X, slot.Y, RingRule::MonsterDrop, [&](int x, int y) {
    if (InsideSubMapForDrops(game, x, y)) PlaceGroundItem(game, x, y, items[next]);
    ++next;
    return next < items.size();
  });
  return next >= items.size();
}

}  // namespace realm
