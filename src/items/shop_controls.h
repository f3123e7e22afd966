#pragma once
// Pieces the four NPC service panels share: their frame, buttons and labels,
// the key sound, the item tooltip shown beside a list, and the icon path of an
// item.
#include <functional>
#include <string>
#include <string_view>

#include "core/item_record.h"

namespace platform {
class Control;
}

namespace realm {

struct Game;

// Where the service panels sit on `Form1`: left of the NPC dialog, clear of the
// side panel.
inline constexpr int kServicePanelLeft = 4, kServicePanelTop = 40, kServicePanelWidth = 144;

// A hidden service panel on `Form1` with a centred title; nullptr without a
// toolkit or `Form1`.
platform::Control* AddServicePanel(Game& game, std::string_view name, std::string_view title, int height);
// A push button on `panel` whose click runs `action`.
platform::Control& AddServiceButton(Game& game, platform::Control& panel, std::string_view name,
                                    std::string_view caption, int left, int top, std::function<void(Game&)> action);
// A bordered, stretched preview image of one slot's size.
platform::Control& AddPreview(Game& game, platform::Control& panel, std::string_view name, int left, int top);
// A label in the panel's text colour.
platform::Control& AddServiceLabel(Game& game, platform::Control& panel, std::string_view name, int left, int top,
                                   int width, int height, std::string_view text = {});

// The button key sound "Sound\按键1.wav", only when game sounds are on.
void PlayServiceKey(Game& game);
// A sound file, only when game sounds are on.
void PlayServiceSound(Game& game, std::string_view file);

// Icon game path of an item: "\Date\Item\" + Pic1 + ".bmp".
std::string ItemIconPath(const ItemRecord& item);

// Opens the inventory page of the side panel (the skill page hidden) and shows
// `PItemInf` for `item` at the top used beside the shop and bank lists (4890
// twips).
void ShowServiceTooltip(Game& game, const ItemRecord& item);

// True when the slot is a bag slot (21..56) holding an item: what the sell,
// bank and forge panels can work on.
bool HoldsBagItem(const Game& game, int slot);

}  // namespace realm
