#pragma once
// The experience bar `EX` of the full-map window.
namespace realm {

struct Game;

// Full width of the bar in pixels (12000 twips).
inline constexpr int kExperienceBarWidth = 800;

// Sets the bar's width to Ex / (Level x Level x 10) of the full width (0 at level 0, never
// below 0, never past the full width), opening the backdrop Form3 on its first use. Nothing when Form3 does not exist.
void RefreshExperienceBar(Game& game);

}  // namespace realm
