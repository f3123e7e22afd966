/*
 * Runs NPC and map scripts line by line against the shared state in `game.script`. RunScript
 * prepares the text, splits it into the line table and passes each line to ProcessLine, which
 * either executes a command or sends plain text to the dialog or the buy list. GotoLabel finds a
 * label in that table and calls RunScript again, so jumps nest, and the nested runs rebuild the
 * same table and share one work budget. Condition decides which lines act: 0 lets them run, any
 * other value skips those not marked `always`.
 */
#include "script/interpreter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "core/game.h"
#include "items/npc_scripts.h"
#include "items/npc_services.h"
#include "maps/teleport.h"
#include "platform/saturating.h"
#include "platform/text.h"
#include "flow/story_screens.h"
#include "script/npc_dialog.h"
#include "script/script_commands.h"
#include "script/script_variables.h"

namespace realm {
namespace {

// EndRun ends the current run only; a run that called it through "#GOTO" goes on unless Stopped is
// set.
enum class Outcome { Continue, EndRun };

// The command words in the order they are tested; a line is taken by the first word it begins
// with, so "#KILLMONALL" must come before "#KILLMON" and "#ENDIF" before "#END".
enum class Command {
  If,
  Button,
  Buy,
  Mob,
  MonCk,
  UnNpc,
  ItemCk,
  Change,
  KillNpc,
  KillMonAll,
  WLevelUp,
  KillMon,
  Give,
  Take,
  Goto,
  Else,
  EndIf,
  EndBuy,
  Mc5,
  WUp,
  Sell,
  Bank,
  Move,
  Over,
  GameStop,
  GameStart,
  GameEnd,
  BackCity,
  GoMap,
  End,
  None
};

// The `always` rows are the ones that steer Condition or close the buy list. They must act in a
// skipped part too, or nothing could end the skipping.
struct CommandRow {
  std::string_view word;
  Command command;
  bool always;  // acts whatever the condition state is
};

constexpr std::array<CommandRow, 30> kCommands{{
    {"#IF", Command::If, true},
    {"#B", Command::Button, false},  // "#B1".."#B6", checked by MatchButton
    {"#BUY", Command::Buy, false},
    {"#MOB", Command::Mob, false},
    {"#MONCK", Command::MonCk, false},
    {"#UNNPC", Command::UnNpc, false},
    {"#ITEMCK", Command::ItemCk, false},
    {"#CHANGE", Command::Change, false},
    {"#KILLNPC", Command::KillNpc, false},
    {"#KILLMONALL", Command::KillMonAll, false},
    {"#WLEVELUP", Command::WLevelUp, false},
    {"#KILLMON", Command::KillMon, false},
    {"#GIVE", Command::Give, false},
    {"#TAKE", Command::Take, false},
    {"#GOTO", Command::Goto, false},
    {"#ELSE", Command::Else, true},
    {"#ENDIF", Command::EndIf, true},
    {"#ENDBUY", Command::EndBuy, true},
    {"#MC5", Command::Mc5, false},
    {"#WUP", Command::WUp, false},
    {"#SELL", Command::Sell, false},
    {"#BANK", Command::Bank, false},
    {"#MOVE", Command::Move, false},
    {"#OVER", Command::Over, false},
    {"#GAMESTOP", Command::GameStop, false},
    {"#GAMESTART", Command::GameStart, false},
    {"#GAMEEND", Command::GameEnd, false},
    {"#BACKCITY", Command::BackCity, false},
    {"#GOMAP", Command::GoMap, false},
    {"#END", Command::End, false},
}};

// Button number 1..6 of a "#B1".."#B6" line, 0 for any other line.
int ButtonNumber(std::string_view line) {
  // The digit test keeps "#BUY", "#BANK" and "#BACKCITY" from being taken as buttons, though "#B"
  // stands before them in the table. Only the third character counts, so "#B12" is button 1.
  if (line.size() < 3 || line.substr(0, 2) != "#B") return 0;
  const char digit = line[2];
  return digit >= '1' && digit <= '6' ? digit - '0' : 0;
}

const CommandRow* Recognise(std::string_view line) {
  for (const CommandRow& row : kCommands) {
    if (row.command == Command::Button) {
      if (ButtonNumber(line) != 0) return &row;
      continue;
    }
    // A line shorter than the word gives a shorter substring and simply does not match.
    if (line.substr(0, row.word.size()) == row.word) return &row;
  }
  return nullptr;
}

void SetButton(Game& game, std::string_view line) {
  const int n = ButtonNumber(line);
  // Words 1 and 2 of the line are the caption and the label to jump to; the label is kept until
  // ClickDialogButton reads it.
  SetDialogButton(game, n, ScriptWord(line, 1));
  game.script.ButtonTarget[static_cast<size_t>(n)] = ScriptWord(line, 2);
}

// Takes `units` of the run's work budget; past it every run in progress stops.
bool Charge(ScriptState& s, long long units) {
  if (s.Stopped) return false;
  // A cost equal to what is left already stops the run: with 5 units left a cost of 4 leaves 1, a
  // cost of 5 stops. Stopped then makes each later charge fail, which unwinds the outer runs as
  // well.
  if (units >= s.WorkLeft) {
    s.WorkLeft = 0;
    s.Stopped = true;
    s.BoundHit = true;
    return false;
  }
  s.WorkLeft -= static_cast<int>(units);
  return true;
}

// Both walks are priced at one unit per 100 cells: 200 x 200 / 100 = 400 and 150 x 150 / 100 =
// 225.
constexpr int kGridCommandCost = 400;   // "#KILLMONALL" walks 200 x 200 cells
constexpr int kCountCommandCost = 225;  // "#MONCK" walks 150 x 150 cells
constexpr int kBytesPerWorkUnit = 64;

// What a command costs beyond its line.
long long CommandCost(Command command, std::string_view line) {
  switch (command) {
    case Command::KillMonAll: return kGridCommandCost;
    case Command::MonCk: return kCountCommandCost;
    // The cost grows with the count asked for; the clamp keeps a negative count from adding to the
    // budget.
    case Command::Give: return std::clamp(ScriptRoundedNumber(ScriptWord(line, 2)), 0, kMaxGiveCount);
    default: return 0;
  }
}

Outcome Execute(Game& game, Command command, std::string_view line) {
  ScriptState& s = game.script;
  // Paid before the command acts, so one that no longer fits the budget has no effect at all.
  if (!Charge(s, CommandCost(command, line))) return Outcome::EndRun;
  switch (command) {
    case Command::If:
      // A passed test leaves Condition alone, so two "#IF" lines in a row act as "and": the second
      // cannot reopen what the first closed.
      if (!TestCondition(game, line)) s.Condition = 1;
      break;
    case Command::Button: SetButton(game, line); break;
    case Command::Buy:
      s.BuyListOpen = true;
      OpenBuyPanel(game);
      break;
    case Command::Mob: SummonByCommand(game, line); break;
    case Command::MonCk:
      if (!TestMonsterCount(game, line)) s.Condition = 1;
      break;
    case Command::UnNpc: RestoreNpc(game, line); break;
    case Command::ItemCk:
      if (!TestItemCount(game, line)) s.Condition = 1;
      break;
    case Command::Change: ChangeByCommand(game, line); break;
    case Command::KillNpc: RemoveNpc(game, line); break;
    case Command::KillMonAll: ClearAllMonsters(game); break;
    case Command::WLevelUp: TrainWeapon(game); break;
    case Command::KillMon: ClearMonsterCell(game, line); break;
    case Command::Give: GiveByCommand(game, line); break;
    case Command::Take: TakeByCommand(game, line); break;
    // Works like a call: when the nested run returns, this run goes on with its next line, with
    // Condition and BuyListOpen as the nested run left them.
    case Command::Goto: GotoLabel(game, ScriptWord(line, 1)); break;
    // After a failed test 1 becomes 0 and the lines below run; after a passed one 0 becomes -1 and
    // they are skipped.
    case Command::Else: s.Condition -= 1; break;
    // There is one level only, so the "#ENDIF" of an inner block ends the skipping of an outer one
    // too.
    case Command::EndIf: s.Condition = 0; break;
    case Command::EndBuy: s.BuyListOpen = false; break;
    case Command::Mc5: TeachSkill5(game); break;
    case Command::WUp: OpenWeaponUpgradePanel(game); break;
    case Command::Sell: OpenSellPanel(game); break;
    case Command::Bank: OpenBankPanel(game); break;
    case Command::Move:
      HideDialogPanels(game, false);
      TeleportHero(game, line);
      return Outcome::EndRun;
    case Command::Over: HideDialogPanels(game, true); return Outcome::EndRun;
    case Command::GameStop: game.world.Paused = true; return Outcome::EndRun;
    case Command::GameStart: game.world.Paused = false; return Outcome::EndRun;
    case Command::GameEnd:
      RunEnding(game);
      // Nothing after it runs, in this script or in those that called it.
      s.Stopped = true;
      return Outcome::EndRun;
    case Command::BackCity: GoToReturnPoint(game); return Outcome::EndRun;
    case Command::GoMap: MarkReturnPoint(game); break;
    case Command::End: return Outcome::EndRun;
    case Command::None: break;
  }
  return Outcome::Continue;
}

Outcome ProcessLine(Game& game, const std::string& line) {
  ScriptState& s = game.script;
  const bool command_line = !line.empty() && line[0] == '#';
  if (command_line) {
    const CommandRow* row = Recognise(line);
    // An unknown word is dropped without reaching the dialog. "#LABEL" lines pass this way: they
    // are no command and serve only as targets for GotoLabel.
    if (row != nullptr && (row->always || s.Condition == 0)) {
      if (Execute(game, row->command, line) == Outcome::EndRun) return Outcome::EndRun;
    }
    return Outcome::Continue;
  }
  // While the buy list is open, plain lines go to it whatever Condition is; only dialog text obeys
  // the condition.
  if (s.Condition == 0 && !s.BuyListOpen) {
    AppendDialogText(game, line);
  } else if (s.BuyListOpen) {
    AddBuyListEntry(game, line);
  }
  return Outcome::Continue;
}

// Keeps the nesting count right however a run ends.
class RunDepth {
 public:
  // A copy would lower Depth a second time, so copying is deleted.
  explicit RunDepth(ScriptState& s) : s_(s) { ++s_.Depth; }
  ~RunDepth() { --s_.Depth; }
  RunDepth(const RunDepth&) = delete;
  RunDepth& operator=(const RunDepth&) = delete;

 private:
  ScriptState& s_;
};

// CR LF becomes "@", everything upper case, one closing "@".
std::string PrepareText(std::string_view text) {
  std::string joined;
  joined.reserve(text.size() + 1);
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the pair ends a line; a lone CR or LF stays in the text.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      joined += '@';
      ++i;
    } else {
      joined += text[i];
    }
  }
  std::string upper = ScriptUpperCase(joined);
  // SplitLines takes only parts closed by "@", so without this one the last line would be lost:
  // "A@B" becomes "A@B@".
  upper += '@';
  return upper;
}

// Fills ScriptLines; lines past the 999th are dropped.
void SplitLines(ScriptState& s, std::string_view text) {
  size_t from = 0;
  while (from < text.size()) {
    size_t at = text.find('@', from);
    if (at == std::string_view::npos) break;
    std::string_view part = text.substr(from, at - from);
    from = at + 1;
    if (part.empty() || part[0] == ';') continue;
    if (s.ScriptLineCount >= kMaxRunLines) break;
    s.ScriptLineCount += 1;
    s.ScriptLines[static_cast<size_t>(s.ScriptLineCount)] = std::string(part);
  }
}

}  // namespace

void RunScript(Game& game, std::string_view text, int start_line) {
  ScriptState& s = game.script;
  // Only the outermost run refills the budget. If nested runs did so, a script that jumps back to
  // its own label would never use it up.
  if (s.Depth == 0) {
    s.WorkLeft = kMaxScriptWork;
    s.Stopped = false;
    s.BoundHit = false;
  }
  if (s.Stopped) return;
  if (s.Depth >= kMaxScriptDepth) {
    s.Stopped = true;
    s.BoundHit = true;
    return;
  }
  RunDepth depth(s);

  s.Condition = 0;
  s.BuyListOpen = false;
  s.ScriptLineCount = 0;
  // Charged before the text is copied and split, so the size of the text is paid for first: 640
  // bytes cost 1 + 640 / 64 = 11 units.
  if (!Charge(s, 1 + static_cast<long long>(text.size() / kBytesPerWorkUnit))) return;
  const std::string prepared = PrepareText(text);
  if (start_line < 1) {
    for (std::string& line : s.ScriptLines) line.clear();
    start_line = 1;
  } else {
    ShowDialogPanel(game);
  }
  ClearDialog(game);
  SplitLines(s, prepared);

  // Fixed before the loop, because a nested run changes ScriptLineCount.
  const int last = s.ScriptLineCount;
  for (int a = start_line; a <= last; ++a) {
    // Each line costs one unit, even a skipped one. This is also where a run ends after a nested
    // run has set Stopped.
    if (!Charge(s, 1)) return;
    // A copy: a "#GOTO" rebuilds the table while this line is being carried out.
    const std::string line = s.ScriptLines[static_cast<size_t>(a)];
    if (ProcessLine(game, line) == Outcome::EndRun) return;
  }
}

void GotoLabel(Game& game, std::string_view label) {
  ScriptState& s = game.script;
  s.Condition = 0;
  const std::string name = ScriptUpperCase(label);
  if (name == "OVER") {
    HideDialogPanels(game, true);
    return;
  }
  // The whole line must match, so extra spaces or words after the label prevent the jump. Both
  // sides are upper case by now.
  const std::string wanted = "#LABEL " + name;
  for (int i = 1; i <= s.ScriptLineCount; ++i) {
    if (s.ScriptLines[static_cast<size_t>(i)] == wanted) {
      // A copy: the run replaces the text it was started with.
      const std::string script = s.DialogScript;
      // The index found in the table is used as a start line in DialogScript, so the table must
      // have been split from that same text. Being at least 1, it also makes the run show the
      // dialog panel.
      RunScript(game, script, i);
      return;
    }
  }
}

}  // namespace realm
