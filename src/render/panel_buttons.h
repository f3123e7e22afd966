#pragma once
// The picture buttons of the bottom bar and the side panel: a 40 x 32 image that shows its
// pressed picture while held and runs its action, with the key click, when clicked. The
// panels that own them say what each one does.
#include <string_view>

namespace platform {
class Control;
}

namespace realm {

struct Game;

// Adds the button `name` to `parent` at (left, top). Its pictures are
// "\date\button\<picture_stem>1.dat" (released) and "...2.dat" (pressed); `tip` is its tool
// tip. A click plays "Sound\按键2.wav" when sound is on, then runs `action`.
void AddPanelButton(Game& game, platform::Control& parent, std::string_view name, int left, int top,
                    const char* picture_stem, const char* tip, void (*action)(Game&));

}  // namespace realm
