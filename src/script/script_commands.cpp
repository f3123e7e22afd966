/*
 * Carries out single script commands on the game state: bag and coins, monsters, NPC entries, the
 * worn weapon, the return point and a skill. Arguments are picked from the command line by word
 * position, counting from 1 behind the command word. The monster commands share the map's
 * occupancy grid, slots and SlotCount: summoning writes all three, while the clearing commands
 * only free grid cells. MarkReturnPoint stores the place in the hero's record, from which
 * GoToReturnPoint later builds its teleport line.
 */
#include "script/script_commands.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "audio/sound.h"
#include "core/cell_effects.h"
#include "core/screen_messages.h"
#include "core/game.h"
#include "items/character_panel.h"
#include "items/inventory.h"
#include "items/item_creation.h"
#include "core/map_grid.h"
#include "maps/return_point.h"
#include "maps/teleport.h"
#include "platform/saturating.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "script/interpreter.h"

namespace realm {
namespace {

constexpr std::string_view kGold = "金币";
constexpr int32_t kWeaponTraining = 2000;
constexpr int32_t kWeaponTrainingCap = 10000;

struct Cell {
  int x = 0, y = 0;
};

// Words `first` and `first` + 1 as a cell (leading-number rule).
Cell CellArgument(std::string_view line, int first) {
  return {ScriptNumber(ScriptWord(line, first)), ScriptNumber(ScriptWord(line, first + 1))};
}

// The town rank of a sub-map name; 0 for any place that is not a town.
int TownRank(std::string_view name) {
  // The position gives the rank, so the second name yields 2. Reordering the list changes what
  // MapS means, and the loop bound must follow its length.
  static constexpr std::string_view kTowns[] = {"镇安村", "齐扬城", "神秘家园", "小渔村", "新月村", "山谷村庄"};
  for (int i = 0; i < 6; ++i) {
    if (name == kTowns[i]) return i + 1;
  }
  return 0;
}

}  // namespace

void GiveByCommand(Game& game, std::string_view line) {
  const std::string name = ScriptWord(line, 1);
  const int count = ScriptRoundedNumber(ScriptWord(line, 2));
  if (name != kGold) {
    // A count of 1500 makes 1000 rounds; zero or a negative count makes none, yet the name is
    // still posted below.
    for (int i = 0; i < std::min(count, kMaxGiveCount); ++i) {
      // An item that cannot be made is not announced: the player is told why instead, once.
      if (!GiveItem(game, name)) return ShowItemFailure(game, name);
      PlayWav(game, "Sound\\衣服.wav");
    }
  } else {
    game.hero.Money = platform::SaturatingAdd(game.hero.Money, count);
    RefreshCharacterPanel(game);
    PlayWav(game, "Sound\\钱.wav");
  }
  PostMessage(game, name, 0, 255, 0);
}

void TakeByCommand(Game& game, std::string_view line) {
  const std::string name = ScriptWord(line, 1);
  const int count = ScriptRoundedNumber(ScriptWord(line, 2));
  if (name != kGold) {
    // Once no bag slot holds the name, further rounds change nothing; stop there.
    for (int i = 0; i < count; ++i) {
      // Whether TakeItem removed something is read from the free-slot count: 10 before and 11
      // after goes on, 10 and 10 ends the loop.
      const int before = FreeBagSlots(game);
      TakeItem(game, name);
      if (FreeBagSlots(game) == before) break;
    }
  } else {
    // The count is widened to 64 bits before the sign changes, because the lowest 32-bit value has
    // no positive counterpart.
    game.hero.Money = platform::SaturatingAdd(game.hero.Money, -int64_t{count});
    RefreshCharacterPanel(game);
  }
}

void SummonByCommand(Game& game, std::string_view line) {
  const std::string kind_name = ScriptWord(line, 1);
  const Cell at = CellArgument(line, 2);
  // The grid test comes first because the occupancy lookup below needs a cell inside the grid.
  if (!OnGrid(at.x, at.y)) return;
  if (game.map.Occupancy(at.x, at.y).IsMonster()) return;
  int kind = 0;
  // Kinds are numbered from 1, which leaves 0 to mean "not found". The first kind with the name
  // wins.
  for (int k = 1; k <= static_cast<int>(game.tables.MonsterKinds.size()); ++k) {
    if (game.tables.Kind(k)->MonName == kind_name) {
      kind = k;
      break;
    }
  }
  if (kind == 0) return;
  if (game.map.SlotCount >= kMaxMonsterSlots) return;  // every slot of the sub-map is in use
  const MonsterKind& k = *game.tables.Kind(kind);
  // The count is raised before it is used as index: with 4 slots in use the new monster gets
  // Slots[5], and slot 0 is not handed out here.
  game.map.SlotCount += 1;
  MonsterSlot& slot = game.map.Slots[static_cast<size_t>(game.map.SlotCount)];
  // ChaseStart is the one value kept from the slot's earlier contents, so it must be read before
  // the reset.
  const int32_t chase_start = slot.ChaseStart;
  slot = MonsterSlot{};
  slot.X = at.x;
  slot.Y = at.y;
  slot.Kind = kind;
  slot.Hp = k.Hp;
  slot.State = ActionState::Stand;
  slot.Tick = 1;
  slot.Sprite = 1;
  slot.Frame = 1;
  slot.ChaseStart = chase_start;
  slot.TintR = k.R;
  slot.TintG = k.G;
  slot.TintB = k.B;
  slot.TintA = k.A;
  // The cell stores the slot number, which is how a grid scan finds the monster's record.
  game.map.SetOccupancy(at.x, at.y, OccupancyCode::Monster(game.map.SlotCount));
}

void RemoveNpc(Game& game, std::string_view line) {
  const Cell at = CellArgument(line, 1);
  const int sub = game.world.SubMap;
  // An entry already starred is left alone, so hiding twice adds one "*" and a single RestoreNpc
  // brings the NPC back.
  if (!OnGrid(at.x, at.y) || game.map.LayerStartsWith(sub, at.x, at.y, 3, "*")) return;
  game.map.SetLayer(sub, at.x, at.y, 3, "*" + game.map.LayerText(sub, at.x, at.y, 3));
}

void RestoreNpc(Game& game, std::string_view line) {
  const Cell at = CellArgument(line, 1);
  const int sub = game.world.SubMap;
  if (!OnGrid(at.x, at.y) || !game.map.LayerStartsWith(sub, at.x, at.y, 3, "*")) return;
  game.map.SetLayer(sub, at.x, at.y, 3, game.map.LayerText(sub, at.x, at.y, 3).substr(1));
}

void ClearMonsterCell(Game& game, std::string_view line) {
  const Cell at = CellArgument(line, 1);
  game.map.SetOccupancy(at.x, at.y, OccupancyCode::Free());
}

void ClearAllMonsters(Game& game) {
  for (int x = 1; x <= kGridSize; ++x) {
    for (int y = 1; y <= kGridSize; ++y) {
      // SlotCount does not fall here, so cleared monsters still count towards the limit in
      // SummonByCommand.
      if (game.map.Occupancy(x, y).IsMonster()) game.map.SetOccupancy(x, y, OccupancyCode::Free());
    }
  }
}

void TrainWeapon(Game& game) {
  ItemRecord& weapon = game.hero.Items[1];
  if (weapon.IsEmpty()) return;
  // The sum is capped after adding: 9000 becomes 11000 and then 10000.
  weapon.Ex = std::min(platform::SaturatingAdd(weapon.Ex, kWeaponTraining), kWeaponTrainingCap);
}

void MarkReturnPoint(Game& game) {
  PlayerCharacter& hero = game.hero;
  hero.GoMain = game.world.MainMap;
  hero.GoSub = game.world.SubMap;
  hero.GoX = HeroGridX(game.world);
  hero.GoY = HeroGridY(game.world);
  const int sub = game.world.SubMap;
  // The index is checked before the name is looked up; an invalid sub-map ranks 0, like a place
  // that is no town.
  const int rank = ValidSubMap(sub) ? TownRank(game.map.SubMapName[static_cast<size_t>(sub)]) : 0;
  // MapS only rises: at 3, marking a town of rank 2 moves the return point but leaves MapS at 3.
  if (rank > hero.MapS) hero.MapS = rank;
}

void GoToReturnPoint(Game& game) { TeleportHero(game, ReturnPointLine(game.hero)); }

void TeachSkill5(Game& game) {
  std::string& state = game.hero.M[5];
  // Only a state ending in '0' is changed. The new state ends in '1', so a repeated command skips
  // this block.
  if (!state.empty() && state.back() == '0') {
    state = "??1";
    if (platform::Control* icon = game.ui().Find("McI(5)")) {
      icon->SetPicture(game.ui().LoadPicture(game.Path("\\date\\mgc\\ico\\5.bmp")), game.gfx());
    }
  }
  StartCellEffect(game, 1, 0, 0, 0);
}

}  // namespace realm
