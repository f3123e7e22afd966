#include "combat/experience_bar.h"

#include "core/game.h"
#include "items/character_levels.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace realm {

void RefreshExperienceBar(Game& game) {
  if (!game.sys.ui) return;
  platform::Control* bar = game.ui().Find("EX");
  if (bar == nullptr) return;
  const int32_t cost = LevelCost(game.hero.Level);
  const double share = cost == 0 ? 0.0 : static_cast<double>(game.hero.Ex) / cost;
  const long long width = platform::Nearest(share * kExperienceBarWidth);
  bar->width = width < 0 ? 0 : static_cast<int>(width);
}

}  // namespace realm
