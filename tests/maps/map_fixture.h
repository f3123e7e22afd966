#pragma once
// Small map worlds in a temporary program folder, and a headless game on them.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "map_writer.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace realm::maps_test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "realm-maps-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::unique_ptr<Game> MakeGame(const std::filesystem::path& folder) {
  Services s;
  s.clock = std::make_shared<platform::ManualClock>();
  s.random = std::make_shared<platform::ScriptedRandom>();
  s.program_folder = folder;
  return std::make_unique<Game>(std::move(s));
}

// A sub-map of the given size with nothing in it.
inline SubMapSource EmptySubMap(std::string name, int w, int h) {
  SubMapSource sub;
  sub.Name = std::move(name);
  sub.Width = w;
  sub.Height = h;
  sub.Cells.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  return sub;
}

}  // namespace realm::maps_test
