/*
 * Carries out the game-master panel's actions. Giving, changing, moving and summoning build the
 * text of a script command and hand it to the code that runs such commands, so names are resolved
 * there or in the cheat lists. Filling HP and Mp, unlocking skills and the switches act directly
 * on the hero, the controls or the combat flags.
 */
#include "gm/cheat_actions.h"

#include <string>

#include "core/control_names.h"
#include "core/game.h"
#include "gm/cheat_lists.h"
#include "items/character_panel.h"
#include "maps/teleport.h"
#include "platform/ui.h"
#include "script/script_commands.h"
#include "script/script_variables.h"

namespace realm {

namespace {

// The lines a "道士" hides; the other rows' lines stay as the game start left them.
constexpr std::string_view kUnlockedLines[] = {kSkillLine11, kSkillLine12, kSkillLine13, kSkillLine31,
                                               kSkillLine32, kSkillLine33, kSkillLine34};

void ShowIfPresent(Game& game, const std::string& name) {
  if (platform::Control* c = game.ui().Find(name)) c->visible = true;
}

// Setting a box from code runs no handler, so unticking the partner is silent.
void Untick(Game& game, CheatSwitch which) {
  if (platform::Control* box = game.ui().Find(CheatSwitchBox(which))) box->SetChecked(false);
}

}  // namespace

// The trailing 1 is the count, so each click asks for a single item.
void GiveCheatItem(Game& game, std::string_view item_name) {
  GiveByCommand(game, "#give " + std::string(item_name) + " 1");
}

void ChangeCheatStat(Game& game, std::string_view stat, std::string_view amount) {
  // The prefix ends in "= ", so the amount is simply appended: "等级" with "30" gives "#change level
  // = 30". The amount is passed on as typed, without a check here.
  if (auto prefix = CheatStatPrefix(stat)) ChangeByCommand(game, std::string(*prefix) + std::string(amount));
  RefreshCharacterPanel(game);
}

void MoveToCheatPlace(Game& game, std::string_view place) {
  if (auto line = CheatPlaceLine(place)) TeleportHero(game, *line);
}

void SummonCheatMonster(Game& game, std::string_view kind_name) {
  const WorldState& w = game.world;
  // The target is the view origin plus 9 on both axes: with ViewX 10 and ViewY 20 the line for "鸡"
  // is "#mob 鸡 19 29".
  SummonByCommand(
      game, "#mob " + std::string(kind_name) + " " + std::to_string(w.ViewX + 9) + " " + std::to_string(w.ViewY + 9));
}

void UnlockAllSkills(Game& game) {
  // The control arrays count from 1. Only visibility changes, and a control that is not there is
  // passed over.
  for (int k = 1; k <= kSkillCount; ++k) {
    ShowIfPresent(game, platform::Ui::ArrayName(kSkillIconBase, k));
    ShowIfPresent(game, platform::Ui::ArrayName(kSkillKeyBase, k));
  }
  for (std::string_view line : kUnlockedLines) ShowIfPresent(game, std::string(line));
}

void FillHpAndMp(Game& game) {
  game.hero.HP = game.hero.HpMax;
  game.hero.Mp = game.hero.MpMax;
}

// Ticking one swing mode clears the other's flag as well as its box. Both are needed, because
// unticking from code does not call this function again. Unticking a mode leaves its partner
// alone.
void SetCheatSwitch(Game& game, CheatSwitch which, bool ticked) {
  CombatState& c = game.combat;
  switch (which) {
    case CheatSwitch::HpLock: c.HpLock = ticked; break;
    case CheatSwitch::MpLock: c.MpLock = ticked; break;
    case CheatSwitch::Invisible: c.GmInvisible = ticked; break;
    case CheatSwitch::EverySlash:
      c.EverySlash = ticked;
      if (ticked) {
        c.EveryFireDragon = false;
        Untick(game, CheatSwitch::EveryFireDragon);
      }
      break;
    case CheatSwitch::EveryFireDragon:
      c.EveryFireDragon = ticked;
      if (ticked) {
        c.EverySlash = false;
        Untick(game, CheatSwitch::EverySlash);
      }
      break;
  }
}

// The panel names its boxes through this function and Untick finds them through it, so a name
// changed here stays matched on both sides.
std::string_view CheatSwitchBox(CheatSwitch which) {
  switch (which) {
    case CheatSwitch::HpLock: return "LhpLck";
    case CheatSwitch::MpLock: return "LmpLck";
    case CheatSwitch::Invisible: return "Lys";
    case CheatSwitch::EverySlash: return "Lddzk";
    case CheatSwitch::EveryFireDragon: return "Lddhl";
  }
  return "";
}

}  // namespace realm
