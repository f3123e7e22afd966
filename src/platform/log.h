#pragma once
// The program's log: what went wrong in the words of its developer (file names, the system's
// own error texts), written to standard error and appended to a file when one is given. Players
// are told in the game's Chinese messages; the detail behind them lands here.
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class Log {
 public:
  // `file` empty: standard error only. A file that cannot be written (a read-only folder) is
  // skipped silently; the line still reaches standard error.
  explicit Log(std::filesystem::path file = {});
  // From now on lines are appended to `file` too.
  void SetFile(std::filesystem::path file) { file_ = std::move(file); }
  // Writes one line (a line break is added).
  void Write(std::string_view line);
  // The latest lines written (at most kKeptLines), oldest first.
  const std::deque<std::string>& Lines() const { return lines_; }
  static constexpr size_t kKeptLines = 200;

 private:
  std::filesystem::path file_;
  std::deque<std::string> lines_;
};

}  // namespace platform
