#pragma once
// The real window: SDL2 window, renderer, input. One SdlDisplay is one window with its drawing
// service; both members share the window and close it when the last one is destroyed.
// Declares no SDL type, so programs can include it without SDL headers.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gfx.h"
#include "platform/window.h"

namespace platform {

struct DisplayOptions {
  std::string caption;
  // Logical size: all drawing and event positions use it; the window scales it to its real
  // size (integer factors where they fit, black bars otherwise).
  int width = 800;
  int height = 600;
  // Initial real window size in pixels; 0 uses the logical size.
  int window_width = 0;
  int window_height = 0;
  bool full_screen = false;
  bool resizable = true;
  // The window's icon (black is transparent, as in the game's sprites); none when the file is
  // missing or not a picture.
  std::filesystem::path icon_file;
  // Font file and face; the defaults are the game's CJK face. Missing glyphs fall back to
  // `fallback_font_file`.
  std::string font_file = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
  std::string font_face = "WenQuanYi Zen Hei Sharp";
  int font_pixels = 12;
  std::string fallback_font_file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

struct SdlDisplay {
  std::unique_ptr<Window> window;
  std::unique_ptr<Gfx> gfx;
};

// Opens the SDL video subsystem and one window with an accelerated (or software) renderer.
// On failure both members are null and `error` (when given) says why. A missing font is not
// a failure: text then draws nothing and measures as boxes of the line height.
SdlDisplay OpenSdlDisplay(const DisplayOptions& options, std::string* error = nullptr);

}  // namespace platform
