#pragma once
// The hero's item slots: the slot plan, moving and wearing items with their effect on the
// hero's values and skills, taking equipment off, giving and taking items by name, and the
// icons of the shown slots.
#include <cstdint>
#include <string_view>

#include "items/inventory_space.h"
#include "core/item_record.h"

namespace realm {

struct Game;
struct PlayerCharacter;

// Slot plan of PlayerCharacter::Items.
inline constexpr int kWornFirst = 1, kWornLast = 10;
inline constexpr int kBeltFirst = 11, kBeltLast = 16;
inline constexpr int kBagFirst = 21, kBagLast = 56;
inline constexpr int kBankFirst = 61, kBankLast = 120;

inline bool IsWornSlot(int slot) { return slot >= kWornFirst && slot <= kWornLast; }
inline bool IsBeltSlot(int slot) { return slot >= kBeltFirst && slot <= kBeltLast; }
inline bool IsBagSlot(int slot) { return slot >= kBagFirst && slot <= kBagLast; }

// The item kind (`Type`) worn slot `slot` (1..10) takes; 0 for any other slot.
int32_t WornSlotType(int slot);
// The worn slot a right click puts `item` on: the slot of its kind, for bracelets and rings
// the first empty one of the pair (else the first); 0 for an item nobody wears.
int WearSlotFor(const PlayerCharacter& hero, const ItemRecord& item);
// True when the belt takes an item of this kind (`Type` at most 2).
inline bool BeltTakes(const ItemRecord& item) { return item.Type <= 2; }

// The first empty bag slot (21..56), 0 when the bag is full.
int FirstFreeBagSlot(const PlayerCharacter& hero);

// Adds (`sign` 1) or subtracts (-1) an item's fight values to the hero's fields of the same
// names: Dc, DcMax, DcSpeed, Mc, McMax, Df, DfMax, Mf, MfMax, Nb, Acc, XiHP, MaBi, zd, Luck.
void ApplyItemValues(PlayerCharacter& hero, const ItemRecord& item, int sign);

// Putting on: the item's values, and the level digit of the skill its `SP` names rises by one.
void PutOnItem(Game& game, const ItemRecord& item);
// Taking off: the values come off; the skill of `SP` falls a level, or at level 1 becomes
// "SP0" ("??0" for any other key mark), and stops being the casting choice.
void TakeOffItem(Game& game, const ItemRecord& item);

// Moves or swaps two slots; wearing when `to` is 1..10 (the kind must fit and the needs of
// level, attack and magic be met, else a red message and nothing moves), taking off when
// `from` is 1..10 and `to` an empty bag slot. The belt takes only items of kind 2 or less.
// Nothing at all while the hero wears a spirit shape. Ends the selection.
void MoveItem(Game& game, int from, int to);

// Takes worn slot `slot` off into the first free bag slot; with the bag full, the red message
// "道具栏没有位置卸下该装备" and nothing moves. Ends the selection.
void Unequip(Game& game, int slot);

// Empties a slot, then RedrawSlots and RefreshCharacterPanel.
void ClearSlot(Game& game, int slot);

// Creates `name` (CreateItemByName) into the first free bag slot; gold is paid and nothing is
// put; with the bag full the item is created anew (not enhanced) on the ground near the hero.
// False when the item could not be made (nothing given; the reason is in
// `game.tables.LastItemError`, for the caller to show).
bool GiveItem(Game& game, std::string_view name);

// Empties the first bag slot holding `name`; nothing when there is none.
void TakeItem(Game& game, std::string_view name);

// Number of bag slots holding `name`; 0 for a gold name.
int CountBagItems(const Game& game, std::string_view name);

// Icon of slots 1..16 and 21..56: "\Date\Item\" + Pic1 + ".bmp", none when empty.
void RedrawSlots(Game& game);
// The icon of one slot.
void RedrawSlot(Game& game, int slot);

// The selection: `SelectedSlot` 0 and the frame `ShItem` hidden.
void EndSelection(Game& game);

}  // namespace realm
