#pragma once
// Turning experience into levels, and spending level points on the character panel.
#include <cstdint>

namespace realm {

struct Game;

// Experience needed to leave `level`: level x level x 10, in 64 bits so that no level a save
// or a script holds can overflow it.
inline int64_t LevelCost(int32_t level) { return int64_t{level} * level * 10; }

// While Level < 120, Ex >= the cost of the level and HP > 0: pays the cost and raises the
// level with its gains (points, Heavy, HpMax, full HP and Mp, defence every 15 levels), then
// the level flash, the message "恭喜您升级了！" and a save, once per level gained.
void GainLevels(Game& game);

// The four "+" labels of the character panel.
enum class LevelPointKind : uint8_t {
  Attack,        // LDcAdd: DcMax +1, Heavy +1, HpMax +3
  Magic,         // LMcAdd: McMax +1, MpMax +6
  Defence,       // LDfAdd: DfMax +1, Heavy +3, HpMax +5
  MagicDefence,  // LMfAdd: MfMax +1, Heavy +2, HpMax +2, MpMax +5
};

// Spends one level point on `kind` and refreshes the panel; nothing without a point or while
// the hero wears a monster shape.
void SpendLevelPoint(Game& game, LevelPointKind kind);

}  // namespace realm
