#pragma once
// Animated figures drawn by code: the hero's body, head and weapon layers (280 frames), the
// monsters (208 frames, also used for the spirit shapes in the hero's numbering) and NPCs
// (12 frames). Every frame is drawn on a fixed canvas with the feet at a fixed anchor, so one
// offset per family places it on its cell.
#include "canvas.h"
#include "pack_writer.h"

namespace worldgen {

enum class Pose { Stand, Walk, Run, Attack, Cast, Hit, Death };

// What one frame shows: the pose, the facing (0..7, clockwise from up) and the step within it.
struct PoseFrame {
  Pose pose = Pose::Stand;
  int dir = 4;
  int phase = 0;   // 0-based step of the pose
  int phases = 1;  // steps the pose has
};

// Frame numbering of the hero's packs (1..280): stand 4, walk 6, run 6, attack 6, cast 6,
// hit 3 and death 4 frames per facing.
PoseFrame HeroFramePose(int frame);
// Frame numbering of the monster packs (1..208): idle 4, walk 6, attack 6, then 10 frames of
// hit (first 3) and dying (the rest, the last one the corpse) per facing.
PoseFrame MonsterFramePose(int frame);
// NPC frames 1..12: three groups of four idle steps facing down, down-left and down-right.
PoseFrame NpcFramePose(int frame);

constexpr int kHeroFrames = 280;
constexpr int kMonsterFrames = 208;
constexpr int kNpcFrames = 12;

// Canvas of hero, NPC and human-shaped frames, and where it goes relative to the cell corner.
constexpr int kFigureW = 72, kFigureH = 96;
constexpr Offset kFigureOffset{-12, -62};
// Canvas of monster frames (room for the big story monsters), feet 16 pixels above its bottom.
constexpr int kMonsterW = 128, kMonsterH = 136;
constexpr Offset kMonsterOffset{-40, -98};

struct HumanLook {
  Rgba cloth = Rgb(150, 130, 100);
  Rgba trim = Rgb(110, 90, 60);
  Rgba legs = Rgb(90, 80, 70);
  Rgba skin = Rgb(232, 190, 150);
  Rgba hair = Rgb(60, 40, 30);
  bool robe = false;    // long garment over the legs
  bool armour = false;  // shoulder plates and a belt
  bool hat = false;     // NPC hat in the trim colour
  bool beard = false;
  bool bare = false;  // no garment: skin torso (the hero without clothes)
};

enum class WeaponKind { Dagger, Sword, Broadsword, Axe, Staff, Wand, GreatSword, Lightning };

struct WeaponLook {
  WeaponKind kind = WeaponKind::Sword;
  Rgba blade = Rgb(200, 205, 215);
  Rgba hilt = Rgb(140, 100, 40);
};

enum class MonsterShape { Bird, Quad, Biped, Spider, Worm, Bat, Ghost, Boss, Fairy };

struct MonsterLook {
  MonsterShape shape = MonsterShape::Quad;
  Rgba body = Rgb(200, 200, 200);
  Rgba accent = Rgb(120, 60, 40);
  Rgba eye = Rgb(240, 40, 40);
  double size = 1.0;
  bool horns = false;
  bool bones = false;   // skeleton: ribs, hollow eyes
  bool ranged = false;  // attack pose holds something out instead of lunging
};

// One hero body frame (no head hair); `look` gives the clothes.
Canvas DrawHeroBody(const HumanLook& look, const PoseFrame& f);
// The head layer: hair over the body's head for the same frame.
Canvas DrawHeroHead(const PoseFrame& f);
// The weapon layer for the same frame.
Canvas DrawWeapon(const WeaponLook& look, const PoseFrame& f);
// A whole NPC frame (body, head and hair).
Canvas DrawNpc(const HumanLook& look, const PoseFrame& f);
// A monster frame on the monster canvas.
Canvas DrawMonster(const MonsterLook& look, const PoseFrame& f);
// A monster shape on the hero canvas (the spirit shapes of the hero), for a hero frame.
Canvas DrawShapeBody(const MonsterLook& look, const PoseFrame& f);

}  // namespace worldgen
