#pragma once
// The retained window toolkit: forms holding controls in a tree, drawn with Gfx, fed by Window
// events. Every control carries the game's own name ("Psys2", "Command15", "Iitem(21)") and
// text; tests find controls by name, click them, type into them and read their state.
//
// Rules the game relies on:
// - Handlers run only from DispatchEvents (or a modal box's own wait), never in a pass.
// - Setting a property from code never runs a handler; only user input (real or pushed by a
//   test through Click/Type/Choose/PressKey) does.
// - Positions are pixels relative to the parent's client area (forms: logical window pixels).
// - Controls are never destroyed while the Ui lives: hide them instead. Pointers stay valid.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/window.h"

namespace platform {

enum class ControlKind : uint8_t {
  Form,          // top-level window area; key handlers when key_preview is set
  Panel,         // picture box: background colour, picture or surface, children
  Frame,         // captioned group box; option buttons inside form one group
  Label,         // static text
  Image,         // picture, natural size or stretched
  Button,        // push button with a caption
  CheckBox,      // caption with a tick box
  OptionButton,  // caption with a round box; one per container is selected
  ListBox,       // list of lines, one selected, scroll bar when they overflow
  ComboBox,      // text plus drop-down list; editable or list-only
  TextBox,       // single-line edit, or multi-line (usually read-only) log with scrolling
  Line,          // a straight line between two points of the parent
  Timer,         // invisible; fires on_timer every interval while enabled
};

enum class Align : uint8_t { Left, Centre, Right };
enum class FormBorder : uint8_t { None, Fixed };  // Fixed: a title bar with the caption

enum class MsgButtons : uint8_t { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult : uint8_t { Ok, Cancel, Yes, No };

// Mouse event as a handler sees it: position relative to the control's top-left corner.
struct MouseArgs {
  MouseButton button = MouseButton::None;  // the button that changed (None for moves)
  int x = 0, y = 0;
  bool left_held = false, right_held = false;
  bool shift = false;
};
struct KeyArgs {
  Key key = Key::None;
  bool shift = false;
  bool repeat = false;
};

using Handler = std::function<void()>;
using MouseHandler = std::function<void(const MouseArgs&)>;
using KeyHandler = std::function<void(const KeyArgs&)>;

class Ui;

class Control {
 public:
  // --- identity (fixed at creation) -------------------------------------------------------
  const std::string& Name() const { return name_; }
  ControlKind Kind() const { return kind_; }
  // Index of a control-array member ("Iitem(21)" -> 21); -1 for a plain name.
  int Index() const { return index_; }
  Control* Parent() const { return parent_; }
  // The form this control belongs to (itself for a form).
  Control* OwnerForm();
  const std::vector<Control*>& Children() const { return children_; }
  // A direct or deeper child by name; nullptr when absent.
  Control* Find(std::string_view name);

  // --- common properties --------------------------------------------------------------------
  int left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  bool enabled = true;
  // What the control shows: caption of labels, buttons, check/option boxes, frames and forms;
  // the edited text of text and combo boxes.
  std::string text;
  std::optional<Color> fore_colour;  // nullopt: the theme's text colour
  std::optional<Color> back_colour;  // nullopt: the theme's face (transparent for labels)
  bool border = false;               // a thin frame line (panels, labels, images)
  Align align = Align::Left;         // labels and text boxes
  bool underline = false;            // labels
  bool auto_size = false;            // labels: width and height follow the text when drawn
  bool word_wrap = true;             // labels: wrap at the width (CJK wraps at any character)
  std::string tool_tip;              // shown after the mouse rests on the control

  // --- pictures (Panel, Image; Form background) ---------------------------------------------
  // Drawn at the top-left corner (Image with stretch: scaled to the control). None: nothing.
  TextureId picture = TextureId::None;
  bool stretch = false;
  // A gfx surface shown unscaled at the top-left corner, above the picture (the game screen).
  SurfaceId surface = SurfaceId::None;
  // Image: takes the picture and, unless stretched, its natural size.
  void SetPicture(TextureId texture, const Gfx& gfx);

  // --- CheckBox / OptionButton --------------------------------------------------------------
  bool Checked() const { return checked_; }
  // Option buttons: selecting one clears the others of the same container.
  void SetChecked(bool checked);

  // --- ListBox / ComboBox -------------------------------------------------------------------
  const std::vector<std::string>& Items() const { return items_; }
  int ListCount() const { return static_cast<int>(items_.size()); }
  // Line i (0-based); empty text when out of range.
  std::string ItemText(int i) const;
  // Adds a line at `at` (0-based; -1 or past the end: at the end). Keeps the selection on
  // its line.
  void AddItem(std::string line, int at = -1);
  // Removes line i (ignored when out of range); the selection moves like the list does.
  void RemoveItem(int i);
  void ClearItems();
  // List boxes: lines drawn on a grid of half-width cells (a character of the Chinese code page
  // that takes two bytes takes two cells), so columns padded with blanks line up.
  bool fixed_pitch = false;
  // Selected line, -1 for none.
  int ListIndex() const { return list_index_; }
  // Selects line i (-1 or out of range: none); a combo box also takes the line as its text.
  void SetListIndex(int i);
  // Replaces line i's text (ignored when out of range).
  void SetItemText(int i, std::string line);
  // First visible line of a list box / first visible line of a multi-line text box.
  int top_index = 0;
  bool editable = true;  // ComboBox: typing allowed; false = drop-down list only

  // --- TextBox ------------------------------------------------------------------------------
  int max_length = 0;       // characters accepted by typing; 0 = no limit
  bool multi_line = false;  // lines split at "\r\n" or "\n"; scroll bar when they overflow
  bool read_only = false;   // no typing (selection and scrolling still work)
  bool password = false;    // shows '*' per character
  // Caret and selection in characters (not bytes), clamped to the text when used.
  int sel_start = 0;
  int sel_length = 0;
  // The whole text is selected whenever the box gains the focus (by click or key), so typing
  // replaces it.
  bool select_on_focus = false;
  // Appends a text and scrolls a multi-line box so its last line is visible.
  void AppendText(std::string_view utf8);
  // Scrolls a multi-line box so its last line is visible.
  void ScrollToEnd();

  // --- Line ---------------------------------------------------------------------------------
  // End points in the parent's client pixels; `line_width` pixels thick, in fore_colour.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int line_width = 1;

  // --- Timer --------------------------------------------------------------------------------
  // The interval in ms (0: never fires). Changing either restarts the interval.
  void SetTimer(uint32_t interval_ms, bool on);
  uint32_t Interval() const;
  bool TimerOn() const;

  // --- Form -----------------------------------------------------------------------------------
  FormBorder form_border = FormBorder::None;
  bool key_preview = false;           // the form's key handlers see keys before its controls
  Control* default_button = nullptr;  // Enter in a single-line text box of the form clicks it
  Control* cancel_button = nullptr;   // Esc clicks it
  Handler on_close;                   // Fixed forms: when set, a close box at the right of the title bar calls it

  // --- handlers (user input only) -------------------------------------------------------------
  Handler on_click;      // left click completed on the control; after check/option/list change
  Handler on_dbl_click;  // second click of a double click
  Handler on_change;     // text changed by typing (text and combo boxes)
  Handler on_timer;      // Timer
  MouseHandler on_mouse_down, on_mouse_up, on_mouse_move;
  // The pointer is no longer over the control: it moved onto another one or out of the window,
  // or the control went from under it (hidden, moved, covered). Runs once after moves over it.
  Handler on_mouse_leave;
  KeyHandler on_key_down, on_key_up;  // forms (with key_preview) and the focused control
  // Drawing, not input: runs after the control and its children are drawn, clipped to the
  // control, in window pixels. What a form shows above all of its panels goes here.
  Handler on_paint_over;

  // --- geometry helpers -----------------------------------------------------------------------
  // Moves and (when w/h >= 0) sizes the control.
  void Move(int new_left, int new_top, int w = -1, int h = -1);
  // Rectangle in logical window pixels (following the parents, and the form's title bar).
  Rect ScreenRect() const;
  // Top-left corner of the client area (where children sit) in window pixels.
  Point ClientOrigin() const;
  // Visible and enabled up to the form.
  bool Reachable() const;
  bool ShownOnScreen() const;

  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

 private:
  friend class Ui;
  Control(Ui& ui, ControlKind kind, std::string name, Control* parent);
  Ui& ui_;
  ControlKind kind_;
  std::string name_;
  int index_ = -1;
  Control* parent_ = nullptr;
  std::vector<Control*> children_;
  bool checked_ = false;
  std::vector<std::string> items_;
  int list_index_ = -1;
  int timer_id_ = 0;
  bool dropped_ = false;  // combo box list open
};

// What a modal box asked, for the scripted responder and the history.
enum class ModalKind : uint8_t { Message, Input };
struct ModalRequest {
  ModalKind kind = ModalKind::Message;
  std::string title;
  std::string text;  // message or input prompt
  MsgButtons buttons = MsgButtons::Ok;
  std::string initial;  // input box: the text it starts with
  // Captions of the buttons in their order, where the standard ones (确定, 取消, 是, 否) would
  // not say what the answer does; empty or missing entries keep the standard caption.
  std::vector<std::string> captions;
};
struct ModalAnswer {
  MsgResult result = MsgResult::Ok;
  std::string text;  // input box: the text typed (ignored on Cancel)
};
struct ModalRecord {
  ModalRequest request;
  ModalAnswer answer;
};
using Responder = std::function<ModalAnswer(const ModalRequest&)>;

// Colours of the drawn controls.
struct UiTheme {
  Color face{46, 40, 34};        // panels, buttons, forms
  Color face_light{92, 80, 62};  // raised edges
  Color face_dark{18, 15, 12};   // sunken edges, field backgrounds
  Color border{150, 122, 74};    // bronze frames
  Color text{232, 222, 200};
  Color text_disabled{120, 112, 100};
  Color field{24, 21, 18};       // text box, list box background
  Color selection{120, 84, 36};  // selected list line, selected text
  Color title{70, 52, 30};       // form and message box title bars
  Color tip_back{250, 240, 200};
  Color tip_text{30, 24, 18};
};

class Ui {
 public:
  // The services live longer than the Ui. `clock` drives timers, tool tips and modal waits.
  Ui(Window& window, Gfx& gfx, Clock& clock);
  ~Ui();
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  // --- building ------------------------------------------------------------------------------
  // A new form, hidden until `visible` is set; later forms lie in front of earlier ones.
  Control& AddForm(std::string name, std::string caption, int left, int top, int width, int height);
  // A new control under `parent` (a form, panel or frame), in front of its earlier siblings.
  Control& Add(Control& parent, ControlKind kind, std::string name, int left, int top, int width, int height,
               std::string text = {});
  // Name of member `index` of a control array: ArrayName("Iitem", 21) == "Iitem(21)".
  static std::string ArrayName(std::string_view base, int index);

  // --- finding ----------------------------------------------------------------------------
  // "Form.Control" looks in that form; a bare name is a form, else the first control with the
  // name in creation order, forms first (bringing to front changes neither). nullptr if absent.
  Control* Find(std::string_view name);
  // As Find, but a missing name is a programming error: prints it and aborts.
  Control& Get(std::string_view name);
  const std::vector<Control*>& Forms() const { return forms_; }
  // Moves a form (or a control among its siblings) in front of the others.
  void BringToFront(Control& control);

  // --- input ------------------------------------------------------------------------------
  // Polls the window, routes every event, then runs the due timers and the tool tip.
  void DispatchEvents();
  // Routes one event as if it came from the window (no timers).
  void HandleEvent(const Event& event);
  // Runs the due timers now.
  void RunTimers();
  // Control that receives typed text and keys; nullptr for none.
  Control* Focused() const { return focus_; }
  // Focuses a text box, combo box, list box, button or check/option box (nullptr: none).
  void SetFocus(Control* control);
  // Called when the window's close is requested; when empty, QuitRequested() becomes true.
  Handler on_close_request;
  bool QuitRequested() const { return quit_requested_; }
  // Makes the dispatch in progress return after the handler that calls this, leaving the later
  // events for the next dispatch: a handler that asks the loop above for a change of state
  // lets that loop act on it before anything else is handled.
  void Yield() { yield_ = true; }
  // The program is ending: the dispatch in progress returns after the current handler, later
  // dispatches do nothing, a modal box waiting now gives its refusal at once and a later one
  // gives it without being shown. For good.
  void Stop() { stopped_ = true; }
  bool Stopped() const { return stopped_; }
  // The control under a window point (deepest visible one), nullptr for none.
  Control* ControlAt(int x, int y);

  // --- game controller (ui_pad.cpp) -----------------------------------------------------------
  // Pad buttons outside modal boxes (modal boxes take A and Start as Enter, B as Esc) go to this
  // handler, `down` true for a press; ignored when it is empty.
  std::function<void(PadButton button, bool down)> on_pad_button;
  // The control the controller points at, framed on screen; nullptr for none (or once it is
  // hidden, disabled or covered).
  Control* PadFocus();
  // Points the controller at the nearest clickable control of `container` in the arrow's
  // direction (Up, Down, Left, Right); at its top-left one when it points at none of them yet.
  // False when `container` holds no clickable control or none lies that way.
  bool PadMove(Control& container, PadButton arrow);
  // Clicks the control pointed at through the normal routing. False when it points at none.
  bool PadClick();
  void ClearPadFocus() { pad_focus_ = nullptr; }

  // --- modal boxes --------------------------------------------------------------------------
  // Shows a message box and waits (dispatching events, timers included) for an answer.
  // With a responder set, the responder answers at once. Without one, on a window that is not
  // interactive, the box waits only while pushed events remain, then answers Cancel (OkCancel,
  // YesNoCancel), No (YesNo) or Ok. The window's close request answers the same way.
  MsgResult MsgBox(std::string_view text, MsgButtons buttons = MsgButtons::Ok, std::string_view title = {},
                   std::vector<std::string> captions = {});
  // Input box: the typed text on OK, empty text on Cancel.
  std::string InputBox(std::string_view prompt, std::string_view title = {}, std::string_view initial = {});
  void SetResponder(Responder responder) { responder_ = std::move(responder); }
  // Every modal box shown since construction, with its answer.
  const std::vector<ModalRecord>& ModalHistory() const { return history_; }
  bool InModal() const { return modal_depth_ > 0; }

  // --- driving from tests and scenarios -------------------------------------------------------
  // Clicks a control with the left button at a visible point of it, through the normal routing
  // (mouse down, up). False when the control is missing, hidden, disabled or covered.
  bool Click(std::string_view name, MouseButton button = MouseButton::Left);
  bool DoubleClick(std::string_view name);
  // Focuses a text or combo box and types `utf8` as text input. False when not possible.
  bool Type(std::string_view name, std::string_view utf8);
  // Picks line `index` of a list or combo box as a user would. False when not possible.
  bool Choose(std::string_view name, int index);
  // Picks the first line equal to `line`; failing that, the first with the same words when
  // every run of blanks counts as one (padded columns may widen).
  bool Choose(std::string_view name, std::string_view line);
  // Key down then key up through the normal routing.
  void PressKey(Key key, bool shift = false);

  // --- pictures ---------------------------------------------------------------------------
  // A picture file as an opaque texture, loaded once per path and kept until the Ui goes.
  // None when it cannot be read or decoded.
  TextureId LoadPicture(const std::filesystem::path& file);

  // --- drawing ----------------------------------------------------------------------------
  // Draws every visible form in order, then open drop-down lists, the tool tip and the modal
  // boxes, into the current target.
  void Draw();
  // One whole screen: BeginFrame, clear black, Draw, Present.
  void Render();
  UiTheme theme;

  Window& window() { return window_; }
  Gfx& gfx() { return gfx_; }
  Clock& clock() { return clock_; }

  struct Modal;  // a shown modal box (internal)

 private:
  friend class Control;
  struct Tip {
    Control* control = nullptr;
    uint32_t since = 0;
    bool shown = false;
    Point at;
  };

  // dispatch (ui_dispatch.cpp)
  void OnMouseDown(const Event& e);
  void OnMouseUp(const Event& e);
  void OnMouseMove(const Event& e);
  void OnWheel(const Event& e);
  void OnKeyDown(const Event& e);
  void OnKeyUp(const Event& e);
  void OnText(const Event& e);
  void OnClose();
  void UpdateTip();  // after TrackPointer
  // Notices the control under the pointer changing, by a move or under a resting pointer.
  void TrackPointer();
  void OnPadButton(const Event& e);
  void CollectPadTargets(Control& c, std::vector<Control*>& out);
  void DrawPadFocus();
  Control* ActiveForm();
  Control* HitTest(Control& c, int x, int y);
  void Activate(Control& c, const MouseArgs& args);
  bool ClickAt(Control& c, MouseButton button, int clicks);
  std::optional<Point> VisiblePoint(Control& c);
  // controls (ui_controls.cpp)
  void EditKey(Control& c, const KeyArgs& k);
  void InsertText(Control& c, std::string_view utf8);
  bool ListClick(Control& c, int y, int clicks);
  bool DropDownClick(int x, int y);
  void CloseDropDown();
  // modal (ui_modal.cpp)
  ModalAnswer RunModal(const ModalRequest& request);
  bool ModalEvent(Modal& m, const Event& e);
  void DrawModal(const Modal& m);
  // drawing (ui_draw.cpp)
  void DrawControl(Control& c, Rect clip);
  void DrawDropDown();
  void DrawTip();
  void DrawFrameLines(Rect r, Color top_left, Color bottom_right);
  void DrawButtonFace(Rect r, std::string_view caption, bool pressed, bool is_default, bool enabled, Color text);
  void DrawScrollBar(Rect track, int first, int shown, int total);
  void DrawCaption(const Control& c, Rect r, int text_left);
  void DrawField(const Control& c, Rect r);

  Window& window_;
  Gfx& gfx_;
  Clock& clock_;
  WindowTimers timers_;
  std::vector<std::unique_ptr<Control>> all_;
  // What Find answered, for as long as no control is added (controls are never removed nor
  // renamed): the game asks for the same few names every pass.
  std::map<std::string, Control*, std::less<>> found_;
  size_t found_among_ = 0;
  Control* Search(std::string_view name);
  std::vector<Control*> forms_;
  Control* focus_ = nullptr;
  Control* capture_ = nullptr;
  Control* hover_ = nullptr;    // under the mouse, for drawing
  Control* pointed_ = nullptr;  // under the mouse as of the last move or dispatch, for leaving
  MouseButton capture_button_ = MouseButton::None;
  Control* dropped_ = nullptr;    // the combo box whose list is open
  Control* pad_focus_ = nullptr;  // what the controller points at
  Tip tip_;
  bool quit_requested_ = false;
  bool yield_ = false;
  bool stopped_ = false;
  Responder responder_;
  std::vector<ModalRecord> history_;
  std::vector<Modal*> modals_;
  int modal_depth_ = 0;
  std::string composition_;
  std::map<std::string, TextureId> pictures_;
  std::deque<Event> pending_;  // polled, not yet handled (shared with modal waits)
  int last_clicks_ = 1;
  Point mouse_;
};

}  // namespace platform
