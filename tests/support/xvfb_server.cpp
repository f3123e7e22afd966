/*
 * Starts a virtual X server and the programs that use it, and reads the server's screen from the
 * file that holds its framebuffer. The server picks a display number and reports it through a
 * pipe; that string reaches each child through its environment. Screen parses the file's XWD
 * header and copies pixels into an image, which InkBox and Crop then work on. Both kinds of
 * process are ended with SIGTERM, a bounded wait, then SIGKILL.
 */
#include "support/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {
namespace {

// Most significant byte first, whatever the host's order. Each char passes through uint8_t because
// a signed char of 0x80 or more would otherwise fill the upper bits with ones. The caller makes
// sure that at + 3 lies inside the string.
uint32_t Be32(const std::string& d, size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(d[at])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(d[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(d[at + 2])) << 8) | static_cast<uint8_t>(d[at + 3]);
}

// One colour channel of the framebuffer's pixel words, worked out once per picture: reading a
// large screen pixel by pixel is the slow part of every wait on it.
struct Channel {
  explicit Channel(uint32_t m) : mask(m) {
    // A zero mask has no set bit, so the loop below would never end; with top left at 0 the
    // channel reads as 0.
    if (!mask) return;
    while (!((mask >> shift) & 1)) ++shift;
    top = mask >> shift;
  }
  uint8_t operator()(uint32_t v) const {
    if (!top) return 0;
    const uint32_t c = (v & mask) >> shift;
    // Stretches narrow channels to 0..255: mask 0xF800 gives shift 11 and top 31, so a value of 16
    // becomes 16 * 255 / 31 = 131.
    return static_cast<uint8_t>(top == 255 ? c : c * 255 / top);
  }
  uint32_t mask;
  int shift = 0;
  uint32_t top = 0;
};

// Waits for a child with a deadline; true when it exited (status stored).
bool WaitFor(pid_t pid, std::chrono::milliseconds limit, int& status) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return true;
    // An error, such as a child that was already reaped, will not change by waiting longer.
    if (r < 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // After a timeout the child is still unreaped; the callers kill it and wait again.
  return false;
}

}  // namespace

XvfbServer::XvfbServer(int w, int h, const std::filesystem::path& work_folder) : fbdir_(work_folder / "fb") {
  std::filesystem::create_directories(fbdir_);
  int fds[2];
  if (pipe(fds) != 0) return;
  const std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
  // The child inherits the pipe's write end under the same number, so the number can be passed as
  // text.
  const std::string fd = std::to_string(fds[1]);
  std::vector<std::string> args{"Xvfb",   "-displayfd",    fd,    "-screen",   "0",  screen,
                                "-fbdir", fbdir_.string(), "-br", "-nolisten", "tcp"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end, or read would never report the end of the pipe when
  // the server dies early, and the loop would run its full 20 seconds.
  close(fds[1]);
  if (rc != 0) {
    // Ok() and the destructor take a positive pid as a started server.
    pid_ = -1;
    close(fds[0]);
    return;
  }
  // The server writes its display number once it accepts connections.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until && number.find('\n') == std::string::npos) {
    // Waking at least every 200 ms lets the loop check its deadline.
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[32];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  // Only a whole line counts: "9" followed by "9\n" must give ":99", not ":9". Without a newline
  // display_ stays empty and Ok() is false, but pid_ is kept so the destructor still ends the
  // process.
  if (number.find('\n') != std::string::npos) display_ = ":" + number.substr(0, number.find('\n'));
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  if (!WaitFor(pid_, std::chrono::seconds(5), status)) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
  // Removed last, once the server that keeps its framebuffer there has ended.
  std::filesystem::remove_all(fbdir_);
}

bool XvfbServer::Screen(platform::Image& out, platform::Rect area) const {
  // Opened at the end so that tellg gives the file size.
  std::ifstream in(fbdir_ / "Xvfb_screen0", std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::string d(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
  in.seekg(0);
  if (!in.read(d.data(), static_cast<std::streamsize>(d.size()))) return false;
  // The header fields read below reach up to byte 79.
  if (d.size() < 100) return false;
  const uint32_t header = Be32(d, 0), width = Be32(d, 16), height = Be32(d, 20), byte_order = Be32(d, 28);
  const uint32_t bpp = Be32(d, 44), line = Be32(d, 48);
  const Channel red(Be32(d, 56)), green(Be32(d, 60)), blue(Be32(d, 64));
  const uint32_t colours = Be32(d, 76);
  // The colour map, 12 bytes an entry, sits between header and pixels: a 160-byte header with 256
  // entries puts the first pixel at 3232.
  const size_t offset = header + static_cast<size_t>(colours) * 12;
  // These bounds keep every row read below inside the buffer and the sizes within int.
  if (bpp != 32 || width == 0 || height == 0 || width > 8192 || height > 8192 || line < width * 4 ||
      d.size() < offset + static_cast<size_t>(line) * height)
    return false;
  if (area.Empty()) area = platform::Rect{0, 0, static_cast<int>(width), static_cast<int>(height)};
  if (area.left < 0 || area.top < 0 || area.right > static_cast<int>(width) || area.bottom > static_cast<int>(height))
    return false;
  // Nothing is written to out before this point, so a failed call leaves it as it was.
  out.width = area.Width();
  out.height = area.Height();
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  const auto* bytes = reinterpret_cast<const uint8_t*>(d.data()) + offset;
  platform::Color* to = out.pixels.data();
  for (int y = area.top; y < area.bottom; ++y) {
    const uint8_t* p = bytes + static_cast<size_t>(y) * line + static_cast<size_t>(area.left) * 4;
    for (int x = area.left; x < area.right; ++x, p += 4) {
      const uint32_t v = byte_order == 0 ? (p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24)
                                         : (p[3] | p[2] << 8 | p[1] << 16 | static_cast<uint32_t>(p[0]) << 24);
      *to++ = platform::Color{red(v), green(v), blue(v), 255};
    }
  }
  return true;
}

ChildProgram::ChildProgram(const std::filesystem::path& exe, const std::string& display,
                           const std::filesystem::path& log, const std::vector<std::string>& arguments) {
  std::vector<std::string> env_strings;
  // An inherited DISPLAY is left out, so the one added below is the only one the child finds.
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) env_strings.emplace_back(*e);
  env_strings.push_back("DISPLAY=" + display);
  std::vector<char*> envp;
  for (std::string& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> arg_strings{exe.string()};
  arg_strings.insert(arg_strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // Pointers are taken only once the strings are all in place, since growing the vector could move
  // them.
  for (std::string& a : arg_strings) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!log.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Sharing one open file, and so one write position, keeps output and errors from overwriting
    // each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  if (posix_spawnp(&pid_, arg_strings[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

bool ChildProgram::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Once reaped, the pid may be given to another process, so it is forgotten here and never
    // signalled again.
    pid_ = -1;
    return false;
  }
  return true;
}

int ChildProgram::Terminate(std::chrono::milliseconds limit) {
  // A repeated call, such as the destructor's after an explicit Terminate, returns the stored
  // status and sends no signal.
  if (!Running()) return status_;
  kill(pid_, SIGTERM);
  int status = 0;
  if (WaitFor(pid_, limit, status)) {
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  } else {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    status_ = -1;
  }
  pid_ = -1;
  return status_;
}

ChildProgram::~ChildProgram() { Terminate(std::chrono::seconds(5)); }

platform::Rect InkBox(const platform::Image& img) {
  // Starts inside out so that the first lit pixel sets all four sides. Right and bottom are
  // exclusive: a lone pixel at (3, 5) gives 3, 5, 4, 6.
  platform::Rect box{img.width, img.height, 0, 0};
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const platform::Color c = img.At(x, y);
      if (c.r || c.g || c.b) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
    }
  return box.Empty() ? platform::Rect{} : box;
}

platform::Image Crop(const platform::Image& img, platform::Rect r) {
  platform::Image out;
  out.width = r.Width();
  out.height = r.Height();
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) out.pixels.push_back(img.At(x, y));
  return out;
}

}  // namespace testsupport
