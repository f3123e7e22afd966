// The game controller in the toolkit: its buttons handed to the program, and a pointer that the
// arrows move between the clickable controls of a panel and the A button clicks with.
#include <climits>
#include <cstdlib>

#include "platform/ui.h"

namespace platform {

namespace {

// Controls a player can click: those with a click or press action, and the toolkit's own
// buttons and boxes. Containers count only for their own action (a picture box with a click).
bool Clickable(const Control& c) {
  if (c.on_click || c.on_mouse_down || c.on_dbl_click) return true;
  switch (c.Kind()) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton: return true;
    default: return false;
  }
}

Point Centre(const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace

void Ui::OnPadButton(const Event& e) {
  if (on_pad_button) {
    auto handler = on_pad_button;
    handler(e.pad_button, e.kind == EventKind::PadButtonDown);
  }
}

void Ui::CollectPadTargets(Control& c, std::vector<Control*>& out) {
  if (!c.visible || !c.enabled) return;
  for (Control* child : c.Children()) {
    if (!child->visible || !child->enabled) continue;
    if (Clickable(*child) && VisiblePoint(*child)) out.push_back(child);
    CollectPadTargets(*child, out);
  }
}

Control* Ui::PadFocus() {
  if (pad_focus_ && !VisiblePoint(*pad_focus_)) pad_focus_ = nullptr;
  return pad_focus_;
}

bool Ui::PadMove(Control& container, PadButton arrow) {
  std::vector<Control*> targets;
  CollectPadTargets(container, targets);
  if (targets.empty()) return false;
  Control* from = PadFocus();
  bool inside = false;
  for (Control* t : targets) inside = inside || t == from;
  if (!inside) {
    // Enter the panel at its top-left control: rows first, then columns.
    Control* first = targets.front();
    for (Control* t : targets) {
      const Rect a = t->ScreenRect(), b = first->ScreenRect();
      if (a.top < b.top || (a.top == b.top && a.left < b.left)) first = t;
    }
    pad_focus_ = first;
    return true;
  }
  const int dx = arrow == PadButton::Left ? -1 : arrow == PadButton::Right ? 1 : 0;
  const int dy = arrow == PadButton::Up ? -1 : arrow == PadButton::Down ? 1 : 0;
  if (dx == 0 && dy == 0) return false;
  const Point at = Centre(from->ScreenRect());
  Control* best = nullptr;
  long best_score = LONG_MAX;
  for (Control* t : targets) {
    if (t == from) continue;
    const Point p = Centre(t->ScreenRect());
    const long along = static_cast<long>(p.x - at.x) * dx + static_cast<long>(p.y - at.y) * dy;
    if (along <= 0) continue;
    // Straight ahead is nearer than the same distance off to the side.
    const long aside = std::labs(static_cast<long>(p.x - at.x) * dy) + std::labs(static_cast<long>(p.y - at.y) * dx);
    const long score = along + 3 * aside;
    if (score < best_score) best_score = score, best = t;
  }
  if (!best) return false;
  pad_focus_ = best;
  return true;
}

bool Ui::PadClick() {
  Control* c = PadFocus();
  return c && ClickAt(*c, MouseButton::Left, 1);
}

void Ui::DrawPadFocus() {
  Control* c = PadFocus();
  if (!c) return;
  const Rect r = c->ScreenRect();
  const Color gold{250, 210, 90, 255};
  DrawFrameLines(Rect{r.left - 2, r.top - 2, r.right + 2, r.bottom + 2}, gold, gold);
  DrawFrameLines(Rect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, gold, gold);
}

}  // namespace platform
