// Control properties with rules of their own (option groups, list selection, timers, geometry)
// and the editing behaviour of text, list and combo boxes.
#include <algorithm>

#include "platform/text.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"

namespace platform {

namespace L = ui_layout;

Control::Control(Ui& ui, ControlKind kind, std::string name, Control* parent)
    : ui_(ui), kind_(kind), name_(std::move(name)), parent_(parent) {
  // rfind takes the last parenthesis, so only a trailing group counts. The checks need a non-empty
  // base and something between the brackets: "A()" and "(3)" keep index -1, while "Iitem(21)" goes
  // on to the digit loop.
  const size_t open = name_.rfind('(');
  if (open != std::string::npos && open > 0 && name_.size() > open + 2 && name_.back() == ')') {
    int v = 0;
    bool digits = true;
    for (size_t i = open + 1; i + 1 < name_.size(); ++i) {
      // The bound is tested before the multiply, so v stays below 1000000000 and cannot overflow
      // an int. "A(1234567890)" stops at its tenth digit with v at 123456789, and the index stays
      // -1.
      if (name_[i] < '0' || name_[i] > '9' || v > 99999999) {
        digits = false;
        break;
      }
      v = v * 10 + (name_[i] - '0');
    }
    if (digits) index_ = v;
  }
}

Control* Control::OwnerForm() {
  Control* c = this;
  while (c->parent_) c = c->parent_;
  return c;
}

Control* Control::Find(std::string_view name) {
  // Depth first: a child's whole subtree is searched before the next sibling, so a deep match
  // under an early child wins over a direct child added later.
  for (Control* child : children_) {
    if (child->name_ == name) return child;
    if (Control* deeper = child->Find(name)) return deeper;
  }
  return nullptr;
}

void Control::SetPicture(TextureId texture, const Gfx& gfx) {
  picture = texture;
  if (kind_ == ControlKind::Image && !stretch && texture != TextureId::None) {
    const Size s = gfx.TextureSize(texture);
    width = s.width;
    height = s.height;
  }
}

void Control::SetChecked(bool checked) {
  // Only selecting clears the others. Unchecking the selected button leaves the group with none
  // selected.
  if (kind_ == ControlKind::OptionButton && checked && parent_) {
    for (Control* sibling : parent_->children_)
      if (sibling != this && sibling->kind_ == ControlKind::OptionButton) sibling->checked_ = false;
  }
  checked_ = checked;
}

std::string Control::ItemText(int i) const {
  return (i >= 0 && i < ListCount()) ? items_[static_cast<size_t>(i)] : std::string();
}

void Control::AddItem(std::string line, int at) {
  if (at < 0 || at > ListCount()) at = ListCount();
  items_.insert(items_.begin() + at, std::move(line));
  if (list_index_ >= at) ++list_index_;
}

void Control::RemoveItem(int i) {
  if (i < 0 || i >= ListCount()) return;
  items_.erase(items_.begin() + i);
  if (list_index_ == i)
    list_index_ = -1;
  else if (list_index_ > i)
    --list_index_;
  // The inner max keeps the upper bound at 0 for an emptied list; std::clamp is undefined when its
  // upper bound is below the lower.
  top_index = std::clamp(top_index, 0, std::max(0, ListCount() - 1));
}

void Control::ClearItems() {
  items_.clear();
  list_index_ = -1;
  top_index = 0;
}

void Control::SetListIndex(int i) {
  list_index_ = (i >= 0 && i < ListCount()) ? i : -1;
  // Deselecting stops here, so a combo box keeps its text and a list box its scroll position.
  if (list_index_ < 0) return;
  if (kind_ == ControlKind::ComboBox) {
    text = items_[static_cast<size_t>(list_index_)];
    sel_start = CharCount(text);
    sel_length = 0;
  }
  if (kind_ == ControlKind::ListBox) {
    // Keep the chosen line in view.
    const int rows = L::VisibleRows(ui_.gfx_, *this);
    if (list_index_ < top_index) top_index = list_index_;
    if (list_index_ >= top_index + rows) top_index = list_index_ - rows + 1;
  }
}

void Control::SetItemText(int i, std::string line) {
  if (i < 0 || i >= ListCount()) return;
  // Changes the list entry only: a combo box showing this line keeps its old text until the line
  // is selected again.
  items_[static_cast<size_t>(i)] = std::move(line);
}

void Control::AppendText(std::string_view utf8) {
  text += utf8;
  ScrollToEnd();
}

void Control::ScrollToEnd() {
  sel_start = CharCount(text);
  sel_length = 0;
  if (kind_ == ControlKind::TextBox && multi_line) top_index = L::MaxTopIndex(ui_.gfx_, *this);
}

void Control::SetTimer(uint32_t interval_ms, bool on) {
  if (kind_ != ControlKind::Timer) return;
  const uint32_t now = ui_.clock_.TickCount();
  ui_.timers_.SetInterval(timer_id_, interval_ms, now);
  ui_.timers_.SetEnabled(timer_id_, on, now);
  // Mirrors the state for code that reads the plain field; TimerOn asks timers_ instead, so
  // assigning `enabled` directly does not change its answer.
  enabled = on;
}

uint32_t Control::Interval() const { return ui_.timers_.Interval(timer_id_); }

bool Control::TimerOn() const { return ui_.timers_.Enabled(timer_id_); }

void Control::Move(int new_left, int new_top, int w, int h) {
  left = new_left;
  top = new_top;
  if (w >= 0) width = w;
  if (h >= 0) height = h;
}

// Works in mutual recursion with ScreenRect, climbing one parent per round until a form ends it.
// In a borderless form at (100, 50), a button at (5, 5) inside a panel at (10, 20) lands at (115,
// 75).
Point Control::ClientOrigin() const {
  const Rect r = ScreenRect();
  if (kind_ == ControlKind::Form && form_border == FormBorder::Fixed) return Point{r.left + 1, r.top + L::kTitleBar};
  return Point{r.left, r.top};
}

Rect Control::ScreenRect() const {
  if (!parent_) return RectXYWH(left, top, width, height);
  const Point o = parent_->ClientOrigin();
  return RectXYWH(o.x + left, o.y + top, width, height);
}

bool Control::ShownOnScreen() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->visible) return false;
  return true;
}

// Tests flags only: a control that is covered or lies outside its parent still counts as
// reachable.
bool Control::Reachable() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->visible || !c->enabled) return false;
  return true;
}

// ---- editing -------------------------------------------------------------------------------

namespace {

bool Editable(const Control& c) {
  return (c.Kind() == ControlKind::TextBox && !c.read_only) || (c.Kind() == ControlKind::ComboBox && c.editable);
}

// Clamps caret and selection to the text.
void ClampSelection(Control& c) {
  const int n = CharCount(c.text);
  // The start is clamped first because the length's limit depends on it: for 5 characters, start 9
  // and length 3 become 5 and 0.
  c.sel_start = std::clamp(c.sel_start, 0, n);
  c.sel_length = std::clamp(c.sel_length, 0, n - c.sel_start);
}

// Removes the selected characters; true when there were any.
bool DeleteSelection(Control& c) {
  ClampSelection(c);
  if (c.sel_length == 0) return false;
  // Left takes a count and Mid a 1-based position, hence the + 1. For "abcdef" with start 1 and
  // length 2, "a" and the text from character 4, "def", remain.
  c.text = Left(c.text, c.sel_start) + Mid(c.text, c.sel_start + c.sel_length + 1);
  c.sel_length = 0;
  return true;
}

void Fire(const Handler& h) {
  if (h) {
    Handler copy = h;  // the handler may replace itself
    copy();
  }
}

}  // namespace

void Ui::InsertText(Control& c, std::string_view utf8) {
  if (!Editable(c)) return;
  const std::string before = c.text;
  // Goes before the room is counted, so replaced characters free their space: a full box of 5 with
  // 2 selected accepts 2 new ones. It also clamps the caret that the splice below relies on.
  DeleteSelection(c);
  std::string insert;
  int room = c.max_length > 0 ? c.max_length - CharCount(c.text) : 1 << 30;
  for (const std::string& ch : L::SplitChars(utf8)) {
    if (room <= 0) break;
    // A single-line box takes no line breaks (an input method may send them).
    if (!c.multi_line && (ch == "\r" || ch == "\n")) continue;
    insert += ch;
    --room;
  }
  c.text = Left(c.text, c.sel_start) + insert + Mid(c.text, c.sel_start + 1);
  c.sel_start += CharCount(insert);
  // Replacing a long selection can leave fewer lines than before, so the scroll position is pulled
  // back into range. It is never moved down to follow the caret.
  if (c.multi_line) c.top_index = std::min(c.top_index, L::MaxTopIndex(gfx_, c));
  // Comparing whole texts means that typing the same characters over a selection runs no handler.
  if (c.text != before) Fire(c.on_change);
}

void Ui::EditKey(Control& c, const KeyArgs& k) {
  ClampSelection(c);
  const int n = CharCount(c.text);
  const std::string before = c.text;
  switch (k.key) {
    case Key::Left:
      // With a selection, an arrow only collapses it: Left to its start, Right to its end. The
      // caret moves by a character only when nothing is selected.
      if (c.sel_length > 0)
        c.sel_length = 0;
      else
        c.sel_start = std::max(0, c.sel_start - 1);
      break;
    case Key::Right:
      if (c.sel_length > 0)
        c.sel_start += c.sel_length, c.sel_length = 0;
      else
        c.sel_start = std::min(n, c.sel_start + 1);
      break;
    case Key::Home: c.sel_start = 0, c.sel_length = 0; break;
    case Key::End: c.sel_start = n, c.sel_length = 0; break;
    case Key::Backspace:
      if (!Editable(c)) break;
      if (!DeleteSelection(c) && c.sel_start > 0) {
        // With "abcd" and the caret at 2, this joins "a" and "cd" and the caret drops to 1. Delete
        // at the same place joins "ab" and "d" and leaves the caret alone.
        c.text = Left(c.text, c.sel_start - 1) + Mid(c.text, c.sel_start + 1);
        --c.sel_start;
      }
      break;
    case Key::Delete:
      if (!Editable(c)) break;
      if (!DeleteSelection(c) && c.sel_start < n) c.text = Left(c.text, c.sel_start) + Mid(c.text, c.sel_start + 2);
      break;
    case Key::Up:
    case Key::PageUp:
      // Vertical keys scroll the view and leave the caret where it is, so they work in read-only
      // logs too.
      if (c.multi_line) c.top_index = std::max(0, c.top_index - (k.key == Key::Up ? 1 : L::TextBoxRows(gfx_, c)));
      break;
    case Key::Down:
    case Key::PageDown:
      if (c.multi_line)
        c.top_index =
            std::min(L::MaxTopIndex(gfx_, c), c.top_index + (k.key == Key::Down ? 1 : L::TextBoxRows(gfx_, c)));
      break;
    case Key::Enter:
      if (c.multi_line && Editable(c)) InsertText(c, "\r\n");
      break;
    default: break;
  }
  if (c.text != before) Fire(c.on_change);
}

// A press in a list box at window row `y`: selects the line under it.
bool Ui::ListClick(Control& c, int y, int clicks) {
  const Rect r = c.ScreenRect();
  const int row = (y - r.top - 2) / L::RowHeight(gfx_);
  const int line = c.top_index + row;
  if (row < 0 || line >= c.ListCount()) return false;
  // Selected before the handlers run, so they read the new ListIndex. A double click runs on_click
  // first, then on_dbl_click.
  c.SetListIndex(line);
  Fire(c.on_click);
  if (clicks >= 2) Fire(c.on_dbl_click);
  return true;
}

// A press while a combo list is open: picks the line under (x, y) when inside the list.
bool Ui::DropDownClick(int x, int y) {
  Control* combo = dropped_;
  if (!combo) return false;
  const Rect list = L::DropDownRect(gfx_, *combo, gfx_.SurfaceSize(kWindow));
  // Closes on any press, inside or outside, and before on_click runs. `combo` holds the pointer
  // because this call clears dropped_.
  CloseDropDown();
  if (!list.Contains(x, y)) return false;
  const int line = combo->top_index + (y - list.top - 2) / L::RowHeight(gfx_);
  // Blank space inside the list still reports the press as used; false means that no list was open
  // or the press fell outside it.
  if (line < 0 || line >= combo->ListCount()) return true;
  combo->SetListIndex(line);
  Fire(combo->on_click);
  return true;
}

void Ui::CloseDropDown() {
  // The open state is kept twice, as a flag in the combo box and as the Ui's pointer, and both
  // must change together.
  if (dropped_) dropped_->dropped_ = false;
  dropped_ = nullptr;
}

}  // namespace platform
