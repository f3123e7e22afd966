#pragma once
// The world's shared state and the small types every module speaks: directions, action
// states and cell occupancy codes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace realm {

// 0..7 clockwise from up.
enum class Direction : uint8_t { Up, UpRight, Right, DownRight, Down, DownLeft, Left, UpLeft };

struct Step {
  int dx, dy;
};
// Grid step of a direction (Up is (0, -1)); values outside 0..7 wrap.
Step DirectionStep(int direction);

// The action texts of the hero and the monsters. Stored as an enum; `ActionText` gives the
// exact 3-character padded text wherever one is shown, stored or compared as text.
enum class ActionState : uint8_t {
  Stand,      // "停"
  Walk,       // "走"
  Run,        // "跑"
  Attack,     // "攻击"
  Cast,       // "魔法"
  Hit,        // "被攻击"
  Die,        // "死亡"
  Gone,       // three blanks: the hero's dying animation has ended
  Move,       // "移动"
  Chase,      // "追击"
  Pause,      // "间歇"
};
// The padded 3-character text of an action ("停" + two blanks).
std::string ActionText(ActionState a);
// Parses a stored or scripted action text (padded or not); Stand for anything unknown.
ActionState ActionFromText(std::string_view text);

// A cell's occupancy: free, blocked, or a live monster's slot (1..300), printed as "M0001".
struct OccupancyCode {
  static constexpr int16_t kFree = 0;
  static constexpr int16_t kBlocked = -1;
  int16_t value = kFree;  // 0 free, -1 blocked, 1..300 monster slot

  static OccupancyCode Free() { return {kFree}; }
  static OccupancyCode Blocked() { return {kBlocked}; }
  static OccupancyCode Monster(int slot) { return {static_cast<int16_t>(slot)}; }
  bool IsFree() const { return value == kFree; }
  bool IsBlocked() const { return value == kBlocked; }
  bool IsMonster() const { return value > 0; }
  // Blocks the hero: "1" or a monster.
  bool BlocksHero() const { return value != kFree; }
  int Slot() const { return value > 0 ? value : 0; }
  // "" / "1" / "M" + 4 digits.
  std::string Text() const;
  bool operator==(const OccupancyCode&) const = default;
};

struct Rgba {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Rgba&) const = default;
};

// Module-wide variables of the core, the maps and the drawing.
struct WorldState {
  bool Running = false;
  bool Paused = false;
  uint32_t PassStart = 0;
  int FrameCount = 0;
  int Fps = 0;
  int NpcFrame = 0;
  int MainMap = 0;
  int SubMap = 0;
  int ViewX = 0;
  int ViewY = 0;
  int ScrollX = 0;
  int ScrollY = 0;
  int Facing = 0;  // Direction 0..7
  ActionState Action = ActionState::Stand;
  int ActionTick = 0;
  int AnimStep = 0;
  int HeroFrame = 1;
  int MouseCol = 0;
  int MouseRow = 0;
  bool LeftHeld = false;
  bool RightHeld = false;
  int DrawColFirst = 0;
  int DrawColLast = 14;
  int DrawRowFirst = 0;
  int DrawRowLast = 13;
  int TargetSlot = 0;
  int TargetBarTicks = 0;
  Rgba HeroTint{};
  Rgba ObjectTint{};
  int FlashMode = 0;
  uint8_t FlashAlpha = 0;
  Rgba FlashColour{0, 0, 0, 255};
  int Difficulty = 1;
  bool CheatAccount = false;
  bool ExpertMode = false;
  // Set by the game start once a difficulty was chosen: a game is running.
  bool DifficultyChosen = false;
  // Set while a main map loads: its number is already the new one, its grids not yet, and the
  // events dispatched meanwhile must not save that half state.
  bool MapLoading = false;
  // Set once the quit question was answered OK; the loop then ends through Shutdown.
  bool ShutdownRequested = false;
};

// The hero's grid cell and the position shown to the player and saved.
inline int HeroGridX(const WorldState& w) { return w.ViewX + 8; }
inline int HeroGridY(const WorldState& w) { return w.ViewY + 8; }
inline int ShownX(const WorldState& w) { return w.ViewX + 7; }
inline int ShownY(const WorldState& w) { return w.ViewY + 7; }

}  // namespace realm
