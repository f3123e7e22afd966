// Writing files into the data folder.
#include "output_folder.h"

#include <fstream>
#include <system_error>

#include "platform/paths.h"

namespace worldgen {

bool OutputFolder::Write(const std::string& relative, std::string_view bytes, ProblemList& problems) {
  // Matched without regard to letter case, as the game does, so "date" and "Date" are one folder.
  const std::filesystem::path p = platform::ResolveGamePath(root_, relative);
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  f.close();
  std::lock_guard<std::mutex> lock(mutex_);
  if (!f) {
    problems.Add(relative, 0, "cannot be written");
    return false;
  }
  ++files_;
  bytes_ += bytes.size();
  return true;
}

void OutputFolder::Count(const std::string& relative) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(platform::ResolveGamePath(root_, relative), ec);
  std::lock_guard<std::mutex> lock(mutex_);
  ++files_;
  if (!ec) bytes_ += size;
}

}  // namespace worldgen
