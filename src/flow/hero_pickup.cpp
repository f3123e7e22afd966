/*
 * Takes the item on the hero's cell when a standing pass asks for it. Wish, item and room are
 * checked before anything is played or posted, so a refused item stays on the ground in silence
 * and is tried again on the next standing pass that wants it.
 */
#include "flow/hero_pickup.h"

#include <string>

#include "audio/sound.h"
#include "items/ground_items.h"
#include "core/screen_messages.h"
#include "core/game.h"
#include "flow/hero_moves.h"
#include "items/inventory_space.h"

namespace realm {
namespace {

// Tests the start of the name only, so text after it does not matter.
bool IsGold(const ItemRecord& item) { return item.Name.rfind("金币", 0) == 0; }

bool RoomFor(const Game& game, const ItemRecord& item) {
  // An item weighing exactly the free capacity still fits.
  return FreeCapacity(game) - item.Weight >= 0 && FreeBagSlots(game) > 0;
}

bool PickUpWanted(const Game& game) {
  const WorldState& w = game.world;
  const bool on_own_cell = w.LeftHeld && w.MouseCol == kHeroCol && w.MouseRow == kHeroRow;
  return on_own_cell || game.options.AutoPickUp;
}

}  // namespace

std::string_view PickUpSoundFile(int32_t type) {
  switch (type) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: return "Sound\\按键1.wav";
    case 10:
    case 12:
    case 15: return "Sound\\衣服.wav";
    case 11:
    case 13:
    case 14: return "Sound\\项链.wav";
    case 20:
    case 21: return "Sound\\武器.wav";
    default: return {};
  }
}

void PickUpUnderHero(Game& game) {
  if (!PickUpWanted(game)) return;
  const int x = HeroGridX(game.world), y = HeroGridY(game.world);
  const ItemRecord* item = GroundItemAt(game, x, y);
  if (!item) return;
  const bool gold = IsGold(*item);
  if (!gold && !RoomFor(game, *item)) return;
  if (gold) {
    PlayWav(game, "Sound\\钱.wav");
  } else if (game.options.SoundOn) {
    const std::string_view sound = PickUpSoundFile(item->Type);
    if (!sound.empty()) PlayWav(game, sound);
  }
  const std::string name = item->Name;
  PostMessage(game, name, 0, 255, 0);
  // Comes last because the sound and the message read the item while it still lies there.
  PickUpGroundItem(game, x, y);
}

}  // namespace realm
