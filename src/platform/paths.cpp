/*
 * Turns game paths, written with either slash and in any letter case, into real paths below a root
 * folder, and reads and writes whole files. A game path is first split into components, then
 * matched against the disk folder by folder, backtracking where several entries differ only in
 * case. Names cross between UTF-8 and the system's path type through one pair of converters.
 * Writing fills a temporary file and renames it over the target, so a failure before the rename
 * leaves the old file as it was.
 */
#include "platform/paths.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Touches A to Z only, without the locale, so the bytes of multi-byte UTF-8 characters pass
// unchanged and must match exactly.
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
  // The bound includes size() so that a path ending in a separator yields one last empty part,
  // which is dropped. For "a/b", i goes 0, 2, 4: the parts are "a" and "b", and 4 > 3 ends the
  // loop.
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
    const std::string entry = PathToUtf8(it->path().filename());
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
  // The fallback is the path as written, with the i components already found above counted as
  // matched. Suppose "mon" is empty and "Mon" holds "A.png": for "mon/a.png" the first branch
  // returns matched 1, the second 2, which equals parts.size() and wins at once.
  Resolved best{folder, i};
  for (size_t k = i; k < parts.size(); ++k) best.path /= PathFromUtf8(parts[k]);
  if (i == parts.size()) return best;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return best;
  for (const std::string& entry : MatchingEntries(folder, parts[i])) {
    Resolved r = ResolveFrom(folder / PathFromUtf8(entry), parts, i + 1);
    if (r.matched == parts.size()) return r;
    // Strictly greater, so on a tie the earlier entry stays, and MatchingEntries puts the exact
    // spelling first.
    if (r.matched > best.matched) best = std::move(r);
  }
  return best;
}

#ifdef _WIN32
// A temporary file beside `p` that no one else has open; an invalid handle when none can be made.
HANDLE CreateTemporaryBeside(const fs::path& p, fs::path& tmp) {
  // The process id keeps names of different processes apart, and the atomic counter those of
  // threads within this one.
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = p.parent_path() / (L"." + p.filename().wstring() + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(serial++));
    HANDLE h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a name already taken is worth another attempt; any other error would come back, so the
    // invalid handle is returned at once.
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    // WriteFile takes a 32-bit count, so large data goes in pieces of at most 1 GiB: 2.5 GiB takes
    // at least three calls.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(h, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}
#else
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // A signal interrupted the call before anything was written, so the same bytes are tried
      // again.
      if (errno == EINTR) continue;
      return false;
    }
    // write may accept fewer bytes than asked; the loop goes on from the first unwritten one.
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

#endif

}  // namespace

fs::path PathFromUtf8(std::string_view utf8) {
#ifdef _WIN32
  // The char8_t string makes the path constructor read the bytes as UTF-8; plain char would be
  // read in the system's code page.
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
#else
  return fs::path(utf8);
#endif
}

std::string PathToUtf8(const fs::path& p) {
#ifdef _WIN32
  const std::u8string u8 = p.u8string();
  return std::string(u8.begin(), u8.end());
#else
  return p.string();
#endif
}

// Falls back to the current folder when the system does not tell the program's path, and to "."
// when even that fails.
fs::path ExecutableFolder() {
  std::error_code ec;
#ifdef _WIN32
  std::wstring exe(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    if (n == 0) break;
    // A result that fills the buffer was cut short, so the buffer doubles, from 260 to 520 and so
    // on, until the length is smaller than it.
    if (n < exe.size()) {
      exe.resize(n);
      return fs::path(exe).parent_path();
    }
    if (exe.size() >= 32768) break;  // longer than any Windows path
    exe.resize(exe.size() * 2);
  }
#else
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) return exe.parent_path();
#endif
  const fs::path cwd = fs::current_path(ec);
  return ec ? fs::path(".") : cwd;
}

// A ".." component gives an empty path. Leading separators are dropped, so "/data/x" is still
// looked up below root, and an empty game path gives root itself.
fs::path ResolveGamePath(const fs::path& root, std::string_view game_path) {
  const auto parts = SplitGamePath(game_path);
  if (!parts) return {};
  return ResolveFrom(root, *parts, 0).path;
}

bool ReadWholeFile(const fs::path& p, std::string& out) {
  // Cleared up front and filled only after a complete read, so on failure the caller gets an empty
  // string, not part of a file.
  out.clear();
#ifdef _WIN32
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return false;
  std::FILE* f = _wfopen(p.c_str(), L"rb");
  if (!f) return false;
  std::string data;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  if (ok) out = std::move(data);
  return ok;
#else
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // Checks the opened descriptor, not the name, so the answer holds for the very file being read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  std::string data;
  // The size only saves reallocations; the loop reads to the end even if the file has since grown
  // or shrunk.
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
#endif
}

bool IsReadableFile(const fs::path& p) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return false;
  // Opening it is the real test: a regular file may exist and still deny reading.
  std::ifstream in(p, std::ios::binary);
  return in.is_open();
}

bool WriteFileAtomic(const fs::path& p, std::string_view bytes) {
  // A path such as "saves/" names no file; it is refused before any folder is created.
  if (p.filename().empty()) return false;
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return false;

    // The temporary lives beside the target so the final rename never crosses file systems.
#ifdef _WIN32
  fs::path tmp;
  HANDLE h = CreateTemporaryBeside(folder / p.filename(), tmp);
  if (h == INVALID_HANDLE_VALUE) return false;
  // Flushed before the rename, so the target's name does not come to stand for data still in
  // memory. The handle shares nothing, so it must be closed before the move can succeed.
  const bool written = WriteAll(h, bytes) && FlushFileBuffers(h);
  const bool closed = CloseHandle(h);
  if (!written || !closed || !MoveFileExW(tmp.c_str(), p.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(tmp.c_str());
    return false;
  }
  return true;
#else
  std::string tmp = (folder / ("." + p.filename().string() + ".XXXXXX")).string();
  // mkstemp replaces the X's inside tmp itself, so from here on tmp holds the real name for rename
  // and unlink.
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return false;
  // Keep the permissions of the file we replace; a new file gets the usual rw-r--r--.
  struct stat old {};
  // mkstemp creates the file for its owner alone, hence the fchmod below. The mask drops the file
  // type bits: 0100644 becomes 0644.
  const mode_t mode = ::stat(p.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(tmp.c_str(), p.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
#endif
}

}  // namespace platform
