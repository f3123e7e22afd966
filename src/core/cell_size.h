#pragma once
// The pixel size of one map cell on the game screen: floor tiles, the scroll of a step and
// every map-anchored position are counted in it.
namespace realm {

inline constexpr int kCellWidth = 48;
inline constexpr int kCellHeight = 32;

}  // namespace realm
