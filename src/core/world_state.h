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
  Stand,   // "停"
  Walk,    // "走"
  Run,     // "跑"
  Attack,  // "攻击"
  Cast,    // "魔法"
  Hit,     // "被攻击"
  Die,     // "死亡"
  Gone,    // three blanks: the hero's dying animation has ended
  Move,    // "移动"
  Chase,   // "追击"
  Pause,   // "间歇"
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
  bool Running = false;    // the main loop runs while set
  bool Paused = false;     // passes neither simulate nor draw while set
  uint32_t PassStart = 0;  // tick count (ms, wrapping) at the start of the last simulated pass
  int FrameCount = 0;      // passes simulated since the last once-a-second sample
  int Fps = 0;             // passes simulated in the last second
  int NpcFrame = 0;        // NPC animation phase 0..3
  int MainMap = 0;         // the loaded main map
  int SubMap = 0;          // the current sub-map, 1..30
  int ViewX = 0;           // view origin: screen cell (c, r) shows grid cell (ViewX + c + 1, ViewY + r + 1)
  int ViewY = 0;
  int ScrollX = 0;  // pixels added to everything anchored to the map; 0 while the hero stands
  int ScrollY = 0;
  int Facing = 0;                           // Direction 0..7
  ActionState Action = ActionState::Stand;  // the hero's action
  int ActionTick = 0;                       // ticks since the action began
  int AnimStep = 0;                         // animation step of the action
  int HeroFrame = 1;                        // the hero's sprite frame 1..280
  int MouseCol = 0;                         // screen cell under the mouse
  int MouseRow = 0;
  bool LeftHeld = false;  // mouse buttons held on the game screen
  bool RightHeld = false;
  int DrawColFirst = 0;  // the screen cells drawn for floor and objects
  int DrawColLast = 14;
  int DrawRowFirst = 0;
  int DrawRowLast = 13;
  int TargetSlot = 0;              // the monster shown in the top health bar, 0 = none
  int TargetBarTicks = 0;          // frames left to show it
  Rgba HeroTint{};                 // colour the hero's sprites are modulated with
  Rgba ObjectTint{};               // the objects' colour: white from the device start, read by no rule
  int FlashMode = 0;               // full-screen colour overlay 0..3, 0 = none
  uint8_t FlashAlpha = 0;          // the overlay's alpha
  Rgba FlashColour{0, 0, 0, 255};  // the overlay's colour
  int Difficulty = 1;              // of the current game, 1..3
  bool CheatAccount = false;       // cheat mode was used: saved as "作弊"
  bool ExpertMode = false;         // an expert character ("专家"): tougher monsters
  // Set by the game start once a difficulty was chosen: a game is running.
  bool DifficultyChosen = false;
  // Set while a main map loads: its number is already the new one, its grids not yet, and the
  // events dispatched meanwhile must not save that half state.
  bool MapLoading = false;
  // Set by Shutdown: the program is ending, and every loop and wait returns at its next check.
  bool ShutdownRequested = false;
  // Set by the difficulty panel; the loop at the top clears it and starts the game.
  bool StartRequested = false;
};

// The hero's grid cell and the position shown to the player and saved.
inline int HeroGridX(const WorldState& w) { return w.ViewX + 8; }
inline int HeroGridY(const WorldState& w) { return w.ViewY + 8; }
inline int ShownX(const WorldState& w) { return w.ViewX + 7; }
inline int ShownY(const WorldState& w) { return w.ViewY + 7; }

}  // namespace realm
