#pragma once
// Item icons ("\date\Item\<n>.bmp", 32 x 32): the look follows the item's kind and the
// material words of its name, so the item table alone decides what every icon shows.
#include <string_view>

#include "canvas.h"

namespace worldgen {

enum class IconKind {
  Gold,
  Potion,
  PotionPack,
  Scroll,
  Antidote,
  Oil,
  Spirit,
  Ore,
  Jade,
  Sword,
  Blade,
  Axe,
  Staff,
  Helmet,
  Necklace,
  Clothes,
  Bracelet,
  Ring,
  Boots,
  Shield,
  Misc
};

struct IconLook {
  IconKind kind = IconKind::Misc;
  Rgba main = Rgb(200, 200, 200);
  Rgba accent = Rgb(120, 120, 120);
  int size = 1;  // 0 small, 1 medium, 2 large (potions, gold piles)
};

constexpr int kIconSize = 32;

// The look of the icon of an item with this name and `Type` column.
IconLook IconLookForItem(std::string_view name, int type);
// The look of gold icon 1..5 (larger piles for larger amounts).
IconLook GoldIconLook(int band);
// The look of the programs' own icon ("\date\Icon.bmp"): a silver sword with a gold hilt.
IconLook ProgramIconLook();
// The 32 x 32 icon, outlined, on a transparent ground.
Canvas DrawItemIcon(const IconLook& look);

}  // namespace worldgen
