// Figures posed in a tiny 3-D model (along the facing, across it, height) and drawn as
// capsules and discs, nearest last, so eight facings and every action come from one rig.
#include "figure_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace worldgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Near-black outline and eye colour, kept off pure 0, 0, 0.
const Rgba kInk = Rgb(16, 12, 20);

// Facing steps on the canvas, clockwise from straight up, with y growing downwards: 0 is up and
// away from the viewer, 2 is right, 4 is down towards the viewer, 6 is left.
constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// A projected point in canvas pixels. It stays fractional until Painter rounds it, so joint
// offsets do not pick up rounding error on the way.
struct Vec {
  double x = 0, y = 0;
};

// Projects model points (along the facing, across it, height) onto a canvas.
class Rig {
 public:
  // The direction wraps with & 7. Dividing by the length gives diagonals components of about
  // 0.707, so a stride covers the same ground distance in each facing. The anchor (ax, ay) is
  // where model point (0, 0, 0), the ground between the feet, lands.
  Rig(int dir, double ax, double ay, double scale) : ax_(ax), ay_(ay), s_(scale) {
    const double len = std::hypot(kDx[dir & 7], kDy[dir & 7]);
    fx_ = kDx[dir & 7] / len;
    fy_ = kDy[dir & 7] / len;
  }
  double fx() const { return fx_; }
  double fy() const { return fy_; }
  // Ground-plane depth of a model point: larger is nearer to the viewer.
  double Depth(double along, double across) const { return fy_ * along + fx_ * across; }
  // The across axis is the facing turned a quarter: facing the viewer, across 9 lands 9 pixels to
  // the left of the anchor; facing right, it lands 4.5 pixels lower and counts as nearer. Ground
  // distances are halved vertically for the tilted view, while height is not. The scale moves
  // positions only; the radii given to Painter are plain pixels.
  Vec At(double along, double across, double height) const {
    const double x = (fx_ * along - fy_ * across) * s_;
    const double y = ((fy_ * along + fx_ * across) * 0.5 - height) * s_;
    return Transform(x, y);
  }
  // Death and flinch: rotation about the feet (radians) and a shift, applied last.
  void SetFall(double angle, double shift_x, double drop) {
    angle_ = angle;
    shift_x_ = shift_x;
    drop_ = drop;
  }
  double Scale() const { return s_; }

 private:
  // Model points arrive relative to the anchor, so the rotation pivots on the feet; the shift is
  // added after it and is not rotated.
  Vec Transform(double x, double y) const {
    const double c = std::cos(angle_), s = std::sin(angle_);
    const double rx = x * c - y * s;
    const double ry = x * s + y * c;
    return Vec{ax_ + rx + shift_x_, ay_ + ry + drop_};
  }
  double ax_, ay_, s_;
  double fx_ = 0, fy_ = 1;
  double angle_ = 0, shift_x_ = 0, drop_ = 0;
};

// Shapes collected with their depth and drawn far to near.
class Painter {
 public:
  // Shapes are stored as closures holding copies of the points and colour, so callers may pass
  // temporaries. Rounding happens when the closure runs, and a negative radius is clamped to 0.
  void Capsule(double depth, Vec a, Vec b, double r, Rgba c) {
    items_.push_back({depth, [=](Canvas& k) {
                        k.ThickLine(Round(a.x), Round(a.y), Round(b.x), Round(b.y), std::max(0, Round(r)), c);
                      }});
  }
  void Disc(double depth, Vec p, double r, Rgba c) {
    items_.push_back({depth, [=](Canvas& k) { k.FillCircle(Round(p.x), Round(p.y), std::max(0, Round(r)), c); }});
  }
  void Ellipse(double depth, Vec p, double rx, double ry, Rgba c) {
    items_.push_back({depth, [=](Canvas& k) {
                        k.FillEllipse(Round(p.x), Round(p.y), std::max(0, Round(rx)), std::max(0, Round(ry)), c);
                      }});
  }
  void Dot(double depth, Vec p, Rgba c) {
    items_.push_back({depth, [=](Canvas& k) { k.Set(Round(p.x), Round(p.y), c); }});
  }
  void Line(double depth, Vec a, Vec b, Rgba c) {
    items_.push_back({depth, [=](Canvas& k) { k.Line(Round(a.x), Round(a.y), Round(b.x), Round(b.y), c); }});
  }
  // The stable sort keeps shapes of equal depth in the order they were added, so among ties the
  // later one covers the earlier. The small depth offsets such as 0.01 used by the callers exist
  // to settle that order explicitly. Shapes stay queued after painting, so use one Painter for
  // each picture.
  void Paint(Canvas& k) {
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    for (const Item& it : items_) it.draw(k);
  }
  static int Round(double v) { return static_cast<int>(std::lround(v)); }

 private:
  struct Item {
    double depth;
    std::function<void(Canvas&)> draw;
  };
  std::vector<Item> items_;
};

// Joint positions of a two-legged figure for one frame, in model coordinates.
struct BipedPose {
  // The bob raises hips, neck and head; the hand heights below are absolute and do not follow it.
  double bob = 0;     // whole body up
  // The foot on the positive across side goes to +stride and the other to -stride.
  double stride = 0;  // signed foot swing along the facing
  double lift_l = 0, lift_r = 0;
  double lean = 0;  // head and shoulders forward
  // hands: along, across, height
  double lh_along = 0, lh_across = 9, lh_h = 27;
  double rh_along = 0, rh_across = -9, rh_h = 27;
  // weapon direction from the right hand (model units: along, across, height)
  double w_along = 0.3, w_across = 0, w_h = -1;
  // Drives ApplyFall, which turns it into a rotation and a shift of the whole rig rather than
  // moving single joints.
  double fall = 0;  // 0 standing .. 1 lying
  bool flinch = false;
};

// Starts from the resting defaults and overrides only what a pose changes. The looping poses use
// t, the fraction of the cycle done, which stays below 1, so the last frame leads back into the
// first without repeating it. With no phases t is 0, which avoids a division by zero.
BipedPose PoseFor(const PoseFrame& f) {
  BipedPose p;
  const double t = f.phases > 0 ? static_cast<double>(f.phase) / f.phases : 0;
  switch (f.pose) {
    case Pose::Stand:
      p.bob = (f.phase == 1 || f.phase == 2) ? 1 : 0;
      p.w_along = 0.2;
      p.w_h = -1;
      break;
    case Pose::Walk:
    case Pose::Run: {
      const bool run = f.pose == Pose::Run;
      // One full sine per cycle. With six phases, phase 1 gives s = 0.866, so the walking stride
      // is about 5.2 and the running stride about 7.8.
      const double s = std::sin(2 * kPi * t);
      p.stride = s * (run ? 9 : 6);
      // Only the foot that is forward gets lifted: the positive side while s is above 0, the other
      // while it is below.
      p.lift_l = std::max(0.0, s) * (run ? 4 : 2);
      p.lift_r = std::max(0.0, -s) * (run ? 4 : 2);
      // The body is highest when the feet pass each other (s = 0) and lowest at full stride, hence
      // the cosine.
      p.bob = std::fabs(std::cos(2 * kPi * t)) * (run ? 2 : 1);
      p.lean = run ? 3 : 1;
      // Each hand swings against the foot on its own side.
      p.lh_along = -s * (run ? 7 : 5);
      p.rh_along = s * (run ? 7 : 5);
      p.w_along = 0.5;
      p.w_h = run ? -0.3 : -0.8;
      break;
    }
    case Pose::Attack: {
      // raise, raise higher, swing, swing, strike, recover
      static constexpr double kHandH[6] = {40, 48, 44, 34, 26, 28};
      static constexpr double kHandAlong[6] = {-2, -4, 4, 9, 12, 5};
      static constexpr double kWAlong[6] = {-0.4, -0.6, 0.6, 1.0, 1.0, 0.6};
      static constexpr double kWH[6] = {1.0, 1.0, 0.8, 0.1, -0.5, -0.8};
      // The tables hold six entries, so the clamp keeps a longer or negative phase inside them;
      // extra phases repeat the last entry.
      const int k = std::clamp(f.phase, 0, 5);
      p.rh_h = kHandH[k];
      p.rh_along = kHandAlong[k];
      p.rh_across = -6;
      p.w_along = kWAlong[k];
      p.w_h = kWH[k];
      // The weight moves forward from the fourth phase on, together with a step; before that the
      // body leans back for the wind-up.
      p.lean = k >= 3 ? 3 : -1;
      p.stride = k >= 3 ? 4 : 0;
      p.lh_along = 3;
      break;
    }
    case Pose::Cast: {
      static constexpr double kH[6] = {38, 52, 46, 40, 34, 30};
      static constexpr double kA[6] = {4, 6, 10, 9, 6, 3};
      const int k = std::clamp(f.phase, 0, 5);
      p.lh_h = p.rh_h = kH[k];
      p.lh_along = p.rh_along = kA[k];
      p.lh_across = 7;
      p.rh_across = -7;
      p.w_along = 0.6;
      p.w_h = 0.8;
      break;
    }
    case Pose::Hit:
      p.flinch = true;
      // The body leans further back with each phase: -3, -4, -5 over three phases.
      p.lean = -3 - f.phase;
      p.lh_h = p.rh_h = 36;
      p.lh_along = p.rh_along = 4;
      p.w_along = -0.3;
      p.w_h = 0.7;
      break;
    case Pose::Death:
      // Counts from phase + 1 so that the first frame already tips and the last one lies flat:
      // four phases give 0.25, 0.5, 0.75 and 1. A single phase goes straight to 1.
      p.fall = f.phases > 1 ? static_cast<double>(f.phase + 1) / f.phases : 1.0;
      p.lh_h = p.rh_h = 30 - 10 * p.fall;
      p.lean = -2;
      break;
  }
  return p;
}

// Tilts the rig by up to 85.5 degrees (0.95 of a right angle). Figures facing right fall to the
// left, all others to the right. The shift goes against the fall by 0.45 of the length, so the
// lying body ends up roughly centred on the anchor: length 56 at full fall moves 25.2 pixels. A
// fall of 0 leaves the rig upright.
void ApplyFall(Rig& rig, double fall, double length) {
  if (fall <= 0) return;
  const double side = rig.fx() > 0.1 ? -1.0 : 1.0;  // fall backwards, or to the right
  rig.SetFall(side * fall * kPi / 2 * 0.95, -side * fall * length * 0.45, 0);
}

// Body, arms and legs of a human figure; the head is skin only (the head layer adds hair).
void PaintHumanBody(Painter& pa, const Rig& rig, const BipedPose& p, const HumanLook& look, bool with_hair) {
  const double hip_h = 26 + p.bob, neck_h = 45 + p.bob, head_h = 53 + p.bob;
  const Rgba garment = look.bare ? look.skin : look.cloth;
  const Rgba legs = look.bare ? Shade(look.skin, 0.85) : look.legs;
  const Rgba boots = Rgb(70, 50, 35);
  for (int side : {1, -1}) {
    const double across = 4 * side;
    const double foot_along = side * p.stride;
    const double lift = side > 0 ? p.lift_l : p.lift_r;
    const double depth = rig.Depth(foot_along, across);
    const Vec hip = rig.At(p.lean * 0.2, across * 0.8, hip_h);
    // Half the foot's offset plus 1.5 keeps the knee slightly ahead of the straight line from hip
    // to foot, so the leg bends forwards.
    const Vec knee = rig.At(foot_along * 0.5 + 1.5, across, 13 + lift);
    const Vec foot = rig.At(foot_along, across, lift);
    const Rgba leg = side > 0 ? legs : Shade(legs, 0.85);
    // The legs sit half a step behind their ground depth so that the torso covers the hip joints
    // when both are equally near.
    pa.Capsule(depth - 0.5, hip, knee, 3, leg);
    pa.Capsule(depth - 0.5, knee, foot, 2.6, leg);
    pa.Capsule(depth - 0.4, foot, rig.At(foot_along + 3, across, lift), 2, boots);
  }
  const Vec hip = rig.At(p.lean * 0.2, 0, hip_h);
  const Vec neck = rig.At(p.lean, 0, neck_h);
  if (look.robe) {
    // The skirt runs from the hip down to height 9. Its depth of 0.1 puts it over the legs when
    // the figure faces the viewer, leaving the feet showing.
    pa.Capsule(0.1, rig.At(p.lean * 0.1, 0, 9), hip, 6.5, Shade(garment, 0.9));
  }
  pa.Capsule(0, hip, neck, 6.5, garment);
  pa.Capsule(0.05, rig.At(p.lean * 0.25, 5.5, hip_h + 2), rig.At(p.lean * 0.25, -5.5, hip_h + 2), 1.6,
             look.bare ? Shade(look.skin, 0.8) : look.trim);  // belt
  if (look.armour) {
    pa.Disc(0.2, rig.At(p.lean, 6.5, neck_h - 1), 3.5, look.trim);
    pa.Disc(0.2, rig.At(p.lean, -6.5, neck_h - 1), 3.5, look.trim);
  }
  // arms
  struct Arm {
    double across, along, h, sleeve_sign;
  };
  const Arm arms[2] = {{p.lh_across, p.lh_along, p.lh_h, 1}, {p.rh_across, p.rh_along, p.rh_h, -1}};
  for (const Arm& a : arms) {
    const double shoulder_across = 6.5 * a.sleeve_sign;
    const Vec shoulder = rig.At(p.lean, shoulder_across, neck_h - 2);
    // The elbow is halfway along and up between shoulder and hand, but uses 0.55 of the summed
    // across values to push it outwards: 6.5 and 9 give 8.5 rather than 7.75.
    const Vec elbow =
        rig.At((p.lean + a.along) * 0.5, (shoulder_across + a.across) * 0.55, (neck_h - 2 + a.h) * 0.5 + 1);
    const Vec hand = rig.At(a.along, a.across, a.h);
    const double depth = rig.Depth(a.along, a.across) + 0.2;
    pa.Capsule(depth, shoulder, elbow, 2.6, look.bare ? look.skin : Shade(garment, 0.92));
    pa.Capsule(depth, elbow, hand, 2.3, look.bare ? look.skin : Shade(garment, 0.92));
    pa.Disc(depth + 0.01, hand, 2.2, look.skin);
  }
  // head
  const Vec head = rig.At(p.lean * 1.2, 0, head_h);
  pa.Disc(1.0, head, 6.5, look.skin);
  // Facings 0, 1 and 7 have a negative fy of 0.7 or more in size and show the back of the head, so
  // they get no eyes. The sideways facings, with fy = 0, still pass.
  if (rig.fy() > -0.3) {
    // eyes toward the viewer's side of the face
    const double front = 4.5;
    for (int side : {1, -1}) {
      const double across = 2.6 * side;
      // In profile the far eye has depth -2.6 and is dropped, leaving one eye. Facing diagonally
      // towards the viewer, the two depths are about 5.0 and 1.3, so both are drawn.
      if (rig.Depth(front, across) < -1.0) continue;  // hidden on the far side
      pa.Dot(1.1, rig.At(p.lean * 1.2 + front, across, head_h + 1), kInk);
    }
  }
  if (look.beard)
    pa.Capsule(1.05, rig.At(p.lean * 1.2 + 4, 0, head_h - 4), rig.At(p.lean * 1.2 + 3, 0, head_h - 7), 2.5,
               Rgb(230, 230, 225));
  // DrawHeroBody passes false because DrawHeroHead supplies the hair as its own picture. The hair
  // depth of 1.02 lies over the skin but under the eyes at 1.1, and the hat comes last.
  if (with_hair) {
    const double back = -2.5;
    pa.Disc(1.02, rig.At(p.lean * 1.2 + back, 0, head_h + 2.5), 6, look.hair);
    if (look.hat) {
      pa.Ellipse(1.2, rig.At(p.lean * 1.2, 0, head_h + 6), 9, 2.5, look.trim);
      pa.Disc(1.21, rig.At(p.lean * 1.2, 0, head_h + 8), 4.5, look.trim);
    }
  }
}

// The order matters: AvoidKeyBlack works on the painted shapes before Outline adds the ink edge,
// so the edge itself does not pass through it.
Canvas FinishFigure(Painter& pa, int w, int h) {
  Canvas c(w, h);
  pa.Paint(c);
  c.AvoidKeyBlack();
  c.Outline(kInk);
  return c;
}

// Weapon drawn from the right hand along the pose's weapon direction.
void PaintWeapon(Painter& pa, const Rig& rig, const BipedPose& p, const WeaponLook& look) {
  const double hip_h = 26 + p.bob;
  (void)hip_h;
  double len = 20;
  double width = 1.6;
  switch (look.kind) {
    case WeaponKind::Dagger: len = 11; break;
    case WeaponKind::Sword: len = 20; break;
    case WeaponKind::Broadsword:
      len = 20;
      width = 2.6;
      break;
    case WeaponKind::Axe: len = 18; break;
    case WeaponKind::Staff:
      len = 30;
      width = 1.4;
      break;
    case WeaponKind::Wand:
      len = 16;
      width = 1.2;
      break;
    case WeaponKind::GreatSword:
      len = 28;
      width = 2.8;
      break;
    case WeaponKind::Lightning:
      len = 24;
      width = 2.0;
      break;
  }
  // Poses give only a direction, so it is scaled to length 1 and len alone sets the reach. It must
  // not be all zero. In the standing pose (0.2, 0, -1), a sword of 20 puts its tip about 3.9 ahead
  // of and 19.6 below the hand, some 7 units above the ground.
  const double n = std::sqrt(p.w_along * p.w_along + p.w_across * p.w_across + p.w_h * p.w_h);
  const double ua = p.w_along / n, uc = p.w_across / n, uh = p.w_h / n;
  const Vec hand = rig.At(p.rh_along, p.rh_across, p.rh_h);
  const bool pole = look.kind == WeaponKind::Staff || look.kind == WeaponKind::Wand;
  // the grip runs a little behind the hand
  const Vec grip_end = rig.At(p.rh_along - ua * (pole ? 8 : 4), p.rh_across - uc * 4, p.rh_h - uh * (pole ? 8 : 4));
  const Vec tip = rig.At(p.rh_along + ua * len, p.rh_across + uc * len, p.rh_h + uh * len);
  // One fixed depth is enough because the weapon has a picture of its own; the small additions
  // only order its parts.
  const double depth = 5;
  pa.Capsule(depth, grip_end, hand, 1.4, look.hilt);
  if (pole) {
    pa.Capsule(depth, hand, tip, width, look.hilt);
    pa.Disc(depth + 0.1, tip, look.kind == WeaponKind::Staff ? 3.5 : 2.5, look.blade);
    return;
  }
  if (look.kind == WeaponKind::Axe) {
    pa.Capsule(depth, hand, tip, 1.4, look.hilt);
    // The axe head sits 3 units short of the tip, so the end of the handle reaches into it.
    const Vec head = rig.At(p.rh_along + ua * (len - 3), p.rh_across + uc * (len - 3), p.rh_h + uh * (len - 3));
    pa.Ellipse(depth + 0.1, head, 4.5, 4.5, look.blade);
    return;
  }
  // cross guard, then the blade
  const Vec guard_a = rig.At(p.rh_along + ua * 1.5, p.rh_across + 3, p.rh_h + uh * 1.5);
  const Vec guard_b = rig.At(p.rh_along + ua * 1.5, p.rh_across - 3, p.rh_h + uh * 1.5);
  pa.Capsule(depth, guard_a, guard_b, 1.1, look.hilt);
  pa.Capsule(depth + 0.05, rig.At(p.rh_along + ua * 2, p.rh_across + uc * 2, p.rh_h + uh * 2), tip, width, look.blade);
  pa.Line(depth + 0.1, rig.At(p.rh_along + ua * 3, p.rh_across + uc * 3, p.rh_h + uh * 3), tip, Shade(look.blade, 1.4));
  if (look.kind == WeaponKind::Lightning) {
    // zig-zag spark along the blade
    for (int k = 0; k < 4; ++k) {
      // Four equal pieces from 4 to the tip: with length 24 they join at 9, 14 and 19. The offset
      // changes sign on each piece and a piece ends at minus its own offset, so each one starts
      // where the previous one stopped.
      const double a0 = 4 + k * (len - 4) / 4, a1 = 4 + (k + 1) * (len - 4) / 4;
      const double off = (k % 2 == 0) ? 2.5 : -2.5;
      pa.Line(depth + 0.2, rig.At(p.rh_along + ua * a0, p.rh_across + off, p.rh_h + uh * a0),
              rig.At(p.rh_along + ua * a1, p.rh_across - off, p.rh_h + uh * a1), Rgb(255, 255, 120));
    }
  }
}

// --- monsters ----------------------------------------------------------------------------------

struct MonsterPose {
  double lunge = 0;    // forward movement of the head or body
  double step = 0;     // leg swing
  double hover = 0;    // height of flying shapes
  double flap = 0;     // wing angle -1..1
  double fall = 0;     // 0..1
  bool flash = false;  // hit: lighter colours
  bool open = false;   // mouth open / charging
};

// The counterpart of PoseFor for monsters: it yields a few general amounts, and each shape painter
// decides what they move. Run shares the walking motion and Cast the attacking one.
MonsterPose MonsterPoseFor(const PoseFrame& f) {
  MonsterPose m;
  const double t = f.phases > 0 ? static_cast<double>(f.phase) / f.phases : 0;
  switch (f.pose) {
    case Pose::Stand:
      m.flap = (f.phase % 2 == 0) ? 0.6 : -0.4;
      m.hover = (f.phase == 1 || f.phase == 2) ? 1 : 0;
      break;
    case Pose::Walk:
    case Pose::Run:
      m.step = std::sin(2 * kPi * t);
      // Twice the step frequency, so the wings beat two times in each walking cycle.
      m.flap = std::cos(2 * kPi * t * 2);
      m.hover = std::fabs(std::sin(2 * kPi * t)) * 1.5;
      break;
    case Pose::Attack:
    case Pose::Cast: {
      static constexpr double kLunge[6] = {-2, -3, 3, 7, 5, 1};
      // The body draws back for two phases, springs to 7 at phase 3 and then returns. The open
      // flag covers phases 2 to 4, where the lunge is positive and largest.
      m.lunge = kLunge[std::clamp(f.phase, 0, 5)];
      m.open = f.phase >= 2 && f.phase <= 4;
      m.flap = f.phase % 2 == 0 ? 1 : -1;
      break;
    }
    case Pose::Hit:
      m.lunge = -3;
      m.flash = f.phase == 0;
      m.flap = -0.8;
      break;
    case Pose::Death:
      m.fall = f.phases > 1 ? std::min(1.0, static_cast<double>(f.phase + 1) / f.phases) : 1.0;
      m.flap = -1;
      break;
  }
  return m;
}

Rgba Lit(Rgba c, const MonsterPose& m) { return m.flash ? Shade(c, 1.45) : c; }

// Height comes before spread in the parameters, unlike in Rig::At. Nothing is drawn for facings
// turned away. A far eye is dropped below depth -2.0, so in profile a spread of 2.5 leaves one
// eye, while a spread of exactly 2 keeps both. The caller passes the depth, which must lie above
// that of the head.
void PaintEyes(Painter& pa, const Rig& rig, double along, double height, double spread, Rgba eye, double depth) {
  if (rig.fy() < -0.3) return;
  for (int side : {1, -1}) {
    if (rig.Depth(along, spread * side) < -2.0) continue;
    pa.Disc(depth, rig.At(along, spread * side, height), 1, eye);
  }
}

// Head parts are placed relative to hd, the depth of the head, so they move in front of or behind
// the body together with it. Facing away, the head at along 12 gets depth -11.5 and the body
// covers it.
void PaintQuad(Painter& pa, const Rig& rig, const MonsterLook& lk, const MonsterPose& m) {
  const Rgba body = Lit(lk.body, m), accent = Lit(lk.accent, m);
  for (int fore : {1, -1})
    for (int side : {1, -1}) {
      // Diagonally opposite legs swing together, as in a trot, because the sign depends on fore *
      // side.
      const double along = 8 * fore + (fore * side > 0 ? m.step : -m.step) * 3;
      const double across = 5 * side;
      pa.Capsule(rig.Depth(along, across) - 0.3, rig.At(along, across, 11), rig.At(along, across, 0), 2.2,
                 Shade(accent, 0.8));
    }
  // The ellipse stands in for a long body: 14 wide and 6 high in half-sizes when seen from the
  // side, 8 and 7.5 when seen end on.
  pa.Ellipse(0, rig.At(m.lunge * 0.3, 0, 15), 8 + 6 * std::fabs(rig.fx()), 6 + 1.5 * std::fabs(rig.fy()), body);
  // tail
  pa.Disc(rig.Depth(-12, 0), rig.At(-12, 0, 17), 2.5, accent);
  const double head_along = 12 + m.lunge;
  const double hd = rig.Depth(head_along, 0) + 0.5;
  pa.Disc(hd, rig.At(head_along, 0, 20), 5.5, body);
  pa.Disc(hd + 0.01, rig.At(head_along + 4, 0, 18), 3, Shade(body, 0.85));  // snout
  if (lk.horns) {
    pa.Capsule(hd + 0.02, rig.At(head_along, 3, 24), rig.At(head_along - 2, 6, 29), 1.3, Rgb(235, 225, 200));
    pa.Capsule(hd + 0.02, rig.At(head_along, -3, 24), rig.At(head_along - 2, -6, 29), 1.3, Rgb(235, 225, 200));
  } else {
    pa.Disc(hd - 0.01, rig.At(head_along - 2, 4, 25), 2, accent);  // ears
    pa.Disc(hd - 0.01, rig.At(head_along - 2, -4, 25), 2, accent);
  }
  PaintEyes(pa, rig, head_along + 3, 22, 2.5, lk.eye, hd + 0.03);
  if (m.open) pa.Disc(hd + 0.04, rig.At(head_along + 6, 0, 16), 1.5, Rgb(150, 20, 20));
}

void PaintBird(Painter& pa, const Rig& rig, const MonsterLook& lk, const MonsterPose& m) {
  const Rgba body = Lit(lk.body, m), accent = Lit(lk.accent, m);
  for (int side : {1, -1}) {
    const double along = side * m.step * 2;
    pa.Capsule(rig.Depth(along, 3 * side) - 0.3, rig.At(along, 3 * side, 8), rig.At(along + 1, 3 * side, 0), 1,
               Rgb(220, 160, 40));
  }
  pa.Disc(0, rig.At(m.lunge * 0.3, 0, 13), 8, body);
  pa.Disc(rig.Depth(-8, 0), rig.At(-8, 0, 17), 3.5, Shade(body, 0.9));  // tail feathers
  for (int side : {1, -1})
    pa.Ellipse(rig.Depth(0, 7 * side), rig.At(0, 7 * side, 14 + m.flap * 2), 3, 4, Shade(body, 0.88));
  const double ha = 6 + m.lunge;
  const double hd = rig.Depth(ha, 0) + 0.5;
  pa.Disc(hd, rig.At(ha, 0, 23), 4.5, body);
  pa.Disc(hd + 0.02, rig.At(ha - 1, 0, 28), 2.2, accent);                                     // comb
  pa.Capsule(hd + 0.03, rig.At(ha + 3, 0, 23), rig.At(ha + 7, 0, 22), 1, Rgb(240, 180, 30));  // beak
  PaintEyes(pa, rig, ha + 3, 24, 2, lk.eye, hd + 0.04);
}

// scale_h stretches the heights and bulk the widths and limb thickness, so the Boss shape is this
// same figure at 1.1 and 1.45.
void PaintBiped(Painter& pa, const Rig& rig, const MonsterLook& lk, const MonsterPose& m, double scale_h,
                double bulk = 1.0) {
  const Rgba body = Lit(lk.body, m), accent = Lit(lk.accent, m);
  const double hip = 24 * scale_h, neck = 42 * scale_h, head = 50 * scale_h;
  for (int side : {1, -1}) {
    const double along = side * m.step * 5;
    pa.Capsule(rig.Depth(along, 4 * side * bulk) - 0.5, rig.At(0, 3.5 * side * bulk, hip),
               rig.At(along, 4 * side * bulk, 0), lk.bones ? 1.6 : 3 * bulk, side > 0 ? accent : Shade(accent, 0.85));
  }
  if (lk.bones) {
    pa.Capsule(0, rig.At(0, 0, hip), rig.At(m.lunge * 0.3, 0, neck), 2, body);
    for (int r = 0; r < 4; ++r) {
      // Spreads four ribs from 5 above the hip to below the neck: with hip 24 and neck 42 they
      // fall at 29, 32.25, 35.5 and 38.75.
      const double h = hip + 5 + r * (neck - hip - 5) / 4;
      pa.Capsule(0.05, rig.At(m.lunge * 0.2, 5, h), rig.At(m.lunge * 0.2, -5, h), 1, body);
    }
  } else {
    pa.Capsule(0, rig.At(0, 0, hip), rig.At(m.lunge * 0.3, 0, neck), 7 * scale_h * bulk, body);
  }
  for (int side : {1, -1}) {
    // The arm on the positive side follows the lunge and the other follows the step. Because the
    // lunge is added again at the hand, a lunge of 7 reaches to 16.
    const double along = (side > 0 ? m.lunge : -m.step * 4) + 2;
    const double d = rig.Depth(along, 8 * side * bulk) + 0.2;
    // A lunge above 2 occurs only in attack phases 2 to 4; then both hands rise from hip level to
    // just under the neck.
    const double hand_h = m.lunge > 2 ? neck - 4 : hip + 2;
    pa.Capsule(d, rig.At(m.lunge * 0.3, 7 * side * bulk, neck - 2),
               rig.At(along + (side > 0 ? m.lunge : 0), 9 * side * bulk, hand_h), lk.bones ? 1.3 : 2.6 * bulk,
               Shade(body, 0.9));
    // The glowing shot appears 3 units beyond the striking hand, only for ranged looks and only
    // during the open phases.
    if (lk.ranged && side > 0 && m.open)
      pa.Disc(d + 0.05, rig.At(along + m.lunge + 3, 9, hand_h + 2), 3.5, Shade(lk.eye, 1.3));
  }
  const double hd = 1.0;
  pa.Disc(hd, rig.At(m.lunge * 0.4, 0, head), 7 * std::sqrt(scale_h),
          lk.bones ? Rgb(235, 230, 215) : Shade(body, 1.05));
  if (lk.horns) {
    for (int side : {1, -1})
      pa.Capsule(hd + 0.02, rig.At(m.lunge * 0.4, 5 * side, head + 4), rig.At(m.lunge * 0.4 - 1, 8 * side, head + 11),
                 1.6, Rgb(240, 230, 200));
  }
  // When a skeleton faces away, control passes to the else branch, but PaintEyes draws nothing for
  // those facings either.
  if (lk.bones && rig.fy() > -0.3) {
    for (int side : {1, -1}) pa.Disc(hd + 0.03, rig.At(m.lunge * 0.4 + 5, 2.5 * side, head + 1), 1.5, kInk);
  } else {
    PaintEyes(pa, rig, m.lunge * 0.4 + 5, head + 1, 2.6, lk.eye, hd + 0.04);
  }
  if (m.open && rig.fy() > -0.3) pa.Disc(hd + 0.05, rig.At(m.lunge * 0.4 + 5.5, 0, head - 3), 1.2, Rgb(120, 10, 10));
}

void PaintSpider(Painter& pa, const Rig& rig, const MonsterLook& lk, const MonsterPose& m) {
  const Rgba body = Lit(lk.body, m), accent = Lit(lk.accent, m);
  for (int side : {1, -1})
    for (int k = 0; k < 4; ++k) {
      // Neighbouring legs on one side swing in opposite directions, and so do the two legs of a
      // pair, so the gait alternates in both ways. The legs rest at along 6, 2, -2 and -6.
      const double along = 6 - k * 4 + ((k % 2 == 0) == (side > 0) ? m.step : -m.step) * 2.5;
      const double knee_across = 10 * side, foot_across = 14 * side;
      const double d = rig.Depth(along, knee_across) - 0.2;
      // The knee at height 13 is above both the body joint at 8 and the foot at 0, which gives the
      // arched leg.
      pa.Capsule(d, rig.At(along * 0.4, 3 * side, 8), rig.At(along, knee_across, 13), 1.2, accent);
      pa.Capsule(d, rig.At(along, knee_across, 13), rig.At(along * 1.2, foot_across, 0), 1.1, accent);
    }
  pa.Ellipse(0, rig.At(-6, 0, 10), 8 + 2 * std::fabs(rig.fx()), 7, body);
  pa.Disc(0.3, rig.At(-6, 0, 14), 3, Shade(lk.eye, 0.8));  // marking
  const double ha = 4 + m.lunge;
  pa.Disc(rig.Depth(ha, 0) + 0.4, rig.At(ha, 0, 9), 5, Shade(body, 1.1));
  PaintEyes(pa, rig, ha + 3, 10, 2, lk.eye, rig.Depth(ha, 0) + 0.5);
}

void PaintWorm(Painter& pa, const Rig& rig, const MonsterLook& lk, const MonsterPose& m) {
  const Rgba body = Lit(lk.body, m);
  // Builds the body from the tail (k = 5) to the head (k = 0), spaced 5 apart with radii from 3 up
  // to 5.5. The step shifts the phase of the sine, which makes the body wriggle.
  for (int k = 5; k >= 0; --k) {
    const double along = 10 + m.lunge - k * 5;
    const double across = std::sin(k * 1.1 + m.step * 2) * 3;
    const double r = 5.5 - k * 0.5;
    // The small bonus for low k settles near-equal depths in favour of the segment closer to the
    // head. Each centre sits at its radius plus 1, so thick and thin segments rest at one level;
    // the head rises by 3 while the mouth is open.
    pa.Disc(rig.Depth(along, across) + 0.01 * (6 - k), rig.At(along, across, r + 1 + (k == 0 && m.open ? 3 : 0)), r,
            k % 2 ? body : Shade(body, 0.88));
  }
  PaintEyes(pa, rig, 13 + m.lunge, 8, 2, lk.eye, 9);
}

void PaintBat(Painter& pa, const Rig& rig, const MonsterLook& lk, const MonsterPose& m) {
  const Rgba body = Lit(lk.body, m), wing = Lit(lk.accent, m);
  const double h = 30 + m.hover * 3;
  for (int side : {1, -1}) {
    // Each wing is a triangle traced by three thick strokes. The tip moves 8 units per unit of
    // flap and the lower corner only 3, so the wing bends instead of moving as a flat piece.
    const Vec root = rig.At(m.lunge * 0.5, 3 * side, h);
    const Vec tip = rig.At(m.lunge * 0.5 - 2, 17 * side, h + 8 * m.flap);
    const Vec low = rig.At(m.lunge * 0.5 - 3, 11 * side, h - 4 + 3 * m.flap);
    pa.Capsule(rig.Depth(0, 8 * side) - 0.2, root, tip, 2.2, wing);
    pa.Capsule(rig.Depth(0, 8 * side) - 0.2, tip, low, 2, wing);
    pa.Capsule(rig.Depth(0, 8 * side) - 0.2, low, root, 2.5, wing);
  }
  pa.Disc(0, rig.At(m.lunge * 0.5, 0, h), 5, body);
  pa.Disc(0.1, rig.At(m.lunge * 0.5 + 2, 0, h + 5), 3.5, body);
  PaintEyes(pa, rig, m.lunge * 0.5 + 4, h + 6, 1.6, lk.eye, 0.2);
  // Projected at height 0, so hovering lifts the bat away from its shadow.
  pa.Ellipse(-5, rig.At(0, 0, 0), 6, 2, Rgb(30, 30, 35));  // shadow on the ground
}

void PaintGhost(Painter& pa, const Rig& rig, const MonsterLook& lk, const MonsterPose& m) {
  const Rgba body = Lit(lk.body, m);
  const double h = 20 + m.hover * 2;
  // The trail shrinks from radius 8 to 3.2 while it drops, moves back and darkens. The falling
  // depth puts each puff behind the one before it, in all facings.
  for (int k = 0; k < 4; ++k)
    pa.Disc(-0.1 * k, rig.At(-k * 2.5, std::sin(k + m.step) * 2, h - 4 - k * 4), 8 - k * 1.6,
            Shade(body, 0.95 - 0.05 * k));
  pa.Disc(0, rig.At(m.lunge * 0.5, 0, h + 8), 9, body);
  PaintEyes(pa, rig, m.lunge * 0.5 + 6, h + 10, 3, lk.eye, 0.2);
  if (m.open) pa.Disc(0.3, rig.At(m.lunge + 10, 0, h + 6), 3.5, Shade(lk.accent, 1.3));
  pa.Ellipse(-5, rig.At(0, 0, 0), 7, 2, Rgb(30, 30, 40));
}

void PaintFairy(Painter& pa, const Rig& rig, const MonsterLook& lk, const MonsterPose& m) {
  const double h = 24 + m.hover * 3;
  for (int side : {1, -1})
    pa.Ellipse(rig.Depth(-2, 6 * side) - 0.2, rig.At(-2, 7 * side, h + 3 + 3 * m.flap), 4, 6, Shade(lk.accent, 1.2));
  pa.Disc(0, rig.At(m.lunge * 0.4, 0, h), 6, lk.body);
  pa.Disc(0.1, rig.At(m.lunge * 0.4, 0, h + 1), 3, Shade(lk.body, 1.5));
  PaintEyes(pa, rig, m.lunge * 0.4 + 4, h + 2, 2, lk.eye, 0.2);
  pa.Ellipse(-5, rig.At(0, 0, 0), 5, 2, Rgb(30, 30, 45));
}

// Shared by the monster and shape pictures, which differ only in canvas, anchor and size. The fall
// must be set on the rig before a shape painter runs, because the painters project their points at
// once. The length given to ApplyFall decides how far a lying body is shifted: 50 for the upright
// shapes, 24 for the low ones.
Canvas PaintMonster(const MonsterLook& lk, const PoseFrame& f, int w, int h, double ax, double ay) {
  const MonsterPose m = MonsterPoseFor(f);
  Rig rig(f.dir, ax, ay, lk.size);
  ApplyFall(rig, m.fall, lk.shape == MonsterShape::Biped || lk.shape == MonsterShape::Boss ? 50 : 24);
  Painter pa;
  switch (lk.shape) {
    case MonsterShape::Bird: PaintBird(pa, rig, lk, m); break;
    case MonsterShape::Quad: PaintQuad(pa, rig, lk, m); break;
    case MonsterShape::Biped: PaintBiped(pa, rig, lk, m, 1.0); break;
    case MonsterShape::Boss: PaintBiped(pa, rig, lk, m, 1.1, 1.45); break;
    case MonsterShape::Spider: PaintSpider(pa, rig, lk, m); break;
    case MonsterShape::Worm: PaintWorm(pa, rig, lk, m); break;
    case MonsterShape::Bat: PaintBat(pa, rig, lk, m); break;
    case MonsterShape::Ghost: PaintGhost(pa, rig, lk, m); break;
    case MonsterShape::Fairy: PaintFairy(pa, rig, lk, m); break;
  }
  Canvas c = FinishFigure(pa, w, h);
  // Only the last death frame is tinted, and after the outline, so the tint is applied to the
  // finished picture.
  if (f.pose == Pose::Death && f.phase + 1 >= f.phases) c.Tint(Rgb(170, 160, 160));  // the corpse
  return c;
}

}  // namespace

// Frames count from 1 and each block stores eight facings one after another. Frame 100 falls in
// the Run block starting at 81: offset 19 with six frames per facing gives direction 3, phase 1.
// Blocks must stay in ascending order, because the last one that starts at or before the frame
// wins. Out-of-range frames are clamped.
PoseFrame HeroFramePose(int frame) {
  struct Block {
    int first, per_dir;
    Pose pose;
  };
  static constexpr Block kBlocks[] = {{1, 4, Pose::Stand},    {33, 6, Pose::Walk},  {81, 6, Pose::Run},
                                      {129, 6, Pose::Attack}, {177, 6, Pose::Cast}, {225, 3, Pose::Hit},
                                      {249, 4, Pose::Death}};
  frame = std::clamp(frame, 1, kHeroFrames);
  const Block* b = &kBlocks[0];
  for (const Block& k : kBlocks)
    if (frame >= k.first) b = &k;
  const int k = frame - b->first;
  return PoseFrame{b->pose, k / b->per_dir, k % b->per_dir, b->per_dir};
}

PoseFrame MonsterFramePose(int frame) {
  frame = std::clamp(frame, 1, kMonsterFrames);
  if (frame <= 32) return PoseFrame{Pose::Stand, (frame - 1) / 4, (frame - 1) % 4, 4};
  if (frame <= 80) return PoseFrame{Pose::Walk, (frame - 33) / 6, (frame - 33) % 6, 6};
  if (frame <= 128) return PoseFrame{Pose::Attack, (frame - 81) / 6, (frame - 81) % 6, 6};
  // From 129 on, each facing holds ten frames, three of Hit followed by seven of Death, instead of
  // a separate block for each action. Frame 145 has offset 16, so it is direction 1, k = 6, which
  // is Death phase 3.
  const int k = (frame - 129) % 10;
  const int dir = (frame - 129) / 10;
  if (k < 3) return PoseFrame{Pose::Hit, dir, k, 3};
  return PoseFrame{Pose::Death, dir, k - 3, 7};
}

PoseFrame NpcFramePose(int frame) {
  frame = std::clamp(frame, 1, kNpcFrames);
  // Four frames for each of three facings: towards the viewer, then down-left, then down-right.
  // Frame 7 gives direction 5, phase 2. The table covers 12 frames, so raising kNpcFrames beyond
  // that needs more entries.
  static constexpr int kDirs[3] = {4, 5, 3};
  return PoseFrame{Pose::Stand, kDirs[(frame - 1) / 4], (frame - 1) % 4, 4};
}

Canvas DrawHeroBody(const HumanLook& look, const PoseFrame& f) {
  const BipedPose p = PoseFor(f);
  // The feet stand in the middle, 12 pixels above the lower edge. DrawHeroHead and DrawWeapon use
  // the same anchor, scale and fall length, and all three must change together or the layers drift
  // apart.
  Rig rig(f.dir, kFigureW / 2.0, kFigureH - 12.0, 1.0);
  ApplyFall(rig, p.fall, 56);
  Painter pa;
  PaintHumanBody(pa, rig, p, look, false);
  return FinishFigure(pa, kFigureW, kFigureH);
}

// Draws only the hair, placed from the same lean and bob as the bare head in PaintHumanBody. It
// leaves out the outline that the body and weapon layers receive.
Canvas DrawHeroHead(const PoseFrame& f) {
  const BipedPose p = PoseFor(f);
  Rig rig(f.dir, kFigureW / 2.0, kFigureH - 12.0, 1.0);
  ApplyFall(rig, p.fall, 56);
  Painter pa;
  const double head_h = 53 + p.bob;
  const Rgba hair = Rgb(50, 34, 26);
  pa.Disc(0, rig.At(p.lean * 1.2 - 2.5, 0, head_h + 2.5), 6, hair);
  pa.Disc(0.1, rig.At(p.lean * 1.2 - 5, 0, head_h - 1), 3.5, hair);  // tied hair at the back
  Canvas c(kFigureW, kFigureH);
  pa.Paint(c);
  c.AvoidKeyBlack();
  return c;
}

Canvas DrawWeapon(const WeaponLook& look, const PoseFrame& f) {
  const BipedPose p = PoseFor(f);
  Rig rig(f.dir, kFigureW / 2.0, kFigureH - 12.0, 1.0);
  ApplyFall(rig, p.fall, 56);
  Painter pa;
  PaintWeapon(pa, rig, p, look);
  return FinishFigure(pa, kFigureW, kFigureH);
}

Canvas DrawNpc(const HumanLook& look, const PoseFrame& f) {
  BipedPose p = PoseFor(f);
  // NPCs gesture a little while they wait
  if (f.phase == 2) {
    p.rh_h = 36;
    p.rh_along = 6;
  }
  Rig rig(f.dir, kFigureW / 2.0, kFigureH - 12.0, 1.0);
  Painter pa;
  PaintHumanBody(pa, rig, p, look, true);
  return FinishFigure(pa, kFigureW, kFigureH);
}

Canvas DrawMonster(const MonsterLook& look, const PoseFrame& f) {
  // Monsters have their own canvas size, with the feet 16 pixels above the lower edge instead of
  // 12.
  return PaintMonster(look, f, kMonsterW, kMonsterH, kMonsterW / 2.0, kMonsterH - 16.0);
}

// Draws a monster shape on the hero's canvas and anchor, so it can stand where a hero body would.
// It accepts the hero's pose frames, such as Cast or a Death of four phases.
Canvas DrawShapeBody(const MonsterLook& look, const PoseFrame& f) {
  PoseFrame g = f;
  if (g.pose == Pose::Run) g.pose = Pose::Walk;
  MonsterLook small = look;
  // Caps the size at 0.9 for the hero canvas; looks that are already smaller keep their own size.
  small.size = std::min(look.size, 0.9);
  return PaintMonster(small, g, kFigureW, kFigureH, kFigureW / 2.0, kFigureH - 12.0);
}

}  // namespace worldgen
