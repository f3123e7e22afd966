// Drawing of the control tree: dark panel faces with bronze frames, sunken fields, bevelled
// buttons. Colours set on a control (fore/back) win over the theme.
#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"

namespace platform {

namespace L = ui_layout;

namespace {

// The cap matters because the cast to uint8_t would wrap: 250 + 14 is 264, which would turn into
// 8, nearly black, instead of 255. There is no lower bound, so `by` must not take a channel below
// 0. Alpha is kept.
Color Lighter(Color c, int by) {
  return Color{static_cast<uint8_t>(std::min(255, c.r + by)), static_cast<uint8_t>(std::min(255, c.g + by)),
               static_cast<uint8_t>(std::min(255, c.b + by)), c.a};
}

// The same test as in ui_dispatch.cpp, where it decides which control receives typed text. Keep
// the two in step, or a combo box shows a caret while it ignores typing.
bool TakesText(const Control& c) {
  return (c.Kind() == ControlKind::TextBox && !c.read_only) || (c.Kind() == ControlKind::ComboBox && c.editable);
}

// Draws `line` with every character on a grid of half-width cells: one cell for a character of
// one byte in the Chinese code page, two for a wide one. Lines padded with blanks by that byte
// count then keep their columns whatever the font's own advances (a colon is narrower than a
// digit).
void DrawFixedPitch(Gfx& gfx, const std::string& line, int x, int y, Color colour) {
  // Half the width of one wide character is the unit. The floor of 1 keeps the characters
  // advancing even if the measured width is 0 or 1.
  const int cell = std::max(1, gfx.MeasureText("中").width / 2);
  for (const std::string& ch : L::SplitChars(line)) {
    if (ch != " ") gfx.DrawText(ch, static_cast<float>(x), static_cast<float>(y), colour);
    // With a cell of 8, the characters of "a中b" are drawn at x, x + 8 and x + 24. The clamp holds
    // an unexpected byte length to one or two cells, so it can't pull the line back or tear it
    // apart.
    x += cell * std::clamp(GbkByteLength(ch), 1, 2);
  }
}

}  // namespace

void Ui::Draw() {
  // Worked out afresh for each frame, not only on mouse moves, so a button that appears or moves
  // under a resting pointer lights up. The button drawing below reads hover_, so this has to come
  // first.
  hover_ = ControlAt(mouse_.x, mouse_.y);
  const Size screen = gfx_.SurfaceSize(gfx_.Target());
  // A copy, because on_paint_over handlers run inside DrawControl and may change forms_. It
  // protects the iteration only: a form destroyed by a handler would still leave its pointer here.
  // The order is back to front, the reverse of ControlAt's search, so the form painted on top is
  // also the one that gets the mouse.
  const std::vector<Control*> forms = forms_;
  for (Control* f : forms)
    if (f->visible) DrawControl(*f, Rect{0, 0, screen.width, screen.height});
  // The last control drawn leaves its own clip set. The drop-down list and the tip may reach
  // beyond any form, so the clip is lifted before them.
  gfx_.SetClip(std::nullopt);
  DrawPadFocus();
  DrawDropDown();
  DrawTip();
  // Drawn from the oldest to the newest, so the box on top is modals_.back(), the one HandleEvent
  // gives the events to.
  for (const Modal* m : modals_) DrawModal(*m);
  gfx_.SetClip(std::nullopt);
}

// The right and bottom of a Rect lie just outside its area, hence the - 1 on the far edges. A
// light top_left with a dark bottom_right looks raised; passing them the other way round looks
// sunken.
void Ui::DrawFrameLines(Rect r, Color top_left, Color bottom_right) {
  if (r.Empty()) return;
  gfx_.DrawLine(r.left, r.top, r.right - 1, r.top, top_left);
  gfx_.DrawLine(r.left, r.top, r.left, r.bottom - 1, top_left);
  gfx_.DrawLine(r.left, r.bottom - 1, r.right - 1, r.bottom - 1, bottom_right);
  gfx_.DrawLine(r.right - 1, r.top, r.right - 1, r.bottom - 1, bottom_right);
}

void Ui::DrawButtonFace(Rect r, std::string_view caption, bool pressed, bool is_default, bool enabled, Color text) {
  // The button is recognised by its rectangle, as no control is passed in. The arrow of a combo
  // box is smaller than the combo itself, so pointing at the combo does not light the arrow.
  const bool hot = enabled && !pressed && hover_ && hover_->ScreenRect() == r;
  gfx_.FillRect(r, pressed ? theme.face_dark : hot ? Lighter(theme.face, 14) : theme.face);
  // A soft gradient band on the upper half reads as a raised surface.
  if (!pressed)
    gfx_.FillRect(Rect{r.left + 1, r.top + 1, r.right - 1, r.top + r.Height() / 2}, Color{255, 255, 255, 14});
  // DrawControl passes the keyboard focus as is_default, so the double bronze frame marks the
  // focused button, not the form's default_button.
  DrawFrameLines(r, is_default ? theme.border : theme.face_light, theme.face_dark);
  if (is_default) DrawFrameLines(Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, theme.border, theme.border);
  const Size s = gfx_.MeasureText(caption);
  const int off = pressed ? 1 : 0;
  gfx_.DrawText(caption, static_cast<float>(r.left + (r.Width() - s.width) / 2 + off),
                static_cast<float>(r.top + (r.Height() - s.height) / 2 + off), enabled ? text : theme.text_disabled);
}

void Ui::DrawScrollBar(Rect track, int first, int shown, int total) {
  gfx_.FillRect(track, theme.face_dark);
  if (total <= 0) return;
  const int h = track.Height();
  // The thumb's share of the track is the share of lines shown. For a track of 100 with 10 of 50
  // lines shown it is 20 high; with first at 20 of at most 40, it starts 80 * 20 / 40 = 40 below
  // the top. Multiplying before dividing keeps the integer precision, and the minimum of 8 keeps
  // the thumb visible in very long lists.
  const int thumb_h = std::max(8, h * std::min(shown, total) / total);
  // At least 1, because it is the divisor below and total - shown is 0 or less when everything
  // fits.
  const int max_first = std::max(1, total - shown);
  const int y = track.top + (h - thumb_h) * std::clamp(first, 0, max_first) / max_first;
  const Rect thumb{track.left + 1, y, track.right - 1, y + thumb_h};
  gfx_.FillRect(thumb, theme.face_light);
  DrawFrameLines(thumb, Lighter(theme.face_light, 30), theme.face);
}

// Caption of a check or option box, vertically centred, starting `text_left` pixels in.
void Ui::DrawCaption(const Control& c, Rect r, int text_left) {
  const Color colour = c.enabled ? c.fore_colour.value_or(theme.text) : theme.text_disabled;
  const int ty = r.top + (r.Height() - gfx_.LineHeight()) / 2;
  gfx_.DrawText(c.text, static_cast<float>(r.left + text_left), static_cast<float>(ty), colour);
  // The focus mark is a half-transparent line one pixel high, just under the text and as wide as
  // it.
  if (focus_ == &c) {
    const int w = gfx_.MeasureText(c.text).width;
    gfx_.FillRect(Rect{r.left + text_left, ty + gfx_.LineHeight(), r.left + text_left + w, ty + gfx_.LineHeight() + 1},
                  Color{colour.r, colour.g, colour.b, 110});
  }
}

// Sunken field background of text, list and combo boxes.
void Ui::DrawField(const Control& c, Rect r) {
  gfx_.FillRect(r, c.back_colour.value_or(theme.field));
  DrawFrameLines(r, theme.face_dark, focus_ == &c ? theme.border : theme.face_light);
}

namespace {

// Fills a disc of diameter d with its top-left corner at (x, y).
void FillDisc(Gfx& gfx, int x, int y, int d, Color colour) {
  const double r = d / 2.0;
  for (int row = 0; row < d; ++row) {
    // Each row is measured through its middle, hence the 0.5. For d = 4 the half widths are 1, 2,
    // 2, 1, so the rows are 2, 4, 4 and 2 pixels wide.
    const double dy = row + 0.5 - r;
    const int half = static_cast<int>(std::lround(std::sqrt(std::max(0.0, r * r - dy * dy))));
    if (half > 0)
      gfx.FillRect(Rect{x + static_cast<int>(r) - half, y + row, x + static_cast<int>(r) + half, y + row + 1}, colour);
  }
}

// Downward triangle centred in `r`.
void FillArrow(Gfx& gfx, Rect r, Color colour) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2 - 2;
  // Four rows, 9, 7, 5 and 3 pixels wide. Each loses one pixel on either side, so the arrow stays
  // symmetrical about cx.
  for (int i = 0; i < 4; ++i) gfx.FillRect(Rect{cx - 4 + i, cy + i, cx + 4 - i + 1, cy + i + 1}, colour);
}

}  // namespace

// Paints a control and then, through recursion, its children. `clip` is the area the ancestors
// leave visible, in screen coordinates. The order is own face, children, on_paint_over, so each
// covers the one before. Returning early for a hidden or fully clipped control skips its children
// and its paint handler too.
void Ui::DrawControl(Control& c, Rect clip) {
  if (!c.visible || c.Kind() == ControlKind::Timer) return;
  // Must come before ScreenRect, since it may change the size. HitTest does the same, so the area
  // drawn and the area that takes the mouse agree.
  L::SyncAutoSize(gfx_, c);
  const Rect r = c.ScreenRect();
  const Color fore = c.enabled ? c.fore_colour.value_or(theme.text) : theme.text_disabled;
  const int lh = gfx_.LineHeight();
  if (c.Kind() == ControlKind::Line) {
    // A line belongs to its parent's area, not to a box of its own.
    gfx_.SetClip(clip);
    // The end points are relative to the parent's client area; a line without a parent counts from
    // the screen's corner.
    const Point o = c.Parent() ? c.Parent()->ClientOrigin() : Point{};
    gfx_.DrawLine(o.x + c.x1, o.y + c.y1, o.x + c.x2, o.y + c.y2, c.fore_colour.value_or(theme.text), c.line_width);
    return;
  }
  const Rect own = Intersect(clip, r);
  if (own.Empty()) return;
  gfx_.SetClip(own);
  switch (c.Kind()) {
    case ControlKind::Form: {
      gfx_.FillRect(r, c.back_colour.value_or(theme.face));
      const Point o = c.ClientOrigin();
      if (c.picture != TextureId::None) gfx_.DrawSprite(Sprite{c.picture, std::nullopt, float(o.x), float(o.y)});
      if (c.form_border == FormBorder::Fixed) {
        gfx_.FillRect(Rect{r.left, r.top, r.right, r.top + L::kTitleBar}, theme.title);
        gfx_.DrawText(c.text, float(r.left + 8), float(r.top + (L::kTitleBar - lh) / 2), theme.text);
        DrawFrameLines(r, theme.border, theme.border);
        // OnMouseDown accepts a press on the close box under the same two conditions, a Fixed
        // border and an on_close handler. Change both together, or the box is shown without
        // working or works without being shown.
        if (c.on_close) {
          const Rect box = L::CloseBoxRect(r);
          gfx_.FillRect(box, theme.face_dark);
          DrawFrameLines(box, theme.border, theme.border);
          gfx_.DrawLine(box.left + 4, box.top + 4, box.right - 5, box.bottom - 5, theme.text);
          gfx_.DrawLine(box.left + 4, box.bottom - 5, box.right - 5, box.top + 4, theme.text);
        }
      }
      break;
    }
    case ControlKind::Panel:
      // A panel with a picture or surface but no back_colour is not filled, so what lies behind it
      // shows wherever the image leaves a gap.
      if (c.back_colour || (c.picture == TextureId::None && c.surface == SurfaceId::None))
        gfx_.FillRect(r, c.back_colour.value_or(theme.face));
      if (c.picture != TextureId::None) gfx_.DrawSprite(Sprite{c.picture, std::nullopt, float(r.left), float(r.top)});
      if (c.surface != SurfaceId::None) {
        const Size s = gfx_.SurfaceSize(c.surface);
        // Source and target get the same size, so nothing is scaled: a 640x480 surface on a
        // 320x200 panel shows its top-left 320x200 pixels.
        const int w = std::min(s.width, c.width), h = std::min(s.height, c.height);
        gfx_.StretchSurface(c.surface, Rect{0, 0, w, h}, RectXYWH(r.left, r.top, w, h));
      }
      if (c.border) DrawFrameLines(r, theme.border, theme.border);
      break;
    case ControlKind::Frame: {
      if (c.back_colour) gfx_.FillRect(r, *c.back_colour);
      const int line_y = r.top + lh / 2;
      // The top line is broken for the caption. For a text 40 wide cap_w is 46: the line stops at
      // left + 5, the text covers 9 to 49, and the line resumes at left + 52. Without a caption it
      // resumes at left + 6, which closes the gap.
      const int cap_w = c.text.empty() ? 0 : gfx_.MeasureText(c.text).width + 6;
      const Color edge = theme.border;
      gfx_.DrawLine(r.left, line_y, r.left + 5, line_y, edge);
      gfx_.DrawLine(r.left + 6 + cap_w, line_y, r.right - 1, line_y, edge);
      gfx_.DrawLine(r.left, line_y, r.left, r.bottom - 1, edge);
      gfx_.DrawLine(r.right - 1, line_y, r.right - 1, r.bottom - 1, edge);
      gfx_.DrawLine(r.left, r.bottom - 1, r.right - 1, r.bottom - 1, edge);
      if (cap_w) gfx_.DrawText(c.text, float(r.left + 9), float(r.top), fore);
      break;
    }
    case ControlKind::Label: {
      if (c.back_colour) gfx_.FillRect(r, *c.back_colour);
      const int inset = c.border ? 2 : 0;
      const int inner_w = c.width - 2 * inset;
      // auto_size wins over word_wrap: such a label is split only by SplitLines, not wrapped to
      // its width.
      const std::vector<std::string> lines =
          (c.word_wrap && !c.auto_size) ? L::WrapText(gfx_, c.text, inner_w) : L::SplitLines(c.text);
      int y = r.top + inset;
      for (const std::string& line : lines) {
        const int w = gfx_.MeasureText(line).width;
        const int x = c.align == Align::Centre  ? r.left + (c.width - w) / 2
                      : c.align == Align::Right ? r.right - inset - w
                                                : r.left + inset;
        gfx_.DrawText(line, float(x), float(y), fore);
        if (c.underline && w > 0) gfx_.FillRect(Rect{x, y + lh - 1, x + w, y + lh}, fore);
        y += lh;
      }
      if (c.border) DrawFrameLines(r, theme.face_light, theme.face_dark);
      break;
    }
    case ControlKind::Image:
      if (c.picture != TextureId::None) {
        Sprite s{c.picture, std::nullopt, float(r.left), float(r.top)};
        const Size ts = gfx_.TextureSize(c.picture);
        // The size check avoids a division by zero. A texture 64 wide in a control 96 wide gets
        // scale_x = 1.5; the axes are scaled separately, so proportions may change.
        if (c.stretch && ts.width > 0 && ts.height > 0) {
          s.scale_x = float(c.width) / float(ts.width);
          s.scale_y = float(c.height) / float(ts.height);
        }
        gfx_.DrawSprite(s);
      }
      if (c.border) DrawFrameLines(r, theme.face_dark, theme.face_light);
      break;
    case ControlKind::Button:
      // Looks pressed only while the pointer is still over it, so dragging off releases the face.
      // That matches OnMouseUp, which clicks only when the release is over the control too.
      DrawButtonFace(r, c.text, capture_ == &c && hover_ == &c, focus_ == &c, c.Reachable(), fore);
      break;
    case ControlKind::CheckBox: {
      if (c.back_colour) gfx_.FillRect(r, *c.back_colour);
      const Rect box = RectXYWH(r.left, r.top + (c.height - L::kBox) / 2, L::kBox, L::kBox);
      gfx_.FillRect(box, theme.field);
      DrawFrameLines(box, theme.face_dark, theme.border);
      if (c.Checked()) {
        gfx_.DrawLine(box.left + 2, box.top + 6, box.left + 4, box.top + 8, fore, 2);
        gfx_.DrawLine(box.left + 4, box.top + 8, box.left + 9, box.top + 3, fore, 2);
      }
      DrawCaption(c, r, L::kBox + 4);
      break;
    }
    case ControlKind::OptionButton: {
      if (c.back_colour) gfx_.FillRect(r, *c.back_colour);
      const int bx = r.left, by = r.top + (c.height - L::kBox) / 2;
      FillDisc(gfx_, bx, by, L::kBox, theme.border);
      FillDisc(gfx_, bx + 1, by + 1, L::kBox - 2, theme.field);
      if (c.Checked()) FillDisc(gfx_, bx + 3, by + 3, L::kBox - 6, fore);
      DrawCaption(c, r, L::kBox + 4);
      break;
    }
    case ControlKind::ListBox: {
      DrawField(c, r);
      const bool bar = L::ListNeedsScrollBar(gfx_, c);
      const int rh = L::RowHeight(gfx_);
      const int rows = L::VisibleRows(gfx_, c);
      const int text_right = r.right - 2 - (bar ? L::kScrollBar : 0);
      gfx_.SetClip(Intersect(own, Rect{r.left + 1, r.top + 1, text_right, r.bottom - 1}));
      // One row more than fits, so a partly visible last line is drawn and cut by the clip instead
      // of leaving a blank strip.
      for (int i = 0; i < rows + 1 && c.top_index + i < c.ListCount(); ++i) {
        const int line = c.top_index + i;
        // Choose aims its simulated presses with the same 2-pixel margin and row height. Change
        // the layout there as well.
        const int y = r.top + 2 + i * rh;
        if (line == c.ListIndex()) gfx_.FillRect(Rect{r.left + 2, y, text_right, y + rh}, theme.selection);
        if (c.fixed_pitch)
          DrawFixedPitch(gfx_, c.ItemText(line), r.left + 4, y + 1, fore);
        else
          gfx_.DrawText(c.ItemText(line), float(r.left + 4), float(y + 1), fore);
      }
      gfx_.SetClip(own);
      if (bar)
        DrawScrollBar(Rect{r.right - 1 - L::kScrollBar, r.top + 1, r.right - 1, r.bottom - 1}, c.top_index, rows,
                      c.ListCount());
      break;
    }
    case ControlKind::ComboBox: {
      DrawField(c, r);
      // The left edge equals the limit in Activate, where a press at width - kComboArrow or
      // further right opens the list even in an editable combo.
      const Rect arrow{r.right - L::kComboArrow, r.top + 1, r.right - 1, r.bottom - 1};
      const int ty = r.top + (c.height - lh) / 2;
      gfx_.SetClip(Intersect(own, Rect{r.left + 1, r.top + 1, arrow.left, r.bottom - 1}));
      const int shift = c.editable ? L::TextScroll(gfx_, c) : 0;
      gfx_.DrawText(c.text, float(r.left + L::kPad - shift), float(ty), fore);
      if (focus_ == &c && TakesText(c)) {
        const int cx = r.left + L::kPad - shift + gfx_.MeasureText(Left(c.text, c.sel_start)).width;
        gfx_.DrawLine(cx, ty, cx, ty + lh - 1, fore);
      }
      gfx_.SetClip(own);
      DrawButtonFace(arrow, "", c.dropped_, false, c.Reachable(), fore);
      FillArrow(gfx_, arrow, c.Reachable() ? theme.text : theme.text_disabled);
      break;
    }
    case ControlKind::TextBox: {
      DrawField(c, r);
      if (c.multi_line) {
        const std::vector<std::string> lines = L::TextBoxLines(gfx_, c);
        const int rows = L::TextBoxRows(gfx_, c);
        const bool bar = static_cast<int>(lines.size()) > rows;
        c.top_index = std::clamp(c.top_index, 0, L::MaxTopIndex(gfx_, c));
        gfx_.SetClip(
            Intersect(own, Rect{r.left + 1, r.top + 1, r.right - 1 - (bar ? L::kScrollBar : 0), r.bottom - 1}));
        for (int i = 0; i < rows + 1 && c.top_index + i < static_cast<int>(lines.size()); ++i)
          gfx_.DrawText(lines[static_cast<size_t>(c.top_index + i)], float(r.left + L::kPad),
                        float(r.top + L::kPad + i * lh), fore);
        gfx_.SetClip(own);
        if (bar)
          DrawScrollBar(Rect{r.right - 1 - L::kScrollBar, r.top + 1, r.right - 1, r.bottom - 1}, c.top_index, rows,
                        static_cast<int>(lines.size()));
      } else {
        // Widths are measured on the text as displayed, not on c.text. Activate uses the same
        // function to turn a press into a character index.
        const std::string shown = L::ShownText(c);
        const int ty = r.top + (c.height - lh) / 2;
        const int shift = L::TextScroll(gfx_, c);
        const int x0 = r.left + L::kPad - shift;
        gfx_.SetClip(Intersect(own, Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}));
        if (c.sel_length > 0 && focus_ == &c) {
          // sel_start and sel_length count characters, not bytes, so both edges come from
          // measuring the text before them.
          const int a = gfx_.MeasureText(Left(shown, c.sel_start)).width;
          const int b = gfx_.MeasureText(Left(shown, c.sel_start + c.sel_length)).width;
          gfx_.FillRect(Rect{x0 + a, ty, x0 + b, ty + lh}, theme.selection);
        }
        const int tw = gfx_.MeasureText(shown).width;
        const int tx = c.align == Align::Centre  ? r.left + (c.width - tw) / 2
                       : c.align == Align::Right ? r.right - L::kPad - tw
                                                 : x0;
        gfx_.DrawText(shown, float(tx), float(ty), fore);
        if (focus_ == &c && !c.read_only) {
          const int cx = x0 + gfx_.MeasureText(Left(shown, c.sel_start)).width;
          gfx_.DrawLine(cx, ty, cx, ty + lh - 1, fore);
          // Text still being composed in the input method is not part of c.text yet. It is painted
          // over whatever follows the caret, on its own background and underlined, until OnText
          // clears it and inserts the final characters.
          if (!composition_.empty()) {
            const int w = gfx_.MeasureText(composition_).width;
            gfx_.FillRect(Rect{cx + 1, ty, cx + 1 + w, ty + lh}, theme.field);
            gfx_.DrawText(composition_, float(cx + 1), float(ty), fore);
            gfx_.FillRect(Rect{cx + 1, ty + lh - 1, cx + 1 + w, ty + lh}, fore);
          }
        }
      }
      break;
    }
    default: break;
  }
  if (c.Kind() == ControlKind::Form || c.Kind() == ControlKind::Panel || c.Kind() == ControlKind::Frame) {
    const Point o = c.ClientOrigin();
    // Starting at the client origin keeps children off a title bar. Intersecting with `own` passes
    // on the limits of all ancestors, so a grandchild can't show outside a small panel.
    const Rect inner = Intersect(own, Rect{o.x, o.y, r.right, r.bottom});
    // Copied for the same reason as the forms in Draw: a child's paint handler may add or remove
    // controls.
    const std::vector<Control*> kids = c.Children();
    for (Control* child : kids) DrawControl(*child, inner);
  }
  if (c.on_paint_over) {
    // The children have narrowed the clip, so it is set again before the handler paints over them.
    gfx_.SetClip(own);
    // The copy lets a handler replace or clear on_paint_over while it is running. Nothing touches
    // `c` after the call.
    const Handler paint = c.on_paint_over;
    paint();
  }
}

void Ui::DrawDropDown() {
  if (!dropped_ || !dropped_->ShownOnScreen()) return;
  Control& c = *dropped_;
  // Choose gets the list's place from the same call and steps through the rows in the same way, so
  // its presses land on the lines drawn here.
  const Rect r = L::DropDownRect(gfx_, c, gfx_.SurfaceSize(kWindow));
  gfx_.FillRect(r, theme.field);
  DrawFrameLines(r, theme.border, theme.border);
  const int rh = L::RowHeight(gfx_);
  const bool bar = c.ListCount() > L::kDropRows;
  const int text_right = r.right - 2 - (bar ? L::kScrollBar : 0);
  gfx_.SetClip(Rect{r.left + 1, r.top + 1, text_right, r.bottom - 1});
  for (int i = 0; i < L::kDropRows && c.top_index + i < c.ListCount(); ++i) {
    const int line = c.top_index + i;
    const Rect row{r.left + 2, r.top + 2 + i * rh, text_right, r.top + 2 + (i + 1) * rh};
    const bool hot = row.Contains(mouse_.x, mouse_.y);
    // The line under the pointer is marked; the chosen one is marked only while the pointer is
    // outside the list. So two lines are not lit at once, and over the scroll bar none is.
    if (hot || (line == c.ListIndex() && !r.Contains(mouse_.x, mouse_.y))) gfx_.FillRect(row, theme.selection);
    gfx_.DrawText(c.ItemText(line), float(row.left + 2), float(row.top + 1), c.fore_colour.value_or(theme.text));
  }
  // The clip ends at text_right, which would cut off the scroll bar.
  gfx_.SetClip(std::nullopt);
  if (bar)
    DrawScrollBar(Rect{r.right - 1 - L::kScrollBar, r.top + 1, r.right - 1, r.bottom - 1}, c.top_index, L::kDropRows,
                  c.ListCount());
}

void Ui::DrawTip() {
  // tip_.shown was set earlier by UpdateTip; the text may have been emptied or the control hidden
  // since, so both are checked again.
  if (!tip_.shown || !tip_.control || tip_.control->tool_tip.empty() || !tip_.control->ShownOnScreen()) return;
  const Size screen = gfx_.SurfaceSize(kWindow);
  const Size s = gfx_.MeasureText(tip_.control->tool_tip);
  int x = tip_.at.x + 12, y = tip_.at.y + 18;
  // Keeps the whole box on screen. With a screen 800 wide and a text of 100, a pointer at 750 asks
  // for 762 and gets 692. The inner max keeps the upper bound from falling below 0, which
  // std::clamp does not allow; a tip wider than the screen starts at the left edge.
  x = std::clamp(x, 0, std::max(0, screen.width - s.width - 8));
  y = std::clamp(y, 0, std::max(0, screen.height - s.height - 6));
  const Rect box = RectXYWH(x, y, s.width + 8, s.height + 6);
  gfx_.FillRect(box, theme.tip_back);
  DrawFrameLines(box, theme.tip_text, theme.tip_text);
  gfx_.DrawText(tip_.control->tool_tip, float(x + 4), float(y + 3), theme.tip_text);
}

}  // namespace platform
