#pragma once
// Calling and dismissing the summoned spirit, and the magic points it costs while out.
namespace platform {
class Control;
}

namespace realm {

struct Game;

// Calls the spirit with strength `level` (1..3 by the skill's level digit) and posts
// "精灵召唤".
void SummonSpirit(Game& game, int level);
// Calls the spirit back and posts "召唤停止".
void DismissSpirit(Game& game);

// The 2500 ms drain: while a spirit is out and Mp > 0, Mp falls by 1.
void SpiritDrainTimer(Game& game);

// Interval of the window timer `BBTimer` that runs SpiritDrainTimer.
inline constexpr unsigned kSpiritDrainMs = 2500;

// Creates the window timer `BBTimer` on `form` (once), running SpiritDrainTimer every
// 2500 ms between passes. Needs the game's Ui.
void AddSpiritDrainTimer(Game& game, platform::Control& form);

}  // namespace realm
