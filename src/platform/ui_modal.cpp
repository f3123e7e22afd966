// Modal message and input boxes: they wait for their answer while events and timers keep
// being dispatched, as the game's flows expect; a scripted responder answers them in tests.
#include <algorithm>

#include "platform/text.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"

namespace platform {

namespace L = ui_layout;

namespace {

constexpr int kButtonW = 72;
constexpr int kButtonH = 22;
constexpr int kMargin = 14;
constexpr int kFieldH = 20;
// Counted in characters, not bytes, so Chinese text gets the same length as ASCII.
constexpr int kInputLimit = 255;
constexpr uint32_t kWaitMs = 15;

// The order matters: buttons are laid out left to right in it, and the first is what Enter and the
// pad's A or Start answer.
std::vector<MsgResult> ButtonsOf(MsgButtons b) {
  switch (b) {
    case MsgButtons::Ok: return {MsgResult::Ok};
    case MsgButtons::OkCancel: return {MsgResult::Ok, MsgResult::Cancel};
    case MsgButtons::YesNo: return {MsgResult::Yes, MsgResult::No};
    case MsgButtons::YesNoCancel: return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
  }
  return {MsgResult::Ok};
}

const char* ButtonCaption(MsgResult r) {
  switch (r) {
    case MsgResult::Ok: return "确定";
    case MsgResult::Cancel: return "取消";
    case MsgResult::Yes: return "是";
    case MsgResult::No: return "否";
  }
  return "确定";
}

// The answer of a box nobody answers (closed window, test without a script): the safe one.
MsgResult Refusal(MsgButtons b) {
  switch (b) {
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel: return MsgResult::Cancel;
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::Ok: return MsgResult::Ok;
  }
  return MsgResult::Ok;
}

}  // namespace

// One open box. It lives on RunModal's stack and modals_ holds only a pointer, so it must be
// popped before RunModal returns. buttons, captions and button_rects run in parallel: one index
// names the same button in all three.
struct Ui::Modal {
  ModalRequest request;
  std::vector<MsgResult> buttons;
  std::vector<std::string> captions;  // one per button
  std::string input;
  // Empty while the box is open; setting it is what ends RunModal's loop.
  std::optional<ModalAnswer> answer;
  // Index of the button the left mouse button went down on, or -1.
  int pressed = -1;
  // Layout in window pixels.
  Rect box;
  Rect field;
  std::vector<Rect> button_rects;
  std::vector<std::string> lines;
};

namespace {

void LayoutModal(Gfx& gfx, Ui::Modal& m);

}  // namespace

MsgResult Ui::MsgBox(std::string_view text, MsgButtons buttons, std::string_view title,
                     std::vector<std::string> captions) {
  ModalRequest r;
  r.kind = ModalKind::Message;
  r.text = std::string(text);
  r.title = std::string(title);
  r.buttons = buttons;
  r.captions = std::move(captions);
  return RunModal(r).result;
}

// A cancelled box and an empty text confirmed with OK both return an empty string, so the caller
// cannot tell them apart.
std::string Ui::InputBox(std::string_view prompt, std::string_view title, std::string_view initial) {
  ModalRequest r;
  r.kind = ModalKind::Input;
  r.text = std::string(prompt);
  r.title = std::string(title);
  r.buttons = MsgButtons::OkCancel;
  r.initial = std::string(initial);
  const ModalAnswer a = RunModal(r);
  return a.result == MsgResult::Ok ? a.text : std::string();
}

// Blocks until there is an answer, running its own event loop meanwhile. A handler or timer run
// from that loop may open another box, which nests: the inner call finishes first, so modals_
// works as a stack. Once the toolkit has stopped, the refusal comes back at once and is not
// recorded in history_.
ModalAnswer Ui::RunModal(const ModalRequest& request) {
  if (stopped_) return ModalAnswer{Refusal(request.buttons), {}};
  if (responder_) {
    // The copy is called, so a responder that replaces responder_ while running does not destroy
    // itself.
    Responder responder = responder_;
    ModalAnswer a = responder(request);
    history_.push_back(ModalRecord{request, a});
    return a;
  }
  Modal m;
  m.request = request;
  m.buttons = ButtonsOf(request.buttons);
  // A missing or empty caption falls back to the standard one: {"", "X"} on a YesNo box gives "是"
  // and "X". Surplus captions are ignored.
  for (size_t i = 0; i < m.buttons.size(); ++i)
    m.captions.push_back(i < request.captions.size() && !request.captions[i].empty() ? request.captions[i]
                                                                                     : ButtonCaption(m.buttons[i]));
  m.input = request.initial;
  LayoutModal(gfx_, m);
  modals_.push_back(&m);
  ++modal_depth_;
  capture_ = nullptr;
  CloseDropDown();
  tip_.shown = false;
  // Has to follow LayoutModal, which sets the field's rectangle.
  if (request.kind == ModalKind::Input) window_.StartTextInput(m.field);
  // New events go behind those still waiting in pending_, which keeps them in order across nested
  // loops.
  const auto poll = [this] {
    std::vector<Event> fresh;
    window_.PollEvents(fresh);
    for (Event& e : fresh) pending_.push_back(std::move(e));
  };
  poll();
  while (!m.answer) {
    // Stops at the first answer; later events stay queued for whoever reads pending_ next.
    while (!pending_.empty() && !m.answer && !stopped_) {
      // Taken off the queue before it is handled, because the handler may open a nested box that
      // drains the same queue.
      Event e = std::move(pending_.front());
      pending_.pop_front();
      HandleEvent(e);
    }
    // A stop during event handling or timers ends the wait here, but an answer already given wins.
    if (stopped_ && !m.answer) m.answer = ModalAnswer{Refusal(request.buttons), {}};
    if (m.answer) break;
    Render();
    clock_.Sleep(kWaitMs);
    RunTimers();
    poll();
    // Nobody can answer a box on a window without a user once its pushed input is used up.
    if (pending_.empty() && !m.answer && !window_.Interactive()) m.answer = ModalAnswer{Refusal(request.buttons), {}};
  }
  modals_.pop_back();
  --modal_depth_;
  // Handlers and timers ran during the wait, so the focused control may no longer be reachable.
  SetFocus(focus_ && focus_->Reachable() ? focus_ : nullptr);
  history_.push_back(ModalRecord{request, *m.answer});
  return *m.answer;
}

// Returns whether the box used the event. A click needs press and release on the same button;
// sliding off before letting go cancels it.
bool Ui::ModalEvent(Modal& m, const Event& e) {
  // The typed text goes along only with Ok.
  const auto answer = [&](MsgResult r) { m.answer = ModalAnswer{r, r == MsgResult::Ok ? m.input : std::string()}; };
  switch (e.kind) {
    case EventKind::MouseDown:
      m.pressed = -1;
      if (e.button != MouseButton::Left) return false;
      for (size_t i = 0; i < m.button_rects.size(); ++i)
        if (m.button_rects[i].Contains(e.x, e.y)) m.pressed = static_cast<int>(i);
      return m.pressed >= 0;
    case EventKind::MouseUp: {
      const int pressed = m.pressed;
      m.pressed = -1;
      if (e.button != MouseButton::Left || pressed < 0) return false;
      if (!m.button_rects[static_cast<size_t>(pressed)].Contains(e.x, e.y)) return false;
      answer(m.buttons[static_cast<size_t>(pressed)]);
      return true;
    }
    case EventKind::KeyDown:
      if (e.key == Key::Enter) {
        answer(m.buttons.front());
      } else if (e.key == Key::Escape) {
        answer(Refusal(m.request.buttons));
      } else if (e.key == Key::Backspace && m.request.kind == ModalKind::Input && !m.input.empty()) {
        // Removes a whole character, however many bytes it has; the check for empty input keeps
        // the count from going below zero.
        m.input = Left(m.input, CharCount(m.input) - 1);
      } else {
        return false;
      }
      return true;
    case EventKind::TextInput:
      if (m.request.kind != ModalKind::Input) return false;
      // Added one by one, so a long commit is cut at the limit: with 254 characters present, only
      // the first of three new ones fits. Line breaks are dropped because the field has one line.
      for (const std::string& ch : L::SplitChars(e.text))
        if (CharCount(m.input) < kInputLimit && ch != "\r" && ch != "\n") m.input += ch;
      return true;
    case EventKind::CloseRequest: answer(Refusal(m.request.buttons)); return true;
    // A controller answers as Enter and Esc do.
    case EventKind::PadButtonDown:
      if (e.pad_button == PadButton::A || e.pad_button == PadButton::Start) {
        answer(m.buttons.front());
      } else if (e.pad_button == PadButton::B) {
        answer(Refusal(m.request.buttons));
      } else {
        return false;
      }
      return true;
    default: return false;
  }
}

namespace {

void LayoutModal(Gfx& gfx, Ui::Modal& m) {
  const Size screen = gfx.SurfaceSize(kWindow);
  // Wrap width: 460 on an 800 pixel screen, 344 on a 400 pixel one, never under 120.
  const int max_text = std::max(120, std::min(460, screen.width - 4 * kMargin));
  m.lines = L::WrapText(gfx, m.request.text, max_text);
  int text_w = gfx.MeasureText(m.request.title).width;
  for (const std::string& line : m.lines) text_w = std::max(text_w, gfx.MeasureText(line).width);
  // Every button as wide as the longest caption needs, at least the standard width.
  int button_w = kButtonW;
  for (const std::string& caption : m.captions)
    button_w = std::max(button_w, gfx.MeasureText(caption).width + 2 * kMargin);
  // Gaps of 8 lie only between buttons: three of 72 take 3 * 80 - 8 = 232.
  const int buttons_w = static_cast<int>(m.buttons.size()) * (button_w + 8) - 8;
  const bool input = m.request.kind == ModalKind::Input;
  const int w = std::max({text_w + 2 * kMargin, buttons_w + 2 * kMargin, input ? 280 : 200});
  const int lh = gfx.LineHeight();
  // These terms must match the steps of field_top below and of DrawModal, or text, field and
  // buttons would overlap.
  const int h = L::kTitleBar + kMargin + static_cast<int>(m.lines.size()) * lh + kMargin +
                (input ? kFieldH + kMargin : 0) + kButtonH + kMargin;
  // A box larger than the screen starts at 0, keeping its title bar in view.
  const int x = std::max(0, (screen.width - w) / 2), y = std::max(0, (screen.height - h) / 2);
  m.box = RectXYWH(x, y, w, h);
  const int field_top = y + L::kTitleBar + kMargin + static_cast<int>(m.lines.size()) * lh + kMargin;
  m.field = input ? RectXYWH(x + kMargin, field_top, w - 2 * kMargin, kFieldH) : Rect{};
  const int buttons_top = y + h - kMargin - kButtonH;
  int bx = x + (w - buttons_w) / 2;
  m.button_rects.clear();
  for (size_t i = 0; i < m.buttons.size(); ++i, bx += button_w + 8)
    m.button_rects.push_back(RectXYWH(bx, buttons_top, button_w, kButtonH));
}

}  // namespace

void Ui::DrawModal(const Modal& m) {
  const Size screen = gfx_.SurfaceSize(kWindow);
  gfx_.SetClip(std::nullopt);
  gfx_.FillRect(Rect{0, 0, screen.width, screen.height}, Color{0, 0, 0, 96});
  const Rect b = m.box;
  gfx_.FillRect(b, theme.face);
  gfx_.FillRect(Rect{b.left, b.top, b.right, b.top + L::kTitleBar}, theme.title);
  gfx_.DrawText(m.request.title, static_cast<float>(b.left + 8),
                static_cast<float>(b.top + (L::kTitleBar - gfx_.LineHeight()) / 2), theme.text);
  DrawFrameLines(b, theme.border, theme.border);
  int y = b.top + L::kTitleBar + kMargin;
  for (const std::string& line : m.lines) {
    gfx_.DrawText(line, static_cast<float>(b.left + kMargin), static_cast<float>(y), theme.text);
    y += gfx_.LineHeight();
  }
  if (m.request.kind == ModalKind::Input) {
    gfx_.FillRect(m.field, theme.field);
    DrawFrameLines(m.field, theme.face_dark, theme.face_light);
    const int ty = m.field.top + (m.field.Height() - gfx_.LineHeight()) / 2;
    gfx_.SetClip(m.field);
    const int tw = gfx_.MeasureText(m.input).width;
    // Scrolls long input left so the caret at its end stays visible. A field 252 wide has room for
    // 244; text of 300 shifts by 56, putting the caret 247 from the left edge.
    const int shift = std::max(0, tw - (m.field.Width() - 2 * L::kPad - 2));
    gfx_.DrawText(m.input, static_cast<float>(m.field.left + L::kPad - shift), static_cast<float>(ty), theme.text);
    const int cx = m.field.left + L::kPad - shift + tw;
    gfx_.DrawLine(cx, ty, cx, ty + gfx_.LineHeight() - 1, theme.text);
    // Without this the buttons would be clipped to the field.
    gfx_.SetClip(std::nullopt);
  }
  for (size_t i = 0; i < m.buttons.size(); ++i)
    DrawButtonFace(m.button_rects[i], m.captions[i], m.pressed == static_cast<int>(i), i == 0, true, theme.text);
}

}  // namespace platform
