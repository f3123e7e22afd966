#pragma once
// A monster kind: one row of `Mon1`/`Mon2`/`Mon3`, numbered by its position in the table.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/drop_list.h"

namespace realm {

// One field per column of the monster tables, plus the split drop list.
struct MonsterKind {
  std::string MonName;    // the monster's name
  int32_t Pic = 0;        // sprite set number
  int32_t Type = 0;       // monster kind code
  std::string Wav;        // stem of the sound file names
  int32_t Hp = 0;         // full hit points; raised on loading in ExpertMode
  int32_t Dc = 0;         // attack range, low ...
  int32_t DcMax = 0;      // ... and high
  int32_t Df = 0;         // defence range, low ...
  int32_t DfMax = 0;      // ... and high
  int32_t mf = 0;         // magic defence range, low (the table's spelling) ...
  int32_t MfMax = 0;      // ... and high
  int32_t Nb = 0;         // dodge
  int32_t MaBi = 0;       // paralysis chance, percent
  int32_t XiHP = 0;       // life steal: how often a blow heals it, in tenths
  int32_t zd = 0;         // poison chance, percent
  int32_t ActType = 0;    // 0 melee, else ranged
  int32_t DcSpeed = 0;    // ticks per frame of the attack animation
  int32_t StepSpeed = 0;  // ticks per frame of the walking animation
  int32_t DcSleep = 0;    // pause after an attack, in ticks
  int32_t Ex = 0;         // experience given
  int32_t Eye = 0;        // sight radius in cells
  int32_t R = 0;          // the colour its sprite is tinted with: red,
  int32_t G = 0;          // green,
  int32_t B = 0;          // blue
  int32_t A = 0;          // and alpha
  int32_t Event = 0;      // story event number, 0 = none
  std::string Items;      // the drop list as stored: "N/name " entries
  // `Items` split: entry k (1-based) at index k - 1.
  int DropCount = 0;                             // entries taken, 0..30
  std::array<std::string, kMaxDrops> DropNames;  // the item of each entry
  std::array<std::string, kMaxDrops> DropOdds;   // its N of "one in N"

  bool operator==(const MonsterKind&) const = default;
};

struct MonsterIntColumn {
  std::string_view column;
  int32_t MonsterKind::*field;
};

// The whole-number columns of the monster tables in table order (the texts `MonName`, `Wav`
// and `Items` aside: `MonName` first, `Wav` after `Type`, `Items` last).
inline constexpr std::array<MonsterIntColumn, 24> kMonsterIntColumns{{
    {"Pic", &MonsterKind::Pic},
    {"Type", &MonsterKind::Type},
    {"Hp", &MonsterKind::Hp},
    {"Dc", &MonsterKind::Dc},
    {"DcMax", &MonsterKind::DcMax},
    {"Df", &MonsterKind::Df},
    {"DfMax", &MonsterKind::DfMax},
    {"mf", &MonsterKind::mf},
    {"MfMax", &MonsterKind::MfMax},
    {"Nb", &MonsterKind::Nb},
    {"MaBi", &MonsterKind::MaBi},
    {"XiHP", &MonsterKind::XiHP},
    {"zd", &MonsterKind::zd},
    {"ActType", &MonsterKind::ActType},
    {"DcSpeed", &MonsterKind::DcSpeed},
    {"StepSpeed", &MonsterKind::StepSpeed},
    {"DcSleep", &MonsterKind::DcSleep},
    {"Ex", &MonsterKind::Ex},
    {"Eye", &MonsterKind::Eye},
    {"R", &MonsterKind::R},
    {"G", &MonsterKind::G},
    {"B", &MonsterKind::B},
    {"A", &MonsterKind::A},
    {"Event", &MonsterKind::Event},
}};

// Copies `Items` into the split fields.
void SplitDropList(MonsterKind& kind);

// Hit points of a kind for an expert character: Hp + Hp / 2, the half rounded down.
int32_t ExpertHp(int32_t hp);

}  // namespace realm
