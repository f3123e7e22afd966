// The renderer choice: where OpenGL or Direct3D runs on the CPU the game composes the window itself, a
// graphics card's renderer is kept, and the player's REALM_RENDERER wins.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gfx_sdl_internal.h"
#include "platform/window_sdl.h"
#include "support/scratch_folder.h"

namespace {

using platform::sdl::RendererRequest;

// Two tests feed plain strings to the classifying functions and need no window. The others go
// through OpenAndName, which sets or clears REALM_RENDERER, opens a small real window and asks SDL
// which renderer it received. Those are skipped without a display, and also when SDL_RENDER_DRIVER
// is set, because SDL itself obeys that variable and the choice under test would not be the one
// observed.
bool HaveDisplay() { return std::getenv("DISPLAY") != nullptr; }

// Names as OpenGL (renderer, vendor) and Direct3D (adapter, driver) give them.
TEST(RendererChoice, SoftwareRasterisersAreToldFromGraphicsCards) {
  struct Case {
    const char* device_name;
    bool on_cpu;
  };
  for (const Case& c :
       {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true}, Case{"Software Rasterizer", true},
        Case{"Mesa X11 swrast", true}, Case{"SwiftShader Device (Subzero) (0x0000C0DE)", true}, Case{"LLVMPIPE", true},
        Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        Case{"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        Case{"NVIDIA GeForce GTX 1080/PCIe/SSE2", false}, Case{"", false}, Case{"Microsoft Basic Render Driver", true},
        Case{"Microsoft Basic Display Adapter", true}, Case{"GDI Generic", true},
        Case{"Intel(R) UHD Graphics 620", false}, Case{"Microsoft Corporation", false}, Case{"nvldumdx.dll", false}}) {
    SCOPED_TRACE(c.device_name);
    EXPECT_EQ(platform::sdl::IsSoftwareRasteriser(c.device_name), c.on_cpu);
  }
}

TEST(RendererChoice, ThePlayersRequestIsReadLeniently) {
  struct Case {
    const char* value;
    RendererRequest request;
  };
  for (const Case& c : {Case{"software", RendererRequest::Software}, Case{"SOFTWARE", RendererRequest::Software},
                        Case{"cpu", RendererRequest::Software}, Case{"accelerated", RendererRequest::Accelerated},
                        Case{"GPU", RendererRequest::Accelerated}, Case{"hardware", RendererRequest::Accelerated},
                        Case{"SDL-Software", RendererRequest::SdlSoftware}, Case{"", RendererRequest::Automatic},
                        Case{"auto", RendererRequest::Automatic}, Case{"soft", RendererRequest::Automatic}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(platform::sdl::RendererRequestFrom(c.value), c.request);
  }
}

// Without a card's device node the OpenGL renderer is not even tried; nodes that are not a
// card's (the folder of links beside them) do not count.
TEST(RendererChoice, AGraphicsCardIsKnownByItsDeviceNode) {
  struct Case {
    std::vector<const char*> entries;
    bool card;
  };
  for (const Case& c :
       {Case{{}, false}, Case{{"by-path"}, false}, Case{{"card0"}, true}, Case{{"by-path", "renderD128"}, true}}) {
    testsupport::ScratchFolder folder;
    ASSERT_FALSE(folder.path().empty());
    std::string names;
    for (const char* entry : c.entries) {
      std::ofstream(folder.path() / entry).put('\n');
      names += std::string(entry) + " ";
    }
    SCOPED_TRACE(names);
    EXPECT_EQ(platform::sdl::HasGraphicsDevice(folder.path()), c.card);
  }
  EXPECT_FALSE(platform::sdl::HasGraphicsDevice("/nonexistent-dri-folder"));
}

// The renderer of the newest window, with the GL_RENDERER string when it is an OpenGL one.
struct Chosen {
  std::string name;
  std::string gl_renderer;
};

Chosen OpenAndName(const char* request) {
  if (request)
    setenv("REALM_RENDERER", request, 1);
  else
    unsetenv("REALM_RENDERER");
  platform::DisplayOptions options;
  options.caption = "realm renderer test";
  options.width = 32;
  options.height = 32;
  std::string error;
  platform::SdlDisplay display = platform::OpenSdlDisplay(options, &error);
  unsetenv("REALM_RENDERER");
  EXPECT_TRUE(display.gfx) << error;
  Chosen chosen;
  for (Uint32 id = 64; id > 0 && chosen.name.empty(); --id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    SDL_RendererInfo info{};
    if (window && !renderer) chosen.name = "composed";
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) continue;
    chosen.name = info.name;
    if (chosen.name.rfind("opengl", 0) == 0) {
      using GetString = const unsigned char*(SDLCALL*)(unsigned int);
      auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
      const unsigned char* s = get ? get(0x1F01) : nullptr;
      chosen.gl_renderer = s ? reinterpret_cast<const char*>(s) : "";
    }
  }
  return chosen;
}

TEST(RendererChoice, TheGameNeverDrawsThroughOpenGlOnTheCpu) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  if (std::getenv("SDL_RENDER_DRIVER")) GTEST_SKIP() << "SDL_RENDER_DRIVER names the driver";
  const Chosen chosen = OpenAndName(nullptr);
  ASSERT_FALSE(chosen.name.empty());
  EXPECT_FALSE(platform::sdl::IsSoftwareRasteriser(chosen.gl_renderer)) << chosen.name << " on " << chosen.gl_renderer;
}

TEST(RendererChoice, ThePlayerCanAskForSoftware) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  if (std::getenv("SDL_RENDER_DRIVER")) GTEST_SKIP() << "SDL_RENDER_DRIVER names the driver";
  EXPECT_EQ(OpenAndName("software").name, "composed");
  EXPECT_EQ(OpenAndName("sdl-software").name, "software");
  // Asking for the accelerated renderer gets one whenever this machine has one at all.
  const Chosen accelerated = OpenAndName("accelerated");
  EXPECT_FALSE(accelerated.name.empty());
}

}  // namespace
