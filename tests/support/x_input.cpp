#include "support/x_input.h"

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
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (!ButtonDown(button)) return false;
  std::this_thread::sleep_for(held);
  return ButtonUp(button);
}

bool XInput::Type(std::string_view utf8) {
  return Run("type --delay 80 -- " + Quoted(std::string(utf8)));
}

}  // namespace testsupport
