#pragma once
// A monster's death: experience, levels, story events, and the drops its dying animation lays
// on the ground.
#include <string>
#include <vector>

#include "core/monster_slot.h"
#include "core/monster_kind.h"

namespace realm {

struct Game;

// The moment a monster dies: state "死亡" from Tick 1, the spell target released, the kind's
// experience paid below level 99, the story event (flag, save, story text and pause), then
// level gain, the panel and the experience bar.
void MonsterDies(Game& game, int slot_number, MonsterSlot& slot, const MonsterKind& kind);

// The names a dying monster of `kind` drops, rolled in order: each drop-list entry with odds
// one in Int(its odds text) (an odds text that is not a number never drops), then the potions
// of the kind's full Hp band. At most 30 names.
std::vector<std::string> RollDropNames(Game& game, const MonsterKind& kind);

// Rolls the kind's drops and lays them on the ring cells around the monster. True when every
// dropped item found its cell or was used up (the pass then ends); false when items were left
// after ring 10.
bool DropMonsterLoot(Game& game, const MonsterSlot& slot, const MonsterKind& kind);

// The story texts of events 30 and 33, lines joined with CR LF; empty for any other event.
const char* StoryEventText(int event);

}  // namespace realm
