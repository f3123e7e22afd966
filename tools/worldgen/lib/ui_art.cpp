// Interface pictures drawn by code.
#include "ui_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "caption_font.h"
#include "pixel_font.h"

namespace worldgen {
namespace {

// Paints the interface pictures, from story scenes and bars to skill icons and buttons.
// DrawGamePicture maps a record number to a painter, and records 1 to 6 pass through Written,
// which puts captions on darkened bands. Scenes are built from back to front, sky first and
// figures late, because later shapes cover earlier ones. Captions depend on CaptionFont: when it
// is not ready, scenes stay without words and buttons fall back to Latin pixel text.
// GamePictureSize keeps the sizes in a table of its own, so a changed canvas size has to be
// changed there too.
void Sky(Canvas& c, Rgba top, Rgba bottom) {
  for (int y = 0; y < c.Height(); ++y)
    c.FillRect(0, y, c.Width(), 1, Mix(top, bottom, static_cast<double>(y) / c.Height()));
}

// Fills from the ridge down to the bottom edge, so far ranges must be drawn before near ones. The
// ridge lies between base - 2.4 and base + 0.4 amplitudes: with base 150 and amplitude 30, rows 78
// to 162.
void Mountains(Canvas& c, int base, Rgba colour, uint32_t seed, int amplitude) {
  for (int x = 0; x < c.Width(); ++x) {
    // The seed only shifts the phase of the two waves, so ranges of one picture get different
    // outlines.
    const double h = std::sin(x * 0.021 + seed) * amplitude + std::sin(x * 0.057 + seed * 3) * amplitude * 0.4;
    const int top = base - static_cast<int>(h) - amplitude;
    c.FillRect(x, top, 1, c.Height() - top, colour);
  }
}

void Stars(Canvas& c, int count, uint32_t seed) {
  c.Speckle(0, 0, c.Width(), c.Height() / 2, Rgb(240, 240, 200), count, seed);
}

// `y` is the eaves line: walls and door go down from it, the roof goes up.
void House(Canvas& c, int x, int y, int w, Rgba wall, Rgba roof) {
  c.FillRect(x, y, w, w * 2 / 3, wall);
  // Each row up is 2 columns narrower. For w 36 the roof shrinks from 44 columns to 2 over 22
  // rows; an even w ends in that 2-column ridge.
  for (int k = 0; k < w / 2 + 4; ++k) c.FillRect(x - 4 + k, y - k, w + 8 - 2 * k, 1, roof);
  c.FillRect(x + w / 2 - 3, y + w / 3, 6, w / 3, Shade(wall, 0.5));
  c.FillRect(x + 4, y + 5, 5, 5, Rgb(250, 220, 120));
}

// The figure reaches above and below `y`: the boots end at y + 5 and the sword's tip is at x + 18,
// y - 32.
void Hero(Canvas& c, int x, int y, Rgba cloth) {
  c.FillEllipse(x, y - 22, 5, 5, Rgb(232, 190, 150));
  c.FillRect(x - 5, y - 17, 10, 14, cloth);
  c.FillRect(x - 4, y - 3, 3, 9, Rgb(80, 70, 60));
  c.FillRect(x + 1, y - 3, 3, 9, Rgb(80, 70, 60));
  c.ThickLine(x + 6, y - 14, x + 18, y - 32, 1, Rgb(210, 215, 225));
}

// The stone is taller than wide while the halo is round. At r 14, the largest used here, the
// stone's half-height of 18 equals the halo's radius, so a bigger r would push the stone through
// it.
void Jade(Canvas& c, int x, int y, int r) {
  c.FillEllipse(x, y, r, r * 4 / 3, Rgb(80, 200, 140));
  c.FillEllipse(x - r / 3, y - r / 2, r / 3, r / 2, Rgb(190, 250, 210));
  c.Circle(x, y, r + 4, Rgb(250, 240, 150));
}

Canvas Story() {
  Canvas c(400, 200);
  Sky(c, Rgb(16, 20, 48), Rgb(60, 50, 90));
  Stars(c, 60, 11);
  c.FillCircle(330, 40, 18, Rgb(240, 236, 200));
  Mountains(c, 150, Rgb(40, 40, 70), 2, 30);
  Mountains(c, 175, Rgb(30, 50, 40), 5, 14);
  House(c, 60, 150, 36, Rgb(120, 100, 80), Rgb(90, 40, 34));
  House(c, 120, 158, 28, Rgb(120, 100, 80), Rgb(90, 40, 34));
  // the tomb on the hill with an empty pedestal
  c.FillRect(260, 118, 70, 40, Rgb(90, 90, 96));
  c.FillRect(285, 132, 20, 26, Rgb(30, 30, 36));
  c.FillRect(288, 104, 14, 10, Rgb(120, 120, 126));
  Hero(c, 200, 190, Rgb(150, 130, 100));
  c.AvoidKeyBlack();
  return c;
}

// 2 and 3 have scenes of their own; any other value, 4 in DrawGamePicture, gives the last one.
Canvas Ending(int which) {
  Canvas c(400, 200);
  if (which == 2) {
    Sky(c, Rgb(30, 10, 20), Rgb(140, 40, 30));
    Mountains(c, 160, Rgb(50, 20, 20), 9, 26);
    // the fallen bull demon and the hero holding the jade
    c.FillEllipse(110, 178, 50, 10, Rgb(90, 30, 26));
    c.ThickLine(80, 170, 70, 160, 2, Rgb(230, 220, 200));
    Hero(c, 250, 190, Rgb(60, 110, 190));
    // Rests on the sword: the hero at 250, 190 has its tip at 268, 158, and this stone's lowest
    // row is 157.
    Jade(c, 268, 148, 7);
  } else if (which == 3) {
    Sky(c, Rgb(90, 140, 220), Rgb(250, 200, 140));
    // Drawn before the mountains and the tomb so that both cover part of the sun.
    c.FillCircle(200, 150, 40, Rgb(255, 230, 120));
    Mountains(c, 170, Rgb(60, 90, 70), 4, 16);
    c.FillRect(160, 110, 80, 60, Rgb(100, 100, 106));
    c.FillRect(190, 130, 20, 40, Rgb(40, 40, 46));
    // With a half-height of 12 the stone touches the tomb's roof at row 110.
    Jade(c, 200, 98, 9);
  } else {
    Sky(c, Rgb(120, 180, 240), Rgb(220, 240, 250));
    Mountains(c, 150, Rgb(90, 140, 100), 7, 20);
    c.FillRect(0, 160, 400, 40, Rgb(80, 150, 70));
    House(c, 60, 150, 36, Rgb(200, 186, 150), Rgb(170, 60, 44));
    House(c, 300, 152, 34, Rgb(200, 186, 150), Rgb(170, 60, 44));
    // The third figure wears the blue that marks the hero in ending 2 and in the title scene.
    for (int k = 0; k < 6; ++k) Hero(c, 130 + k * 24, 190, k == 2 ? Rgb(60, 110, 190) : Rgb(150, 130, 100));
    DrawPixelText(c, 160, 50, "THE END", Rgb(255, 255, 255), 3);
  }
  c.AvoidKeyBlack();
  return c;
}

// Unlike the other pictures that carry words, this one paints no background, so DarkBand meets
// pixels here that were never drawn.
Canvas TitleLogo() {
  Canvas c(360, 160);
  const int w = PixelTextWidth("REALM", 9);
  const int x = (360 - w) / 2;
  // The dark copy, 3 pixels right and down, goes first and shows as a shadow behind the gold one.
  DrawPixelText(c, x + 3, 23, "REALM", Rgb(90, 30, 20), 9);
  DrawPixelText(c, x, 20, "REALM", Rgb(230, 180, 60), 9);
  c.ThickLine(30, 90, 330, 90, 1, Rgb(200, 200, 210));
  c.FillCircle(30, 90, 4, Rgb(160, 110, 40));
  return c;
}

Canvas TitleScene() {
  Canvas c(420, 200);
  Sky(c, Rgb(20, 30, 70), Rgb(200, 120, 80));
  Mountains(c, 150, Rgb(60, 50, 80), 3, 30);
  Mountains(c, 180, Rgb(40, 70, 50), 8, 16);
  House(c, 80, 176, 30, Rgb(120, 100, 80), Rgb(110, 40, 34));
  // The boots end at row 197, right above the gold border at 198.
  Hero(c, 300, 192, Rgb(60, 110, 190));
  c.FillRect(0, 0, 420, 2, Rgb(230, 180, 60));
  c.FillRect(0, 198, 420, 2, Rgb(230, 180, 60));
  c.AvoidKeyBlack();
  return c;
}

constexpr int kWordsTop = 10;       // the first line's top on the scenes
constexpr int kLogoWordsTop = 104;  // under the logo's name and rule
// Row distance of caption lines, also taken as the height of the hint line.
constexpr int kWordsPitch = 16;
const Rgba kWordsInk = Rgb(250, 238, 200);
const Rgba kHintInk = Rgb(255, 214, 110);
const Rgba kWordsShadow = Rgb(14, 12, 18);

// Darkens rows y .. y + h - 1 under written words. See-through pixels take a dark plate: a
// title fades in over a bright screen.
void DarkBand(Canvas& c, int y, int h) {
  // Rows are clamped to the canvas. Bands must not overlap: a row covered twice would be darkened
  // to 0.4 of 0.4.
  for (int row = std::max(0, y); row < std::min(c.Height(), y + h); ++row)
    for (int x = 0; x < c.Width(); ++x) {
      const Rgba p = c.At(x, row);
      c.Set(x, row, p.a != 0 ? Shade(p, 0.4) : Rgb(30, 24, 34));
    }
}

void WriteCentred(Canvas& c, CaptionFont& font, int y, const std::string& text, Rgba ink) {
  const int x = (c.Width() - font.Width(text)) / 2;
  // The shadow goes first, or it would cover parts of the letters.
  font.Draw(c, x + 1, y + 1, text, kWordsShadow);
  font.Draw(c, x, y, text, ink);
}

// Takes the picture by value and returns it unchanged when there is nothing to write or the font
// is not ready, so a missing font costs the words but not the picture.
Canvas Written(Canvas c, const PictureWords& words, int top) {
  if (words.lines.empty() && words.hint.empty()) return c;
  CaptionFont font;
  if (!font.Ready()) return c;
  // The band starts 4 rows above the first line and ends 2 below the last slot: three lines from
  // row 10 give rows 6 to 59. It must come before the text, which it would otherwise dim. Up to
  // ten lines on a scene, or two on the logo, stay clear of the hint's band.
  if (!words.lines.empty()) DarkBand(c, top - 4, static_cast<int>(words.lines.size()) * kWordsPitch + 6);
  int y = top;
  for (const std::string& line : words.lines) {
    WriteCentred(c, font, y, line, kWordsInk);
    y += kWordsPitch;
  }
  if (!words.hint.empty()) {
    // Counted from the bottom edge, so it fits both heights: row 182 on a scene, row 142 on the
    // logo.
    const int hint_top = c.Height() - kWordsPitch - 2;
    DarkBand(c, hint_top - 2, kWordsPitch + 2);
    WriteCentred(c, font, hint_top, words.hint, kHintInk);
  }
  // Repeated although the scenes have done it already, because the band and the shadow have added
  // new dark pixels.
  c.AvoidKeyBlack();
  return c;
}

Canvas MenuEmblem() {
  Canvas c(190, 190);
  c.Fill(Rgb(24, 20, 30));
  // Three discs of shrinking radius leave two rims 8 pixels wide; drawn the other way round, the
  // largest would hide the rest.
  c.FillCircle(95, 95, 80, Rgb(70, 40, 30));
  c.FillCircle(95, 95, 72, Rgb(140, 100, 50));
  c.FillCircle(95, 95, 64, Rgb(40, 30, 30));
  c.ThickLine(50, 140, 140, 50, 4, Rgb(210, 215, 225));
  c.ThickLine(60, 120, 75, 135, 3, Rgb(160, 110, 40));
  Jade(c, 95, 95, 14);
  c.AvoidKeyBlack();
  return c;
}

Canvas MenuBanner() {
  Canvas c(180, 40);
  c.Fill(Rgb(60, 30, 24));
  c.Rect(0, 0, 180, 40, Rgb(230, 180, 60));
  c.Rect(2, 2, 176, 36, Rgb(150, 100, 40));
  // Text at scale 2 is 14 rows high, so row 13 centres it in the 40 rows.
  DrawPixelText(c, (180 - PixelTextWidth("LOADING", 2)) / 2, 13, "LOADING", Rgb(250, 230, 160), 2);
  return c;
}

Canvas Bar(int w, int h, Rgba fill) {
  Canvas c(w, h);
  // Brightness rises from 0.75 at the top row to 1.25 at the middle and falls again, which makes
  // the bar look round. For h 10, row 0 gets 0.75, row 5 gets 1.25 and row 9 gets 0.85.
  for (int y = 0; y < h; ++y)
    c.FillRect(0, y, w, 1, Shade(fill, 0.75 + 0.5 * (1.0 - std::fabs(y - h / 2.0) / (h / 2.0))));
  return c;
}

}  // namespace

// Each entry must equal the canvas size that DrawGamePicture uses for the same record. Records
// count from 1, hence the index record - 1; anything outside 1 to 15 gets 1 x 1, like the default
// picture.
std::pair<int, int> GamePictureSize(int record) {
  static constexpr std::pair<int, int> kSizes[15] = {{400, 200}, {400, 200}, {400, 200}, {400, 200}, {360, 160},
                                                     {420, 200}, {190, 190}, {180, 40},  {40, 40},   {40, 40},
                                                     {100, 10},  {100, 10},  {38, 3},    {38, 3},    {230, 22}};
  return record >= 1 && record <= 15 ? kSizes[record - 1] : std::pair<int, int>{1, 1};
}

// `words` matters for records 1 to 6 only; the others ignore it.
Canvas DrawGamePicture(int record, const PictureWords& words) {
  switch (record) {
    case 1: return Written(Story(), words, kWordsTop);
    case 2:
    case 3:
    case 4: return Written(Ending(record), words, kWordsTop);
    case 5: return Written(TitleLogo(), words, kLogoWordsTop);
    case 6: return Written(TitleScene(), words, kWordsTop);
    case 7: return MenuEmblem();
    case 8: return MenuBanner();
    case 9: {
      Canvas c(40, 40);
      c.FillCircle(19, 19, 19, Rgb(120, 100, 50));
      c.FillCircle(19, 19, 16, Rgb(30, 26, 40));
      c.Circle(19, 19, 19, Rgb(230, 190, 80));
      return c;
    }
    case 10: {
      Canvas c(40, 40);
      // Same centre and radius as the dark inner disc of record 9, so this orb exactly fills that
      // frame.
      c.FillCircle(19, 19, 16, Rgb(200, 170, 40));
      c.FillCircle(15, 14, 5, Rgb(250, 240, 150));
      return c;
    }
    case 11: return Bar(100, 10, Rgb(220, 40, 40));
    case 12: return Bar(100, 10, Rgb(50, 90, 230));
    case 13: return Bar(38, 3, Rgb(230, 40, 40));
    case 14: {
      Canvas c(38, 3);
      c.Fill(Rgb(30, 20, 20));
      return c;
    }
    case 15: {
      Canvas c = Bar(230, 22, Rgb(235, 235, 235));
      c.Rect(0, 0, 230, 22, Rgb(120, 120, 130));
      return c;
    }
    default: return Canvas(1, 1);
  }
}

// 10 stands for a miss and gets a wider canvas, so callers must not assume a width of 10.
Canvas DrawDamageDigit(int n) {
  if (n == 10) {
    Canvas c(PixelTextWidth("MISS", 2), 14);
    DrawPixelText(c, 0, 0, "MISS", Rgb(255, 255, 255), 2);
    return c;
  }
  Canvas c(10, 14);
  // The double remainder turns any other number, negative ones included, into a digit: 12 gives 2
  // and -3 gives 7.
  const char s[2] = {static_cast<char>('0' + (n % 10 + 10) % 10), 0};
  DrawPixelText(c, 0, 0, s, Rgb(255, 255, 255), 2);
  return c;
}

Canvas DrawSkillIcon(int skill) {
  Canvas c(32, 32);
  // The frame colour shows the group: up to 4 red, 5 to 10 green, from 11 on blue.
  const Rgba frame = skill <= 4 ? Rgb(170, 60, 50) : (skill <= 10 ? Rgb(60, 140, 80) : Rgb(60, 90, 180));
  c.Fill(Shade(frame, 0.35));
  c.Rect(0, 0, 32, 32, frame);
  c.Rect(1, 1, 30, 30, Shade(frame, 0.7));
  const Rgba ink = Rgb(240, 230, 200);
  switch (skill) {
    case 1:
      c.Circle(16, 16, 9, ink);
      c.Circle(16, 16, 4, ink);
      c.Line(16, 3, 16, 29, ink);
      c.Line(3, 16, 29, 16, ink);
      break;
    case 2:
      c.ThickLine(6, 26, 26, 6, 1, ink);
      c.Line(8, 10, 22, 24, Rgb(150, 220, 255));
      break;
    case 3:
      c.ThickLine(6, 26, 26, 6, 1, ink);
      c.FillCircle(22, 10, 5, Rgb(250, 120, 30));
      break;
    case 4:
      c.ThickLine(16, 4, 16, 24, 1, ink);
      // Eight rays about 45 degrees apart (0.785 is roughly pi / 4), on an oval 10 wide and 6 high
      // so that the burst looks flat on the ground. Ends are cut to whole pixels: k 1 goes to 23,
      // 28.
      for (int k = 0; k < 8; ++k)
        c.Line(16, 24, 16 + static_cast<int>(10 * std::cos(k * 0.785)), 24 + static_cast<int>(6 * std::sin(k * 0.785)),
               Rgb(250, 220, 80));
      break;
    case 5:
      c.FillRect(12, 10, 8, 14, Rgb(200, 60, 60));
      c.FillRect(14, 6, 4, 4, ink);
      c.Line(6, 26, 26, 26, Rgb(230, 226, 210));
      break;
    case 6:
      c.FillCircle(16, 14, 7, Rgb(250, 220, 80));
      c.Line(8, 26, 24, 26, Rgb(90, 200, 90));
      c.Line(16, 20, 16, 28, Rgb(90, 200, 90));
      break;
    case 7:
      c.Circle(16, 16, 10, Rgb(120, 200, 250));
      c.Circle(16, 16, 8, Rgb(120, 200, 250));
      break;
    case 8:
      c.FillRect(14, 7, 4, 18, Rgb(240, 80, 80));
      c.FillRect(7, 14, 18, 4, Rgb(240, 80, 80));
      break;
    case 9:
      c.FillCircle(16, 16, 5, Rgb(250, 250, 180));
      c.FillEllipse(9, 12, 4, 6, Rgb(180, 230, 255));
      c.FillEllipse(23, 12, 4, 6, Rgb(180, 230, 255));
      break;
    case 10:
      // Three equal stars, 8 columns apart, each an upright line with two diagonals crossing it at
      // row 16.
      for (int k = 0; k < 3; ++k) {
        c.Line(8 + k * 8, 6, 8 + k * 8, 26, ink);
        c.Line(4 + k * 8, 12, 12 + k * 8, 20, ink);
        c.Line(12 + k * 8, 12, 4 + k * 8, 20, ink);
      }
      break;
    case 11:
      c.Line(18, 4, 12, 16, Rgb(255, 255, 120));
      c.Line(12, 16, 20, 16, Rgb(255, 255, 120));
      c.Line(20, 16, 13, 28, Rgb(255, 255, 120));
      break;
    case 12:
      c.FillCircle(16, 18, 9, Rgb(140, 120, 100));
      c.FillCircle(13, 15, 3, Rgb(180, 160, 140));
      break;
    case 13:
      // Rings of radius 3, 6, 9 and 12. The next case stops at 9 and moves its centre left to make
      // room for an arrow.
      for (int r = 3; r < 13; r += 3) c.Circle(16, 16, r, Rgb(190, 240, 250));
      break;
    case 14:
      for (int r = 3; r < 11; r += 3) c.Circle(12, 16, r, Rgb(190, 240, 250));
      c.Line(20, 16, 29, 16, ink);
      c.Line(25, 12, 29, 16, ink);
      c.Line(25, 20, 29, 16, ink);
      break;
    default:
      // Also drawn for numbers without a case; those below 1 get it in the red frame.
      c.Circle(16, 16, 11, Rgb(250, 120, 30));
      c.Circle(16, 16, 7, Rgb(250, 200, 60));
      c.FillCircle(16, 16, 3, Rgb(255, 250, 200));
      break;
  }
  c.AvoidKeyBlack();
  return c;
}

// Returns 43 named pictures: 18 panel buttons, 16 key buttons and 9 difficulty buttons. One font
// object, captured by reference, serves every caption.
std::vector<ButtonPicture> DrawButtons() {
  std::vector<ButtonPicture> out;
  CaptionFont font;
  // The caption in Chinese with the game's font; the Latin one only where that font is missing,
  // so a world can still be written (the check and the tests tell the difference).
  auto button = [&font](int w, int h, const ButtonCaption& caption, Rgba face, bool pressed) {
    Canvas c(w, h);
    c.Fill(pressed ? Shade(face, 0.7) : face);
    c.Rect(0, 0, w, h, pressed ? Rgb(40, 30, 20) : Rgb(240, 210, 140));
    c.Rect(1, 1, w - 2, h - 2, Shade(face, pressed ? 0.5 : 1.3));
    // A pressed button moves its caption one pixel right and down, besides the darker face and
    // border.
    const int shift = pressed ? 1 : 0;
    const Rgba ink = Rgb(250, 240, 210);
    const int cw = font.Width(caption.chinese);
    // Asks for 2 free pixels on each side, so a button 44 wide takes captions up to 40. A width of
    // 0 counts as not fitting and leads to the Latin text.
    const bool fits = cw > 0 && cw <= w - 4;
    // Draw runs only for a caption that fits, and its failure also leads to the Latin text, so the
    // button gets a caption either way.
    if (!fits ||
        !font.Draw(c, (w - cw) / 2 + shift, (h - CaptionFont::kLineHeight) / 2 + shift, caption.chinese, ink)) {
      const int tw = PixelTextWidth(caption.latin, 1);
      DrawPixelText(c, (w - tw) / 2 + shift, (h - 7) / 2 + shift, caption.latin, ink, 1);
    }
    c.AvoidKeyBlack();
    return c;
  };
  // Two digits follow "bt": the button, then the state, with 2 for pressed. "bt32.dat" is button 3
  // pressed.
  for (int number = 1; number <= 9; ++number)
    for (int state = 1; state <= 2; ++state)
      out.push_back({"bt" + std::to_string(number) + std::to_string(state) + ".dat",
                     button(44, 22, PanelButtonCaption(number), Rgb(110, 70, 40), state == 2)});
  for (int key = 1; key <= 8; ++key)
    for (int state = 1; state <= 2; ++state) {
      // The state digit follows the key's name directly, so "F12.dat" is the pressed F1. The name
      // serves as both captions, as it needs no translation.
      const std::string name = "F" + std::to_string(key);
      out.push_back(
          {name + std::to_string(state) + ".dat", button(26, 20, {name, name}, Rgb(50, 70, 120), state == 2)});
    }
  // difficulty buttons: levelN.dat open, levelN1.dat closed, levelN2.dat pressed
  for (int level = 1; level <= 3; ++level) {
    const Rgba face = level == 1 ? Rgb(60, 120, 60) : (level == 2 ? Rgb(150, 110, 40) : Rgb(150, 40, 40));
    const std::string n = std::to_string(level);
    out.push_back({"level" + n + ".dat", button(96, 32, DifficultyCaption(level, true), face, false)});
    // A closed level has a grey face in place of its own colour and takes the locked caption.
    out.push_back({"level" + n + "1.dat", button(96, 32, DifficultyCaption(level, false), Rgb(70, 70, 76), false)});
    out.push_back({"level" + n + "2.dat", button(96, 32, DifficultyCaption(level, true), face, true)});
  }
  return out;
}

ButtonCaption PanelButtonCaption(int number) {
  // 4 and 6 put the side panel's attribute and skill pages away; 2/5 and 7/9 open the same
  // page from the bottom bar and from the side panel.
  static const ButtonCaption kCaptions[] = {
      {"系统", "SYS"},      {"属性", "STAT"},  {"背包", "BAG"},   {"关属性", "-STAT"}, {"属性", "STAT"},
      {"关技能", "-SKILL"}, {"技能", "SKILL"}, {"关闭", "CLOSE"}, {"技能", "SKILL"},
  };
  // Numbers outside 1 to 9 get an empty caption. The bound and the table must grow together with
  // the loop in DrawButtons.
  return number >= 1 && number <= 9 ? kCaptions[number - 1] : ButtonCaption{};
}

ButtonCaption DifficultyCaption(int level, bool open) {
  static const ButtonCaption kNames[] = {{"普通", "NORMAL"}, {"困难", "HARD"}, {"极难", "VERY HARD"}};
  if (level < 1 || level > 3) return {};
  const ButtonCaption& name = kNames[level - 1];
  if (open) return name;
  // The Chinese caption keeps the level's name and adds the locked note; the Latin one is the same
  // for all three levels.
  return {name.chinese + "(未开启)", "LOCKED"};
}

Canvas DrawSetGlow() {
  Canvas c(56, 40);
  // Four nested ovals, each 3 pixels smaller and a little darker than the one before: 26 x 18 at
  // full white down to 17 x 9 at 0.55. The largest must come first, or it would hide the others.
  for (int r = 0; r < 4; ++r) c.FillEllipse(28, 20, 26 - r * 3, 18 - r * 3, Shade(Rgb(255, 255, 255), 1.0 - r * 0.15));
  // Replaces the middle with a default colour. It has to be last, since the ovals above are filled
  // and not mere rings.
  c.FillEllipse(28, 20, 12, 8, Rgba{});
  return c;
}

Canvas DrawSummonMark() {
  Canvas c(24, 24);
  c.Line(12, 0, 12, 23, Rgb(255, 255, 200));
  c.Line(0, 12, 23, 12, Rgb(255, 255, 200));
  c.Line(4, 4, 19, 19, Rgb(250, 220, 120));
  c.Line(19, 4, 4, 19, Rgb(250, 220, 120));
  // Covers the point where the four lines cross, so it is drawn after them.
  c.FillCircle(12, 12, 3, Rgb(255, 255, 255));
  return c;
}

Canvas DrawScreenOverlay() {
  Canvas c(2, 2);
  c.Fill(Rgb(255, 255, 255));
  return c;
}

}  // namespace worldgen
