#pragma once
// The buyer `Psell`: the preview `Isell` and price `Lsell` of the bag item
// picked with the mouse, and the buttons `Command10` "卖掉" and `Command9`
// "放弃".
#include "core/item_record.h"

namespace realm {

struct Game;

// True when the buyer takes the item: it is not of kind 99 and its `Money` is
// not -1.
bool IsSellable(const ItemRecord& item);

// Builds `Psell` with its controls on `Form1`, hidden (once; nothing without a
// toolkit).
void BuildSellPanel(Game& game);

// `Command10`: sells the picked bag item for its `Money`. Nothing without a
// picked bag item, for an item the buyer does not take, or when the hero's gold
// could not hold the sum.
void SellSelectedItem(Game& game);

}  // namespace realm
