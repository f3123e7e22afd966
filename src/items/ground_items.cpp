/*
 * Keeps the items lying on the map in two structures that must agree: a numbered list of records,
 * oldest first, and a grid whose cells hold the number of the record lying there, 0 for none.
 * Laying down appends a record and points its cell at it; removal and discarding shift the later
 * records down and renumber their cells. Picking up and dropping move records between this list
 * and the hero's slots.
 */
#include "items/ground_items.h"

#include "maps/ring_search.h"
#include "core/game.h"
#include "items/character_panel.h"
#include "items/gold.h"
#include "items/inventory.h"
#include "items/item_creation.h"
#include "platform/saturating.h"
#include "platform/ui.h"

namespace realm {

namespace {

// Points a record's cell at its new index. A cell that now points at another record (an item
// laid over it later) keeps that pointer, so the newer item stays pickable.
void Repoint(MapGrid& map, const ItemRecord& record, int from, int to) {
  if (record.IsEmpty() || !OnGrid(record.GroundX, record.GroundY)) return;
  if (map.GroundItemGrid(record.GroundX, record.GroundY) == from)
    map.SetGroundItemGrid(record.GroundX, record.GroundY, to);
}

void DiscardOldest(Game& game) {
  GroundItemList& list = game.combat.GroundItems;
  Repoint(game.map, list[1], 1, 0);
  // Upward order keeps the data whole: each copy overwrites a record that has already been moved
  // or given up.
  for (int i = 2; i <= kGroundItemRecords; ++i) {
    list[i - 1] = list[i];
    Repoint(game.map, list[i - 1], i, i - 1);
  }
  list[kGroundItemRecords] = ItemRecord{};
  // From 49 records the count falls to 48, and the caller's increment then takes record 49, the
  // last one kept.
  game.combat.GroundItemCount = kGroundItemsKept - 1;
}

void AddMoney(PlayerCharacter& hero, int64_t amount) { hero.Money = platform::SaturatingAdd(hero.Money, amount); }

}  // namespace

const ItemRecord* GroundItemAt(const Game& game, int x, int y) {
  const int index = game.map.GroundItemGrid(x, y);
  if (index < 1 || index > kGroundItemRecords) return nullptr;
  const ItemRecord& item = game.combat.GroundItems[index];
  return item.IsEmpty() ? nullptr : &item;
}

void PlaceGroundItem(Game& game, int x, int y, const ItemRecord& item) {
  if (!OnGrid(x, y) || item.IsEmpty()) return;
  if (game.combat.GroundItemCount >= kGroundItemsKept) DiscardOldest(game);
  const int index = ++game.combat.GroundItemCount;
  ItemRecord& record = game.combat.GroundItems[index];
  // The copy comes after the discard, so `item` must not refer into the list, whose records may
  // just have shifted.
  record = item;
  record.GroundX = x;
  record.GroundY = y;
  game.map.SetGroundItemGrid(x, y, index);
}

void RemoveGroundItem(Game& game, int index) {
  if (index < 1 || index > kGroundItemsKept) return;
  GroundItemList& list = game.combat.GroundItems;
  Repoint(game.map, list[index], index, 0);
  // The last turn copies record kGroundItemsKept + 1, so the list needs one record beyond the kept
  // range. Removing 2 out of 1, 2, 3 makes record 3 the new 2, and its cell then holds 2.
  for (int i = index; i <= kGroundItemsKept; ++i) {
    list[i] = list[i + 1];
    Repoint(game.map, list[i], i + 1, i);
  }
  list[kGroundItemRecords] = ItemRecord{};
}

bool PickUpGroundItem(Game& game, int x, int y) {
  const int index = game.map.GroundItemGrid(x, y);
  if (index < 1 || index > kGroundItemRecords) return false;
  // A copy, since RemoveGroundItem shifts the list under a reference.
  const ItemRecord item = game.combat.GroundItems[index];
  if (item.IsEmpty()) return false;
  PlayerCharacter& hero = game.hero;
  if (IsGoldName(item.Name)) {
    AddMoney(hero, GoldAmountInName(item.Name));
  } else {
    const int slot = FirstFreeBagSlot(hero);
    if (slot == 0) return false;
    hero.Items[slot] = item;
    hero.Items[slot].GroundX = 0;
    hero.Items[slot].GroundY = 0;
    RedrawSlot(game, slot);
  }
  RemoveGroundItem(game, index);
  RefreshCharacterPanel(game);
  return true;
}

void DropItemNearHero(Game& game, int position) {
  if (position < 1 || position > kItemSlotCount) return;
  PlayerCharacter& hero = game.hero;
  const ItemRecord item = hero.Items[position];
  if (!item.IsEmpty()) {
    // A free cell outside the sub-map is passed over; the item goes to the next one.
    SearchRings(game, HeroGridX(game.world), HeroGridY(game.world), RingRule::NearHero, [&](int x, int y) {
      if (!InsideSubMapForDrops(game, x, y)) return true;
      PlaceGroundItem(game, x, y, item);
      return false;
    });
    hero.Items[position] = ItemRecord{};
    RedrawSlot(game, position);
  }
  RefreshCharacterPanel(game);
  EndSelection(game);
}

void DropNamedItemNearHero(Game& game, std::string_view name) {
  SearchRings(game, HeroGridX(game.world), HeroGridY(game.world), RingRule::NearHero, [&](int x, int y) {
    if (!InsideSubMapForDrops(game, x, y)) return true;
    // Creation waits for a usable cell, because creating a gold name already pays it out.
    const ItemRecord item = CreateItemByName(game, name);
    // A gold name was paid out by the creation; its leftover record is no item.
    if (item.Name != kGoldName) PlaceGroundItem(game, x, y, item);
    return false;
  });
}

}  // namespace realm
