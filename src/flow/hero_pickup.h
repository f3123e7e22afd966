#pragma once
// Picking up what lies under the standing hero.
#include <cstdint>
#include <string_view>

namespace realm {

struct Game;

// The sound of picking up an item of kind `type`; empty for kinds that make none.
std::string_view PickUpSoundFile(int32_t type);

// When the hero clicks his own cell or auto pick-up is on, takes the item under him: gold
// always, anything else when his capacity and a free bag slot allow. Plays its sound (gold's
// whatever the sound option says), posts its name in green and hands it to the inventory.
void PickUpUnderHero(Game& game);

}  // namespace realm
