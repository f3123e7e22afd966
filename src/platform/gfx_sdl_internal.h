#pragma once
// Shared between the SDL drawing service and the SDL window (both *_sdl.cpp): the window and
// renderer they use together. Names SDL types only by forward declaration.
#include <memory>

#include "platform/gfx.h"
#include "platform/window.h"
#include "platform/window_sdl.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform::sdl {

// Owns the SDL window and renderer; the last owner closes them and the video subsystem.
struct Context {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  int logical_width = 800;
  int logical_height = 600;
  ~Context();
};

// The drawing service over a context's renderer.
std::unique_ptr<Gfx> MakeGfx(std::shared_ptr<Context> context, const DisplayOptions& options);
// The input service over a context's window.
std::unique_ptr<Window> MakeWindow(std::shared_ptr<Context> context);

}  // namespace platform::sdl
