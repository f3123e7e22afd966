/*
 * Turns an item record into two lines of text and shows them in a floating panel beside the worn
 * items or the bag. ShowItemTooltip is the entry for a slot: it has the panel made if needed,
 * reads the hero's record, fills the two labels and then places and reveals the panel. The panel
 * and its labels are looked up by control name on each call, so no pointer to them is kept between
 * calls. The two text builders only read the record and need no user interface.
 */
#include "items/inventory_tooltip.h"

#include <string_view>

#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "items/inventory.h"
#include "platform/ui.h"

namespace realm {

namespace {

using platform::Control;
using platform::ControlKind;

constexpr int kWornTop = 1200 / 15;
constexpr int kBagTop = 4200 / 15;
constexpr int kTipLeft = 200, kTipWidth = 270, kTipHeight = 76;

std::string N(int v) { return std::to_string(v); }

// The caller has already built `part` when `present` is tested, so the flag decides only what is
// shown, not what is computed.
void Add(std::string& line, bool present, std::string_view part) {
  if (!present) return;
  line += part;
  line += ' ';
}

// A null label is accepted because the lookup by name may find nothing.
void SetIfChanged(Control* label, const std::string& text) {
  if (label != nullptr && label->text != text) label->text = text;
}

}  // namespace

// Each text starts with a blank because ItemNameLine appends it straight after the weight.
std::string SkillBonusText(int sp) {
  switch (sp) {
    case 1: return " 精准打击+1";
    case 2: return " 斩空+1";
    case 3: return " 火龙剑+1";
    case 4: return " 震气斩+1";
    case 7: return " 精神之盾+1";
    case 8: return " 回生术+1";
    case 9: return " 精灵召唤+1";
    case 10: return " 冰雪寒空+1";
    case 11: return " 雷电术+1";
    case 12: return " 怒石+1";
    case 13: return " 疾风阵+1";
    case 14: return " 疾风奔驰+1";
    case 15: return " 太极炎阵+1";
    default: return {};
  }
}

// Each need brings its own leading blank. NdLevel 10, NdDc 5 and Weight 8 give the name followed
// by "『 等级：10 攻：5 』重量：8".
std::string ItemNameLine(const ItemRecord& item) {
  std::string needs;
  if (item.NdLevel > 0) needs += " 等级：" + N(item.NdLevel);
  if (item.NdDc > 0) needs += " 攻：" + N(item.NdDc);
  if (item.NdMc > 0) needs += " 魔：" + N(item.NdMc);
  // The brackets frame the needs; with none they would stand empty.
  std::string line = item.Name;
  line += needs.empty() ? " " : "『" + needs + " 』";
  line += "重量：" + N(item.Weight);
  line += SkillBonusText(item.SP);
  if (item.dzlevel > 0) line += " 锻造+" + N(item.dzlevel);
  if (item.Type == kTypeWeapon) line += " Lv：" + N(WeaponLevel(item));
  return line;
}

std::string ItemValuesLine(const ItemRecord& item) {
  std::string line;
  Add(line, item.Hp >= 1, "HP+" + N(item.Hp));
  Add(line, item.Mp > 0, "MP+" + N(item.Mp));
  // A range appears when either end is positive, so Dc 0 with DcMax 3 still reads "攻击 0-3".
  Add(line, item.Dc > 0 || item.DcMax > 0, "攻击 " + N(item.Dc) + "-" + N(item.DcMax));
  Add(line, item.Mc > 0 || item.McMax > 0, "魔法 " + N(item.Mc) + "-" + N(item.McMax));
  Add(line, item.Df > 0 || item.DfMax > 0, "防御 " + N(item.Df) + "-" + N(item.DfMax));
  Add(line, item.Mf > 0 || item.MfMax > 0, "魔防 " + N(item.Mf) + "-" + N(item.MfMax));
  Add(line, item.Acc > 0, "准确+" + N(item.Acc));
  Add(line, item.Nb > 0, "躲避+" + N(item.Nb));
  Add(line, item.Luck > 0, "幸运+" + N(item.Luck));
  Add(line, item.XiHP > 0, "吸血+" + N(item.XiHP));
  Add(line, item.MaBi > 0, N(item.MaBi) + "%麻痹");
  Add(line, item.zd > 0, N(item.zd) + "%中毒");
  Add(line, item.DcSpeed == 1, "快攻");
  Add(line, item.DcSpeed == 2, "急攻");
  // Type 2 is the potion that UseItem applies to HP and Mp at once.
  Add(line, item.Type == 2, "快速恢复");
  return line;
}

void EnsureItemTooltip(Game& game) {
  platform::Ui& ui = game.ui();
  // The panel and its labels are made together, so finding the panel is enough to skip the whole
  // setup and repeated calls add nothing.
  if (ui.Find(kItemInfoPanel) != nullptr) return;
  Control* form = ui.Find(kMainForm);
  if (form == nullptr) return;
  Control& panel =
      ui.Add(*form, ControlKind::Panel, std::string(kItemInfoPanel), kTipLeft, kWornTop, kTipWidth, kTipHeight);
  panel.visible = false;
  panel.border = true;
  panel.back_colour = platform::Color{24, 20, 16, 235};
  // The labels are 34 high at 4 and 40, so the second ends at 74 inside the 76 of the panel; the
  // width less 12 leaves 6 on both sides.
  Control& name =
      ui.Add(panel, ControlKind::Label, platform::Ui::ArrayName(kItemInfoLineBase, 1), 6, 4, kTipWidth - 12, 34);
  name.fore_colour = platform::Color{255, 230, 120, 255};
  Control& values =
      ui.Add(panel, ControlKind::Label, platform::Ui::ArrayName(kItemInfoLineBase, 2), 6, 40, kTipWidth - 12, 34);
  values.fore_colour = platform::Color{220, 220, 220, 255};
}

void HideItemTooltip(Game& game) { ShowControl(game, kItemInfoPanel, false); }

void ShowItemTooltip(Game& game, int slot) {
  // This test must come before the record is read, since the slot number becomes an index into
  // Items.
  if (!IsWornSlot(slot) && !IsBagSlot(slot) && !IsBeltSlot(slot)) return;
  EnsureItemTooltip(game);
  platform::Ui& ui = game.ui();
  Control* panel = ui.Find(kItemInfoPanel);
  // The panel is still missing here when the main form does not exist.
  if (panel == nullptr) return;
  const ItemRecord& item = game.hero.Items[static_cast<size_t>(slot)];
  // Any empty slot, the belt's too, puts away the tooltip of the item the mouse came from.
  if (item.IsEmpty()) {
    panel->visible = false;
    return;
  }
  if (IsBeltSlot(slot)) return;  // belt items get no tooltip
  panel->top = IsWornSlot(slot) ? kWornTop : kBagTop;
  SetIfChanged(panel->Find(platform::Ui::ArrayName(kItemInfoLineBase, 1)), ItemNameLine(item));
  SetIfChanged(panel->Find(platform::Ui::ArrayName(kItemInfoLineBase, 2)), ItemValuesLine(item));
  panel->visible = true;
  ui.BringToFront(*panel);
}

}  // namespace realm
