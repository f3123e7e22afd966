#pragma once
// A private virtual X server whose screen can be read as an image (its framebuffer is kept in
// a file), and child programs started on it. Everything started here is ended here, by pid.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx.h"

namespace testsupport {

class XvfbServer {
 public:
  // Starts Xvfb with a w x h screen and a black root window; Ok() tells whether it runs.
  XvfbServer(int w, int h, const std::filesystem::path& work_folder);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool Ok() const { return pid_ > 0 && !display_.empty(); }
  // ":N" of the server.
  const std::string& Display() const { return display_; }
  // Current screen contents, or the part `area` of it; false when the framebuffer file cannot
  // be read or `area` is not on the screen.
  bool Screen(platform::Image& out, platform::Rect area = {}) const;

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::filesystem::path fbdir_;
};

// A program started with DISPLAY set; ended (SIGTERM, then SIGKILL) when destroyed if still running.
class ChildProgram {
 public:
  // Its output and errors go to `log` when given. A bare `exe` name is looked up on PATH.
  ChildProgram(const std::filesystem::path& exe, const std::string& display, const std::filesystem::path& log = {},
               const std::vector<std::string>& arguments = {});
  ~ChildProgram();
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;
  bool Started() const { return pid_ > 0; }
  // Process id while it runs; -1 once it ended.
  pid_t Pid() const { return pid_; }
  // Sends SIGTERM and waits up to `limit` for the exit; the exit status, or -1 when it had to
  // be killed or did not exit normally.
  int Terminate(std::chrono::milliseconds limit);
  bool Running();

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

// The bounding box of pixels that are not black; empty when the image is all black.
platform::Rect InkBox(const platform::Image& img);
// Part of an image.
platform::Image Crop(const platform::Image& img, platform::Rect r);

}  // namespace testsupport
