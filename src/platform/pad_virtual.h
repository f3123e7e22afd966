#pragma once
// A game controller made in software and plugged into the real window's controller support the
// way a physical one is: the scenario runner plays controller steps with it in a real window.
// Declares no SDL type.
#include <memory>
#include <string>

#include "platform/window.h"

namespace platform {

class VirtualPad {
 public:
  virtual ~VirtualPad() = default;  // pulls the controller out
  virtual void SetButton(PadButton button, bool down) = 0;
  virtual void SetStick(PadStickPosition stick) = 0;
};

// Plugs a virtual controller in; the window sees it arrive at its next PollEvents. Null (and
// `error` says why) when the controller support is not running or refuses.
std::unique_ptr<VirtualPad> PlugVirtualPad(std::string* error = nullptr);

}  // namespace platform
