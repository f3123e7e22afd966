#include "platform/ui_layout.h"

#include <algorithm>
#include <iterator>

#include "platform/text.h"

namespace platform::ui_layout {

int RowHeight(Gfx& gfx) { return gfx.LineHeight() + 2; }

int VisibleRows(Gfx& gfx, const Control& c) { return std::max(1, (c.height - 4) / RowHeight(gfx)); }

bool ListNeedsScrollBar(Gfx& gfx, const Control& c) {
  if (c.Kind() == ControlKind::ListBox) return c.ListCount() > VisibleRows(gfx, c);
  if (c.Kind() == ControlKind::TextBox && c.multi_line) {
    // Measured without the bar first; a box that overflows loses the bar's width to it.
    return static_cast<int>(TextBoxLines(gfx, c).size()) > TextBoxRows(gfx, c);
  }
  return false;
}

std::vector<std::string> SplitChars(std::string_view utf8) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    // A broken sequence counts its lead byte alone, like CharCount does.
    for (size_t k = 1; k < n; ++k)
      if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) n = 1;
    out.emplace_back(utf8.substr(i, n));
    i += n;
  }
  return out;
}

std::vector<std::string> SplitLines(std::string_view utf8) {
  std::vector<std::string> out;
  std::string line;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const char ch = utf8[i];
    if (ch == '\r' || ch == '\n') {
      out.push_back(line);
      line.clear();
      if (ch == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    } else {
      line.push_back(ch);
    }
  }
  out.push_back(line);
  return out;
}

namespace {

// Marks that may not begin a line (closing brackets, stops, colons) and marks that may not end
// one (opening brackets), so that neither stands alone on the wrong side of a break.
bool ClosingMark(std::string_view ch) {
  static constexpr std::string_view kClosing[] = {"。", "，", "、", "；", "：", "？", "！", "）", "」", "』",
                                                  "】", "》", "〉", "”",  "’",  "．", "…",  "～", "·",  ".",
                                                  ",",  ";",  ":",  "!",  "?",  ")",  "]",  "}",  "%",  "％"};
  return std::find(std::begin(kClosing), std::end(kClosing), ch) != std::end(kClosing);
}

bool OpeningMark(std::string_view ch) {
  static constexpr std::string_view kOpening[] = {"（", "「", "『", "【", "《", "〈", "“", "‘", "(", "[", "{"};
  return std::find(std::begin(kOpening), std::end(kOpening), ch) != std::end(kOpening);
}

bool AsciiWordChar(std::string_view ch) {
  return ch.size() == 1 && ch[0] != ' ' && !ClosingMark(ch) && !OpeningMark(ch);
}

bool Colon(std::string_view ch) { return ch == "：" || ch == ":"; }
bool AsciiDigit(std::string_view ch) { return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9'; }
// A Chinese character or other letter beyond ASCII that is no punctuation mark.
bool WideLetter(std::string_view ch) {
  return !ch.empty() && static_cast<unsigned char>(ch[0]) >= 0x80 && !ClosingMark(ch) && !OpeningMark(ch);
}

// The paragraph cut into pieces that a line break never splits: a blank, a run of letters
// and digits, or one other character; a closing mark joins the piece before it and an
// opening mark the piece after it. A number keeps its unit ("1点"), a label its value: the
// piece after a colon joins it ("MP：2"), and so does a number after a blank that follows a
// Chinese label ("攻击 3-9").
std::vector<std::string> Unbreakable(const std::string& para) {
  const std::vector<std::string> chars = SplitChars(para);
  std::vector<std::string> pieces;
  bool glue_next = false;  // the last piece ends with an opening mark or a colon
  bool last_word = false;  // the last character added was a letter or digit
  bool last_digit = false;
  constexpr int kLongestLabel = 4;
  int label_run = 0;  // trailing pieces that are one Chinese character each, up to a label's length
  for (size_t i = 0; i < chars.size(); ++i) {
    const std::string& ch = chars[i];
    const bool blank = ch == " ";
    const bool word = AsciiWordChar(ch);
    const bool label_blank = blank && i > 0 && i + 1 < chars.size() && WideLetter(chars[i - 1]) &&
                             AsciiDigit(chars[i + 1]) && !pieces.empty();
    const bool joins = !pieces.empty() && pieces.back() != " " &&
                       (glue_next || ClosingMark(ch) || (word && last_word) || (last_digit && WideLetter(ch)));
    if (label_blank) {
      // The label is the short run of Chinese characters before the blank.
      for (; label_run > 1; --label_run) {
        std::string last = std::move(pieces.back());
        pieces.pop_back();
        pieces.back() += last;
      }
      pieces.back() += ch;
    } else if (joins && !blank) {
      pieces.back() += ch;
    } else {
      pieces.push_back(ch);
    }
    const bool single_wide = !label_blank && !joins && WideLetter(ch);
    label_run = single_wide ? std::min(label_run + 1, kLongestLabel) : 0;
    glue_next = OpeningMark(ch) || Colon(ch) || label_blank;
    last_word = word;
    last_digit = AsciiDigit(ch);
  }
  return pieces;
}

void WrapParagraph(Gfx& gfx, const std::string& para, int width, std::vector<std::string>& out) {
  std::string line;
  int line_w = 0;
  bool wrapped = false;
  auto end_line = [&] {
    out.push_back(line);
    line.clear();
    line_w = 0;
    wrapped = true;
  };
  for (const std::string& piece : Unbreakable(para)) {
    const int w = gfx.MeasureText(piece).width;
    if (line_w + w > width && !line.empty()) {
      end_line();
      if (piece == " ") continue;  // no blank at the start of a wrapped line
    }
    if (piece == " " && line.empty() && wrapped) continue;
    if (w <= width) {
      line += piece;
      line_w += w;
      continue;
    }
    // Wider than a whole line: only here is a piece cut, character by character.
    for (const std::string& ch : SplitChars(piece)) {
      const int cw = gfx.MeasureText(ch).width;
      if (line_w + cw > width && !line.empty()) end_line();
      line += ch;
      line_w += cw;
    }
  }
  out.push_back(line);
}

}  // namespace

std::vector<std::string> WrapText(Gfx& gfx, std::string_view utf8, int width) {
  std::vector<std::string> out;
  for (const std::string& para : SplitLines(utf8)) {
    if (width <= 0) {
      out.push_back(para);
      continue;
    }
    WrapParagraph(gfx, para, width, out);
  }
  return out;
}

std::vector<std::string> TextBoxLines(Gfx& gfx, const Control& c) {
  const int inner = c.width - 2 * kPad;
  std::vector<std::string> lines = WrapText(gfx, c.text, inner);
  const int rows = TextBoxRows(gfx, c);
  if (static_cast<int>(lines.size()) > rows) lines = WrapText(gfx, c.text, inner - kScrollBar);
  return lines;
}

int TextBoxRows(Gfx& gfx, const Control& c) { return std::max(1, (c.height - 2 * kPad) / gfx.LineHeight()); }

int MaxTopIndex(Gfx& gfx, const Control& c) {
  if (c.Kind() == ControlKind::ListBox) return std::max(0, c.ListCount() - VisibleRows(gfx, c));
  if (c.Kind() == ControlKind::TextBox && c.multi_line)
    return std::max(0, static_cast<int>(TextBoxLines(gfx, c).size()) - TextBoxRows(gfx, c));
  return 0;
}

int CharIndexAt(Gfx& gfx, std::string_view utf8, int x) {
  int pos = 0, index = 0;
  for (const std::string& ch : SplitChars(utf8)) {
    const int w = gfx.MeasureText(ch).width;
    if (x < pos + w / 2) return index;
    pos += w;
    ++index;
  }
  return index;
}

std::string ShownText(const Control& c) {
  if (!c.password) return c.text;
  return std::string(static_cast<size_t>(CharCount(c.text)), '*');
}

int TextScroll(Gfx& gfx, const Control& c) {
  const std::string shown = ShownText(c);
  const int inner = c.width - 2 * kPad - (c.Kind() == ControlKind::ComboBox ? kComboArrow : 0);
  const int caret_x = gfx.MeasureText(Left(shown, c.sel_start)).width;
  return std::max(0, caret_x - inner + 2);
}

Rect DropDownRect(Gfx& gfx, const Control& combo, Size screen) {
  const Rect r = combo.ScreenRect();
  const int rows = std::clamp(combo.ListCount(), 1, kDropRows);
  const int h = rows * RowHeight(gfx) + 4;
  // Below the box, or above it when the screen ends first.
  if (r.bottom + h > screen.height && r.top - h >= 0) return Rect{r.left, r.top - h, r.right, r.top};
  return Rect{r.left, r.bottom, r.right, r.bottom + h};
}

void SyncAutoSize(Gfx& gfx, Control& c) {
  if (c.Kind() != ControlKind::Label || !c.auto_size) return;
  int w = 0, h = 0;
  for (const std::string& line : SplitLines(c.text)) {
    w = std::max(w, gfx.MeasureText(line).width);
    h += gfx.LineHeight();
  }
  c.width = w + (c.border ? 4 : 0);
  c.height = h + (c.border ? 4 : 0);
}

}  // namespace platform::ui_layout
