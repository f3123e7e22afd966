#pragma once
// Shared between the SDL drawing service and the SDL window (both *_sdl.cpp): the window and
// renderer they use together. Names SDL types only by forward declaration.
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/gfx.h"
#include "platform/window.h"
#include "platform/window_sdl.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform::sdl {

// Owns the SDL window and renderer; the last owner closes them and the video subsystem.
// Without a renderer the game composes the window's pictures itself on the CPU.
struct Context {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  int logical_width = 800;
  int logical_height = 600;
  // Where the composed picture was last shown in the window (window pixels), to map the
  // pointer back to logical ones; a renderer does that itself.
  Rect shown{0, 0, 800, 600};
  // A window position in logical pixels.
  Point ToLogical(int x, int y) const;
  ~Context();
};

// Which drawing the player asked for in REALM_RENDERER: "software" (composed on the CPU),
// "accelerated" (the graphics card's, through SDL), "sdl-software" (SDL's own software
// renderer, to compare with); anything else or nothing lets the game choose.
enum class RendererRequest { Automatic, Software, Accelerated, SdlSoftware };
RendererRequest RendererRequestFrom(std::string_view value);

// Whether a drawing device's name (OpenGL's GL_RENDERER or GL_VENDOR, a Direct3D adapter's
// description or driver) names a rasteriser that runs on the CPU, where drawing on the CPU
// ourselves is several times faster.
bool IsSoftwareRasteriser(std::string_view device_name);

// Whether a folder of device nodes (Linux's /dev/dri) holds a graphics card's node.
bool HasGraphicsDevice(const std::filesystem::path& dri_folder);

// The window's renderer, with render targets: the accelerated one, unless REALM_RENDERER asks
// for software, the machine shows no graphics card, or the accelerated one (OpenGL, Direct3D)
// turns out to run on a software rasteriser. Null when the game is to compose the window itself
// (also when no renderer can be made).
SDL_Renderer* ChooseRenderer(SDL_Window* window);

// Whether a window manager looks after `window`: under X one announces itself on the root
// window, and only a manager sizes a window for the full screen. True off X. Xlib is reached
// through the copy SDL itself loaded, so the program links nothing more.
bool WindowManagerRuns(SDL_Window* window);

// The drawing service over a context's renderer.
std::unique_ptr<Gfx> MakeGfx(std::shared_ptr<Context> context, const DisplayOptions& options);
// The drawing service that composes on the CPU into the context's window.
std::unique_ptr<Gfx> MakeComposedGfx(std::shared_ptr<Context> context, const DisplayOptions& options);
// The input service over a context's window.
std::unique_ptr<Window> MakeWindow(std::shared_ptr<Context> context);

}  // namespace platform::sdl
