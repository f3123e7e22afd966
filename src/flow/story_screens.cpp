/*
 * Shows full story pictures over the game screen, one at the opening and three at the ending, and
 * settles the hero's state when the game is completed. Both sequences hide the frame pictures,
 * load a picture, show it and wait for a key. The wait can end because the program is closing, so
 * ShutdownRequested is checked after it before anything else is touched. The ending saves before
 * its first picture, so closing the window during the pictures loses nothing of it.
 */
#include "flow/story_screens.h"

#include "core/control_names.h"
#include "core/game.h"
#include "core/events.h"
#include "core/shutdown.h"
#include "maps/map_screen.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "render/picture_screen.h"
#include "saves/save_game.h"

namespace realm {

namespace {

constexpr int kStoryWidth = 400;
constexpr int kStoryHeight = 200;
constexpr int kStoryX = 150;
constexpr int kStoryY = 100;
constexpr int kDifficultyFlag = 20;

// Sets map 1/1 in both the world state and the hero's Go fields, so the two agree when the game is
// saved.
void SendHeroHome(Game& game) {
  PlayerCharacter& hero = game.hero;
  game.world.MainMap = 1;
  game.world.SubMap = 1;
  hero.GoMain = 1;
  hero.GoSub = 1;
  hero.GoX = 13;
  hero.GoY = 13;
  hero.HP = hero.HpMax;
  hero.Mp = hero.MpMax;
  hero.MapS = 0;
}

void HideStoryPanel(Game& game) {
  if (platform::Control* panel = game.ui().Find(kNpcDialog)) panel->visible = false;
}

}  // namespace

void ShowOpeningStory(Game& game) {
  // Started before the picture is loaded, so the wait already covers the loading time.
  KeyWait wait = StartKeyWait(game);
  ShowFramePictures(game, false);
  const platform::SurfaceId picture = LoadGamePicture(game, 1, kStoryWidth, kStoryHeight);
  DispatchEvents(game);
  ShowPicture(game, picture, kStoryX, kStoryY);
  DispatchEvents(game);
  WaitForKey(game, wait);
  // Shutdown has released the picture with everything else.
  if (game.world.ShutdownRequested) return;
  game.gfx().ReleaseSurface(picture);
  ShowFramePictures(game, true);
}

void CompleteStoryFlags(Game& game) {
  auto& flags = game.hero.EventFlags;
  for (int i = 1; i <= kEventFlagCount; ++i) {
    if (i != kDifficultyFlag) flags[i] = 0;
  }
  int32_t& open = flags[kDifficultyFlag];
  // The two tests run in sequence on purpose: at Difficulty 2 a flag of 0 becomes 1 and then 2 in
  // one call. At other difficulties it stops at 1, and a flag already at 2 stays.
  if (open == 0) open = 1;
  if (open == 1 && game.world.Difficulty == 2) open = 2;
}

void RunEnding(Game& game) {
  // One wait for the three pictures: a tap while one is being loaded passes it.
  KeyWait wait = StartKeyWait(game);
  ShowFramePictures(game, false);
  CompleteStoryFlags(game);
  SendHeroHome(game);
  // Must follow the flag and position changes, since they are meant to be in the save.
  SaveGame(game);
  HideStoryPanel(game);
  DispatchEvents(game);
  platform::SurfaceId picture = platform::SurfaceId::None;
  for (int record = 2; record <= 4; ++record) {
    // Frees the previous picture before loading the next, so one is held at a time. On the first
    // pass the id is still None.
    game.gfx().ReleaseSurface(picture);
    picture = LoadGamePicture(game, record, kStoryWidth, kStoryHeight);
    ShowPicture(game, picture, kStoryX, kStoryY);
    DispatchEvents(game);
    WaitForKey(game, wait);
    // The program may be ending while a picture waits (the window was closed).
    if (game.world.ShutdownRequested) return;
    if (record < 4) game.clock().Sleep(200);
  }
  game.gfx().ReleaseSurface(picture);
  Shutdown(game);
}

}  // namespace realm
