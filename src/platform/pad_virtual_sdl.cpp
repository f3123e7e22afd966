// The virtual controller over SDL's virtual joysticks, described as a game controller so that
// SDL gives it the standard button layout.
#include <SDL.h>

#include "platform/pad_virtual.h"

namespace platform {
namespace {

// Gives -1 for a value with no case here; SetButton checks for that and sends nothing, so SDL is
// not handed a bad index.
int SdlButton(PadButton b) {
  switch (b) {
    case PadButton::A: return SDL_CONTROLLER_BUTTON_A;
    case PadButton::B: return SDL_CONTROLLER_BUTTON_B;
    case PadButton::X: return SDL_CONTROLLER_BUTTON_X;
    case PadButton::Y: return SDL_CONTROLLER_BUTTON_Y;
    case PadButton::Back: return SDL_CONTROLLER_BUTTON_BACK;
    case PadButton::Start: return SDL_CONTROLLER_BUTTON_START;
    case PadButton::LeftStick: return SDL_CONTROLLER_BUTTON_LEFTSTICK;
    case PadButton::RightStick: return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
    case PadButton::LeftShoulder: return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case PadButton::RightShoulder: return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case PadButton::Up: return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadButton::Down: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case PadButton::Left: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadButton::Right: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    default: return -1;
  }
}

// Owns the opened joystick from construction on: the destructor both closes it and detaches the
// device, so nothing else may close the pointer.
class SdlVirtualPad final : public VirtualPad {
 public:
  explicit SdlVirtualPad(SDL_Joystick* joystick) : joystick_(joystick) {}

  ~SdlVirtualPad() override {
    // The instance id must be read before the close, after which the pointer may no longer be
    // used. It stays the same while device indices shift, so the loop below can find this very
    // device by it.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    // Detaching goes by device index, which other controllers coming and going may change.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }

  void SetButton(PadButton button, bool down) override {
    const int b = SdlButton(button);
    if (b >= 0) SDL_JoystickSetVirtualButton(joystick_, b, down ? SDL_PRESSED : SDL_RELEASED);
  }

  // Moves the left stick's two axes only. The casts narrow to 16 bits, so x and y have to lie
  // within -32768 to 32767 to arrive unchanged.
  void SetStick(PadStickPosition stick) override {
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(stick.x));
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(stick.y));
  }

 private:
  SDL_Joystick* joystick_;
};

}  // namespace

std::unique_ptr<VirtualPad> PlugVirtualPad(std::string* error) {
  const auto fail = [error](const char* what) {
    // SDL's own error text is added to the step's name, so this has to run before another SDL call
    // can replace that text.
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return fail("no controller support");
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  // With the full counts of controller axes and buttons, SDL's controller enum values serve
  // directly as the virtual joystick's indices in SetButton and SetStick.
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "realmgame virtual controller";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) return fail("attach");
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (!joystick) {
    // No SdlVirtualPad exists yet to clean up, so the device is detached here; otherwise a failed
    // open would leave it plugged in.
    SDL_JoystickDetachVirtual(index);
    return fail("open");
  }
  return std::make_unique<SdlVirtualPad>(joystick);
}

}  // namespace platform
