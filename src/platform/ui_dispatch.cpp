// Event routing: mouse to the control under the pointer (or the one holding the capture), keys
// to the active form (key preview) and the focused control, typed text to the focused box;
// timers and tool tips after the events. Also the test drivers that go through this routing.
#include <algorithm>

#include "platform/text.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"

namespace platform {

namespace L = ui_layout;

namespace {

// Turns window events into control behaviour, then runs handlers. DispatchEvents queues polled
// events and passes them one by one to HandleEvent, which gives them to the top modal box if there
// is one, else to the mouse, key or text routines. A mouse press picks the target by hit testing
// and captures it, so moves and the release reach the same control. Keys go to the form's preview
// handler, the focused control and then the default or cancel button. Since a handler may hide or
// disable controls, Reachable is tested again between steps. The test drivers build events and
// send them through HandleEvent as well.
void Fire(const Handler& h) {
  if (h) {
    Handler copy = h;
    copy();
  }
}
void FireMouse(const MouseHandler& h, const MouseArgs& a) {
  if (h) {
    MouseHandler copy = h;
    copy(a);
  }
}
void FireKey(const KeyHandler& h, const KeyArgs& k) {
  if (h) {
    KeyHandler copy = h;
    copy(k);
  }
}

// SetFocus ignores kinds not listed here, so pressing a label or panel leaves the focus where it
// was.
bool Focusable(const Control& c) {
  switch (c.Kind()) {
    case ControlKind::TextBox:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton: return true;
    default: return false;
  }
}

// Decides both whether the window's text input is switched on and whether typed text is accepted.
// A read-only box can hold the focus but fails this test.
bool TakesText(const Control& c) {
  return (c.Kind() == ControlKind::TextBox && !c.read_only) || (c.Kind() == ControlKind::ComboBox && c.editable);
}

bool IsContainer(const Control& c) {
  return c.Kind() == ControlKind::Form || c.Kind() == ControlKind::Panel || c.Kind() == ControlKind::Frame;
}

}  // namespace

// ---- hit testing ---------------------------------------------------------------------------

Control* Ui::HitTest(Control& c, int x, int y) {
  // A hidden container hides its children too, as the search stops here. Being disabled is not
  // tested: a disabled control still covers what lies behind it, and callers check Reachable
  // themselves.
  if (!c.visible || c.Kind() == ControlKind::Timer || c.Kind() == ControlKind::Line) return nullptr;
  // An auto-sized label's size follows its text, so it is brought up to date before its rectangle
  // is tested.
  L::SyncAutoSize(gfx_, c);
  // Children are searched only inside the parent's rectangle, so a part sticking out of its parent
  // cannot be hit.
  if (!c.ScreenRect().Contains(x, y)) return nullptr;
  if (IsContainer(c)) {
    // Copy: handlers never run here, but keep iteration independent of the tree anyway.
    const std::vector<Control*> kids = c.children_;
    // Later siblings lie in front, hence the backward walk. When no child is hit, the container
    // itself is the result.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (Control* hit = HitTest(**it, x, y)) return hit;
  }
  return &c;
}

Control* Ui::ControlAt(int x, int y) {
  const std::vector<Control*> forms = forms_;
  // Front-most form first; a point outside it falls through to the forms behind.
  for (auto it = forms.rbegin(); it != forms.rend(); ++it)
    if (Control* hit = HitTest(**it, x, y)) return hit;
  return nullptr;
}

// ---- the loop's entry points ----------------------------------------------------------------

void Ui::DispatchEvents() {
  if (stopped_) return;
  yield_ = false;
  // A focused box that was hidden or disabled lets go, so the input method stops taking keys.
  if (focus_ && !focus_->Reachable()) SetFocus(nullptr);
  std::vector<Event> fresh;
  window_.PollEvents(fresh);
  for (Event& e : fresh) pending_.push_back(std::move(e));
  // Only the events pending now: a modal box opened by a handler takes the later ones itself.
  size_t budget = pending_.size();
  while (budget > 0 && !pending_.empty()) {
    Event e = std::move(pending_.front());
    pending_.pop_front();
    --budget;
    HandleEvent(e);
    if (yield_ || stopped_) {
      yield_ = false;
      return;
    }
    budget = std::min(budget, pending_.size());
  }
  RunTimers();
  TrackPointer();
  UpdateTip();
}

void Ui::RunTimers() { timers_.Run(clock_.TickCount()); }

void Ui::HandleEvent(const Event& e) {
  if (!modals_.empty()) {
    ModalEvent(*modals_.back(), e);
    return;
  }
  switch (e.kind) {
    case EventKind::MouseDown: OnMouseDown(e); break;
    case EventKind::MouseUp: OnMouseUp(e); break;
    case EventKind::MouseMove: OnMouseMove(e); break;
    case EventKind::Wheel: OnWheel(e); break;
    case EventKind::KeyDown: OnKeyDown(e); break;
    case EventKind::KeyUp: OnKeyUp(e); break;
    case EventKind::TextInput: OnText(e); break;
    case EventKind::TextEditing: composition_ = e.text; break;
    case EventKind::CloseRequest: OnClose(); break;
    case EventKind::PadButtonDown:
    case EventKind::PadButtonUp: OnPadButton(e); break;
  }
}

namespace {

void SelectAll(Control& c) {
  c.sel_start = 0;
  c.sel_length = CharCount(c.text);
}

}  // namespace

void Ui::SetFocus(Control* control) {
  if (control && !Focusable(*control)) return;
  if (control && control != focus_ && control->select_on_focus) SelectAll(*control);
  focus_ = control;
  composition_.clear();
  if (focus_ && TakesText(*focus_))
    window_.StartTextInput(focus_->ScreenRect());
  else
    window_.StopTextInput();
}

// ---- mouse -----------------------------------------------------------------------------------

namespace {

MouseArgs ArgsFor(const Control& c, const Event& e) {
  const Rect r = c.ScreenRect();
  MouseArgs a;
  a.button = e.button;
  // During a capture the pointer may be outside the control, so x and y can be negative or exceed
  // its size.
  a.x = e.x - r.left;
  a.y = e.y - r.top;
  a.left_held = e.held_left;
  a.right_held = e.held_right;
  a.shift = e.shift;
  return a;
}

}  // namespace

void Ui::OnMouseDown(const Event& e) {
  tip_.shown = false;
  if (dropped_) {
    // An open list takes the press: a pick, or a press elsewhere closes it.
    DropDownClick(e.x, e.y);
    return;
  }
  Control* target = ControlAt(e.x, e.y);
  if (!target || !target->Reachable()) return;
  if (target->Kind() == ControlKind::Form && target->form_border == FormBorder::Fixed && target->on_close &&
      e.button == MouseButton::Left && L::CloseBoxRect(target->ScreenRect()).Contains(e.x, e.y)) {
    Fire(target->on_close);
    return;
  }
  capture_ = target;
  capture_button_ = e.button;
  last_clicks_ = e.clicks;
  const bool gains_focus = Focusable(*target) && focus_ != target;
  if (Focusable(*target)) SetFocus(target);
  MouseArgs args = ArgsFor(*target, e);
  if (e.button == MouseButton::Left) Activate(*target, args);
  // The press that gives the focus keeps the whole text selected instead of placing the caret.
  if (gains_focus && target->select_on_focus) SelectAll(*target);
  if (target->Reachable()) FireMouse(target->on_mouse_down, args);
}

// What a left press does inside a control before its handlers run.
void Ui::Activate(Control& c, const MouseArgs& args) {
  const Rect r = c.ScreenRect();
  switch (c.Kind()) {
    case ControlKind::ListBox: {
      // A press on the scroll bar only scrolls: the selection stays and on_click does not run.
      if (L::ListNeedsScrollBar(gfx_, c) && args.x >= c.width - L::kScrollBar) {
        // Upper half of the bar pages up, lower half pages down.
        const int rows = L::VisibleRows(gfx_, c);
        c.top_index = args.y < c.height / 2 ? std::max(0, c.top_index - rows)
                                            : std::min(L::MaxTopIndex(gfx_, c), c.top_index + rows);
        break;
      }
      // ListClick expects a window row, so the control's top is added back to the relative
      // position.
      ListClick(c, r.top + args.y, last_clicks_);
      break;
    }
    case ControlKind::ComboBox:
      // A list-only combo box opens from a press anywhere on it, an editable one only from its
      // arrow. The flag and the Ui's pointer are set together, as CloseDropDown clears them
      // together.
      if (!c.editable || args.x >= c.width - L::kComboArrow) {
        c.dropped_ = true;
        dropped_ = &c;
        // Open with the chosen line in view.
        c.top_index = std::clamp(c.ListIndex(), 0, std::max(0, c.ListCount() - L::kDropRows));
      } else {
        // Turns the press into a position within the text by removing the left padding and adding
        // what is scrolled out of view.
        c.sel_start = L::CharIndexAt(gfx_, c.text, args.x - L::kPad + L::TextScroll(gfx_, c));
        c.sel_length = 0;
      }
      break;
    case ControlKind::TextBox:
      // A press in a multi-line box does not move the caret; only its scroll bar reacts.
      if (c.multi_line) {
        if (L::ListNeedsScrollBar(gfx_, c) && args.x >= c.width - L::kScrollBar) {
          const int rows = L::TextBoxRows(gfx_, c);
          c.top_index = args.y < c.height / 2 ? std::max(0, c.top_index - rows)
                                              : std::min(L::MaxTopIndex(gfx_, c), c.top_index + rows);
        }
      } else {
        // Measured on the text as shown, since a password box draws '*' in place of its characters
        // and their widths differ.
        c.sel_start = L::CharIndexAt(gfx_, L::ShownText(c), args.x - L::kPad + L::TextScroll(gfx_, c));
        c.sel_length = 0;
      }
      break;
    default: break;
  }
}

void Ui::OnMouseUp(const Event& e) {
  Control* target = capture_ ? capture_ : ControlAt(e.x, e.y);
  // Remembered before the capture is dropped, because only a release that ends a captured press
  // can become a click.
  const bool was_captured = capture_ != nullptr;
  // Releasing a different button keeps the capture. It is dropped before any handler runs, so a
  // handler that opens a modal box does not leave it set.
  if (capture_ && e.button == capture_button_) capture_ = nullptr;
  if (!target || !target->Reachable()) return;
  const MouseArgs args = ArgsFor(*target, e);
  FireMouse(target->on_mouse_up, args);
  if (e.button != MouseButton::Left || !was_captured || !target->Reachable()) return;
  // A click completes only when released over the control it started on.
  Control* under = ControlAt(e.x, e.y);
  bool inside = false;
  // Walking up the parents lets a press on a panel finish over one of its children and still count
  // as a click on the panel.
  for (Control* c = under; c; c = c->Parent())
    if (c == target) inside = true;
  if (!inside) return;
  // The tick or selection changes before on_click, so the handler reads the new state.
  switch (target->Kind()) {
    case ControlKind::CheckBox: target->SetChecked(!target->Checked()); break;
    case ControlKind::OptionButton: target->SetChecked(true); break;
    case ControlKind::ListBox:
    case ControlKind::ComboBox: return;  // their click came with the selection
    default: break;
  }
  // Without a double-click handler the second click runs on_click again, so quick repeated clicks
  // on a button all count.
  Fire(last_clicks_ >= 2 && target->on_dbl_click ? target->on_dbl_click : target->on_click);
}

void Ui::OnMouseMove(const Event& e) {
  mouse_ = Point{e.x, e.y};
  Control* under = ControlAt(e.x, e.y);
  if (under != tip_.control) {
    tip_.control = under;
    tip_.since = clock_.TickCount();
    tip_.shown = false;
  }
  tip_.at = mouse_;
  TrackPointer();
  Control* target = capture_ ? capture_ : under;
  if (!target || !target->Reachable()) return;
  MouseArgs args = ArgsFor(*target, e);
  FireMouse(target->on_mouse_move, args);
}

void Ui::OnWheel(const Event& e) {
  // An open list takes the wheel wherever the pointer is. A closed combo box ignores it.
  Control* c = dropped_ ? dropped_ : ControlAt(e.x, e.y);
  if (!c || !c->Reachable()) return;
  const int step = e.wheel > 0 ? -3 : 3;
  if (c->Kind() == ControlKind::ComboBox && c->dropped_) {
    c->top_index = std::clamp(c->top_index + step, 0, std::max(0, c->ListCount() - L::kDropRows));
  } else if (c->Kind() == ControlKind::ListBox || (c->Kind() == ControlKind::TextBox && c->multi_line)) {
    c->top_index = std::clamp(c->top_index + step, 0, L::MaxTopIndex(gfx_, *c));
  }
}

// ---- keys and text ---------------------------------------------------------------------------

// The form that gets the keys: the focused control's, else the front-most visible one.
Control* Ui::ActiveForm() {
  if (focus_ && focus_->Reachable()) return focus_->OwnerForm();
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
    if ((*it)->visible && (*it)->enabled) return *it;
  return nullptr;
}

void Ui::OnKeyDown(const Event& e) {
  const KeyArgs k{e.key, e.shift, e.repeat};
  // The key is used up by closing the list, so it reaches no handler and does not press the
  // default or cancel button as well.
  if (dropped_ && (e.key == Key::Escape || e.key == Key::Enter)) {
    CloseDropDown();
    return;
  }
  Control* form = ActiveForm();
  if (form && form->key_preview) FireKey(form->on_key_down, k);
  // Read after the preview handler, which may have moved the focus or hidden the control. If the
  // focus is now on another form, the next line keeps this key from it.
  Control* f = focus_ && focus_->Reachable() ? focus_ : nullptr;
  if (f && form && f->OwnerForm() != form) f = nullptr;
  if (f) {
    switch (f->Kind()) {
      case ControlKind::TextBox:
      case ControlKind::ComboBox:
        // Enter is not an edit in a single-line box; it is left for the default button further
        // down.
        if (e.key == Key::Enter && !f->multi_line) break;
        // In a combo box these keys step through the lines instead of going to EditKey.
        if (f->Kind() == ControlKind::ComboBox && (e.key == Key::Up || e.key == Key::Down)) {
          const int next = std::clamp(f->ListIndex() + (e.key == Key::Up ? -1 : 1), 0, f->ListCount() - 1);
          if (f->ListCount() > 0 && next != f->ListIndex()) {
            f->SetListIndex(next);
            Fire(f->on_click);
          }
          break;
        }
        EditKey(*f, k);
        break;
      case ControlKind::ListBox:
        if ((e.key == Key::Up || e.key == Key::Down) && f->ListCount() > 0) {
          const int next = std::clamp(f->ListIndex() + (e.key == Key::Up ? -1 : 1), 0, f->ListCount() - 1);
          if (next != f->ListIndex()) {
            f->SetListIndex(next);
            Fire(f->on_click);
          }
        }
        break;
      case ControlKind::Button:
      case ControlKind::CheckBox:
      case ControlKind::OptionButton:
        // Holding Space down must not toggle a box or press a button repeatedly.
        if (e.key == Key::Space && !e.repeat) {
          if (f->Kind() == ControlKind::CheckBox) f->SetChecked(!f->Checked());
          if (f->Kind() == ControlKind::OptionButton) f->SetChecked(true);
          Fire(f->on_click);
        }
        break;
      default: break;
    }
    // Runs after the built-in action, so the control's handler sees text or a selection already
    // changed by this key.
    if (f->Reachable()) FireKey(f->on_key_down, k);
  }
  if (!form || e.repeat) return;
  // Enter and Esc press the form's default and cancel buttons (not from a multi-line box).
  const bool multi = f && f->Kind() == ControlKind::TextBox && f->multi_line;
  // Enter presses the form's default button even when the focus is on another button; a focused
  // button itself reacts only to Space.
  Control* button = e.key == Key::Enter && !multi ? form->default_button
                    : e.key == Key::Escape        ? form->cancel_button
                                                  : nullptr;
  // Tested last because the handlers above may have hidden the form or disabled the button.
  if (button && button->Reachable() && button->OwnerForm() == form) Fire(button->on_click);
}

void Ui::OnKeyUp(const Event& e) {
  const KeyArgs k{e.key, e.shift, e.repeat};
  Control* form = ActiveForm();
  // A key that closed a combo list on its way down still arrives here on its way up, so a handler
  // can see a release without a press.
  if (form && form->key_preview) FireKey(form->on_key_up, k);
  if (focus_ && focus_->Reachable() && (!form || focus_->OwnerForm() == form)) FireKey(focus_->on_key_up, k);
}

void Ui::OnText(const Event& e) {
  // Arriving text ends any unfinished composition, even when no box accepts it.
  composition_.clear();
  if (focus_ && focus_->Reachable() && TakesText(*focus_)) InsertText(*focus_, e.text);
}

void Ui::OnClose() {
  // With a handler set, quit_requested_ stays unchanged and the handler decides what closing
  // means.
  if (on_close_request) {
    Handler h = on_close_request;
    h();
  } else {
    quit_requested_ = true;
  }
}

void Ui::TrackPointer() {
  Control* under = ControlAt(mouse_.x, mouse_.y);
  if (under == pointed_) return;
  Control* left = pointed_;
  pointed_ = under;
  if (left != nullptr) Fire(left->on_mouse_leave);
}

void Ui::UpdateTip() {
  // A control that went from under a resting pointer (moved away, hidden, covered) takes its
  // tip along.
  if (tip_.control && pointed_ != tip_.control) {
    tip_.control = nullptr;
    tip_.shown = false;
  }
  if (!tip_.control || tip_.shown) return;
  if (tip_.control->tool_tip.empty() || !tip_.control->Reachable()) return;
  if (static_cast<uint32_t>(clock_.TickCount() - tip_.since) >= L::kTipDelayMs) tip_.shown = true;
}

// ---- drivers for tests and scenarios ----------------------------------------------------------

// A point of the control that the routing would deliver to it, if any.
std::optional<Point> Ui::VisiblePoint(Control& c) {
  if (!c.Reachable() || c.Kind() == ControlKind::Timer || c.Kind() == ControlKind::Line) return std::nullopt;
  L::SyncAutoSize(gfx_, c);
  const Rect r = c.ScreenRect();
  if (r.Empty()) return std::nullopt;
  // The centre first, then a coarse grid: a partly covered control is still clickable.
  std::vector<Point> tries{{(r.left + r.right) / 2, (r.top + r.bottom) / 2}};
  // Tries the quarter points: a control 100 pixels wide is probed at 25, 50 and 75 across, and
  // likewise down.
  for (int gy = 1; gy <= 3; ++gy)
    for (int gx = 1; gx <= 3; ++gx) tries.push_back({r.left + r.Width() * gx / 4, r.top + r.Height() * gy / 4});
  tries.push_back({r.left, r.top});
  for (const Point& p : tries)
    if (ControlAt(p.x, p.y) == &c) return p;
  return std::nullopt;
}

bool Ui::ClickAt(Control& c, MouseButton button, int clicks) {
  const std::optional<Point> p = VisiblePoint(c);
  if (!p) return false;
  // Lists and combos choose by position; click their text area, away from bars and arrows.
  Point at = *p;
  const Rect r = c.ScreenRect();
  // Near the left edge the press sets the caret; further right it might open the list.
  if (c.Kind() == ControlKind::ComboBox && c.editable) at = Point{r.left + 4, (r.top + r.bottom) / 2};
  Event down;
  down.kind = EventKind::MouseDown;
  down.x = at.x;
  down.y = at.y;
  down.button = button;
  down.clicks = clicks;
  down.held_left = button == MouseButton::Left;
  down.held_right = button == MouseButton::Right;
  HandleEvent(down);
  Event up = down;
  up.kind = EventKind::MouseUp;
  up.held_left = up.held_right = false;
  HandleEvent(up);
  // True means that both events were sent, not that a handler ran.
  return true;
}

bool Ui::Click(std::string_view name, MouseButton button) {
  Control* c = Find(name);
  return c && ClickAt(*c, button, 1);
}

bool Ui::DoubleClick(std::string_view name) {
  Control* c = Find(name);
  // Sends two complete clicks, so on_click runs for the first. The second looks for a visible
  // point again and fails if the first one hid the control.
  return c && ClickAt(*c, MouseButton::Left, 1) && ClickAt(*c, MouseButton::Left, 2);
}

bool Ui::Type(std::string_view name, std::string_view utf8) {
  Control* c = Find(name);
  if (!c || !TakesText(*c) || !VisiblePoint(*c)) return false;
  if (focus_ != c) {
    SetFocus(c);
    if (!c->select_on_focus) {
      c->sel_start = CharCount(c->text);  // typing into a freshly focused box appends
      c->sel_length = 0;
    }
  }
  Event e;
  e.kind = EventKind::TextInput;
  e.text = std::string(utf8);
  HandleEvent(e);
  return true;
}

bool Ui::Choose(std::string_view name, int index) {
  Control* c = Find(name);
  if (!c || index < 0 || index >= c->ListCount() || !VisiblePoint(*c)) return false;
  if (c->Kind() == ControlKind::ListBox) {
    // Scroll the line into view, then press on it like a user.
    c->SetListIndex(c->ListIndex());
    const int rows = L::VisibleRows(gfx_, *c);
    if (index < c->top_index || index >= c->top_index + rows) c->top_index = std::min(index, L::MaxTopIndex(gfx_, *c));
    const Rect r = c->ScreenRect();
    Event down;
    down.kind = EventKind::MouseDown;
    down.button = MouseButton::Left;
    down.x = r.left + 4;
    down.y = r.top + 2 + (index - c->top_index) * L::RowHeight(gfx_) + 1;
    HandleEvent(down);
    Event up = down;
    up.kind = EventKind::MouseUp;
    HandleEvent(up);
    // Read after the handlers have run, so an on_click that changes the selection makes this
    // false.
    return c->ListIndex() == index;
  }
  if (c->Kind() == ControlKind::ComboBox) {
    const Rect r = c->ScreenRect();
    Event open;
    open.kind = EventKind::MouseDown;
    open.button = MouseButton::Left;
    // Close to the right edge, so an editable combo box opens its list instead of setting the
    // caret.
    open.x = r.right - 2;
    open.y = (r.top + r.bottom) / 2;
    HandleEvent(open);
    Event up = open;
    up.kind = EventKind::MouseUp;
    HandleEvent(up);
    // The press may have been taken by something else, such as an open modal box.
    if (!c->dropped_) return false;
    // Set after opening, because opening chooses its own scroll position from the current
    // selection.
    c->top_index = std::clamp(index, 0, std::max(0, c->ListCount() - L::kDropRows));
    const Rect list = L::DropDownRect(gfx_, *c, gfx_.SurfaceSize(kWindow));
    Event pick;
    pick.kind = EventKind::MouseDown;
    pick.button = MouseButton::Left;
    pick.x = list.left + 4;
    pick.y = list.top + 2 + (index - c->top_index) * L::RowHeight(gfx_) + 1;
    // With the list open, this press goes to DropDownClick, which closes the list and then
    // selects.
    HandleEvent(pick);
    Event pick_up = pick;
    pick_up.kind = EventKind::MouseUp;
    HandleEvent(pick_up);
    return c->ListIndex() == index;
  }
  return false;
}

namespace {
// The words of a line, each run of blanks taken as one: how wide a padded column is is the
// list's layout, not what the line says.
std::string WithSingleBlanks(std::string_view line) {
  std::string out;
  for (char ch : line)
    if (ch != ' ' || (!out.empty() && out.back() != ' ')) out += ch;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}
}  // namespace

bool Ui::Choose(std::string_view name, std::string_view line) {
  Control* c = Find(name);
  if (!c) return false;
  const auto& items = c->Items();
  auto it = std::find(items.begin(), items.end(), line);
  if (it == items.end()) {
    const std::string words = WithSingleBlanks(line);
    it = std::find_if(items.begin(), items.end(),
                      [&](const std::string& item) { return WithSingleBlanks(item) == words; });
  }
  return it != items.end() && Choose(name, static_cast<int>(it - items.begin()));
}

void Ui::PressKey(Key key, bool shift) {
  Event e;
  e.kind = EventKind::KeyDown;
  e.key = key;
  e.shift = shift;
  HandleEvent(e);
  // The release is routed anew, so it may reach a different control if the press moved the focus.
  e.kind = EventKind::KeyUp;
  HandleEvent(e);
}

}  // namespace platform
