#pragma once
// The tool's one window: two options (high, low display memory), two notes and an OK button
// that stores the choice and ends the tool. Built on the toolkit, so tests drive it headless.
#include <filesystem>

#include "platform/ui.h"
#include "vramtool/vram_settings.h"

namespace vramtool {

inline constexpr int kWindowWidth = 336;
inline constexpr int kWindowHeight = 205;
inline constexpr std::string_view kCaption = "realmgame - vramtool";

class VramWindow {
 public:
  // Builds and shows the window in `ui` and selects the option stored in the program folder's
  // setting file (neither when it is missing or holds something else). A missing file is not
  // created: only the OK button writes.
  VramWindow(platform::Ui& ui, std::filesystem::path program_folder);
  // True once the tool should end: after OK wrote the file, or when the window was closed.
  bool Finished() const { return finished_; }
  // True when OK wrote the file.
  bool Saved() const { return saved_; }
  // The file this window reads and writes.
  const std::filesystem::path& SettingsFile() const { return file_; }

 private:
  void Build();
  void OnOk();
  platform::Ui& ui_;
  std::filesystem::path file_;
  platform::Control* form_ = nullptr;
  bool finished_ = false;
  bool saved_ = false;
};

// Runs the window until it finishes: dispatch, draw, sleep 15 ms, again.
void RunVramWindow(platform::Ui& ui, VramWindow& window);

}  // namespace vramtool
