// The skill panel's clicks: the learning question, learning, and binding a function key.
#include <string>

#include "core/cell_effects.h"
#include "combat/hero_timers.h"
#include "core/screen_messages.h"
#include "combat/skill_panel.h"
#include "combat/skill_table.h"
#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "items/character_panel.h"
#include "items/character_record.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace realm {

namespace {

constexpr int kFunctionKeys = 8;
constexpr int kLevelFlash = 1;

// Key 3 in state 2 gives a name ending in F32.dat; state 1 is the released picture and 2 the
// pressed one.
std::string KeyPicture(int key, int state) {
  return "\\DATE\\Button\\F" + std::to_string(key) + std::to_string(state) + ".dat";
}

void ReleaseKeyPictures(Game& game) {
  for (int i = 1; i <= kFunctionKeys; ++i) SetControlPicture(game, platform::Ui::ArrayName("F", i), KeyPicture(i, 1));
}

void AskToLearn(Game& game, int k) {
  SetControlText(game, "Lsplynm", "学习『" + std::string(SkillRow(k).Name) + "』这个技能吗");
  ShowControl(game, kLearnQuestion, true);
}

// The digit of a key mark "F1".."F8"; 0 for any other mark.
int BoundKey(const std::string& mark) {
  if (mark.size() != 2 || mark[0] != 'F' || mark[1] < '1' || mark[1] > '8') return 0;
  return mark[1] - '0';
}

void WaitForKey(Game& game, SkillPanelState& state, int k) {
  if (SkillRow(k).Passive) {
    PostMessage(game, "被动技能，无须快捷键！", 255, 255, 0);
    return;
  }
  state.PendingSkill = k;
  // Shows the skill's present key as pressed, so the player sees the binding before choosing
  // another.
  if (int key = BoundKey(SkillKeyMark(game.hero, k))) {
    SetControlPicture(game, platform::Ui::ArrayName("F", key), KeyPicture(key, 2));
  }
  ShowControl(game, kKeyBar, true);
}

void LearnExtras(Game& game, int k, int new_level) {
  if (k == 1) game.hero.Acc += 1;
  if (k == 6) game.combat.RegenInterval = RegenIntervalForLevel(new_level);
  // Raises a spirit that already exists; at 0 there is none to raise and learning does not create
  // one.
  if (k == 9 && game.combat.SpiritLevel > 0) game.combat.SpiritLevel += 1;
}

}  // namespace

void OnSkillIconDown(Game& game, SkillPanelState& state, int k, bool left_button) {
  if (k < 1 || k > kSkillCount) return;
  // Ignoring presses while the question is open keeps LearnSkill on the skill that was asked
  // about, which is the one the answer will learn.
  if (InSpiritShape(game.hero) || ControlShown(game, kLearnQuestion)) return;
  ReleaseKeyPictures(game);
  state.LearnSkill = k;
  if (left_button && CanLearnSkill(game.hero, k)) {
    AskToLearn(game, k);
  } else if (!left_button && SkillLevel(game.hero, k) != 0) {
    WaitForKey(game, state, k);
  }
  if (left_button) RefreshCharacterPanel(game);
}

void LearnRememberedSkill(Game& game, SkillPanelState& state) {
  const int k = state.LearnSkill;
  if (k < 1 || k > kSkillCount) return;
  PlayerCharacter& hero = game.hero;
  const int level = SkillLevel(hero, k);
  // The cost depends on the old level, so it is taken before the record is rewritten.
  hero.SpPoint -= NextLevelCost(k, level);
  // The record is the key mark followed by the level: "F32" becomes "F33". The level has to stay a
  // single digit, because binding a key keeps just the last character.
  hero.M[static_cast<size_t>(k)] = SkillKeyMark(hero, k) + std::to_string(level + 1);
  SetControlText(game, kSkillPoints, std::to_string(hero.SpPoint));
  LearnExtras(game, k, level + 1);
  StartCellEffect(game, kLevelFlash, 0, 0, 0);
  RefreshCharacterPanel(game);
  ShowControl(game, kLearnQuestion, false);
}

void BindPendingSkill(Game& game, SkillPanelState& state, int key) {
  if (key < 1 || key > kFunctionKeys) return;
  ReleaseKeyPictures(game);
  const std::string mark = "F" + std::to_string(key);
  PlayerCharacter& hero = game.hero;
  for (int k = 1; k <= kSkillCount; ++k) {
    std::string& slot = hero.M[static_cast<size_t>(k)];
    if (SkillKeyMark(hero, k) == mark) slot = "??" + platform::Right(slot, 1);
  }
  const int pending = state.PendingSkill;
  // With no pending skill the key is still taken from whichever skill had it.
  if (pending >= 1 && pending <= kSkillCount) {
    std::string& slot = hero.M[static_cast<size_t>(pending)];
    // An empty record counts as level 0, so key 3 turns it into "F30".
    slot = mark + (slot.empty() ? std::string("0") : platform::Right(slot, 1));
  }
  ShowControl(game, kKeyBar, false);
  RefreshCharacterPanel(game);
}

}  // namespace realm
