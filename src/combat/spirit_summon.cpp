/*
 * Switches the spirit on and off through SpiritLevel alone and drains Mp by a window timer. Once
 * Mp reaches 0, TickSpirit clears the level.
 */
#include "combat/spirit_summon.h"

#include "core/screen_messages.h"
#include "core/game.h"
#include "platform/ui.h"

namespace realm {

void SummonSpirit(Game& game, int level) {
  // Position, state and tick stay as last left; Decide fetches a spirit that is too far away.
  game.combat.SpiritLevel = level;
  PostMessage(game, "精灵召唤", 255, 255, 0);
}

void DismissSpirit(Game& game) {
  game.combat.SpiritLevel = 0;
  PostMessage(game, "召唤停止", 255, 255, 0);
}

void SpiritDrainTimer(Game& game) {
  if (game.combat.SpiritLevel > 0 && game.hero.Mp > 0) game.hero.Mp -= 1;
}

void AddSpiritDrainTimer(Game& game, platform::Control& form) {
  // A second timer would double the drain.
  if (form.Find("BBTimer") != nullptr) return;
  platform::Control& timer = game.ui().Add(form, platform::ControlKind::Timer, "BBTimer", 0, 0, 0, 0);
  timer.on_timer = [&game] { SpiritDrainTimer(game); };
  timer.SetTimer(kSpiritDrainMs, true);
}

}  // namespace realm
