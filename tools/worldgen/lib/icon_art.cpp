// Item icons by kind and material.
#include "icon_art.h"

#include <string>

namespace worldgen {
namespace {

// Picks a look for an item from its name and type number, then paints that look as a small
// picture. IconLookForItem runs a chain of tests in which the first match settles the kind, with
// Material supplying a colour from words in the name; GoldIconLook and ProgramIconLook build looks
// without a name. The IconLook is the one link to DrawItemIcon, which knows nothing of names and
// paints shapes from back to front, later ones covering earlier ones. The order of the tests and
// of the drawing calls is therefore part of the result.
bool Has(std::string_view name, std::string_view word) { return name.find(word) != std::string_view::npos; }

// Material colour by the first matching word of the name.
Rgba Material(std::string_view name) {
  // The first hit wins, so a longer word must stand before the single characters it contains:
  // "青铜剑" has to meet "青铜" before "铜", and "魔血" comes before both "血" and "魔". Put a new word
  // above any shorter word found inside it.
  static const struct {
    const char* word;
    Rgba colour;
  } kWords[] = {
      {"剧毒", Rgb(90, 200, 70)},   {"魔血", Rgb(200, 30, 40)},  {"圣战", Rgb(250, 150, 150)},
      {"法神", Rgb(120, 130, 250)}, {"狂战", Rgb(230, 70, 40)},  {"圣尊", Rgb(80, 240, 160)},
      {"魔神", Rgb(60, 60, 230)},   {"死神", Rgb(90, 80, 100)},  {"皇族", Rgb(250, 120, 30)},
      {"精忠", Rgb(90, 240, 200)},  {"魔术", Rgb(50, 110, 250)}, {"黄铜", Rgb(210, 170, 70)},
      {"青铜", Rgb(90, 150, 120)},  {"铜", Rgb(200, 130, 70)},   {"铁", Rgb(150, 155, 165)},
      {"钢", Rgb(180, 190, 205)},   {"银", Rgb(220, 225, 235)},  {"金", Rgb(245, 200, 60)},
      {"玉", Rgb(100, 210, 150)},   {"骨", Rgb(235, 230, 210)},  {"木", Rgb(160, 110, 60)},
      {"布", Rgb(200, 185, 150)},   {"皮", Rgb(150, 100, 60)},   {"龙", Rgb(220, 60, 40)},
      {"雷", Rgb(250, 240, 90)},    {"血", Rgb(200, 30, 40)},    {"魔", Rgb(150, 70, 200)},
      {"道", Rgb(90, 130, 200)},    {"法", Rgb(90, 110, 230)},   {"战", Rgb(170, 80, 60)},
      {"普通", Rgb(160, 150, 140)},
  };
  for (const auto& w : kWords)
    if (Has(name, w.word)) return w.colour;
  // A name without a known word gets its colour from a hash of its bytes, so equal names share a
  // colour. Each channel uses other bits of the hash and lands in 100..219; the name "a" gives h =
  // 97 and so Rgb(197, 100, 100).
  uint32_t h = 0;
  for (unsigned char ch : name) h = h * 31 + ch;
  return Rgb(100 + static_cast<int>(h % 120), 100 + static_cast<int>((h >> 8) % 120),
             100 + static_cast<int>((h >> 16) % 120));
}

void Bottle(Canvas& c, Rgba liquid, int size, int x0 = 16) {
  // Sizes 0, 1 and 2 give radii 6, 8 and 10. Neck and cork are placed from the radius, so they
  // rise as the body grows around a fixed centre. The liquid is one pixel smaller and one lower
  // than the glass, which leaves a glass rim at the top.
  const int r = 6 + size * 2;
  c.FillCircle(x0, 22, r, Rgb(200, 220, 230));
  c.FillCircle(x0, 23, r - 1, liquid);
  c.FillCircle(x0 - r / 3, 20, 2, Shade(liquid, 1.5));
  c.FillRect(x0 - 2, 22 - r - 6, 5, 7, Rgb(200, 220, 230));
  c.FillRect(x0 - 3, 22 - r - 8, 7, 3, Rgb(140, 100, 60));
}

}  // namespace

IconLook IconLookForItem(std::string_view name, int type) {
  IconLook look;
  look.main = Material(name);
  look.accent = Shade(look.main, 0.6);
  const int size =
      (Has(name, "大") || Has(name, "强效") || Has(name, "绝强") || Has(name, "超级")) ? 2 : (Has(name, "中") ? 1 : 0);
  // Tested before the type, so a name with "金币" shows gold whatever its type number is.
  if (Has(name, "金币")) return GoldIconLook(3);
  if (type == 20) {
    // Staff words are tried first, then axe, then blade; a weapon that matches none of them
    // becomes a sword.
    look.kind = (Has(name, "杖") || Has(name, "棍"))
                    ? IconKind::Staff
                    : (Has(name, "斧") ? IconKind::Axe : (Has(name, "刀") ? IconKind::Blade : IconKind::Sword));
    look.accent = Rgb(140, 100, 40);
    return look;
  }
  switch (type) {
    case 10: look.kind = IconKind::Helmet; return look;
    case 11: look.kind = IconKind::Necklace; return look;
    case 12: look.kind = IconKind::Clothes; return look;
    case 13: look.kind = IconKind::Bracelet; return look;
    case 14: look.kind = IconKind::Ring; return look;
    case 15: look.kind = IconKind::Boots; return look;
    case 21: look.kind = IconKind::Shield; return look;
    default: break;
  }
  // Assigned after the equipment cases have returned, so those keep the default size of IconLook.
  look.size = size;
  // Has to come before the scroll test: "回城卷包" also contains "卷", yet it is shown as a pack.
  if (name.ends_with("包") || name == "超级金创药" || name == "超级魔法药") {
    look.kind = IconKind::PotionPack;
    look.main = Has(name, "魔法") ? Rgb(60, 90, 230) : (Has(name, "回城") ? Rgb(230, 220, 180) : Rgb(220, 40, 40));
    return look;
  }
  if (Has(name, "卷")) {
    look.kind = IconKind::Scroll;
    look.main = Rgb(235, 225, 190);
    return look;
  }
  if (Has(name, "油")) {
    look.kind = IconKind::Oil;
    look.main = Has(name, "祝福") ? Rgb(250, 220, 80) : (Has(name, "战神") ? Rgb(230, 90, 40) : Rgb(110, 200, 70));
    return look;
  }
  if (name.ends_with("之灵")) {
    look.kind = IconKind::Spirit;
    // The suffix is two characters of three UTF-8 bytes each, hence 6. Without the cut, the hash
    // fallback in Material would mix the suffix into the colour.
    look.main = Material(name.substr(0, name.size() - 6));
    return look;
  }
  if (Has(name, "矿")) {
    look.kind = IconKind::Ore;
    look.main = Rgb(120, 110, 100);
    look.accent = Rgb(200, 170, 120);
    return look;
  }
  if (Has(name, "玉石") || type >= 99) {
    look.kind = IconKind::Jade;
    look.main = Rgb(90, 210, 150);
    return look;
  }
  if (Has(name, "解毒") || Has(name, "蟾酥")) {
    look.kind = IconKind::Antidote;
    look.main = Has(name, "蟾酥") ? Rgb(170, 140, 80) : Rgb(90, 210, 90);
    return look;
  }
  // Whatever passed every test above is drawn as a potion. If none of the colour words below match
  // either, it keeps the colour Material chose at the start.
  look.kind = IconKind::Potion;
  if (Has(name, "魔法") || Has(name, "凝神"))
    look.main = Rgb(60, 90, 230);
  else if (Has(name, "金创") || Has(name, "热血"))
    look.main = Rgb(220, 40, 40);
  else if (Has(name, "隐身"))
    look.main = Rgb(200, 200, 230);
  else if (Has(name, "玉露") || Has(name, "神水") || Has(name, "之源") || Has(name, "震怒"))
    look.main = Rgb(200, 90, 220);
  return look;
}

IconLook ProgramIconLook() {
  IconLook look;
  look.kind = IconKind::Sword;
  look.main = Rgb(220, 225, 235);
  look.accent = Rgb(245, 200, 60);
  return look;
}

IconLook GoldIconLook(int band) {
  IconLook look;
  look.kind = IconKind::Gold;
  look.main = Rgb(245, 200, 60);
  look.accent = Rgb(170, 120, 30);
  look.size = band;
  return look;
}

Canvas DrawItemIcon(const IconLook& look) {
  Canvas c(kIconSize, kIconSize);
  const Rgba m = look.main, a = look.accent;
  switch (look.kind) {
    case IconKind::Gold:
      for (int k = 0; k < look.size + 1; ++k) {
        // Coins are laid two to a level, each level 5 pixels higher, and the modulo shifts them
        // sideways: k = 0..3 gives (9,24), (16,24), (23,19), (15,19). Band 3 draws these four.
        const int x = 9 + (k * 7) % 15, y = 24 - (k / 2) * 5;
        c.FillEllipse(x, y, 6, 3, a);
        c.FillEllipse(x, y - 1, 6, 3, m);
        c.FillRect(x - 2, y - 2, 3, 1, Shade(m, 1.4));
      }
      break;
    case IconKind::Potion: Bottle(c, m, look.size); break;
    case IconKind::Antidote:
      // The size is fixed at 0, so the white label below fits the bottle whatever look.size holds.
      Bottle(c, m, 0);
      c.FillRect(12, 20, 9, 2, Rgb(250, 250, 250));
      break;
    case IconKind::PotionPack:
      c.FillRect(4, 12, 24, 17, Rgb(170, 130, 80));
      c.Rect(4, 12, 24, 17, Rgb(110, 80, 40));
      for (int k = 0; k < 3; ++k) c.FillRect(7 + k * 7, 6, 5, 8, m);
      c.FillRect(4, 18, 24, 2, Rgb(110, 80, 40));
      break;
    case IconKind::Scroll:
      c.FillRect(6, 8, 20, 16, m);
      c.FillEllipse(6, 16, 3, 9, Shade(m, 0.8));
      c.FillEllipse(26, 16, 3, 9, Shade(m, 0.8));
      for (int y = 12; y < 22; y += 3) c.FillRect(10, y, 12, 1, Rgb(90, 70, 50));
      c.FillCircle(16, 24, 3, Rgb(200, 40, 40));
      break;
    case IconKind::Oil:
      c.FillEllipse(16, 21, 9, 8, Rgb(120, 90, 60));
      c.FillRect(13, 6, 6, 8, Rgb(120, 90, 60));
      c.FillEllipse(16, 21, 6, 5, m);
      c.FillCircle(16, 4, 2, m);
      break;
    case IconKind::Spirit:
      c.FillCircle(16, 17, 11, Shade(m, 0.6));
      c.FillCircle(16, 17, 8, m);
      c.FillCircle(13, 14, 3, Shade(m, 1.5));
      c.Circle(16, 17, 13, Rgb(250, 240, 180));
      break;
    case IconKind::Ore:
      c.FillEllipse(16, 20, 12, 9, m);
      c.FillEllipse(12, 17, 5, 4, Shade(m, 1.2));
      c.Speckle(6, 12, 20, 14, a, 12, 5);
      break;
    case IconKind::Jade:
      c.FillEllipse(16, 17, 9, 12, m);
      c.FillEllipse(13, 12, 3, 5, Shade(m, 1.6));
      c.Circle(16, 17, 13, Rgb(250, 240, 150));
      break;
    case IconKind::Sword:
    case IconKind::Blade:
      c.ThickLine(8, 25, 26, 5, look.kind == IconKind::Blade ? 2 : 1, m);
      c.Line(9, 23, 26, 6, Shade(m, 1.4));
      c.ThickLine(6, 19, 13, 27, 1, a);
      c.ThickLine(4, 29, 8, 25, 1, Rgb(110, 70, 40));
      break;
    case IconKind::Axe:
      c.ThickLine(6, 28, 22, 6, 1, Rgb(130, 90, 50));
      c.FillEllipse(22, 9, 7, 6, m);
      break;
    case IconKind::Staff:
      c.ThickLine(7, 29, 24, 6, 1, Rgb(140, 100, 50));
      c.FillCircle(24, 6, 4, m);
      c.FillCircle(23, 5, 1, Shade(m, 1.6));
      break;
    case IconKind::Helmet:
      c.FillEllipse(16, 17, 11, 10, m);
      // Painting over y 17 to 26 with the default Rgba leaves the upper half of the ellipse as the
      // dome. Brim and nose guard lie in that same area, so they must be drawn afterwards.
      c.FillRect(5, 17, 23, 10, Rgba{});
      c.FillRect(5, 17, 23, 3, a);
      c.FillRect(14, 17, 4, 9, a);
      break;
    case IconKind::Necklace:
      c.Circle(16, 13, 9, m);
      c.Circle(16, 13, 8, Shade(m, 0.8));
      c.FillCircle(16, 24, 4, Shade(m, 1.2));
      c.FillCircle(16, 24, 2, Rgb(200, 40, 60));
      break;
    case IconKind::Clothes:
      c.FillRect(9, 6, 14, 22, m);
      c.FillRect(3, 6, 8, 10, m);
      c.FillRect(21, 6, 8, 10, m);
      c.FillRect(9, 14, 14, 2, a);
      c.FillRect(14, 6, 4, 4, Shade(m, 0.6));
      break;
    case IconKind::Bracelet:
      c.FillEllipse(16, 16, 11, 8, m);
      c.FillEllipse(16, 16, 7, 4, Rgba{});
      c.Set(10, 13, Shade(m, 1.5));
      break;
    case IconKind::Ring:
      c.Circle(16, 19, 8, m);
      c.Circle(16, 19, 7, m);
      c.FillCircle(16, 10, 4, Shade(m, 1.3));
      c.FillCircle(15, 9, 1, Rgb(255, 255, 255));
      break;
    case IconKind::Boots:
      c.FillRect(8, 6, 8, 18, m);
      c.FillRect(8, 20, 16, 6, m);
      c.FillRect(8, 25, 17, 2, a);
      break;
    case IconKind::Shield:
      c.FillEllipse(16, 14, 11, 11, m);
      // Narrows the shield to a point: the half width (30 - y) * 11 / 16 is 11 at y = 14, matching
      // the ellipse above, and 0 at y = 29, where one pixel is left. Start and width use the same
      // rounded value, which keeps each row centred on x = 16.
      for (int y = 14; y < 30; ++y) c.FillRect(16 - (30 - y) * 11 / 16, y, 2 * ((30 - y) * 11 / 16) + 1, 1, m);
      c.FillRect(15, 6, 3, 20, a);
      c.FillRect(8, 13, 17, 3, a);
      break;
    case IconKind::Misc:
      c.FillRect(8, 8, 16, 16, m);
      c.Rect(8, 8, 16, 16, a);
      break;
  }
  // The image writers store transparent pixels as black, which the game keys out, so pure black
  // inside a drawing would disappear as well. The outline added next uses a dark colour that is
  // not black for the same reason.
  c.AvoidKeyBlack();
  Canvas outlined = c;
  outlined.Outline(Rgb(20, 16, 24));
  return outlined;
}

}  // namespace worldgen
