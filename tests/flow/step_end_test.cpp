// The end of a step: teleport cells under the hero or run over, and the footsteps on the way.
#include "flow/movement_fixture.h"

#include "flow/footsteps.h"

namespace movement_test {
namespace {

using realm::ActionState;

// A teleport code to cell (x, y) of main map 1, sub-map 1 (the map the hero is on).
std::string CodeTo(int x, int y) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0101%04d%04d", x, y);
  return buf;
}

TEST_F(MovementTest, ARunOverATeleportCellTeleportsAtTheEndOfTheRun) {
  game().map.SetLayer(1, 19, 18, 4, CodeTo(60, 70));  // the first of the two cells run over
  PressAt(9, 7);
  Passes(17);
  EXPECT_EQ(world().Action, ActionState::Run);
  EXPECT_EQ(world().ViewX, kViewX + 2);  // passed over it without stopping
  ReleaseAt(9, 7);
  Passes(1);
  EXPECT_EQ(world().ViewX, 60 - 8);
  EXPECT_EQ(world().ViewY, 70 - 8);
  EXPECT_EQ(world().Action, ActionState::Stand);
  EXPECT_EQ(world().ScrollX, 0);
}

TEST_F(MovementTest, StoppingOnATeleportCellTeleportsAndItsCodeWinsOverTheCellRunOver) {
  game().map.SetLayer(1, 19, 18, 4, CodeTo(60, 70));
  game().map.SetLayer(1, 20, 18, 4, CodeTo(33, 44));
  PressAt(9, 7);
  Passes(1);
  ReleaseAt(9, 7);
  Passes(17);
  EXPECT_EQ(world().ViewX, 33 - 8);
  EXPECT_EQ(world().ViewY, 44 - 8);
}

TEST_F(MovementTest, AWalkTeleportsOnlyFromTheCellItEndsOn) {
  game().map.SetLayer(1, 18, 18, 4, CodeTo(60, 70));  // the cell the hero leaves
  PressAt(8, 7);
  Passes(1);
  ReleaseAt(8, 7);
  Passes(23);
  EXPECT_EQ(world().ViewX, kViewX + 1);
  EXPECT_EQ(world().Action, ActionState::Stand);

  game().map.SetLayer(1, 20, 18, 4, CodeTo(61, 71));
  PressAt(8, 7);
  Passes(1);
  ReleaseAt(8, 7);
  Passes(23);
  EXPECT_EQ(world().ViewX, 61 - 8);
  EXPECT_EQ(world().ViewY, 71 - 8);
}

TEST_F(MovementTest, ATeleportEndsTheTickBeforeTheTickCountMoves) {
  game().map.SetLayer(1, 19, 18, 4, CodeTo(60, 70));
  PressAt(8, 7);
  Passes(1);
  ReleaseAt(8, 7);
  Passes(23);
  EXPECT_EQ(world().ViewX, 60 - 8);
  EXPECT_EQ(world().ActionTick, -1);
  Passes(1);
  EXPECT_EQ(world().ActionTick, 0);
}

TEST(FootstepSoundFile, PicksTheSoundByFloorTile) {
  struct Case {
    double tile;
    const char* sound;
  };
  const Case cases[] = {
      {0, "Sound\\走.wav"},     {15, "Sound\\走.wav"},    {16, "Sound\\草地.wav"},  {75, "Sound\\草地.wav"},
      {76, "Sound\\走.wav"},    {95, "Sound\\走.wav"},    {96, "Sound\\草地.wav"},  {104, "Sound\\草地.wav"},
      {105, "Sound\\走.wav"},   {106, "Sound\\草地.wav"}, {109, "Sound\\草地.wav"}, {110, "Sound\\走.wav"},
      {111, "Sound\\草地.wav"}, {114, "Sound\\草地.wav"}, {115, "Sound\\走.wav"},   {139, "Sound\\走.wav"},
      {140, "Sound\\砖地.wav"}, {155, "Sound\\砖地.wav"}, {156, "Sound\\走.wav"},   {160, "Sound\\沼地.wav"},
      {161, "Sound\\走.wav"},   {165, "Sound\\沼地.wav"}, {170, "Sound\\沼地.wav"}, {175, "Sound\\沼地.wav"},
      {176, "Sound\\走.wav"},   {199, "Sound\\走.wav"},   {200, "Sound\\水地.wav"}, {204, "Sound\\水地.wav"},
      {205, "Sound\\走.wav"},   {213, "Sound\\走.wav"},   {214, "Sound\\水地.wav"}, {218, "Sound\\水地.wav"},
      {219, "Sound\\走.wav"},
  };
  for (const Case& c : cases) EXPECT_EQ(realm::FootstepSoundFile(c.tile), c.sound) << c.tile;
}

TEST_F(MovementTest, FootstepsSoundOnTheFloorUpAndLeftOfTheHeroWhenSoundIsOn) {
  WriteSounds({"草地.wav", "砖地.wav", "水地.wav", "走.wav"});
  game().options.SoundOn = true;
  // Walking right from (18, 18) to (19, 18): the floor read is that of (18, 17) afterwards.
  game().map.SetLayer(1, 18, 17, 1, "150");
  game().map.SetLayer(1, 19, 18, 1, "20");  // the hero's own cells do not count
  game().map.SetLayer(1, 18, 18, 1, "20");
  PressAt(8, 7);
  Passes(1);
  ReleaseAt(8, 7);
  Passes(7);
  EXPECT_TRUE(h.audio->WavsPlayed().empty());  // not before tick 8
  Passes(1);
  EXPECT_EQ(WavNames(), (std::vector<std::string>{"砖地.wav"}));
  Passes(10);
  EXPECT_EQ(WavNames().size(), 1u);  // nothing up to tick 18
  Passes(1);
  EXPECT_EQ(WavNames(), (std::vector<std::string>{"砖地.wav", "砖地.wav"}));  // tick 19
  Passes(10);
  EXPECT_EQ(h.audio->WavsPlayed().size(), 2u);

  // A run sounds at ticks 5 and 14, after the first cell was entered.
  h.audio->ClearCalls();
  game().map.SetLayer(1, 19, 17, 1, "201");
  game().map.SetLayer(1, 20, 17, 1, "55");
  PressAt(9, 7);
  Passes(1);
  ReleaseAt(9, 7);
  Passes(17);
  EXPECT_EQ(WavNames(), (std::vector<std::string>{"水地.wav", "草地.wav"}));
}

TEST_F(MovementTest, NoFootstepsWithSoundOff) {
  WriteSounds({"走.wav"});
  PressAt(9, 7);
  Passes(40);
  EXPECT_TRUE(h.audio->Calls().empty());
}

}  // namespace
}  // namespace movement_test
