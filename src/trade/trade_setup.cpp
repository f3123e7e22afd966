/*
 * Takes the player from a chosen character-list line to a running trade. The menu entry vets the
 * line, builds the panel on first use and shows it; the two option buttons switch the address box
 * on or off, and the start button checks the address, vets the line again and hands both to
 * StartTrade. Role, address and selection are not stored between these steps but read back from
 * the controls at the moment of the click, so the control names used for building and for lookup
 * must agree.
 */
#include "trade/trade_setup.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "core/control_names.h"
#include "core/game.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "saves/character_list.h"
#include "trade/trade_window.h"

namespace realm {
namespace {

using platform::Control;
using platform::ControlKind;

constexpr std::string_view kNoneChosen = "请选择一个交易帐号";
constexpr std::string_view kRefused = "作弊帐号和旧版本记录帐号不能交易！";
constexpr std::string_view kBadAddress = "请正确填写对方的IP地址";
constexpr std::string_view kMalformedAddress = "对方的IP地址格式不正确，请填写四组0到255的数字，例如 192.168.1.2";
constexpr std::string_view kErrorTitle = "错误";
constexpr std::string_view kNoAddress = "0.0.0.0";

// Null here means the panel has not been built; BuildTradeSetupPanel relies on that to build it
// only once.
Control* Pnet(Game& game) { return game.ui().Find(std::string(kMainForm) + "." + std::string(kTradeSetupPanel)); }

Control* InPnet(Game& game, std::string_view name) {
  Control* pnet = Pnet(game);
  return pnet ? pnet->Find(name) : nullptr;
}

// A chosen IdList line and the save file it stands for.
struct ChosenCharacter {
  std::string line;
  std::filesystem::path file;
};

// With no list or no selection the line comes back empty, which ChosenTradeLine reads as nothing
// chosen. One index supplies both text and file, so the two belong to the same row.
ChosenCharacter ChosenLine(Game& game) {
  Control* list = game.ui().Find(kCharacterList);
  if (!list || list->ListIndex() < 0) return {};
  return {list->ItemText(list->ListIndex()), ListedCharacterFile(game, list->ListIndex())};
}

// The chosen IdList line when its character may trade; otherwise the player is told why and
// there is none.
std::optional<ChosenCharacter> ChosenTradeLine(Game& game) {
  ChosenCharacter chosen = ChosenLine(game);
  if (chosen.line.empty()) {
    game.ui().MsgBox(kNoneChosen);
    return std::nullopt;
  }
  if (!MayTrade(chosen.line)) {
    game.ui().MsgBox(kRefused, platform::MsgButtons::Ok, kErrorTitle);
    return std::nullopt;
  }
  return chosen;
}

void FocusAddress(Game& game) {
  Control* dip = InPnet(game, "DIP");
  if (!dip) return;
  game.ui().SetFocus(dip);
  dip->sel_start = 0;
  dip->sel_length = platform::CharCount(dip->text);
}

// The joining side's address box refuses to start; the player is told why.
void RefuseAddress(Game& game, std::string_view why) {
  game.ui().MsgBox(why, platform::MsgButtons::Ok, kErrorTitle);
  FocusAddress(game);
}

void OnChooseRole(Game& game, bool join) {
  Control* dip = InPnet(game, "DIP");
  if (!dip) return;
  // Only joining needs an address. A host's box keeps its text but is locked, and OnStart skips
  // both address checks for it.
  dip->enabled = join;
  if (join) FocusAddress(game);
}

void OnStart(Game& game) {
  Control* join = InPnet(game, "O2");
  Control* dip = InPnet(game, "DIP");
  if (!join || !dip) return;
  const std::string address = platform::Trim(dip->text);
  if (join->Checked() && (address.empty() || address == kNoAddress)) {
    RefuseAddress(game, kBadAddress);
    return;
  }
  if (join->Checked() && !IsDottedAddress(address)) {
    RefuseAddress(game, kMalformedAddress);
    return;
  }
  // The list may have changed since "江湖买卖": the chosen line is checked again.
  const std::optional<ChosenCharacter> chosen = ChosenTradeLine(game);
  if (!chosen) return;
  TradeStart start;
  start.role = join->Checked() ? TradeRole::Join : TradeRole::Host;
  start.address = address;
  start.list_entry = chosen->line;
  start.file = chosen->file;
  // The panel hides only once the trade has started; after a failure it stays up with its entries
  // for another try.
  if (StartTrade(game, start)) Pnet(game)->visible = false;
}

}  // namespace

bool IsDottedAddress(std::string_view text) {
  int parts = 0;
  size_t at = 0;
  for (;;) {
    // The last part has no dot after it, so find returns npos and min turns that into the end of
    // the text, which ends the loop below.
    const size_t end = std::min(text.find('.', at), text.size());
    const std::string_view part = text.substr(at, end - at);
    // At most three digits keep value at 999 or less, so the sum cannot overflow before the 255
    // test. Leading zeros pass: "001" counts as 1.
    if (part.empty() || part.size() > 3) return false;
    int value = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    if (value > 255) return false;
    ++parts;
    if (end == text.size()) break;
    at = end + 1;
  }
  return parts == 4;
}

bool MayTrade(std::string_view list_line) {
  const std::string mode = platform::Right(list_line, 2);
  return mode == "普通" || mode == "专家";
}

void BuildTradeSetupPanel(Game& game) {
  if (Pnet(game)) return;
  platform::Ui& ui = game.ui();
  Control* form = ui.Find(kMainForm);
  if (!form) return;
  Control& pnet =
      ui.Add(*form, ControlKind::Panel, std::string(kTradeSetupPanel), (form->width - 300) / 2, 150, 300, 150);
  pnet.border = true;
  pnet.visible = false;
  ui.Add(pnet, ControlKind::Label, "LPnetTitle", 10, 8, 280, 18, "装备交易系统 - 请选择交易方式");
  Control& host = ui.Add(pnet, ControlKind::OptionButton, "O1", 20, 34, 120, 20, "创建交易主机");
  // Hosting is preselected, which is why the address box below starts disabled; the two defaults
  // must stay in step.
  host.SetChecked(true);
  host.on_click = [&game] { OnChooseRole(game, false); };
  Control& join = ui.Add(pnet, ControlKind::OptionButton, "O2", 150, 34, 120, 20, "加入交易主机");
  join.on_click = [&game] { OnChooseRole(game, true); };
  ui.Add(pnet, ControlKind::Label, "LDIP", 20, 66, 90, 18, "对方IP地址：");
  Control& dip = ui.Add(pnet, ControlKind::TextBox, "DIP", 110, 64, 160, 22, std::string(kNoAddress));
  dip.enabled = false;
  dip.select_on_focus = true;
  Control& start = ui.Add(pnet, ControlKind::Button, "Command15", 40, 106, 90, 26, "开始");
  start.on_click = [&game] { OnStart(game); };
  Control& cancel = ui.Add(pnet, ControlKind::Button, "Command14", 170, 106, 90, 26, "取消");
  cancel.on_click = [&pnet] { pnet.visible = false; };
}

void OnTradeAccountButton(Game& game) {
  // The check runs before anything is built or shown, so a refused character never brings up the
  // panel.
  if (!ChosenTradeLine(game)) return;
  BuildTradeSetupPanel(game);
  if (Control* pnet = Pnet(game)) {
    pnet->visible = true;
    game.ui().BringToFront(*pnet);
  }
}

}  // namespace realm
