/*
 * Moves items between the hero's slots and keeps his values and skills in step with what he wears.
 * MoveItem sorts a move by its two slots: Wear checks and puts on, TakeOffItem takes off, Exchange
 * swaps the records, and AfterMove refreshes the display and ends the selection. The rule behind
 * it is that a worn item's values are on the hero exactly once, so a move into or out of a worn
 * slot goes with PutOnItem or TakeOffItem. Items given by name come from CreateItemByName and go
 * to the bag, or to the ground when it is full.
 */
#include "items/inventory.h"

#include <string>
#include <utility>

#include "items/ground_items.h"
#include "core/screen_messages.h"
#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "items/character_forms.h"
#include "items/character_panel.h"
#include "items/character_panel_texts.h"
#include "items/character_record.h"
#include "items/gold.h"
#include "items/item_creation.h"
#include "platform/saturating.h"
#include "platform/ui.h"
#include "render/set_glow.h"

namespace realm {

namespace {

std::string& SkillSlot(PlayerCharacter& hero, int k) { return hero.M[static_cast<size_t>(k)]; }

ItemRecord& Slot(Game& game, int slot) { return game.hero.Items[static_cast<size_t>(slot)]; }

bool ValidSkill(int k) { return k >= 1 && k <= kSkillCount; }

// The level is one digit: at 9 it stays, since "10" would read back as level 0.
void RaiseSkill(PlayerCharacter& hero, int k) {
  std::string& slot = SkillSlot(hero, k);
  const int level = SkillLevel(hero, k);
  if (level >= 9) return;
  const std::string mark = slot.size() >= 2 ? slot.substr(0, slot.size() - 1) : std::string("??");
  slot = mark + std::to_string(level + 1);
}

void LowerSkill(Game& game, int k) {
  PlayerCharacter& hero = game.hero;
  std::string& slot = SkillSlot(hero, k);
  const int level = SkillLevel(hero, k);
  if (level >= 2) {
    slot = slot.substr(0, slot.size() - 1) + std::to_string(level - 1);
    return;
  }
  slot = slot.rfind("SP", 0) == 0 ? "SP0" : "??0";
  if (hero.NowMc == k) {
    hero.NowMc = 0;
    SetControlPicture(game, kCastingIcon, "");
  }
}

// Why the hero cannot wear `item`; empty when he can.
std::string_view UnmetNeed(const PlayerCharacter& hero, const ItemRecord& item) {
  // Only the first unmet need is reported. DcMax and McMax include what worn items add, so
  // equipment can help to meet the needs of other equipment.
  if (hero.Level < item.NdLevel) return "你的等级不够";
  if (hero.DcMax < item.NdDc) return "你的攻击不够";
  if (hero.McMax < item.NdMc) return "你的魔法不够";
  return {};
}

// Step 4 of a move: everything shown follows the slots again.
void AfterMove(Game& game) {
  RedrawSlots(game);
  RefreshCharacterPanel(game);
  RefreshForms(game);
  ComputeSetGlow(game);
  EndSelection(game);
}

// Step 1: wearing. False when the item does not fit or a need is not met.
bool Wear(Game& game, int from, int to) {
  const ItemRecord& item = Slot(game, from);
  if (item.IsEmpty() || item.Type != WornSlotType(to)) return false;
  // All checks come before any value changes, so a refusal leaves the hero as he was. The item
  // worn in `to` still counts towards the needs here.
  const std::string_view need = UnmetNeed(game.hero, item);
  if (!need.empty()) {
    PostMessage(game, need, 255, 20, 20);
    return false;
  }
  // Old values come off before the new ones go on. The records are swapped later by Exchange, so
  // both slots still hold their old items here.
  if (!Slot(game, to).IsEmpty()) TakeOffItem(game, Slot(game, to));
  PutOnItem(game, item);
  return true;
}

void Exchange(Game& game, int from, int to) {
  if (IsBeltSlot(to) && !BeltTakes(Slot(game, from))) return;
  // The same rule seen from the other side: a swap must not put a sword on the belt.
  if (IsBeltSlot(from) && !BeltTakes(Slot(game, to))) return;
  std::swap(Slot(game, from), Slot(game, to));
}

void ShowWeight(Game& game) { SetControlText(game, "Lfz", WeightText(game.hero)); }

}  // namespace

int32_t WornSlotType(int slot) {
  switch (slot) {
    case 1: return 20;
    case 2: return 10;
    case 3: return 21;
    case 4: return 11;
    case 5: return 12;
    case 6:
    case 7: return 13;
    case 8:
    case 9: return 14;
    case 10: return 15;
    default: return 0;
  }
}

int WearSlotFor(const PlayerCharacter& hero, const ItemRecord& item) {
  if (item.IsEmpty()) return 0;
  int first = 0;
  for (int slot = kWornFirst; slot <= kWornLast; ++slot) {
    if (WornSlotType(slot) != item.Type) continue;
    // For kind 13, slots 6 and 7: with 6 filled and 7 empty the result is 7; with both filled it
    // is 6, whose item the move then swaps out.
    if (first == 0) first = slot;
    if (hero.Items[static_cast<size_t>(slot)].IsEmpty()) return slot;
  }
  return first;
}

int FirstFreeBagSlot(const PlayerCharacter& hero) {
  for (int s = kBagFirst; s <= kBagLast; ++s) {
    if (hero.Items[static_cast<size_t>(s)].IsEmpty()) return s;
  }
  return 0;
}

// Held to the 32-bit range: a crafted item must not wrap the hero's values around.
void ApplyItemValues(PlayerCharacter& hero, const ItemRecord& item, int sign) {
  // The product is formed in 64 bits, so even the lowest 32-bit value can be negated before
  // SaturatingAdd limits the sum.
  hero.Dc = platform::SaturatingAdd(hero.Dc, int64_t{sign} * item.Dc);
  hero.DcMax = platform::SaturatingAdd(hero.DcMax, int64_t{sign} * item.DcMax);
  hero.DcSpeed = platform::SaturatingAdd(hero.DcSpeed, int64_t{sign} * item.DcSpeed);
  hero.Mc = platform::SaturatingAdd(hero.Mc, int64_t{sign} * item.Mc);
  hero.McMax = platform::SaturatingAdd(hero.McMax, int64_t{sign} * item.McMax);
  hero.Df = platform::SaturatingAdd(hero.Df, int64_t{sign} * item.Df);
  hero.DfMax = platform::SaturatingAdd(hero.DfMax, int64_t{sign} * item.DfMax);
  hero.Mf = platform::SaturatingAdd(hero.Mf, int64_t{sign} * item.Mf);
  hero.MfMax = platform::SaturatingAdd(hero.MfMax, int64_t{sign} * item.MfMax);
  hero.Nb = platform::SaturatingAdd(hero.Nb, int64_t{sign} * item.Nb);
  hero.Acc = platform::SaturatingAdd(hero.Acc, int64_t{sign} * item.Acc);
  hero.XiHP = platform::SaturatingAdd(hero.XiHP, int64_t{sign} * item.XiHP);
  hero.MaBi = platform::SaturatingAdd(hero.MaBi, int64_t{sign} * item.MaBi);
  hero.zd = platform::SaturatingAdd(hero.zd, int64_t{sign} * item.zd);
  hero.Luck = platform::SaturatingAdd(hero.Luck, int64_t{sign} * item.Luck);
}

void PutOnItem(Game& game, const ItemRecord& item) {
  ApplyItemValues(game.hero, item, 1);
  if (ValidSkill(item.SP)) RaiseSkill(game.hero, item.SP);
}

void TakeOffItem(Game& game, const ItemRecord& item) {
  ApplyItemValues(game.hero, item, -1);
  if (ValidSkill(item.SP)) LowerSkill(game, item.SP);
}

void MoveItem(Game& game, int from, int to) {
  if (InSpiritShape(game.hero)) return;
  if (from < 1 || from > kItemSlotCount || to < 1 || to > kItemSlotCount) return;
  SetControlPicture(game, kBankPreview, "");
  bool exchange = true;
  if (IsWornSlot(from) && IsWornSlot(to)) {
    // Both items are worn with their values on: a swap would count them twice.
    exchange = false;
  } else if (IsWornSlot(to)) {
    // Worn kinds start at 10 and the belt takes kinds up to 2, so an item the belt rule admitted
    // fails the kind test in Wear, and Exchange does not refuse a swap whose values are already
    // on.
    exchange = Wear(game, from, to);
  } else if (IsWornSlot(from)) {
    // Taking off needs an empty bag slot as its target: swapping with a filled one would put that
    // item on without its checks and values.
    exchange = IsBagSlot(to) && Slot(game, to).IsEmpty() && !Slot(game, from).IsEmpty();
    if (exchange) TakeOffItem(game, Slot(game, from));
  }
  if (exchange) Exchange(game, from, to);
  AfterMove(game);
}

void Unequip(Game& game, int slot) {
  const int bag = FirstFreeBagSlot(game.hero);
  if (!IsWornSlot(slot)) return;
  if (bag == 0) {
    PostMessage(game, "道具栏没有位置卸下该装备", 255, 100, 100);
  } else if (!Slot(game, slot).IsEmpty()) {
    // The values must come off while the slot still holds the item, as they are read from its
    // record.
    TakeOffItem(game, Slot(game, slot));
    Slot(game, bag) = Slot(game, slot);
    Slot(game, slot) = ItemRecord{};
    RefreshCharacterPanel(game);
    RedrawSlots(game);
  }
  RefreshForms(game);
  ComputeSetGlow(game);
  EndSelection(game);
}

void ClearSlot(Game& game, int slot) {
  if (slot < 1 || slot > kItemSlotCount) return;
  // Only the record goes. A worn item's values stay on the hero, so they need TakeOffItem first.
  Slot(game, slot) = ItemRecord{};
  RedrawSlots(game);
  RefreshCharacterPanel(game);
}

bool GiveItem(Game& game, std::string_view name) {
  ItemRecord item = CreateItemByName(game, name);
  if (item.Name == kGoldName) return true;
  if (item.IsEmpty()) return false;  // the reason is in LastItemError
  const int bag = FirstFreeBagSlot(game.hero);
  if (bag == 0) {
    // A leading '?' is cut off, so the second creation gets the bare name: "?abc" becomes "abc".
    // The first record is not used.
    const std::string_view plain = !name.empty() && name.front() == '?' ? name.substr(1) : name;
    DropNamedItemNearHero(game, plain);
    return true;
  }
  Slot(game, bag) = std::move(item);
  RedrawSlot(game, bag);
  ShowWeight(game);
  return true;
}

void TakeItem(Game& game, std::string_view name) {
  for (int s = kBagFirst; s <= kBagLast; ++s) {
    if (Slot(game, s).Name != name) continue;
    ClearSlot(game, s);
    return;
  }
}

int CountBagItems(const Game& game, std::string_view name) {
  if (IsGoldName(name)) return 0;
  int count = 0;
  for (int s = kBagFirst; s <= kBagLast; ++s) {
    if (game.hero.Items[static_cast<size_t>(s)].Name == name) ++count;
  }
  return count;
}

void RedrawSlot(Game& game, int slot) {
  platform::Control* image = game.ui().Find(platform::Ui::ArrayName("Iitem", slot));
  if (image == nullptr) return;
  const ItemRecord& item = Slot(game, slot);
  platform::TextureId picture = platform::TextureId::None;
  if (!item.IsEmpty())
    picture = game.ui().LoadPicture(game.Path("\\Date\\Item\\" + std::to_string(item.Pic1) + ".bmp"));
  image->picture = picture;
}

void RedrawSlots(Game& game) {
  // Slots 17 to 20 lie between the belt and the bag and are skipped; bank slots are not redrawn
  // here.
  for (int s = kWornFirst; s <= kBeltLast; ++s) RedrawSlot(game, s);
  for (int s = kBagFirst; s <= kBagLast; ++s) RedrawSlot(game, s);
}

void EndSelection(Game& game) {
  game.hero_input.SelectedSlot = 0;
  ShowControl(game, "ShItem", false);
}

}  // namespace realm
