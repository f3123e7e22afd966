/*
 * Gives the spirit's state as text; a value outside the enum reads as Idle.
 */
#include "core/combat_state.h"

namespace realm {

const char* SpiritActionText(SpiritAction a) {
  switch (a) {
    case SpiritAction::Idle: return "停止";
    case SpiritAction::Fly: return "移动";
    case SpiritAction::Cast: return "魔法";
  }
  return "停止";
}

}  // namespace realm
