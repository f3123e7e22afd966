// A list box of blank-padded columns drawn with the real font: the game's character list pads
// by code-page bytes, and the font's own advances (a colon narrower than a digit or a blank)
// must not move the columns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/gfx_image.h"
#include "platform/ui.h"
#include "platform/window_sdl.h"

using namespace platform;

namespace {

// The rightmost column with ink in rows [top, bottom) of `img`; -1 for none.
int RightmostInk(const Image& img, int top, int bottom) {
  int right = -1;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.At(x, y).r > 200) right = std::max(right, x);
  return right;
}

TEST(ListColumns, FixedPitchLinesKeepTheirLastColumnWhateverTheFontAdvances) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  DisplayOptions options;
  options.caption = "realm list test";
  options.width = 420;
  options.height = 80;
  std::string error;
  SdlDisplay d = OpenSdlDisplay(options, &error);
  ASSERT_TRUE(d.gfx && d.window) << error;
  ManualClock clock(1000);
  Ui ui(*d.window, *d.gfx, clock);
  ui.theme.text = Color{255, 255, 255, 255};
  ui.theme.field = Color{0, 0, 0, 255};
  ui.theme.selection = Color{0, 0, 0, 255};
  Control& form = ui.AddForm("F", "", 0, 0, 420, 80);
  form.visible = true;
  form.back_colour = Color{0, 0, 0, 255};
  Control& list = ui.Add(form, ControlKind::ListBox, "L", 0, 0, 420, 80);
  // A saved character and one never saved: the date's place is blanks of its width.
  list.AddItem("张三      战士 等级：1  2000-01-01 00:00:00 普通");
  list.AddItem("李四      战士 等级：12                     普通");
  const int row = d.gfx->LineHeight() + 2;

  const auto last_columns = [&] {
    d.gfx->SetTarget(kWindow);
    d.gfx->Clear(Color{0, 0, 0, 255});
    ui.Draw();
    Image img;
    EXPECT_TRUE(d.gfx->ReadPixels(kWindow, img));
    return std::pair{RightmostInk(img, 2, 2 + row), RightmostInk(img, 2 + row, 2 + 2 * row)};
  };
  list.fixed_pitch = true;
  const auto [dated, undated] = last_columns();
  ASSERT_GT(dated, 0) << "no ink: the CJK font is missing";
  EXPECT_EQ(dated, undated);
  // The font on its own does not line them up: the fault the grid mends is real here.
  list.fixed_pitch = false;
  const auto [plain_dated, plain_undated] = last_columns();
  EXPECT_NE(plain_dated, plain_undated);
}

}  // namespace
