// The real window: SDL2 events turned into the game's events, polled key, button and game
// controller state (controllers plugged in or out while it runs), caption, full screen, icon and
// text input for the input method.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "platform/gfx_image.h"
#include "platform/gfx_sdl_internal.h"
#include "platform/paths.h"
#include "platform/window_sdl.h"

namespace platform::sdl {

// Turns window pixels into the game's logical coordinates. With a renderer, or while the shown
// area is empty, the point passes through unchanged.
Point Context::ToLogical(int x, int y) const {
  if (renderer || shown.Empty()) return Point{x, y};
  const auto scaled = [](int v, int from, int size, int logical) {
    // Widened before multiplying so large values do not overflow. Rounding down keeps points left
    // of the picture negative: with from 100, size 1600 and logical 800, x 900 gives 400 and x 99
    // gives -1, where plain division would give 0, a point inside the picture.
    const long long d = static_cast<long long>(v - from) * logical;
    return static_cast<int>(d >= 0 ? d / size : (d - size + 1) / size);  // rounded down
  };
  return Point{scaled(x, shown.left, shown.Width(), logical_width),
               scaled(y, shown.top, shown.Height(), logical_height)};
}

// The renderer draws into the window, so it goes first. The last call balances the
// SDL_InitSubSystem in OpenSdlDisplay, which creates a Context only once that call has succeeded.
Context::~Context() {
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

// Translates by offset within runs that are consecutive in both SDL and Key, then by table. Keys
// without a counterpart give Key::None, which Translate drops.
Key MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::D0) + (k - SDLK_0));
  // Keypad digits count as the plain digits: SDLK_KP_5 is 4 past SDLK_KP_1 and gives D1 + 4. SDL
  // places keypad 0 after 9, so it cannot join this run and has its own case below.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::D1) + (k - SDLK_KP_1));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_KP_0: return Key::D0;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Control;
    case SDLK_LALT:
    case SDLK_RALT: return Key::Alt;
    default: return Key::None;
  }
}

PadButton MapPadButton(uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::Right;
    default: return PadButton::None;
  }
}

// Extra buttons, such as those on the side of a mouse, become None and are dropped by Translate.
MouseButton MapButton(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return MouseButton::None;
  }
}

// Translate is where SDL events change the polled state: keys_, buttons_, mouse_ and the pads. The
// polled getters read what it left there, so they are as fresh as the last PollEvents call. The
// Context is shared with the drawing side, so the SDL window lasts until its last owner lets go.
class SdlWindow final : public Window {
 public:
  explicit SdlWindow(std::shared_ptr<Context> context) : ctx_(std::move(context)) {
    // SDL starts with text input on; the game wants it only while a text box has the focus.
    SDL_StopTextInput();
    // Without controller support the game still plays with mouse and keys.
    pads_on_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }

  ~SdlWindow() override {
    // Controllers have to be closed while their subsystem still runs. ctx_ is released after this
    // body, so this window's share of the video side goes last.
    for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    if (pads_on_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  // Adds to out without clearing it. One SDL event may give no game event or several, as when a
  // controller is pulled out.
  void PollEvents(std::vector<Event>& out) override {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) Translate(ev, out);
  }

  bool IsPadDown(PadButton button) const override {
    const auto i = static_cast<size_t>(button);
    // With several controllers connected, a button counts as down if it is held on one or more of
    // them.
    return std::any_of(pads_.begin(), pads_.end(), [i](const Pad& p) { return i < p.held.size() && p.held[i]; });
  }

  PadStickPosition PadStick() const override {
    PadStickPosition furthest;
    long reach = 0;
    for (const Pad& p : pads_) {
      // Compares squared lengths, which order the same as lengths and need no root. A stick at
      // (300, 400) reaches 250000 and one at (0, -600) reaches 360000, so the second wins. On a
      // tie the earlier pad keeps its place.
      const long r = static_cast<long>(p.stick.x) * p.stick.x + static_cast<long>(p.stick.y) * p.stick.y;
      if (r > reach) reach = r, furthest = p.stick;
    }
    return furthest;
  }

  bool IsKeyDown(Key key) const override {
    const auto i = static_cast<size_t>(key);
    return i < keys_.size() && keys_[i];
  }

  bool IsMouseDown(MouseButton button) const override {
    const auto i = static_cast<size_t>(button);
    return i < buttons_.size() && buttons_[i];
  }

  Point MousePosition() const override { return mouse_; }

  // SDL wants a null-terminated string, which a string_view does not promise, hence the copy.
  void SetCaption(std::string_view utf8) override { SDL_SetWindowTitle(ctx_->window, std::string(utf8).c_str()); }

  // There are two kinds of full screen: SDL's own, and one made by hand when no window manager
  // runs. bare_full_ tells which is on, because each has to be undone in its own way.
  void SetFullScreen(bool full) override {
    if (bare_full_) {
      if (full) return;
      // Back where and as large as the window was.
      bare_full_ = false;
      SDL_SetWindowSize(ctx_->window, bare_was_.Width(), bare_was_.Height());
      SDL_SetWindowPosition(ctx_->window, bare_was_.left, bare_was_.top);
      return;
    }
    // The IsFullScreen test keeps a window already full through SDL out of this branch, where its
    // full-screen size would be saved as the one to return to.
    if (full && !IsFullScreen() && !WindowManagerRuns(ctx_->window)) {
      // Nobody would size the window: it is made to cover its screen by hand. Left to SDL, the
      // picture was drawn for the screen's size into the unchanged window, and cut off.
      SDL_Rect screen;
      // SDL gives a negative index when it cannot tell the display; std::max turns that into
      // display 0. If the bounds cannot be read either, control falls through to SDL's own full
      // screen below.
      if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(ctx_->window)), &screen) == 0) {
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(ctx_->window, &x, &y);
        SDL_GetWindowSize(ctx_->window, &w, &h);
        // Place and size are read before the window is moved, since switching back restores
        // exactly these.
        bare_was_ = RectXYWH(x, y, w, h);
        bare_full_ = true;
        SDL_SetWindowPosition(ctx_->window, screen.x, screen.y);
        SDL_SetWindowSize(ctx_->window, screen.w, screen.h);
        SDL_RaiseWindow(ctx_->window);
        return;
      }
    }
    SDL_SetWindowFullscreen(ctx_->window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }

  bool IsFullScreen() const override {
    return bare_full_ || (SDL_GetWindowFlags(ctx_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }

  void StartTextInput(Rect area) override {
    // The candidate list wants window pixels; scale the logical box by the window's factor.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(ctx_->window, &ww, &wh);
    // A window 1600 pixels wide with a logical width of 800 gives a factor of 2, so a box at left
    // 100 lands at pixel 200. A logical size of 0 gives a factor of 1 and avoids dividing by zero.
    const double sx = ctx_->logical_width > 0 ? static_cast<double>(ww) / ctx_->logical_width : 1;
    const double sy = ctx_->logical_height > 0 ? static_cast<double>(wh) / ctx_->logical_height : 1;
    SDL_Rect r{static_cast<int>(area.left * sx), static_cast<int>(area.top * sy), static_cast<int>(area.Width() * sx),
               static_cast<int>(area.Height() * sy)};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
  }

  void StopTextInput() override { SDL_StopTextInput(); }

  bool Interactive() const override { return true; }

 private:
  // Turns one SDL event into the game's form. A case that ends in break goes on to the shared end,
  // which fills in the held buttons, counts the press and hands the event out. A case that returns
  // either drops the event or has already dealt with it.
  void Translate(const SDL_Event& ev, std::vector<Event>& out) {
    Event e;
    const SDL_Keymod mods = SDL_GetModState();
    e.shift = (mods & KMOD_SHIFT) != 0;
    switch (ev.type) {
      case SDL_MOUSEMOTION:
        e.kind = EventKind::MouseMove;
        mouse_ = ctx_->ToLogical(ev.motion.x, ev.motion.y);
        e.x = mouse_.x;
        e.y = mouse_.y;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
        e.kind = down ? EventKind::MouseDown : EventKind::MouseUp;
        e.button = MapButton(ev.button.button);
        // Leaves before the pointer or buttons_ is touched, so an unknown button changes no state.
        if (e.button == MouseButton::None) return;
        mouse_ = ctx_->ToLogical(ev.button.x, ev.button.y);
        e.x = mouse_.x;
        e.y = mouse_.y;
        e.clicks = ev.button.clicks;
        // Set before the held flags are read at the end, so a left press already reports held_left
        // as true, and its release reports false.
        buttons_[static_cast<size_t>(e.button)] = down;
        break;
      }
      case SDL_MOUSEWHEEL:
        e.kind = EventKind::Wheel;
        // SDL marks a reversed scroll direction and gives the opposite sign; negating it makes the
        // same sign mean the same direction again. The position comes from the last known pointer
        // place.
        e.wheel = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
        e.x = mouse_.x;
        e.y = mouse_.y;
        // A purely sideways scroll has no vertical amount and is dropped.
        if (e.wheel == 0) return;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const bool down = ev.type == SDL_KEYDOWN;
        e.kind = down ? EventKind::KeyDown : EventKind::KeyUp;
        e.key = MapKey(ev.key.keysym.sym);
        if (e.key == Key::None) return;
        // Repeats are still handed out, but CountPress skips them.
        e.repeat = ev.key.repeat != 0;
        keys_[static_cast<size_t>(e.key)] = down;
        break;
      }
      case SDL_TEXTINPUT:
        e.kind = EventKind::TextInput;
        e.text = ev.text.text;
        break;
      case SDL_TEXTEDITING:
        e.kind = EventKind::TextEditing;
        e.text = ev.edit.text;
        break;
      case SDL_QUIT: e.kind = EventKind::CloseRequest; break;
      // Controllers come and go while the game runs; SDL reports those present at start as
      // added too.
      case SDL_CONTROLLERDEVICEADDED: OpenPad(ev.cdevice.which); return;
      case SDL_CONTROLLERDEVICEREMOVED: ClosePad(ev.cdevice.which, out); return;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        Pad* pad = FindPad(ev.cbutton.which);
        e.pad_button = MapPadButton(ev.cbutton.button);
        // The pad may already be gone, or the button may have no counterpart; either way the event
        // ends here, before held is written.
        if (!pad || e.pad_button == PadButton::None) return;
        const bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
        e.kind = down ? EventKind::PadButtonDown : EventKind::PadButtonUp;
        pad->held[static_cast<size_t>(e.pad_button)] = down;
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        Pad* pad = FindPad(ev.caxis.which);
        if (!pad) return;
        // Just the left stick steers. Each event carries one axis, so the other keeps its last
        // value and the flicks are worked out from both together.
        if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
          pad->stick.x = ev.caxis.value;
        else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
          pad->stick.y = ev.caxis.value;
        else
          return;
        std::vector<Event> flicks;
        pad->flicks.Update(pad->stick, flicks);
        Hand(flicks, out);
        return;
      }
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Releases that happen elsewhere never reach us: forget what was held.
          keys_.fill(false);
          buttons_.fill(false);
        }
        // Only reached with neither left nor right held. During a drag the event falls to the
        // check below and is dropped.
        if (ev.window.event == SDL_WINDOWEVENT_LEAVE && !buttons_[static_cast<size_t>(MouseButton::Left)] &&
            !buttons_[static_cast<size_t>(MouseButton::Right)]) {
          // The pointer went out of the window: a move to a point outside it, so what lay under
          // the pointer (a tooltip's item) lets go. A held button keeps the pointer's place.
          e.kind = EventKind::MouseMove;
          // mouse_ is left alone, so MousePosition still gives the last point seen inside the
          // window.
          e.x = e.y = -1;
          break;
        }
        if (ev.window.event != SDL_WINDOWEVENT_CLOSE) return;
        e.kind = EventKind::CloseRequest;
        break;
      default: return;
    }
    // Taken from buttons_ after the switch, so the flags include what this very event changed.
    e.held_left = buttons_[static_cast<size_t>(MouseButton::Left)];
    e.held_right = buttons_[static_cast<size_t>(MouseButton::Right)];
    CountPress(e);
    out.push_back(std::move(e));
  }

  // One connected controller with its own held buttons and stick, so that one pad's release does
  // not let go of another's button. Copying a Pad copies just the pointer; SdlWindow closes the
  // controller, in ClosePad or in its destructor.
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    std::array<bool, static_cast<size_t>(PadButton::Count)> held{};
    PadStickPosition stick;
    StickFlicks flicks;
  };

  // The pointer is good until pads_ next grows or shrinks, so use it at once and do not keep it.
  // Gives null for an unknown id.
  Pad* FindPad(SDL_JoystickID id) {
    for (Pad& p : pads_)
      if (p.id == id) return &p;
    return nullptr;
  }

  // Takes a device index, which SDL uses in the added event alone. The later events name the
  // controller by its instance id, so that is what gets stored and searched for.
  void OpenPad(int device_index) {
    SDL_GameController* c = SDL_GameControllerOpen(device_index);
    if (!c) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (FindPad(id)) {
      // SDL counts opens of the same controller, so this gives back the extra one and leaves the
      // first in use.
      SDL_GameControllerClose(c);  // one open per controller
      return;
    }
    Pad pad;
    pad.controller = c;
    pad.id = id;
    pads_.push_back(pad);
  }

  // A controller pulled out lets go of everything it held.
  void ClosePad(SDL_JoystickID id, std::vector<Event>& out) {
    const auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) return;
    std::vector<Event> releases;
    // Starts at 1 to skip PadButton::None.
    for (size_t b = 1; b < it->held.size(); ++b) {
      if (!it->held[b]) continue;
      Event up;
      up.kind = EventKind::PadButtonUp;
      up.pad_button = static_cast<PadButton>(b);
      releases.push_back(up);
    }
    // Feeding in a stick at rest makes StickFlicks send the release for a direction it still holds
    // pressed, so no arrow stays down after the controller is gone.
    it->flicks.Update(PadStickPosition{}, releases);
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    // The releases were gathered in their own list because the erase above ends the life of the
    // pad they came from.
    Hand(releases, out);
  }

  // Does for ready-made pad events what the end of Translate does for the others: count, then hand
  // out. The events are moved, so the caller's list is spent afterwards.
  void Hand(std::vector<Event>& events, std::vector<Event>& out) {
    for (Event& e : events) {
      CountPress(e);
      out.push_back(std::move(e));
    }
  }

  std::shared_ptr<Context> ctx_;
  // Full screen made by hand (no window manager), and the window's place before it.
  bool bare_full_ = false;
  Rect bare_was_;
  std::vector<Pad> pads_;
  bool pads_on_ = false;
  std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
  // Indexed by the MouseButton value, so a button valued 4 or more would need a larger array.
  std::array<bool, 4> buttons_{};
  Point mouse_;
};

// Sets the window's icon from a picture file; a missing or broken file leaves SDL's default.
void SetWindowIcon(SDL_Window* window, const std::filesystem::path& file) {
  std::string bytes;
  Image image;
  // The order matters: decoding needs the bytes that were read, and the width means something only
  // after a successful decode.
  if (file.empty() || !ReadWholeFile(file, bytes) || !DecodeTexture(bytes, Keying::BlackTransparent, image) ||
      image.width <= 0)
    return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  for (int y = 0; y < image.height; ++y) {
    // Rows are found through pitch, since SDL may pad them beyond width * 4 bytes.
    auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < image.width; ++x) {
      const Color c = image.At(x, y);
      uint8_t* p = row + static_cast<ptrdiff_t>(x) * 4;
      // RGBA32 names the order of the bytes in memory, so writing r, g, b, a one by one is right
      // on little- and big-endian machines alike.
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  }
  SDL_SetWindowIcon(window, surface);
  // SDL keeps its own copy of the icon, so the surface can go at once.
  SDL_FreeSurface(surface);
}

}  // namespace

std::unique_ptr<Window> MakeWindow(std::shared_ptr<Context> context) {
  return std::make_unique<SdlWindow>(std::move(context));
}

}  // namespace platform::sdl

namespace platform {

// Opens video, window, icon and renderer in that order, then builds the drawing and input sides on
// one shared Context. On failure it returns an empty SdlDisplay and, if error is not null, a
// message in it.
SdlDisplay OpenSdlDisplay(const DisplayOptions& options, std::string* error) {
  const auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return SdlDisplay{};
  };
  if (options.width <= 0 || options.height <= 0) {
    if (error) *error = "window size must be positive";
    return SdlDisplay{};
  }
  // Closing the only window is reported once, as the window's close request. Left on, SDL
  // would add a quit event right behind it, and that second request would answer the
  // question the first one asked before the player could read it.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("video");
  auto ctx = std::make_shared<sdl::Context>();
  ctx->logical_width = options.width;
  ctx->logical_height = options.height;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.full_screen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The window may differ in size from the logical picture: with width 800 and window_width 1600
  // the game still works in 800 units. A window size of 0 or less means the logical size.
  const int w = options.window_width > 0 ? options.window_width : options.width;
  const int h = options.window_height > 0 ? options.window_height : options.height;
  ctx->window =
      SDL_CreateWindow(options.caption.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, flags);
  // SDL's error text is read before ctx is destroyed on return, and that destruction also undoes
  // the video start above.
  if (!ctx->window) return fail("window");
  sdl::SetWindowIcon(ctx->window, options.icon_file);
  // Until something else sets it, the picture is taken to fill the whole window, which gives
  // ToLogical a size to scale by when there is no renderer.
  ctx->shown = Rect{0, 0, w, h};
  ctx->renderer = sdl::ChooseRenderer(ctx->window);
  SdlDisplay d;
  // Without a renderer, the composed drawing takes over, and ToLogical starts scaling mouse
  // positions itself.
  d.gfx = ctx->renderer ? sdl::MakeGfx(ctx, options) : sdl::MakeComposedGfx(ctx, options);
  d.window = sdl::MakeWindow(ctx);
  return d;
}

}  // namespace platform
