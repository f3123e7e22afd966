#pragma once
// The inventory on the side panel `Psys2` (worn slots and bag), the belt on the bottom bar,
// the selection frame `ShItem`, and the buttons that open and close the side panel's pages.
namespace platform {
class Control;
}

namespace realm {

struct Game;

// Makes (once) the side panel `Psys2` with `Iitem`(1..10) and `Iitem`(21..56), the character
// page inside it, the bottom bar `PBkDown1` with the belt `Iitem`(11..16) and the buttons
// `SysB2`..`SysB4`, the side panel's buttons `Sys2b1`..`Sys2b5`, the frame `ShItem` and the
// tooltip. Needs the toolkit and `Form1`; later calls do nothing.
void BuildInventoryPanel(Game& game);

// The mouse pressed on `Iitem`(slot): Ctrl drops, left selects and moves, right takes off or
// uses. Nothing while the hero's HP is 0 or less.
void OnItemMouseDown(Game& game, int slot, bool left_button, bool ctrl_held);

// `Sys2b5`: hides the side panel with its pages, the tooltip and the frame; no selection.
void CloseSidePanel(Game& game);

// The panel buttons: `SysB2` character page, `SysB3` inventory, `SysB4` skill page. Each opens
// the side panel, or closes it when it is open or the hero is dead.
void OnSideButton(Game& game, int button);

}  // namespace realm
