#pragma once
// Real input on an X server, given as a person gives it: keys pressed and held for a moment,
// the pointer moved, buttons pressed and released, text typed. It goes through the server's
// test extension (the xdotool program), so the program under test receives ordinary X events.
#include <chrono>
#include <string>
#include <string_view>

namespace testsupport {

class XInput {
 public:
  // Input for the X server ":N" `display`.
  explicit XInput(std::string display);
  // Whether the xdotool program can be run; tests skip without it.
  static bool Available();

  // Keys by their X names: "Return", "space", "p", "F9", "Escape", "Down".
  bool KeyDown(std::string_view key);
  bool KeyUp(std::string_view key);
  // Down, held for `held`, up: a short tap by default, as a quick finger gives it.
  bool Tap(std::string_view key, std::chrono::milliseconds held = std::chrono::milliseconds(40));

  // Pointer to screen pixel (x, y); buttons 1 (left), 2 (middle), 3 (right).
  bool MoveTo(int x, int y);
  bool ButtonDown(int button);
  bool ButtonUp(int button);
  // Moves to (x, y), rests a moment so the program sees where the pointer is, then presses
  // for `held` and releases.
  bool Click(int x, int y, int button = 1, std::chrono::milliseconds held = std::chrono::milliseconds(60));

  // Where the shown window whose title contains `title` lies on the screen, its frame left
  // out; false when there is none.
  bool WindowGeometry(std::string_view title, int& x, int& y, int& width, int& height);

  // Puts every character of `utf8` that needs it (Chinese) on a spare key of the server's
  // keyboard map (the xmodmap program). Call it before the program under test starts: a program
  // reads the keyboard map when it connects, and misses keys that are remapped while it types.
  bool MapCharacters(std::string_view utf8);
  // Types UTF-8 text one character at a time; characters outside the keyboard map must have
  // been mapped with MapCharacters before the program started.
  bool Type(std::string_view utf8);

 private:
  bool Run(const std::string& arguments);
  std::string display_;
};

}  // namespace testsupport
