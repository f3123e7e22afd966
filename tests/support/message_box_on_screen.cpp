#include "support/message_box_on_screen.h"

#include <algorithm>

#include "platform/ui.h"
#include "support/played_game.h"

namespace testsupport {

namespace {

constexpr int kButtonHeight = 22;
constexpr int kMinButtonWidth = 40;

// Runs of pixels on row `y` between `left` and `right` that are not the panel face, at least
// `min_width` wide.
std::vector<platform::Rect> RunsOffFace(const platform::Image& image, int y, int left, int right, int min_width) {
  std::vector<platform::Rect> runs;
  int start = -1;
  for (int x = left; x <= right; ++x) {
    const bool off = x < right && !IsPanelFace(image.At(x, y));
    if (off && start < 0) start = x;
    if (!off && start >= 0) {
      if (x - start >= min_width) runs.push_back(platform::Rect{start, y, x, y + 1});
      start = -1;
    }
  }
  return runs;
}

}  // namespace

std::optional<BoxOnScreen> FindMessageBox(const platform::Image& window) {
  // A box is centred on the window; the panels behind it are darkened, so only the box itself
  // shows the exact face colour there.
  const platform::Rect middle{100, 120, std::min(700, window.width), std::min(480, window.height)};
  platform::Rect box{middle.right, middle.bottom, middle.left, middle.top};
  for (int y = middle.top; y < middle.bottom; ++y)
    for (int x = middle.left; x < middle.right; ++x)
      if (IsPanelFace(window.At(x, y)))
        box = platform::Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                             std::max(box.bottom, y + 1)};
  if (box.Width() < 150 || box.Height() < 2 * kButtonHeight || Share(window, box, IsPanelFace) < 0.5)
    return std::nullopt;
  // A box has its title bar right above its face; a panel of the same face has none.
  const platform::Color title = platform::UiTheme{}.title;
  const auto is_title = [title](platform::Color c) { return c.r == title.r && c.g == title.g && c.b == title.b; };
  if (Share(window, platform::Rect{box.left, box.top - 1, box.right, box.top}, is_title) < 0.8) return std::nullopt;
  // From the bottom up, the first row crossed by wide runs is the buttons' lower edge; near
  // their top the raised band covers each button from edge to edge.
  for (int y = box.bottom - 1; y > box.top + kButtonHeight; --y) {
    if (RunsOffFace(window, y, box.left, box.right, kMinButtonWidth).empty()) continue;
    const int top = y + 1 - kButtonHeight;
    BoxOnScreen found{box, {}};
    for (const platform::Rect& run : RunsOffFace(window, top + 2, box.left, box.right, kMinButtonWidth))
      found.buttons.push_back(platform::Rect{run.left, top, run.right, y + 1});
    if (found.buttons.empty()) return std::nullopt;
    return found;
  }
  return std::nullopt;
}

}  // namespace testsupport
