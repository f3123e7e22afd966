#pragma once
// The interpreter's state shared by every script run: the split lines of the current run, the
// condition state, the shop-list switch, the dialog buttons' targets and the dialog script.
#include <array>
#include <string>

namespace realm {

inline constexpr int kMaxRunLines = 999;      // lines 1..999 of one run
inline constexpr int kDialogButtonCount = 6;  // Lb(1)..Lb(6)

// Bounds that keep outside script text from hanging or exhausting the program: every top-level
// run may spend at most this much work in all, its "#GOTO" runs included (a line costs 1, a
// run's splitting 1 per 64 bytes of text, a whole-grid command a few hundred, "#GIVE" its
// count) ...
inline constexpr int kMaxScriptWork = 100000;
// ... and "#GOTO" runs may nest at most this deep (each is a call that returns).
inline constexpr int kMaxScriptDepth = 64;

struct ScriptState {
  std::array<std::string, kMaxRunLines + 1> ScriptLines{};  // [1..999]; [0] is never used
  int ScriptLineCount = 0;                                  // lines of the current run
  // 0: lines run; 1 after a failed test; -1, -2 ... after "#ELSE" lines of a passed test.
  int Condition = 0;
  bool BuyListOpen = false;  // after "#BUY" until "#ENDBUY": each line is an item for BuyList
  // Label behind each dialog button [1..6]; kept from run to run.
  std::array<std::string, kDialogButtonCount + 1> ButtonTarget{};
  // The upper-cased script of the NPC last talked to; "#GOTO" and the buttons restart it.
  std::string DialogScript;

  // --- run bookkeeping (not part of the script language) ---------------------------------
  int Depth = 0;          // runs in progress: 1 inside a top-level run, more inside "#GOTO"s
  int WorkLeft = 0;       // work the current top-level run may still spend
  bool Stopped = false;   // a bound was hit or the game ended: every run in progress ends at once
  bool BoundHit = false;  // the last top-level run was stopped by a bound (for tests, the dump)
};

}  // namespace realm
