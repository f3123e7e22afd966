// The SDL backend in a real window: the same drawing on the SDL and the null backend must give
// the same pixels, text must land inside its line, and the window's frame stays at its logical
// size whatever the real window's size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx_image.h"
#include "platform/gfx_null.h"
#include "platform/window_sdl.h"

using namespace platform;

namespace {

// Most of the drawing checks run the same calls through the shared Gfx interface, once on the SDL
// display and once on NullGfx, then read both frames back and compare them pixel by pixel. The
// renderer is settled when a display opens, so a ScopedRenderer has to exist before Open is
// called, and each renderer needs a display of its own. The remaining tests examine text, frame
// size, image loading and input events on the SDL side alone.
const Color kGrey{100, 100, 100, 255};

bool HaveDisplay() { return std::getenv("DISPLAY") != nullptr; }

// Every way the game may draw must give the same pixels: composed on the CPU, the graphics
// card's renderer, SDL's software renderer.
constexpr const char* kRenderers[] = {"software", "accelerated", "sdl-software"};

// Asks for a renderer (REALM_RENDERER) while it lives.
struct ScopedRenderer {
  explicit ScopedRenderer(const char* name) { setenv("REALM_RENDERER", name, 1); }
  // The destructor removes the variable and does not bring back an earlier value, so these scopes
  // are used one after another, not nested.
  ~ScopedRenderer() { unsetenv("REALM_RENDERER"); }
};

// w and h give the logical frame, window_w and window_h the real window. A function that returns a
// value cannot use ASSERT, so the callers check the display again before they use it.
SdlDisplay Open(int w, int h, int window_w = 0, int window_h = 0) {
  DisplayOptions options;
  options.caption = "realm window test";
  options.width = w;
  options.height = h;
  options.window_width = window_w;
  options.window_height = window_h;
  std::string error;
  SdlDisplay d = OpenSdlDisplay(options, &error);
  EXPECT_TRUE(d.gfx && d.window) << error;
  return d;
}

// Sprite art with black (transparent), half-bright and odd colours.
std::string SpriteBmp() {
  Image img;
  img.width = 4;
  img.height = 3;
  img.pixels = {Color{255, 0, 0, 255},     Color{0, 0, 0, 255},     Color{0, 255, 0, 255},   Color{10, 20, 30, 255},
                Color{255, 255, 255, 255}, Color{128, 64, 32, 255}, Color{0, 0, 0, 255},     Color{0, 0, 255, 255},
                Color{1, 1, 1, 255},       Color{250, 250, 0, 255}, Color{0, 128, 255, 255}, Color{0, 0, 0, 255}};
  return EncodeBmp(img);
}

// One frame of the game's kind: floor copied from a surface, sprites over it, some modulated.
void DrawScene(Gfx& gfx) {
  // Each backend loads its own copy, because a texture id has meaning just for the backend that
  // issued it.
  const TextureId sprite = gfx.LoadTexture(SpriteBmp());
  ASSERT_NE(sprite, TextureId::None);
  const SurfaceId floor = gfx.CreateSurface(16, 16);
  const SurfaceId screen = gfx.CreateSurface(40, 30);
  ASSERT_NE(floor, SurfaceId::None);
  ASSERT_NE(screen, SurfaceId::None);
  gfx.SetTarget(floor);
  gfx.Clear(kGrey);
  // Rectangles name their right and bottom edges exclusively, so this one fills pixels 4 to 11
  // both ways.
  gfx.FillRect(Rect{4, 4, 12, 12}, Color{0, 90, 0, 255});
  gfx.SetTarget(screen);
  gfx.Clear(Color{0, 0, 0, 255});
  // Starting the copy at (2, 2) moves the green square up and left: it covers pixels 2 to 9 on the
  // screen surface, beneath the first sprite.
  gfx.CopyRect(floor, Rect{2, 2, 16, 16}, screen, 0, 0);
  gfx.DrawSprite(Sprite{sprite, std::nullopt, 3, 3});
  gfx.DrawSprite(Sprite{sprite, std::nullopt, 10, 3, 1, 1, Color{255, 128, 0, 255}});
  // The source rectangle cuts the 2 x 2 texels out of the middle of the sprite, which tests a
  // partial source with a black texel in it.
  gfx.DrawSprite(Sprite{sprite, Rect{1, 1, 3, 3}, 20, 10});
  gfx.DrawSprite(Sprite{sprite, std::nullopt, 25, 15, 2, 2});
  gfx.FillRect(Rect{30, 2, 38, 8}, Color{255, 255, 255, 255});
  gfx.SetTarget(kWindow);
  gfx.Clear(Color{0, 0, 0, 255});
  // The offset (7, 5) returns in the spot checks, which add it to positions on the screen surface.
  gfx.CopyRect(screen, Rect{0, 0, 40, 30}, kWindow, 7, 5);
}

TEST(SdlGfx, SceneMatchesTheNullBackendPixelForPixel) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  for (const char* renderer : kRenderers) {
    SCOPED_TRACE(renderer);
    ScopedRenderer chosen(renderer);
    SdlDisplay real = Open(64, 48);
    ASSERT_TRUE(real.gfx);
    NullGfx null(64, 48);
    DrawScene(*real.gfx);
    DrawScene(null);
    Image a, b;
    ASSERT_TRUE(real.gfx->ReadPixels(kWindow, a));
    ASSERT_TRUE(null.ReadPixels(kWindow, b));
    ASSERT_EQ(a.width, 64);
    ASSERT_EQ(a.height, 48);
    // Drawing on the CPU truncates where a colour is modulated, the GPU rounds: one step
    // either way is the same colour there; the GPU must match exactly.
    const int step = std::string(renderer) == "accelerated" ? 0 : 1;
    const auto near = [step](Color p, Color q) {
      return std::abs(p.r - q.r) <= step && std::abs(p.g - q.g) <= step && std::abs(p.b - q.b) <= step;
    };
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        if (!near(a.At(x, y), b.At(x, y))) {
          if (++differing <= 5)
            ADD_FAILURE() << "pixel " << x << "," << y << ": sdl " << int(a.At(x, y).r) << "," << int(a.At(x, y).g)
                          << "," << int(a.At(x, y).b) << " null " << int(b.At(x, y).r) << "," << int(b.At(x, y).g)
                          << "," << int(b.At(x, y).b);
        }
    EXPECT_EQ(differing, 0);
    // Spot checks that do not depend on the null backend being right.
    EXPECT_EQ(a.At(7 + 3, 5 + 3), (Color{255, 0, 0, 255})) << "white-opaque sprite unchanged";
    EXPECT_EQ(a.At(7 + 4, 5 + 3), (Color{0, 90, 0, 255})) << "black texel not drawn over the floor";
    EXPECT_EQ(a.At(7 + 10, 5 + 3), (Color{255, 0, 0, 255})) << "red modulated by orange stays red";
    EXPECT_EQ(a.At(7 + 10 + 2, 5 + 3), (Color{0, 128, 0, 255})) << "green modulated by orange";
    real.gfx->Present();
  }
}

TEST(SdlGfx, AlphaModulatedSpriteBlendsLikeTheNullBackend) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  SdlDisplay real = Open(8, 8);
  ASSERT_TRUE(real.gfx);
  NullGfx null(8, 8);
  for (Gfx* g : {static_cast<Gfx*>(real.gfx.get()), static_cast<Gfx*>(&null)}) {
    g->Clear(kGrey);
    // Alpha 128 is about half: over the grey of 100 the red texel should come out near 128 + 50 =
    // 178 in red and near 50 in green and blue.
    g->DrawSprite(Sprite{g->LoadTexture(SpriteBmp()), std::nullopt, 0, 0, 1, 1, Color{255, 255, 255, 128}});
  }
  Image a, b;
  real.gfx->ReadPixels(kWindow, a);
  null.ReadPixels(kWindow, b);
  // Blending may round differently on a GPU; one step either way is the same colour.
  for (int x = 0; x < 4; ++x) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(a.At(x, 0).r, b.At(x, 0).r, 1);
    EXPECT_NEAR(a.At(x, 0).g, b.At(x, 0).g, 1);
    EXPECT_NEAR(a.At(x, 0).b, b.At(x, 0).b, 1);
  }
  EXPECT_EQ(a.At(1, 0), kGrey) << "black stays transparent at any alpha";
}

// One-colour pictures stretched over the screen (the tint overlays) take a shortcut on the SDL
// side; they must cover and tint exactly as a picture would.
TEST(SdlGfx, OneColourPictureStretchedLikeTheNullBackend) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  struct Case {
    const char* what;
    Color texel;
    Keying keying;
    Color colour;
    std::optional<Rect> clip;
  };
  const Case cases[] = {
      {"white tinted red, translucent", Color{255, 255, 255, 255}, Keying::Opaque, Color{255, 0, 0, 48}, std::nullopt},
      {"white tinted green, opaque", Color{255, 255, 255, 255}, Keying::Opaque, Color{0, 255, 0, 255}, std::nullopt},
      {"odd colour modulated, clipped", Color{200, 100, 50, 255}, Keying::Opaque, Color{128, 255, 64, 200},
       Rect{5, 4, 17, 11}},
      {"black keyed out draws nothing", Color{0, 0, 0, 255}, Keying::BlackTransparent, Color{255, 255, 255, 255},
       std::nullopt},
  };
  for (const char* renderer : kRenderers) {
    ScopedRenderer chosen(renderer);
    SdlDisplay real = Open(24, 16);
    ASSERT_TRUE(real.gfx);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(renderer) + ": " + c.what);
      NullGfx null(24, 16);
      Image picture;
      picture.width = 2;
      picture.height = 2;
      picture.pixels.assign(4, c.texel);
      Image a, b;
      for (Gfx* g : {static_cast<Gfx*>(real.gfx.get()), static_cast<Gfx*>(&null)}) {
        g->SetTarget(kWindow);
        g->Clear(kGrey);
        g->FillRect(Rect{0, 0, 12, 8}, Color{10, 200, 90, 255});
        g->SetClip(c.clip);
        g->DrawSprite(Sprite{g->LoadTexture(EncodeBmp(picture), c.keying), std::nullopt, 3, 2, 8, 5, c.colour});
        g->SetClip(std::nullopt);
      }
      ASSERT_TRUE(real.gfx->ReadPixels(kWindow, a));
      ASSERT_TRUE(null.ReadPixels(kWindow, b));
      int differing = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
          const Color p = a.At(x, y), q = b.At(x, y);
          if (std::abs(p.r - q.r) > 1 || std::abs(p.g - q.g) > 1 || std::abs(p.b - q.b) > 1) {
            if (++differing <= 3)
              ADD_FAILURE() << "pixel " << x << "," << y << ": sdl " << int(p.r) << "," << int(p.g) << "," << int(p.b)
                            << " null " << int(q.r) << "," << int(q.g) << "," << int(q.b);
          }
        }
      EXPECT_EQ(differing, 0);
    }
  }
}

TEST(SdlGfx, TextInkStaysInsideItsLine) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  SdlDisplay real = Open(200, 40);
  ASSERT_TRUE(real.gfx);
  Gfx& gfx = *real.gfx;
  EXPECT_EQ(gfx.LineHeight(), 13);
  // Chinese characters are mixed with letters such as g and y, whose tails reach below the
  // baseline and test the bottom of the line.
  const std::string text = "注意gAy 游戏";
  const Size size = gfx.MeasureText(text);
  EXPECT_GT(size.width, 40);
  gfx.Clear(Color{0, 0, 0, 255});
  gfx.DrawText(text, 10, 10, Color{255, 255, 0, 255});
  Image img;
  ASSERT_TRUE(gfx.ReadPixels(kWindow, img));
  // The starting values lie outside the picture, so the first inked pixel replaces all four; a
  // bottom still at -1 means that nothing was drawn.
  int top = 1000, bottom = -1, left = 1000, right = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.At(x, y).r > 0) {
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
        // The text colour is yellow, so even a faint edge pixel over black must have no blue in
        // it.
        EXPECT_EQ(img.At(x, y).b, 0) << "text takes its colour";
      }
  ASSERT_GE(bottom, 0) << "no ink at all: the CJK font is missing";
  EXPECT_GE(top, 10);
  EXPECT_LT(bottom, 10 + gfx.LineHeight());
  EXPECT_GE(left, 10);
  EXPECT_LE(right, 10 + size.width);
  EXPECT_GT(bottom - top, 8) << "glyphs of about 12 px";
}

TEST(SdlGfx, FrameKeepsItsLogicalSizeInABiggerWindow) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  for (const char* renderer : kRenderers) {
    SCOPED_TRACE(renderer);
    ScopedRenderer chosen(renderer);
    SdlDisplay real = Open(80, 60, 160, 120);
    ASSERT_TRUE(real.gfx);
    real.gfx->Clear(Color{0, 0, 0, 255});
    // A single pixel in the last corner reveals a wrong scale or size: at the window's real 160 x
    // 120 it would not be read back at (79, 59).
    real.gfx->FillRect(Rect{79, 59, 80, 60}, Color{255, 0, 0, 255});
    real.gfx->Present();
    Image img;
    ASSERT_TRUE(real.gfx->ReadPixels(kWindow, img));
    EXPECT_EQ(img.width, 80);
    EXPECT_EQ(img.height, 60);
    EXPECT_EQ(img.At(79, 59), (Color{255, 0, 0, 255})) << "the frame survives Present";
    EXPECT_EQ(real.gfx->SurfaceSize(kWindow), (Size{80, 60}));
  }
}

// Drawn on the CPU, a window of the logical size is drawn in place in the window's own pixels;
// those are made anew when the window's size changes. Each frame must still reach the window,
// scaled or not, and nothing of an earlier size may be left on it.
TEST(SdlGfx, ComposedFramesReachTheWindowAcrossSizeChanges) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  ScopedRenderer chosen("software");
  SdlDisplay d = Open(80, 60);
  ASSERT_TRUE(d.gfx);
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
  ASSERT_NE(window, nullptr);
  const auto resize = [&](int w, int h) {
    SDL_SetWindowSize(window, w, h);
    std::vector<Event> events;
    for (int i = 0; i < 200; ++i) {
      d.window->PollEvents(events);
      int now_w = 0, now_h = 0;
      SDL_GetWindowSize(window, &now_w, &now_h);
      if (now_w == w && now_h == h) return true;
      SDL_Delay(10);
    }
    return false;
  };
  // What the window shows at a logical pixel (the window is a whole multiple of the logical size).
  const auto shown = [&](int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || s->format->BytesPerPixel != 4) return Color{1, 2, 3, 255};
    const int f = s->w / 80;
    const Uint32 p = static_cast<const Uint32*>(s->pixels)[(y * f) * (s->pitch / 4) + x * f];
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return Color{r, g, b, 255};
  };
  const Color red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  struct Step {
    int window_w, window_h;
    Rect painted;
    Color colour;
  };
  const Step steps[] = {
      {80, 60, Rect{0, 0, 40, 60}, red},       // drawn in place
      {160, 120, Rect{40, 0, 80, 60}, green},  // scaled into the new pixels
      {80, 60, Rect{0, 0, 80, 30}, blue},      // in place again, in pixels made anew
      {80, 60, Rect{0, 30, 80, 60}, red},      // and the frame after
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.window_w);
    ASSERT_TRUE(resize(step.window_w, step.window_h));
    d.gfx->BeginFrame();
    d.gfx->Clear(kBlack);
    d.gfx->FillRect(step.painted, step.colour);
    d.gfx->Present();
    Image img;
    ASSERT_TRUE(d.gfx->ReadPixels(kWindow, img));
    for (const Point p : {Point{10, 10}, Point{60, 10}, Point{10, 50}, Point{60, 50}}) {
      const Color want = step.painted.Contains(p.x, p.y) ? step.colour : kBlack;
      EXPECT_EQ(img.At(p.x, p.y), want) << p.x << "," << p.y;
      EXPECT_EQ(shown(p.x, p.y), want) << "shown at " << p.x << "," << p.y;
    }
  }
}

TEST(SdlGfx, DecodesPngAndTgaAndRefusesGarbage) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  SdlDisplay real = Open(16, 16);
  ASSERT_TRUE(real.gfx);
  // A 1 x 1 red PNG.
  const std::string png(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01"
      "\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00"
      "\x00\x03\x01\x01\x00\xc9\xfe\x92\xef\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
      69);
  // The length of 69 is passed explicitly above because the data contains zero bytes, at which a
  // plain C string would end.
  const TextureId t = real.gfx->LoadTexture(png);
  ASSERT_NE(t, TextureId::None);
  EXPECT_EQ(real.gfx->TextureSize(t), (Size{1, 1}));
  real.gfx->Clear(Color{0, 0, 0, 255});
  real.gfx->DrawSprite(Sprite{t, std::nullopt, 2, 2});
  Image img;
  real.gfx->ReadPixels(kWindow, img);
  EXPECT_EQ(img.At(2, 2), (Color{255, 0, 0, 255}));
  // Data that cannot be decoded is answered with the None id, which callers must test for; a
  // negative surface size is treated likewise below.
  EXPECT_EQ(real.gfx->LoadTexture("garbage bytes"), TextureId::None);
  EXPECT_EQ(real.gfx->LoadTexture(""), TextureId::None);
  EXPECT_EQ(real.gfx->CreateSurface(-1, 4), SurfaceId::None);
}

TEST(SdlWindow, TranslatesInputEvents) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  SdlDisplay real = Open(100, 100);
  ASSERT_TRUE(real.window);
  std::vector<Event> drain;
  // Without this first poll the new window's own events would be counted among the four expected
  // later.
  real.window->PollEvents(drain);  // window-shown and focus events of the new window
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.state = SDL_PRESSED;
  e.button.clicks = 2;
  e.button.x = 30;
  e.button.y = 40;
  SDL_PushEvent(&e);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.state = SDL_PRESSED;
  k.key.keysym.sym = SDLK_F12;
  SDL_PushEvent(&k);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  // The event holds a fixed array, so the copy is bounded by its size and stays terminated.
  SDL_strlcpy(t.text.text, "侠", sizeof(t.text.text));
  SDL_PushEvent(&t);
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  std::vector<Event> events;
  real.window->PollEvents(events);
  std::vector<Event> mine;
  for (const Event& ev : events)
    if (ev.kind != EventKind::MouseMove) mine.push_back(ev);
  ASSERT_EQ(mine.size(), 4u);
  EXPECT_EQ(mine[0].kind, EventKind::MouseDown);
  EXPECT_EQ(mine[0].button, MouseButton::Right);
  EXPECT_EQ(mine[0].clicks, 2);
  EXPECT_EQ(mine[0].x, 30);
  EXPECT_EQ(mine[0].y, 40);
  EXPECT_EQ(mine[1].key, Key::F12);
  EXPECT_EQ(mine[2].text, "侠");
  EXPECT_EQ(mine[3].kind, EventKind::CloseRequest);
  // No release was pushed, so both must still read as held. SDL's own state is untouched by pushed
  // events, so the window has to remember this from the events it polled.
  EXPECT_TRUE(real.window->IsMouseDown(MouseButton::Right));
  EXPECT_TRUE(real.window->IsKeyDown(Key::F12));
}

}  // namespace
