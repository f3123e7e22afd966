#pragma once
// The data folder being written: files by their path relative to it ('/' separated), folders
// created as needed; counts what was written.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "problems.h"

namespace worldgen {

class OutputFolder {
 public:
  // Writes below `root`, which must exist.
  explicit OutputFolder(std::filesystem::path root) : root_(std::move(root)) {}
  const std::filesystem::path& Root() const { return root_; }
  // Writes one file; a failure is added to `problems`. Safe to call from several threads.
  bool Write(const std::string& relative, std::string_view bytes, ProblemList& problems);
  // Counts a file written by someone else (a database writer, the map archive).
  void Count(const std::string& relative);
  // Files written or counted so far, and their bytes.
  int Files() const { return files_; }
  uint64_t Bytes() const { return bytes_; }

 private:
  std::filesystem::path root_;
  std::mutex mutex_;
  int files_ = 0;
  uint64_t bytes_ = 0;
};

}  // namespace worldgen
