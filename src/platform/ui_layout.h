#pragma once
// Inner geometry of the toolkit's controls, shared by drawing and input so a click lands on
// what was drawn there. Internal to ui_*.cpp.
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx.h"
#include "platform/ui.h"

namespace platform::ui_layout {

constexpr int kTitleBar = 20;    // fixed-border forms
constexpr int kScrollBar = 12;   // list and text box scroll bars
constexpr int kPad = 3;          // text inside fields
constexpr int kBox = 12;         // check box and option circle
constexpr int kComboArrow = 14;  // combo box drop button
constexpr int kDropRows = 8;     // rows of an open combo list
constexpr uint32_t kTipDelayMs = 500;

// The close box of a fixed form whose screen rectangle is `form`: a square at the right end of
// the title bar.
inline Rect CloseBoxRect(const Rect& form) {
  return Rect{form.right - kTitleBar + 2, form.top + 2, form.right - 2, form.top + kTitleBar - 2};
}

// Height of one list row.
int RowHeight(Gfx& gfx);
// Rows that fit in a list box (at least 1).
int VisibleRows(Gfx& gfx, const Control& c);
// Whether a list box or multi-line text box needs its scroll bar.
bool ListNeedsScrollBar(Gfx& gfx, const Control& c);

// The characters of a UTF-8 text, one string each.
std::vector<std::string> SplitChars(std::string_view utf8);
// Splits at "\r\n", "\n" or "\r".
std::vector<std::string> SplitLines(std::string_view utf8);
// Lines of a text wrapped to `width` pixels (explicit line breaks kept; English words kept
// whole where they fit, other text broken at any character).
std::vector<std::string> WrapText(Gfx& gfx, std::string_view utf8, int width);
// Visual lines of a multi-line text box (wrapped to its inner width).
std::vector<std::string> TextBoxLines(Gfx& gfx, const Control& c);
// Rows a multi-line text box shows at once.
int TextBoxRows(Gfx& gfx, const Control& c);
// Highest top_index that still fills a list box / multi-line text box.
int MaxTopIndex(Gfx& gfx, const Control& c);

// Character index in a one-line text closest to pixel `x` from its start.
int CharIndexAt(Gfx& gfx, std::string_view utf8, int x);
// Text shown in a single-line text box (password stars applied).
std::string ShownText(const Control& c);
// Horizontal scroll (pixels) that keeps the caret of a single-line box visible.
int TextScroll(Gfx& gfx, const Control& c);

// The open list of a combo box, in window pixels.
Rect DropDownRect(Gfx& gfx, const Control& combo, Size screen);
// Label size with auto_size: the text's natural size.
void SyncAutoSize(Gfx& gfx, Control& c);

}  // namespace platform::ui_layout
