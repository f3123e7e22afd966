/*
 * Reads the picture the player sees, cuts it to the fixed game size and writes it as a bitmap,
 * with a message box for success and for either failure. TakeScreenshot drives the steps in order:
 * read, create the folder, build a name, save, report. ReadGamePicture picks the source and Crop
 * brings both sources to the same size. No state is kept between calls, but a call that gets as
 * far as the name draws one number from the game's random sequence.
 */
#include "flow/screenshot.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/control_names.h"
#include "core/game.h"
#include "platform/gfx.h"
#include "platform/gfx_image.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "core/texture_store.h"

namespace realm {
namespace {

// The 720 x 448 top-left part of `source` from (left, top).
platform::Image Crop(const platform::Image& source, int left, int top) {
  platform::Image out;
  out.width = kGameScreenWidth;
  out.height = kGameScreenHeight;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      platform::Color c = source.At(left + x, top + y);
      // Forces full opacity, so alpha held by the source surface does not reach the saved picture.
      c.a = 255;
      out.pixels[static_cast<size_t>(y) * out.width + x] = c;
    }
  return out;
}

// The game picture: the surface the game screen shows, or else the window area under it.
bool ReadGamePicture(Game& game, platform::Image& out) {
  platform::Control* screen = game.ui().Find(kGameScreen);
  if (!screen) return false;
  platform::Image pixels;
  if (screen->surface != platform::SurfaceId::None) {
    if (!game.gfx().ReadPixels(screen->surface, pixels)) return false;
    out = Crop(pixels, 0, 0);
    return true;
  }
  if (!game.gfx().ReadPixels(platform::kWindow, pixels)) return false;
  // The window holds more than the game screen, so the cut starts at the control's place on
  // screen; a surface of its own starts at (0, 0).
  const platform::Rect r = screen->ScreenRect();
  out = Crop(pixels, r.left, r.top);
  return true;
}

void Tell(Game& game, const std::string& text) { game.ui().MsgBox(text); }

}  // namespace

std::string ScreenshotFileName(const platform::LocalDateTime& t, int number) {
  return std::to_string(t.year) + std::to_string(t.month) + std::to_string(t.day) + std::to_string(t.hour) +
         std::to_string(t.minute) + std::to_string(t.second) + std::to_string(number) + ".bmp";
}

std::string TakeScreenshot(Game& game) {
  platform::Image picture;
  if (!ReadGamePicture(game, picture)) {
    Tell(game, "截图失败：无法读取游戏画面。");
    return {};
  }
  std::error_code ec;
  // With an error code this call does not throw. The result is not checked here, because a missing
  // folder shows up as a failed save below.
  std::filesystem::create_directories(game.Path("\\Pic"), ec);
  const std::string name = ScreenshotFileName(game.clock().LocalNow(), game.random().Roll(0, 98));
  const std::filesystem::path file = game.Path("pic\\" + name);
  if (file.empty() || !platform::SaveBmp(picture, file)) {
    Tell(game, "截图失败：无法写入文件 " + name);
    return {};
  }
  Tell(game, "截图文件名：" + name + "\r\r截图已经被成功保存到游戏目录中的 Pic 文件夹！");
  return file.string();
}

}  // namespace realm
