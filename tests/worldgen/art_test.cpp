// Generated art: frame numbers map to the poses the game's animation rules show, and every
// drawn picture is visible and free of the black that the game keys out.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "caption_font.h"
#include "figure_art.h"
#include "tile_art.h"
#include "ui_art.h"
#include "world_sources.h"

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
      {1, Pose::Stand, 0, 0},         {32, Pose::Stand, 7, 3},
      {33, Pose::Walk, 0, 0},         {80, Pose::Walk, 7, 5},
      {81, Pose::Run, 0, 0},          {128, Pose::Run, 7, 5},
      {129, Pose::Attack, 0, 0},      {176, Pose::Attack, 7, 5},
      {177, Pose::Cast, 0, 0},        {224, Pose::Cast, 7, 5},
      {225, Pose::Hit, 0, 0},         {248, Pose::Hit, 7, 2},
      {249, Pose::Death, 0, 0},       {280, Pose::Death, 7, 3},
      {4 * 3 + 2, Pose::Stand, 3, 1}, {6 * 5 + 129 + 4, Pose::Attack, 5, 4},  // the blow of facing 5 (AnimStep 5)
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
      {1, Pose::Stand, 0, 0},   {32, Pose::Stand, 7, 3},   {33, Pose::Walk, 0, 0}, {80, Pose::Walk, 7, 5},
      {81, Pose::Attack, 0, 0}, {128, Pose::Attack, 7, 5}, {129, Pose::Hit, 0, 0}, {131, Pose::Hit, 0, 2},
      {132, Pose::Death, 0, 0}, {138, Pose::Death, 0, 6},  // Dir * 10 + 138: the corpse
      {139, Pose::Hit, 1, 0},   {208, Pose::Death, 7, 6},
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
        EXPECT_GT(Opaque(DrawMonster(look, MonsterFramePose(frame + (frame > 128  ? dir * 10
                                                                     : frame > 32 ? dir * 6
                                                                                  : dir * 4))),
                         &key_black),
                  30)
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

// Rows of `c` holding at least one pixel of the caption ink.
int InkRows(const Canvas& c) {
  constexpr Rgba kInk = Rgb(250, 240, 210);
  int rows = 0;
  for (int y = 0; y < c.Height(); ++y) {
    bool ink = false;
    for (int x = 0; x < c.Width() && !ink; ++x) ink = c.At(x, y) == kInk;
    rows += ink ? 1 : 0;
  }
  return rows;
}

// The buttons speak Chinese: the game's font is found without a path, every caption fits its
// button (a caption too wide falls back to the Latin one), and the drawn captions are as tall
// as the 12-pixel font, not the 7-pixel Latin stand-in. Each action has its own look: the side
// panel's two "put away" buttons once looked the same; only the bar's and the side panel's
// copies of one page button may share a look.
TEST(ButtonArt, CaptionsAreChineseAndEveryActionLooksItsOwn) {
  CaptionFont font;
  ASSERT_TRUE(font.Ready()) << "the game's Chinese font is not found through fontconfig";
  std::map<std::string, Canvas> pictures;
  for (ButtonPicture& b : DrawButtons()) pictures[b.file] = std::move(b.picture);

  struct Shown {
    std::string file;
    std::string chinese;
  };
  std::vector<Shown> shown;
  for (int n = 1; n <= 9; ++n) shown.push_back({"bt" + std::to_string(n) + "1.dat", PanelButtonCaption(n).chinese});
  for (int level = 1; level <= 3; ++level) {
    shown.push_back({"level" + std::to_string(level) + ".dat", DifficultyCaption(level, true).chinese});
    shown.push_back({"level" + std::to_string(level) + "1.dat", DifficultyCaption(level, false).chinese});
  }
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.file);
    ASSERT_EQ(pictures.count(s.file), 1u);
    const Canvas& c = pictures.at(s.file);
    const int w = font.Width(s.chinese);
    EXPECT_GT(w, 0) << s.chinese << " has a character the font lacks";
    EXPECT_LE(w, c.Width() - 4) << s.chinese << " is wider than its button";
    EXPECT_GE(InkRows(c), 9) << "drawn with the Latin stand-in";
    EXPECT_LE(InkRows(c), CaptionFont::kLineHeight);
  }

  const std::set<std::pair<int, int>> same_action = {{2, 5}, {7, 9}};
  for (int a = 1; a <= 9; ++a)
    for (int b = a + 1; b <= 9; ++b) {
      const auto& pa = pictures.at("bt" + std::to_string(a) + "1.dat").Pixels();
      const auto& pb = pictures.at("bt" + std::to_string(b) + "1.dat").Pixels();
      EXPECT_EQ(pa == pb, same_action.count({a, b}) == 1) << "bt" << a << " and bt" << b;
    }
  std::vector<std::string> difficulty;
  for (int level = 1; level <= 3; ++level)
    for (const char* suffix : {".dat", "1.dat"}) difficulty.push_back("level" + std::to_string(level) + suffix);
  for (size_t i = 0; i < difficulty.size(); ++i)
    for (size_t j = i + 1; j < difficulty.size(); ++j)
      EXPECT_NE(pictures.at(difficulty[i]).Pixels(), pictures.at(difficulty[j]).Pixels())
          << difficulty[i] << " and " << difficulty[j];
}

// Rows of `c` holding at least one pixel of colour `ink`, from `top` to `bottom` (exclusive).
int RowsWith(const Canvas& c, Rgba ink, int top, int bottom) {
  int rows = 0;
  for (int y = top; y < bottom; ++y) {
    bool found = false;
    for (int x = 0; x < c.Width() && !found; ++x) found = c.At(x, y) == ink;
    rows += found ? 1 : 0;
  }
  return rows;
}

// The titles and the opening story were pictures only: the story was nowhere to read and
// nothing said which key goes on. The demo world's words fit their pictures and are written in
// the game's font, the lines from the top, the hint at the foot.
TEST(PictureArt, TitlesStoryAndEndingCarryTheWorldsWords) {
  CaptionFont font;
  ASSERT_TRUE(font.Ready());
  ProblemList problems;
  const auto world = LoadWorldSources(SourceTreeWorldFolder(), problems);
  ASSERT_TRUE(world.has_value());
  constexpr Rgba kLineInk = Rgb(250, 238, 200), kHintInk = Rgb(255, 214, 110);
  for (int record : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(record);
    ASSERT_EQ(world->art.pictures.count(record), 1u);
    const PictureWords& words = world->art.pictures.at(record);
    EXPECT_EQ(words.hint, "按回车键继续");
    EXPECT_FALSE(words.lines.empty());
    const Canvas bare = DrawGamePicture(record);
    const Canvas written = DrawGamePicture(record, words);
    EXPECT_EQ((std::pair<int, int>{written.Width(), written.Height()}), GamePictureSize(record));
    for (const std::string& line : words.lines) {
      EXPECT_GT(font.Width(line), 0) << line << " has a character the font lacks";
      EXPECT_LE(font.Width(line), written.Width() - 8) << line << " is wider than its picture";
    }
    const int h = written.Height();
    EXPECT_EQ(RowsWith(bare, kLineInk, 0, h), 0);
    EXPECT_GE(RowsWith(written, kLineInk, 0, h - 20), 9 * static_cast<int>(words.lines.size()))
        << "every line in the 12-pixel font";
    EXPECT_GE(RowsWith(written, kHintInk, h - 20, h), 9) << "the hint at the foot";
  }
}

// A caption with a character the font lacks draws nothing, not the part before it.
TEST(ButtonArt, ACaptionTheFontCannotShowDrawsNothing) {
  CaptionFont font;
  ASSERT_TRUE(font.Ready());
  for (const char* text : {"\xF0\x9F\x98\x80", "系\xF0\x9F\x98\x80统"}) {
    Canvas c(60, 20);
    const std::vector<Rgba> before = c.Pixels();
    EXPECT_EQ(font.Width(text), 0) << text;
    EXPECT_FALSE(font.Draw(c, 2, 2, text, Rgb(250, 240, 210))) << text;
    EXPECT_EQ(c.Pixels(), before) << text;
  }
}

}  // namespace
}  // namespace worldgen
