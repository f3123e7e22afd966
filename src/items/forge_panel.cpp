/*
 * Runs the smith's panel, where one click is one paid attempt that either raises the picked weapon
 * or destroys it. ForgeSelectedWeapon first checks the selection, the weapon's level and the means
 * to pay, and each refusal returns before anything is taken. Then Pay, a single draw, and Succeed
 * or Fail follow in that order. The costs, chances and raises come from the forge rules; this code
 * applies them to the bag, the gold and the label `LwUP`.
 */
#include "items/forge_panel.h"

#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "items/character_panel.h"
#include "items/forge_rules.h"
#include "items/inventory.h"
#include "items/npc_services.h"
#include "items/shop_controls.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "saves/save_game.h"

namespace realm {

namespace {

constexpr const char* kSuccessSound = "Sound\\升级成功.wav";
constexpr const char* kFailureSound = "Sound\\升级失败.wav";

void SetText(Game& game, std::string_view text) { SetControlText(game, "LwUP", text); }

void AppendText(Game& game, std::string_view text) {
  if (platform::Control* label = game.ui().Find("LwUP")) label->text += text;
}

bool CanPay(const Game& game, const ForgeStep& step) {
  return CountBagItems(game, kForgeOre) >= step.ores && game.hero.Money >= step.gold;
}

// Checks nothing itself: CanPay must have held just before, or Money could fall below zero.
void Pay(Game& game, const ForgeStep& step) {
  for (int i = 0; i < step.ores; ++i) TakeItem(game, kForgeOre);
  game.hero.Money -= step.gold;
}

void Succeed(Game& game, ItemRecord& weapon, const ForgeStep& step) {
  if (step.random_extras) {
    ApplyForgeExtras(weapon, game.random());
    PlayServiceSound(game, kSuccessSound);
  }
  ApplyForgeRaises(weapon, step);
  PlayServiceSound(game, kSuccessSound);
  // Worded after the raises, so the label already shows what the next level needs.
  SetText(game, ForgeRequirementsText(weapon));
}

void Fail(Game& game, int slot) {
  ClearSlot(game, slot);
  PlayServiceSound(game, kFailureSound);
  EndSelection(game);
  SetText(game, "真对不起，我失败了！");
  // The weapon is gone; its picture should not stay in the preview.
  SetControlPicture(game, kForgePreview, "");
}

}  // namespace

void BuildForgePanel(Game& game) {
  if (game.ui().Find(kForgePanel) != nullptr) return;
  platform::Control* panel = AddServicePanel(game, kForgePanel, "武器锻造", 240);
  if (panel == nullptr) return;
  AddPreview(game, *panel, kForgePreview, (kServicePanelWidth - 36) / 2, 28);
  AddServiceLabel(game, *panel, "LwUP", 8, 70, kServicePanelWidth - 16, 130, "请先选择您要升级的武器");
  AddServiceButton(game, *panel, "Command21", "武器升级", 6, 208, ForgeSelectedWeapon);
  AddServiceButton(game, *panel, "Command13", "放弃", 74, 208, ClosePanels);
}

void ShowForgeRequirements(Game& game, const ItemRecord& item) { SetText(game, ForgeRequirementsText(item)); }

void ForgeSelectedWeapon(Game& game) {
  const int slot = game.hero_input.SelectedSlot;
  // HoldsBagItem is asked first, so Items is indexed only with a slot it accepts.
  if (!HoldsBagItem(game, slot) || game.hero.Items[static_cast<size_t>(slot)].Type != kTypeWeapon) {
    return SetText(game, "请选择一件武器");
  }
  // The step is fixed from the level before the attempt, so price, chance and raises all belong to
  // the same level.
  const std::optional<ForgeStep> step = ForgeStepFrom(game.hero.Items[static_cast<size_t>(slot)].dzlevel);
  if (!step) return AppendText(game, "这件武器不能再锻造了");
  if (!CanPay(game, *step)) return SetText(game, "升级条件不足！");
  Pay(game, *step);
  if (game.random().Chance(step->chance, 100)) {
    Succeed(game, game.hero.Items[static_cast<size_t>(slot)], *step);
  } else {
    Fail(game, slot);
  }
  // Saved once payment and outcome are both in the record, so this save cannot hold one without
  // the other.
  SaveGame(game);
  RefreshCharacterPanel(game);
  RedrawSlots(game);
}

}  // namespace realm
