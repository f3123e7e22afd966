#include "items/item_use.h"

namespace realm {

// Entry point of the item-use work; the belt keys already call it, nothing is used yet.
void UseItem(Game&, int) {}

}  // namespace realm
