#include "platform/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// Splits a game path at backslashes and slashes; empty and "." components are dropped.
// Nothing when a component is "..".
std::optional<std::vector<std::string>> SplitGamePath(std::string_view game_path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= game_path.size()) {
    const size_t end = game_path.find_first_of("\\/", i);
    const size_t stop = end == std::string_view::npos ? game_path.size() : end;
    const std::string_view part = game_path.substr(i, stop - i);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") parts.emplace_back(part);
    i = stop + 1;
  }
  return parts;
}

// Entries of `folder` named `name` in any letter case: the exact name first, then the others
// in byte order, so the choice never depends on directory order.
std::vector<std::string> MatchingEntries(const fs::path& folder, const std::string& name) {
  std::vector<std::string> exact, others;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return {};
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string entry = it->path().filename().string();
    if (entry == name) {
      exact.push_back(entry);
    } else if (EqualsIgnoringAsciiCase(entry, name)) {
      others.push_back(entry);
    }
  }
  std::sort(others.begin(), others.end());
  exact.insert(exact.end(), others.begin(), others.end());
  return exact;
}

struct Resolved {
  fs::path path;
  size_t matched = 0;  // leading components found on disk
};

// Resolves parts[i..] below `folder`. When folders differ only in case ("mon" and "Mon"), the
// one under which most of the path exists wins; the remainder is kept as written.
Resolved ResolveFrom(const fs::path& folder, const std::vector<std::string>& parts, size_t i) {
  Resolved best{folder, i};
  for (size_t k = i; k < parts.size(); ++k) best.path /= parts[k];
  if (i == parts.size()) return best;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return best;
  for (const std::string& entry : MatchingEntries(folder, parts[i])) {
    Resolved r = ResolveFrom(folder / entry, parts, i + 1);
    if (r.matched == parts.size()) return r;
    if (r.matched > best.matched) best = std::move(r);
  }
  return best;
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Flushes a folder so a rename inside it survives a crash; failures only cost durability.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

fs::path ExecutableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) return exe.parent_path();
  const fs::path cwd = fs::current_path(ec);
  return ec ? fs::path(".") : cwd;
}

fs::path ResolveGamePath(const fs::path& root, std::string_view game_path) {
  const auto parts = SplitGamePath(game_path);
  if (!parts) return {};
  return ResolveFrom(root, *parts, 0).path;
}

bool ReadWholeFile(const fs::path& p, std::string& out) {
  out.clear();
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  std::string data;
  data.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (ok) out = std::move(data);
  return ok;
}

bool WriteFileAtomic(const fs::path& p, std::string_view bytes) {
  if (p.filename().empty()) return false;
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return false;

  // The temporary lives beside the target so the final rename never crosses file systems.
  std::string tmp = (folder / ("." + p.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return false;
  // Keep the permissions of the file we replace; a new file gets the usual rw-r--r--.
  struct stat old {};
  const mode_t mode = ::stat(p.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(tmp.c_str(), p.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace platform
