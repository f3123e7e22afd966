#include "combat/experience_bar.h"

#include <algorithm>

#include "core/control_names.h"
#include "core/game.h"
#include "items/character_levels.h"
#include "maps/full_map_window.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace realm {

void RefreshExperienceBar(Game& game) {
  // Setting the bar is the backdrop's first use after a character is loaded: it opens then.
  platform::Control* backdrop = Backdrop(game);
  platform::Control* bar = backdrop ? backdrop->Find(kExperienceBar) : nullptr;
  if (bar == nullptr) return;
  const int64_t cost = LevelCost(game.hero.Level);
  const double share = cost == 0 ? 0.0 : static_cast<double>(game.hero.Ex) / cost;
  const long long width = platform::Nearest(share * kExperienceBarWidth);
  // Past a full level the bar simply fills the window's width.
  bar->width = static_cast<int>(std::clamp<long long>(width, 0, kExperienceBarWidth));
}

}  // namespace realm
