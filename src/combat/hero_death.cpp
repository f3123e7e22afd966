/*
 * Carries the hero from death to one of three exits. HeroDies drops items and opens the panel,
 * HeroDyingFirstTick sets the blue overlay, and the panel's labels call ReviveOnTheSpot,
 * ReviveInTown or QuitAfterDeath. Both revivals hide the panel, take the losses, stand the hero up
 * and release the overlay; they differ in the percentages, the poison and the place.
 */
#include "combat/hero_death.h"

#include <algorithm>
#include <cstdint>

#include "audio/sound.h"
#include "combat/experience_bar.h"
#include "items/ground_items.h"
#include "combat/hero_death_panel.h"
#include "core/screen_messages.h"
#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "core/shutdown.h"
#include "items/inventory.h"
#include "platform/random.h"
#include "platform/saturating.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "script/script_commands.h"

namespace realm {
namespace {

constexpr int32_t kQuestItemType = 99;  // never lost at death
constexpr int kDropOneIn = 15;
// The low-health check in the hero's timers leaves mode 3 alone, so the blue overlay lasts until a
// revival sets the mode to 0.
constexpr int kDeathFlashMode = 3;
constexpr uint8_t kDeathFlashAlpha = 80;

// Percentages of the losses: normal and expert.
struct Loss {
  int ex_percent;
  int money_percent;
};
constexpr Loss kOnTheSpot{15, 10}, kOnTheSpotExpert{25, 20};
constexpr Loss kInTown{3, 1}, kInTownExpert{10, 5};

// Int(value x percent / 100), the floor also for a negative value.
int64_t FloorPercent(int64_t value, int percent) {
  // The product is formed in 64 bits, so a large 32-bit value cannot overflow. For -5 at 30 % it
  // is -150; the division gives -1 and the remainder lowers that to -2.
  const int64_t product = value * percent;
  int64_t q = product / 100;
  if (product % 100 != 0 && product < 0) q -= 1;
  return q;
}

void DropCarriedItems(Game& game) {
  for (int slot = kBagFirst; slot <= kBagLast; ++slot) {
    const ItemRecord& item = game.hero.Items[static_cast<size_t>(slot)];
    if (item.IsEmpty() || item.Type >= kQuestItemType) continue;
    // The floor gives 0 to 14, so 0 comes up once in 15. Each item that can be lost gets its own
    // draw, and skipped slots use none.
    if (platform::IntFloor(game.random().Rnd() * kDropOneIn) == 0) DropItemNearHero(game, slot);
  }
}

void TakeLosses(Game& game, const Loss& loss) {
  PlayerCharacter& hero = game.hero;
  const int64_t base = DeathExperienceBase(hero.Level);
  // The loss depends on the level, not on the experience held: at level 10 the base is 800 and 15
  // % is 120, so an Ex of 100 ends at 0. The level itself is not lowered.
  hero.Ex = platform::SaturateToInt32(std::max<int64_t>(0, hero.Ex - FloorPercent(base, loss.ex_percent)));
  hero.Money = platform::SaturateToInt32(hero.Money - FloorPercent(hero.Money, loss.money_percent));
}

void StandUp(Game& game) {
  WorldState& w = game.world;
  w.ActionTick = 0;
  w.AnimStep = 0;
  w.HeroFrame = 1;
  // Rounded down: an HpMax of 55 gives 16.
  game.hero.HP = platform::SaturateToInt32(FloorPercent(game.hero.HpMax, 30));
  w.Action = ActionState::Stand;
}

}  // namespace

int64_t DeathExperienceBase(int32_t level) { return 8 * static_cast<int64_t>(level) * level; }

// At level 10 the limit is 200, so 201 qualifies and 200 does not. Since no on-the-spot loss is
// above 25 %, a hero who qualifies keeps some experience.
bool CanReviveOnTheSpot(int32_t ex, int32_t level) { return ex > FloorPercent(DeathExperienceBase(level), 25); }

void HeroDies(Game& game) {
  DropCarriedItems(game);
  PostMessage(game, "你死了！", 255, 255, 0);
  ShowControl(game, kSystemPanel, false);
  ShowControl(game, kSidePanel, false);
  // The choice is judged on the experience before any loss, as the losses are taken only once a
  // revival is picked.
  ShowDeathPanel(game, CanReviveOnTheSpot(game.hero.Ex, game.hero.Level));
  game.options.ShowAllItemNames = true;
}

void HeroDyingFirstTick(Game& game) {
  if (game.options.SoundOn) PlaySoundEffect(game, "Sound\\死亡.wav");
  ShowControl(game, kSidePanel, false);
  WorldState& w = game.world;
  w.ScrollX = 0;
  w.ScrollY = 0;
  RefreshExperienceBar(game);
  // Only the colour changes here; its own alpha is kept, and the overlay's strength goes into
  // FlashAlpha.
  w.FlashColour = Rgba{0, 0, 255, w.FlashColour.a};
  w.FlashAlpha = kDeathFlashAlpha;
  w.FlashMode = kDeathFlashMode;
}

void ReviveOnTheSpot(Game& game) {
  HideDeathPanel(game);
  TakeLosses(game, game.world.ExpertMode ? kOnTheSpotExpert : kOnTheSpot);
  StandUp(game);
  // Without this the poison countdown, which stands still at 0 HP, would resume as soon as he has
  // health again.
  game.hero.PoisonTime = 0;
  game.world.FlashMode = 0;
}

void ReviveInTown(Game& game) {
  HideDeathPanel(game);
  TakeLosses(game, game.world.ExpertMode ? kInTownExpert : kInTown);
  StandUp(game);
  GoToReturnPoint(game);
  if (game.options.SoundOn) PlaySoundEffect(game, "Sound\\传送.wav");
  game.world.FlashMode = 0;
}

void QuitAfterDeath(Game& game) { Shutdown(game); }

}  // namespace realm
