/*
 * Sends each line to standard error first, then appends it to the optional file, opened afresh for
 * every line, and keeps the latest in memory.
 */
#include "platform/log.h"

#include <cstdio>
#include <fstream>

namespace platform {

Log::Log(std::filesystem::path file) : file_(std::move(file)) {}

void Log::Write(std::string_view line) {
  std::fprintf(stderr, "realmgame: %.*s\n", static_cast<int>(line.size()), line.data());
  if (!file_.empty()) {
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    if (out) out << line << "\r\n";
  }
  lines_.emplace_back(line);
  if (lines_.size() > kKeptLines) lines_.pop_front();
}

}  // namespace platform
