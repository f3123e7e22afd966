/*
 * Looks up window controls by name through the toolkit and reads or changes them for the hero's
 * input rules. The by-name functions all go through Find and do nothing, or answer false, when it
 * yields null, so callers need no check of their own. Key state is polled from the window instead.
 */
#include "core/hero_controls.h"

#include <string>

#include "core/game.h"
#include "platform/ui.h"

namespace realm {
namespace {
platform::Control* Find(Game& game, std::string_view name) { return game.ui().Find(name); }
}  // namespace

bool KeyHeld(Game& game, platform::Key key) { return game.window().IsKeyDown(key); }

bool ShiftHeld(Game& game) { return KeyHeld(game, platform::Key::Shift); }

bool ControlShown(Game& game, std::string_view name) {
  platform::Control* c = Find(game, name);
  return c && c->visible;
}

bool TypingIntoAField(Game& game) {
  const platform::Control* focus = game.ui().Focused();
  // Focus left on a control that is not on screen does not count, so a field in a hidden panel
  // cannot hold back the movement keys.
  if (focus == nullptr || !focus->ShownOnScreen()) return false;
  switch (focus->Kind()) {
    case platform::ControlKind::TextBox: return !focus->read_only;
    case platform::ControlKind::ComboBox: return focus->editable;
    default: return false;
  }
}

void ShowControl(Game& game, std::string_view name, bool shown) {
  if (platform::Control* c = Find(game, name)) c->visible = shown;
}

void PressButton(Game& game, std::string_view name) {
  platform::Control* c = Find(game, name);
  if (c && c->on_click) c->on_click();
}

void SetControlText(Game& game, std::string_view name, std::string_view text) {
  if (platform::Control* c = Find(game, name)) c->text = std::string(text);
}

void SetControlPicture(Game& game, std::string_view name, std::string_view game_path) {
  platform::Control* c = Find(game, name);
  if (!c) return;
  // Stays None for an empty path, so clearing a picture loads nothing.
  platform::TextureId picture = platform::TextureId::None;
  if (!game_path.empty()) picture = game.ui().LoadPicture(game.Path(game_path));
  if (c->Kind() == platform::ControlKind::Image)
    c->SetPicture(picture, game.gfx());
  else
    c->picture = picture;
}

}  // namespace realm
