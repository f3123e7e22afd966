/*
 * Sends keys and mouse actions to one X display by running xdotool through the shell, a new
 * process for each action. Success means that the command exited with 0, not that a program has
 * reacted to the input. Characters outside ASCII are first bound to spare keycodes with xmodmap,
 * so that typing finds a key for them.
 */
#include "support/x_input.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "support/program_runs.h"

namespace testsupport {

XInput::XInput(std::string display) : display_(std::move(display)) {}

bool XInput::Available() { return std::system("command -v xdotool > /dev/null 2>&1") == 0; }

bool XInput::Run(const std::string& arguments) {
  const std::string command = "DISPLAY=" + Quoted(display_) + " xdotool " + arguments + " > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

bool XInput::KeyDown(std::string_view key) { return Run("keydown " + Quoted(std::string(key))); }

bool XInput::KeyUp(std::string_view key) { return Run("keyup " + Quoted(std::string(key))); }

bool XInput::Tap(std::string_view key, std::chrono::milliseconds held) {
  if (!KeyDown(key)) return false;
  std::this_thread::sleep_for(held);
  return KeyUp(key);
}

bool XInput::MoveTo(int x, int y) { return Run("mousemove " + std::to_string(x) + " " + std::to_string(y)); }

bool XInput::ButtonDown(int button) { return Run("mousedown " + std::to_string(button)); }

bool XInput::ButtonUp(int button) { return Run("mouseup " + std::to_string(button)); }

bool XInput::Click(int x, int y, int button, std::chrono::milliseconds held) {
  if (!MoveTo(x, y)) return false;
  // Leaves a moment for the pointer's move to be handled before the button goes down.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (!ButtonDown(button)) return false;
  std::this_thread::sleep_for(held);
  return ButtonUp(button);
}

bool XInput::WindowGeometry(std::string_view title, int& x, int& y, int& width, int& height) {
  const std::string command = "DISPLAY=" + Quoted(display_) + " xdotool search --onlyvisible --name " +
                              Quoted(std::string(title)) + " getwindowgeometry --shell 2>/dev/null";
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return false;
  // One bit for each value read: X 1, Y 2, width 4, height 8. Only 15 means that all four arrived;
  // without a height the sum stays at 7 and the call fails, though the outputs already read have
  // been changed.
  int found = 0;
  char line[128];
  while (std::fgets(line, sizeof line, out) != nullptr) {
    int v = 0;
    if (std::sscanf(line, "X=%d", &v) == 1) x = v, found |= 1;
    if (std::sscanf(line, "Y=%d", &v) == 1) y = v, found |= 2;
    if (std::sscanf(line, "WIDTH=%d", &v) == 1) width = v, found |= 4;
    if (std::sscanf(line, "HEIGHT=%d", &v) == 1) height = v, found |= 8;
  }
  // pclose stands first so that the pipe is closed even when values are lacking.
  return pclose(out) == 0 && found == 15;
}

bool XInput::MapCharacters(std::string_view utf8) {
  // Keycodes the server's default map leaves free, taken from the top down.
  int keycode = 254;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the sequence length, and the mask below strips its length bits. E4 B8 AD
    // has length 3: E4 & 0F is 4, and adding six bits from each of the other two bytes gives 4E2D.
    const size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    uint32_t cp = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n && i + k < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += n;
    // ASCII is left to the default map and uses up no keycode.
    if (cp < 0x80) continue;
    char keysym[16];
    // X writes a Unicode character as keysym 0x1000000 plus its code point, so 4E2D becomes
    // 0x1004e2d.
    std::snprintf(keysym, sizeof keysym, "0x%x", 0x1000000u + static_cast<unsigned>(cp));
    // The first character gets keycode 254, the next 253 and so on; a repeated character takes
    // another one.
    const std::string command = "DISPLAY=" + Quoted(display_) + " xmodmap -e " +
                                Quoted("keycode " + std::to_string(keycode--) + " = " + keysym) + " > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
  }
  return true;
}

// The "--" ends the options, so text that starts with a dash is typed and not parsed.
bool XInput::Type(std::string_view utf8) { return Run("type --delay 80 -- " + Quoted(std::string(utf8))); }

}  // namespace testsupport
