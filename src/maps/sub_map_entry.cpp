#include "maps/sub_map_entry.h"

#include <string>

#include "core/ground_item_list.h"
#include "core/game.h"
#include "core/map_grid.h"
#include "maps/map_monster_kinds.h"
#include "maps/map_screen.h"
#include "maps/minimap.h"
#include "script/interpreter.h"

namespace realm {

namespace {

// Items left on the ground of the last sub-map vanish with it: their records would otherwise
// stay pickable through a grid that no longer points at them, and fill the new list early.
void ClearSubMapGrids(Game& game) {
  game.map.ClearWorkingGrids();
  game.combat.GroundItems = GroundItemList{};
  game.combat.GroundItemCount = 0;
  game.map.SlotCount = 0;
  game.world.TargetBarTicks = 0;
}

void CopyBlocking(Game& game, int s) {
  MapGrid& map = game.map;
  for (int x = 1; x <= kGridSize; ++x) {
    for (int y = 1; y <= kGridSize; ++y) {
      const OccupancyCode code = map.Blocking(s, x, y);
      map.SetOccupancy(x, y, code);
      if (code.IsMonster()) map.SlotCount += 1;
    }
  }
}

// Every slot starts from its template as a fresh, idle, untinted-by-poison monster; unused
// templates are empty, so unused slots end up all zero but for the idle state and frame 1.
void FillSlots(Game& game, int s) {
  MapGrid& map = game.map;
  for (int k = 1; k <= kMaxMonsterSlots; ++k) {
    const MonsterSlot t = map.Template(s, k);
    MonsterSlot slot;
    slot.X = t.X;
    slot.Y = t.Y;
    slot.Kind = t.Kind;
    slot.Hp = t.Hp;
    slot.State = ActionState::Stand;
    slot.Sprite = 1;
    slot.Frame = 1;
    const MapMonsterKind kind = MapMonsterKindAt(game, t.Kind);
    slot.TintR = kind.R;
    slot.TintG = kind.G;
    slot.TintB = kind.B;
    slot.TintA = kind.A;
    map.Slots[k] = slot;
  }
}

}  // namespace

bool EnterSubMap(Game& game, int s) {
  if (s < 1 || s > game.map.SubMapCount) return false;
  HideSidePanel(game);
  game.world.SubMap = s;
  LoadMinimapPicture(game);
  ClearSubMapGrids(game);
  CopyBlocking(game, s);
  FillSlots(game, s);
  // A copy: the script may teleport to another main map, which replaces SubMapScript.
  const std::string script = game.map.SubMapScript[s];
  RunScript(game, script, -1);
  return true;
}

}  // namespace realm
