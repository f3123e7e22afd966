/*
 * Serves often-used controls from handles in game.pass_controls, searching by name only while a
 * handle is null.
 */
#include "core/pass_controls.h"

#include "core/control_names.h"
#include "core/game.h"
#include "platform/ui.h"

namespace realm {
namespace {

platform::Control* Kept(Game& game, platform::Control* PassControls::*handle, std::string_view name) {
  PassControls& pass = game.pass_controls;
  // A changed toolkit clears both handles, since the other one would still point into the old
  // toolkit.
  if (pass.Toolkit != &game.ui()) pass = PassControls{.Toolkit = &game.ui()};
  platform::Control*& kept = pass.*handle;
  // A failed search stays null, so the next call tries again.
  if (kept == nullptr) kept = game.ui().Find(name);
  return kept;
}

}  // namespace

void KeepPassControls(Game& game) {
  NpcDialogControl(game);
  MinimapControl(game);
}

platform::Control* NpcDialogControl(Game& game) { return Kept(game, &PassControls::NpcDialog, kNpcDialog); }
platform::Control* MinimapControl(Game& game) { return Kept(game, &PassControls::Minimap, kMinimapImage); }

}  // namespace realm
