#pragma once
// The random enhancement pass that new items may receive.
#include "core/item_record.h"

namespace realm {

struct Game;

// One enhancement pass on `item`: the chances of its `Type` in their fixed order, then the
// four lightening chances every type has; each success raises (or lowers) its field and adds
// its score. A pass that scores s > 0 adds s x (Money / 3) to `Money` and sets `JP` to s.
// Every draw goes through `game.random()`; a chance's draw is made even when its condition
// on the item fails.
void EnhanceItem(Game& game, ItemRecord& item);

}  // namespace realm
