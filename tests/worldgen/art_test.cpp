// Generated art: frame numbers map to the poses the game's animation rules show, and every
// drawn picture is visible and free of the black that the game keys out.
#include <gtest/gtest.h>

#include "figure_art.h"
#include "tile_art.h"
#include "ui_art.h"

namespace worldgen {
namespace {

struct FrameCase {
  int frame;
  Pose pose;
  int dir;
  int phase;
};

TEST(FrameNumbering, HeroFramesFollowTheActionBlocks) {
  // First and last frame of every block, for facings 0 and 7.
  const FrameCase cases[] = {
      {1, Pose::Stand, 0, 0},    {32, Pose::Stand, 7, 3},   {33, Pose::Walk, 0, 0},    {80, Pose::Walk, 7, 5},
      {81, Pose::Run, 0, 0},     {128, Pose::Run, 7, 5},    {129, Pose::Attack, 0, 0}, {176, Pose::Attack, 7, 5},
      {177, Pose::Cast, 0, 0},   {224, Pose::Cast, 7, 5},   {225, Pose::Hit, 0, 0},    {248, Pose::Hit, 7, 2},
      {249, Pose::Death, 0, 0},  {280, Pose::Death, 7, 3},  {4 * 3 + 2, Pose::Stand, 3, 1},
      {6 * 5 + 129 + 4, Pose::Attack, 5, 4},  // the blow of facing 5 (AnimStep 5)
  };
  for (const FrameCase& c : cases) {
    const PoseFrame f = HeroFramePose(c.frame);
    EXPECT_EQ(f.pose, c.pose) << c.frame;
    EXPECT_EQ(f.dir, c.dir) << c.frame;
    EXPECT_EQ(f.phase, c.phase) << c.frame;
  }
}

TEST(FrameNumbering, MonsterFramesFollowTheStateBlocks) {
  const FrameCase cases[] = {
      {1, Pose::Stand, 0, 0},     {32, Pose::Stand, 7, 3},  {33, Pose::Walk, 0, 0},  {80, Pose::Walk, 7, 5},
      {81, Pose::Attack, 0, 0},   {128, Pose::Attack, 7, 5}, {129, Pose::Hit, 0, 0},  {131, Pose::Hit, 0, 2},
      {132, Pose::Death, 0, 0},   {138, Pose::Death, 0, 6},  // Dir * 10 + 138: the corpse
      {139, Pose::Hit, 1, 0},     {208, Pose::Death, 7, 6},
  };
  for (const FrameCase& c : cases) {
    const PoseFrame f = MonsterFramePose(c.frame);
    EXPECT_EQ(f.pose, c.pose) << c.frame;
    EXPECT_EQ(f.dir, c.dir) << c.frame;
    EXPECT_EQ(f.phase, c.phase) << c.frame;
  }
  EXPECT_EQ(MonsterFramePose(138).phase + 1, MonsterFramePose(138).phases);  // last step of dying
}

TEST(FrameNumbering, NpcFramesAnimateWithinTheirGroup) {
  // A marker's digit d shows frames d..d+3; 1, 5 and 9 start the three groups.
  for (int first : {1, 5, 9})
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(NpcFramePose(first + k).dir, NpcFramePose(first).dir);
      EXPECT_EQ(NpcFramePose(first + k).phase, k);
    }
}

// Opaque pixels of a picture, and whether any is the keyed-out pure black.
int Opaque(const Canvas& c, bool* key_black) {
  int n = 0;
  for (const Rgba& p : c.Pixels())
    if (p.a != 0) {
      ++n;
      if (p.r == 0 && p.g == 0 && p.b == 0) *key_black = true;
    }
  return n;
}

TEST(DrawnArt, EveryFacingOfEveryFigureIsVisible) {
  bool key_black = false;
  const MonsterShape shapes[] = {MonsterShape::Bird,   MonsterShape::Quad, MonsterShape::Biped,
                                 MonsterShape::Spider, MonsterShape::Worm, MonsterShape::Bat,
                                 MonsterShape::Ghost,  MonsterShape::Boss, MonsterShape::Fairy};
  for (int dir = 0; dir < 8; ++dir) {
    for (int frame : {1, 33, 81, 129, 138}) {
      for (MonsterShape shape : shapes) {
        MonsterLook look;
        look.shape = shape;
        EXPECT_GT(Opaque(DrawMonster(look, MonsterFramePose(frame + (frame > 128 ? dir * 10 : frame > 32 ? dir * 6 : dir * 4))), &key_black), 30)
            << static_cast<int>(shape) << " frame " << frame << " dir " << dir;
      }
    }
    for (int frame : {1, 33, 81, 129, 177, 225, 249}) {
      const PoseFrame f = HeroFramePose(frame + dir * (frame >= 249 ? 4 : frame >= 225 ? 3 : frame > 32 ? 6 : 4));
      EXPECT_GT(Opaque(DrawHeroBody(HumanLook{}, f), &key_black), 200) << frame << " dir " << dir;
      EXPECT_GT(Opaque(DrawHeroHead(f), &key_black), 20) << frame << " dir " << dir;
      EXPECT_GT(Opaque(DrawWeapon(WeaponLook{}, f), &key_black), 10) << frame << " dir " << dir;
    }
  }
  EXPECT_FALSE(key_black);
}

TEST(DrawnArt, TilesFillTheirCellAndPicturesKeepTheirSizes) {
  bool key_black = false;
  for (const FloorKind& k : FloorKinds())
    for (int t : k.tiles) {
      const Canvas c = DrawFloorTile(t);
      EXPECT_EQ(c.Width(), kCellW);
      EXPECT_EQ(c.Height(), kCellH);
      EXPECT_EQ(Opaque(c, &key_black), kCellW * kCellH) << "floor " << t;  // floors are opaque surfaces
    }
  for (const ObjectKind& o : ObjectKinds()) EXPECT_GT(Opaque(DrawObject(o), &key_black), 40) << o.name;
  for (int r = 1; r <= 15; ++r) {
    const Canvas c = DrawGamePicture(r);
    EXPECT_EQ((std::pair<int, int>{c.Width(), c.Height()}), GamePictureSize(r)) << r;
  }
  EXPECT_FALSE(key_black);
}

}  // namespace
}  // namespace worldgen
