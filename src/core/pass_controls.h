#pragma once
// The controls a pass reaches again and again (the NPC dialog panel at every standing pass, the
// minimap at every step), held by handle once found, so a pass never searches the control tree
// by name. Controls live as long as their toolkit; the handles are dropped when the game is
// given another toolkit, so a handle never outlives the control it names.
#include <string_view>

namespace platform {
class Control;
class Ui;
}  // namespace platform

namespace realm {

struct Game;

struct PassControls {
  const platform::Ui* Toolkit = nullptr;   // the toolkit the handles were found in
  platform::Control* NpcDialog = nullptr;  // "Pspt"
  platform::Control* Minimap = nullptr;    // "Iminimap"
};

// Finds the pass's controls by name; called at start-up once the panels are built. Names not
// (yet) made are looked for again on their first use.
void KeepPassControls(Game& game);

// The NPC dialog panel and the minimap image; null without a toolkit or while the control
// does not exist.
platform::Control* NpcDialogControl(Game& game);
platform::Control* MinimapControl(Game& game);

}  // namespace realm
