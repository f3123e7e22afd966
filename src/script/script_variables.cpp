#include "script/script_variables.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "audio/sound.h"
#include "core/screen_messages.h"
#include "core/game.h"
#include "items/character_panel.h"
#include "items/inventory.h"
#include "items/npc_scripts.h"
#include "items/value_limits.h"
#include "core/map_grid.h"
#include "platform/random.h"
#include "platform/saturating.h"
#include "script/interpreter.h"

namespace realm {
namespace {

// This is an ordinary number to the tests, so "#IF" on an unknown name with "< 0" or "= -1" is
// true.
constexpr int32_t kUnknownValue = -1;
constexpr int kCountedColumns = 150;  // "#MONCK" looks at cells 1..150 in each axis

// Flag number 1..40 of a name "ET1".."ET40"; 0 for anything else ("ET01" included).
int EventFlagNumber(std::string_view name) {
  // The length test refuses "ET" and "ET100", and the zero test refuses "ET01", so each flag has
  // one spelling.
  if (name.size() < 3 || name.size() > 4 || name.substr(0, 2) != "ET" || name[2] == '0') return 0;
  int n = 0;
  const auto digits = name.substr(2);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Parsing must use up the whole rest of the name: "ET1A" stops at the "A" and gives 0. "ET-1"
  // does parse, but the range test below rejects it.
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return n >= 1 && n <= kEventFlagCount ? n : 0;
}

// The field behind a name that "#CHANGE" may change (not "MONEY"); null for any other name.
int32_t* ChangeableField(Game& game, std::string_view name) {
  PlayerCharacter& h = game.hero;
  struct Entry {
    std::string_view name;
    int32_t* field;
  };
  const Entry table[] = {
      {"HP", &h.HP},
      {"HPMAX", &h.HpMax},
      {"MP", &h.Mp},
      {"MPMAX", &h.MpMax},
      {"DC", &h.Dc},
      {"DCMAX", &h.DcMax},
      {"MC", &h.Mc},
      {"MCMAX", &h.McMax},
      {"DF", &h.Df},
      {"DFMAX", &h.DfMax},
      {"MF", &h.Mf},
      {"MFMAX", &h.MfMax},
      {"DCSPEED", &h.DcSpeed},
      {"NB", &h.Nb},
      {"ACC", &h.Acc},
      {"XIHP", &h.XiHP},
      {"MABI", &h.MaBi},
      {"MBSP", &game.combat.ParalysisTime},
      {"LEVEL", &h.Level},
      {"EX", &h.Ex},
      {"SXPOINT", &h.LevelPoint},
      {"SPPOINT", &h.SpPoint},
      {"BBLEVEL", &game.combat.SpiritLevel},
      {"HEAVY", &h.Heavy},
  };
  for (const Entry& e : table) {
    if (e.name == name) return e.field;
  }
  if (const int flag = EventFlagNumber(name)) return &h.EventFlags[static_cast<size_t>(flag)];
  return nullptr;
}

bool IsReadableField(std::string_view name) {
  static constexpr std::string_view kHidden[] = {"MF", "MFMAX",   "XIHP",    "MABI",   "MBSP",
                                                 "EX", "SXPOINT", "SPPOINT", "BBLEVEL"};
  return std::find(std::begin(kHidden), std::end(kHidden), name) == std::end(kHidden);
}

// The comparison shared by the three tests.
bool Compare(int64_t value, std::string_view line) {
  const std::string op = ScriptWord(line, 2);
  // With the number left out, ScriptWord repeats the operator, which has no leading number, so
  // "#IF HP >" compares with 0.
  const int n = ScriptNumber(ScriptWord(line, 3));
  if (op == ">") return value > n;
  if (op == "<") return value < n;
  if (op == "=") return value == n;
  return false;
}

// "=", "+" or "-" applied to a value; nullopt-like `false` for any other operator.
bool Apply(int32_t& field, std::string_view op, int32_t n) {
  if (op == "=")
    field = n;
  else if (op == "+")
    field = platform::SaturatingAdd(field, n);
  else if (op == "-")
    field = platform::SaturatingAdd(field, -int64_t{n});
  else
    return false;
  return true;
}

}  // namespace

int32_t ScriptValue(Game& game, std::string_view name_in) {
  const std::string name = ScriptUpperCase(name_in);
  // The fraction is cut off, so a draw of 0.573 gives 57.
  if (name == "RND") return static_cast<int32_t>(game.random().Rnd() * 100);
  if (name == "MONEY") return game.hero.Money;
  if (name == "GAMELEVEL") return game.world.Difficulty;
  if (name == "MAPS") return game.hero.MapS;
  if (name == "VIP") return 0;
  if (name == "RPGIM") return FreeBagSlots(game);
  if (name == "RPGFZ") return FreeCapacity(game);
  // This test must precede the lookup, which would otherwise return the hidden fields.
  if (!IsReadableField(name)) return kUnknownValue;
  const int32_t* field = ChangeableField(game, name);
  return field != nullptr ? *field : kUnknownValue;
}

bool TestCondition(Game& game, std::string_view line) {
  const std::string op = ScriptWord(line, 2);
  // An unknown operator decides without reading the value (so "RND" draws nothing).
  if (op != ">" && op != "<" && op != "=") return false;
  return Compare(ScriptValue(game, ScriptWord(line, 1)), line);
}

bool TestItemCount(Game& game, std::string_view line) {
  // An empty name (a double blank) matches the empty slots' names, so it counts the free slots.
  return Compare(CountBagItems(game, ScriptWord(line, 1)), line);
}

bool TestMonsterCount(Game& game, std::string_view line) {
  const std::string name = ScriptWord(line, 1);
  int count = 0;
  for (int x = 1; x <= kCountedColumns; ++x) {
    for (int y = 1; y <= kCountedColumns; ++y) {
      // The grid decides what counts: its code leads to the slot, the slot to the kind, and the
      // kind to the name. A monster whose cell was freed by "#KILLMON" is therefore not counted,
      // even though its slot is still filled.
      const OccupancyCode code = game.map.Occupancy(x, y);
      if (!code.IsMonster()) continue;
      const MonsterKind* kind = game.tables.Kind(game.map.Slots[static_cast<size_t>(code.Slot())].Kind);
      if (kind != nullptr && kind->MonName == name) ++count;
    }
  }
  return Compare(count, line);
}

void ChangeByCommand(Game& game, std::string_view line) {
  const std::string name = ScriptUpperCase(ScriptWord(line, 1));
  const std::string op = ScriptWord(line, 2);
  const std::string text = ScriptWord(line, 3);
  if (name == "MONEY") {
    // An unknown operator leaves the money as it was, but the sound and message follow anyway. The
    // message shows the word as written: "+ 2.5" adds 2 and posts "2.5金币".
    Apply(game.hero.Money, op, ScriptRoundedNumber(text));
    PlayWav(game, "Sound\\钱.wav");
    PostMessage(game, text + "金币", 0, 255, 0);
  } else if (int32_t* field = ChangeableField(game, name)) {
    // Rounding differs from "MONEY" here: the number is rounded down, so "-2.5" counts as -3.
    Apply(*field, op, ScriptNumber(text));
    // A level past the top is no level the rules know (the experience bar, the panel).
    if (name == "LEVEL") ClampLevel(game.hero);
  }
  RefreshCharacterPanel(game);
}

}  // namespace realm
