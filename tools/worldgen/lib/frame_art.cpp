// Carved-wood strips with a bronze edge around the game screen, and a tiny map toggle.
#include "frame_art.h"

namespace worldgen {

namespace {

constexpr Rgba kWood = Rgb(74, 52, 34);
constexpr Rgba kGrain = Rgb(58, 40, 26);
constexpr Rgba kBronze = Rgb(176, 138, 76);
constexpr Rgba kShadow = Rgb(30, 22, 14);

// A strip of wood with grain along its long side and a bronze line on the edge facing the
// game picture (`inner`: 0 top, 1 right, 2 bottom, 3 left).
Canvas Strip(int w, int h, int inner) {
  Canvas c(w, h);
  c.Fill(kWood);
  const bool across = w >= h;
  const int length = across ? w : h;
  for (int i = 0; i < length; i += 7) {
    const int run = 3 + (i * 13) % 5;
    for (int k = 0; k < run && i + k < length; ++k) {
      const int mid = (across ? h : w) / 2 + ((i / 7) % 3) - 1;
      if (across)
        c.Plot(i + k, mid, kGrain);
      else
        c.Plot(mid, i + k, kGrain);
    }
  }
  switch (inner) {
    case 0: c.FillRect(0, 0, w, 1, kBronze); break;
    case 1: c.FillRect(w - 1, 0, 1, h, kBronze); break;
    case 2: c.FillRect(0, h - 1, w, 1, kBronze); break;
    default: c.FillRect(0, 0, 1, h, kBronze); break;
  }
  c.AvoidKeyBlack();
  return c;
}

// The bottom bar: a darker panel with a bronze rim and rivets, room for the belt and buttons.
Canvas BottomBar(int w, int h) {
  Canvas c(w, h);
  c.Fill(Rgb(40, 30, 22));
  c.Dither(0, 0, w, h, Rgb(40, 30, 22), Rgb(46, 35, 25));
  c.Rect(0, 0, w, h, kBronze);
  c.Rect(1, 1, w - 2, h - 2, kShadow);
  for (int x = 12; x < w - 6; x += 60) {
    c.FillCircle(x, 6, 1, kBronze);
    c.FillCircle(x, h - 7, 1, kBronze);
  }
  c.AvoidKeyBlack();
  return c;
}

// 15 x 15: a folded map with a red dot, so the button reads as "the map".
Canvas MapToggle() {
  Canvas c(15, 15);
  c.Fill(Rgb(60, 44, 28));
  c.FillRect(2, 3, 11, 9, Rgb(220, 200, 150));
  c.Line(5, 3, 5, 11, Rgb(150, 130, 90));
  c.Line(9, 3, 9, 11, Rgb(150, 130, 90));
  c.FillRect(7, 6, 2, 2, Rgb(230, 30, 30));
  c.Rect(0, 0, 15, 15, kBronze);
  c.AvoidKeyBlack();
  return c;
}

}  // namespace

std::vector<ButtonPicture> DrawFramePictures() {
  return {
      {"bkup.dat", Strip(722, 6, 2)},    {"bkleft.dat", Strip(6, 442, 1)},    {"bkright.dat", Strip(6, 442, 3)},
      {"bkdown2.dat", Strip(722, 8, 0)}, {"bkdown1.dat", BottomBar(722, 48)}, {"btmap.dat", MapToggle()},
  };
}

}  // namespace worldgen
