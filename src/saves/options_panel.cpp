/*
 * Keeps three things in step for each option: the box's value (0, 1 or 2), the on/off flag the
 * game reads, and the tick on screen. Clicks and changes from code store the value first and then
 * meet in ApplyBoxChange, which derives the flag, carries out side effects and saves the file.
 */
#include "saves/options_panel.h"

#include <cstddef>

#include "audio/sound.h"
#include "core/control_names.h"
#include "core/game.h"
#include "platform/ui.h"
#include "saves/options_file.h"

namespace realm {
namespace {

struct BoxInfo {
  std::string_view name;
  std::string_view caption;
};
// Indexed by the OptionBox number, so the order here must match that enum; a swapped pair would
// give boxes each other's name and caption.
constexpr BoxInfo kBoxes[kOptionBoxCount] = {
    {"LGameMusic", "游戏音效"},        {"LFullHP", "全屏显示怪物体力"}, {"LFullItem", "全屏显示道具名称"},
    {"LAutoItem", "自动拣取脚下道具"}, {"LActNumber", "伤害数值显示"},  {"LMgcLock", "魔法锁定"},
    {"LlistMinMap", "小地图显示"},     {"LshowID", "角色ID显示"},
};

// Minimap box places, in pixels: shown in the screen's top-right corner, or tucked away.
constexpr int kMinimapShownLeft = 614, kMinimapShownTop = 8;
constexpr int kMinimapTuckedLeft = 699, kMinimapTuckedTop = -77;

constexpr int kBoxRowPitch = 22, kBoxWidth = 150, kBoxHeight = 18;

size_t Index(OptionBox box) { return static_cast<size_t>(box); }

platform::Control* FindControl(Game& game, std::string_view name) { return game.ui().Find(name); }

// The panel's box shows the value: grey (2) shows ticked, as it counts as on.
void ShowBoxValue(Game& game, OptionBox box) {
  if (platform::Control* c = FindControl(game, OptionBoxName(box)))
    c->SetChecked(game.options.BoxValue[Index(box)] != 0);
}

// What a change of a box's value does, whoever made it.
void ApplyBoxChange(Game& game, OptionBox box) {
  // Values 1 and 2 both count as on; only 0 is off.
  const bool on = game.options.BoxValue[Index(box)] != 0;
  OptionFlag(game.options, box) = on;
  if (box == OptionBox::MgcLock && !on) game.hero_input.SpellTarget = 0;
  if (box == OptionBox::ListMinMap) PlaceMinimapBox(game, on);
  // Tested after the flag was updated, so the new setting decides whether this change is heard.
  if (game.options.SoundOn) PlayWav(game, "Sound\\按键1.wav");
  WriteOptions(game);
}

}  // namespace

std::string_view OptionBoxName(OptionBox box) { return kBoxes[Index(box)].name; }

std::string_view OptionBoxCaption(OptionBox box) { return kBoxes[Index(box)].caption; }

void AddOptionBoxes(Game& game, platform::Control& panel, int left, int top) {
  for (int i = 0; i < kOptionBoxCount; ++i) {
    const auto box = static_cast<OptionBox>(i);
    platform::Control& c =
        game.ui().Add(panel, platform::ControlKind::CheckBox, std::string(OptionBoxName(box)), left,
                      top + i * kBoxRowPitch, kBoxWidth, kBoxHeight, std::string(OptionBoxCaption(box)));
    c.SetChecked(game.options.BoxValue[Index(box)] != 0);
    // The box is captured by value because the loop variable is gone when the click comes; the
    // game is held by reference and must outlive the control.
    c.on_click = [&game, box] { OnOptionBoxClick(game, box); };
  }
}

void OnOptionBoxClick(Game& game, OptionBox box) {
  platform::Control* c = FindControl(game, OptionBoxName(box));
  if (!c) return;
  // The control's state is taken as already switched by the click. A click yields only 0 or 1, so
  // a grey 2 does not survive one.
  game.options.BoxValue[Index(box)] = c->Checked() ? 1 : 0;
  ApplyBoxChange(game, box);
}

void SetOptionBoxValue(Game& game, OptionBox box, int value) {
  // Stops a needless sound and file write. The value is compared, not the flag, so going from 2 to
  // 1 still counts as a change although both mean on.
  if (game.options.BoxValue[Index(box)] == value) return;
  game.options.BoxValue[Index(box)] = value;
  ShowBoxValue(game, box);
  ApplyBoxChange(game, box);
}

void PlaceMinimapBox(Game& game, bool shown) {
  platform::Control* box = FindControl(game, kMinimapBox);
  if (!box) return;
  if (shown)
    box->Move(kMinimapShownLeft, kMinimapShownTop);
  else
    box->Move(kMinimapTuckedLeft, kMinimapTuckedTop);
}

}  // namespace realm
