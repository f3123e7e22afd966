/*
 * Builds a picture button whose mouse handlers swap its two pictures and whose click handler plays
 * the key sound, then runs the action.
 */
#include "render/panel_buttons.h"

#include <string>

#include "audio/sound.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "platform/ui.h"

namespace realm {

void AddPanelButton(Game& game, platform::Control& parent, std::string_view name, int left, int top,
                    const char* picture_stem, const char* tip, void (*action)(Game&)) {
  platform::Control& button = game.ui().Add(parent, platform::ControlKind::Image, std::string(name), left, top, 40, 32);
  button.stretch = true;
  button.tool_tip = tip;
  const std::string released = std::string("\\date\\button\\") + picture_stem + "1.dat";
  const std::string pressed = std::string("\\date\\button\\") + picture_stem + "2.dat";
  // The handlers run after this call has returned, so they hold their own copies of the strings
  // instead of the caller's name and picture_stem; game is held by reference and must outlive the
  // button.
  const std::string control(name);
  SetControlPicture(game, control, released);
  button.on_mouse_down = [&game, control, pressed](const platform::MouseArgs&) {
    SetControlPicture(game, control, pressed);
  };
  button.on_mouse_up = [&game, control, released](const platform::MouseArgs&) {
    SetControlPicture(game, control, released);
  };
  button.on_click = [&game, action] {
    if (game.options.SoundOn) PlayWav(game, "Sound\\按键2.wav");
    action(game);
  };
}

}  // namespace realm
