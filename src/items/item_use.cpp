/*
 * Carries out the use of one item. UseItem copies the record, makes one random draw and picks a
 * rule by the item's type; type 0 goes on to the rules by name. Each rule clears the slot itself
 * once it is sure the item is spent, so a rule that returns early leaves the item where it was.
 * Results go to the hero, to the combat state or to a cell effect.
 */
#include "items/item_use.h"

#include <algorithm>
#include <string>

#include "audio/sound.h"
#include "core/cell_effects.h"
#include "core/screen_messages.h"
#include "core/game.h"
#include "items/inventory.h"
#include "items/inventory_panel.h"
#include "items/inventory_space.h"
#include "items/item_creation.h"
#include "items/item_use_tables.h"
#include "platform/random.h"
#include "platform/text.h"
#include "saves/save_game.h"
#include "core/script_words.h"
#include "script/script_commands.h"

namespace realm {
namespace {

constexpr int kPackFreeSlotsNeeded = 5;  // the pack's own slot makes the sixth
constexpr int kShieldEffect = 7;         // 精神护盾
constexpr int kSpiritShapeEffect = 8;
constexpr int kOilFieldTop = 5;
constexpr int32_t kInvisibleTicks = 600;

enum class Handled : bool { No, Yes };

bool ValidUseSlot(int slot) { return (slot >= 11 && slot <= 16) || (slot >= 21 && slot <= 56); }

void PlayEffect(Game& game, std::string_view file) {
  if (game.options.SoundOn) PlaySoundEffect(game, file);
}

void PotionSound(Game& game) { PlayEffect(game, "Sound\\药水.wav"); }

// The sum is made in 64 bits so that it cannot overflow before the cap applies. A value already
// above the cap is brought down to it.
int32_t AddCapped(int32_t value, int32_t amount, int32_t cap) {
  const int64_t sum = static_cast<int64_t>(value) + amount;
  return static_cast<int32_t>(std::min<int64_t>(sum, cap));
}

// Fills the pools in `game.combat` and leaves the hero's HP and Mp alone. A pool of 80 with a
// potion of 50 and a maximum of 100 ends at 100, and the excess is lost.
void UsePotionOverTime(Game& game, int slot, const ItemRecord& item) {
  PlayerCharacter& hero = game.hero;
  game.combat.HpPool = AddCapped(game.combat.HpPool, item.Hp, hero.HpMax);
  game.combat.MpPool = AddCapped(game.combat.MpPool, item.Mp, hero.MpMax);
  if (item.Name == "蟾酥") hero.PoisonTime = 0;
  PotionSound(game);
  ClearSlot(game, slot);
}

void UseInstantPotion(Game& game, int slot, const ItemRecord& item) {
  PlayerCharacter& hero = game.hero;
  hero.HP = AddCapped(hero.HP, item.Hp, hero.HpMax);
  hero.Mp = AddCapped(hero.Mp, item.Mp, hero.MpMax);
  PotionSound(game);
  ClearSlot(game, slot);
}

// Yes means the name has been dealt with, even when the pack was refused and kept; No lets the
// caller try its other rules.
Handled OpenPack(Game& game, int slot, const std::string& name) {
  if (!LooksLikePack(name)) return Handled::No;
  if (FreeBagSlots(game) < kPackFreeSlotsNeeded) {
    PostMessage(game, "没有足够的道具栏空间用于解包！", 255, 0, 0);
    return Handled::Yes;
  }
  const std::string_view command = PackCommand(name);
  if (command.empty()) return Handled::No;
  // A pack whose content cannot be made now stays in the bag, and the player is told why.
  const std::string content = ScriptWord(command, 1);
  if (!CanCreateItem(game, content)) {
    ShowItemFailure(game, content);
    return Handled::Yes;
  }
  // The pack's slot is emptied before the content is given, so that it counts as free space for
  // it.
  ClearSlot(game, slot);
  GiveByCommand(game, command);
  return Handled::Yes;
}

void UseReturnScroll(Game& game, int slot) {
  CloseSidePanel(game);
  ClearSlot(game, slot);
  PlayEffect(game, "Sound\\传送.wav");
  GoToReturnPoint(game);
}

// b <= 2 raises the field (up to 5), 7 and more lowers it (down to 0), the rest leaves it; a
// field already at its bound counts as "nothing" so the message tells what really happened.
void UseOil(Game& game, int slot, const OilKind& oil, int b) {
  // The oil is spent whatever follows, even with no weapon in slot 1 or with the field at its
  // bound.
  ClearSlot(game, slot);
  ItemRecord& weapon = game.hero.Items[1];
  std::string_view message = oil.Nothing;
  if (!weapon.IsEmpty()) {
    int32_t& field = weapon.*oil.Field;
    int change = 0;
    if (b <= 2 && field < kOilFieldTop) change = 1;
    if (b >= 7 && field > 0) change = -1;
    field += change;
    // The hero's own value moves by the same amount as the weapon's, which keeps the two in step
    // while the weapon stays worn.
    game.hero.*oil.Hero += change;
    if (change > 0) message = oil.Raised;
    if (change < 0) message = oil.Lowered;
  }
  PostMessage(game, message, 0, 255, 0);
  PotionSound(game);
  // Comes last so that the save holds the spent oil together with both changed values.
  SaveGame(game);
}

bool ShieldRunning(const Game& game) {
  for (int i = 1; i <= kSkillEffectSlots; ++i) {
    if (game.combat.Effects[static_cast<size_t>(i)].Type == kShieldEffect) return true;
  }
  return false;
}

// A hero with McMax below 1 gets no message and keeps the item. The running shield blocks only
// names ending in "之灵"; other spirit items go on to the shape lookup, where 0 means the name is
// unknown.
void UseSpiritItem(Game& game, int slot, const std::string& name) {
  if (game.hero.McMax < 1) return;
  if (name.ends_with("之灵") && ShieldRunning(game)) {
    PostMessage(game, "精神之盾还未失效", 255, 0, 255);
    return;
  }
  const int shape = SpiritShape(name);
  if (shape == 0) return;
  StartCellEffect(game, kSpiritShapeEffect, 0, 0, shape);
  ClearSlot(game, slot);
}

// The spirit rule stands last because it accepts any name: one that no rule knows ends there with
// shape 0 and is kept.
void UseNamedItem(Game& game, int slot, const std::string& name, int b) {
  if (OpenPack(game, slot, name) == Handled::Yes) return;
  if (name == "回城卷") return UseReturnScroll(game, slot);
  if (name == "解毒药") {
    game.hero.PoisonTime = 0;
    ClearSlot(game, slot);
    return PotionSound(game);
  }
  if (name == "隐身药水") {
    // Set, not added, so a second potion restarts the 600 ticks instead of extending them.
    game.hero.InvisibleTime = kInvisibleTicks;
    ClearSlot(game, slot);
    return PotionSound(game);
  }
  if (const OilKind* oil = FindOil(name)) return UseOil(game, slot, *oil, b);
  UseSpiritItem(game, slot, name);
}

}  // namespace

void UseItem(Game& game, int slot) {
  if (!ValidUseSlot(slot)) return;
  // A copy: clearing the slot must not pull the item from under the rule using it.
  const ItemRecord item = game.hero.Items[static_cast<size_t>(slot)];
  if (item.IsEmpty()) return;
  // Drawn for every non-empty item, though only oils use it. Rounding 0..10 gives the two end
  // values half a share: b <= 2 comes up about 25% of the time, 3..6 about 40% and 7 or more about
  // 35%, so an oil lowers more often than it raises.
  const int b = static_cast<int>(platform::Nearest(game.random().Rnd() * 10));
  switch (item.Type) {
    case 1: return UsePotionOverTime(game, slot, item);
    case 2: return UseInstantPotion(game, slot, item);
    case 0: return UseNamedItem(game, slot, item.Name, b);
    default: return;
  }
}

}  // namespace realm
