// Whether a window manager looks after the game's window. Its own file: the X headers it needs
// define names (None, Window) that the game's platform headers use.
#include "platform/gfx_sdl_internal.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform::sdl {

// Answers false only when an X11 display was asked and showed no window manager. Other platforms,
// a missing library or a missing function give true, which leaves full screen to SDL.
bool WindowManagerRuns(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL reads this version to know the layout of info, so it must be set before the call below.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (xlib == nullptr) return true;
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using RootWindowOf = ::Window (*)(Display*);
  using GetProperty = int (*)(Display*, ::Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                              unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  const auto intern = reinterpret_cast<InternAtom>(SDL_LoadFunction(xlib, "XInternAtom"));
  const auto root_of = reinterpret_cast<RootWindowOf>(SDL_LoadFunction(xlib, "XDefaultRootWindow"));
  const auto get = reinterpret_cast<GetProperty>(SDL_LoadFunction(xlib, "XGetWindowProperty"));
  const auto xfree = reinterpret_cast<Free>(SDL_LoadFunction(xlib, "XFree"));
  bool runs = true;
  if (intern && root_of && get && xfree) {
    Display* display = info.info.x11.display;
    // True means look up without creating: the result is 0 when the name was never registered on
    // this display.
    const Atom check = intern(display, "_NET_SUPPORTING_WM_CHECK", True);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The property's presence is enough, so its value is not read. A type of 0 means the root
    // window does not have it.
    runs = check != 0 &&
           get(display, root_of(display), check, 0, 1, False, AnyPropertyType, &type, &format, &count, &after, &data) ==
               Success &&
           type != 0 && count > 0;
    if (data) xfree(data);
  }
  SDL_UnloadObject(xlib);
  return runs;
#else
  (void)window;
  return true;
#endif
}

}  // namespace platform::sdl
