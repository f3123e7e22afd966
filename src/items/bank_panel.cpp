#include "items/bank_panel.h"

#include <cstdint>
#include <limits>
#include <string>

#include "core/screen_messages.h"
#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "items/character_panel.h"
#include "items/inventory.h"
#include "items/inventory_space.h"
#include "items/npc_services.h"
#include "items/shop_controls.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace realm {

namespace {

using platform::Control;

constexpr long long kMaxGold = std::numeric_limits<int32_t>::max();

void Refuse(Game& game, std::string_view text) { PostMessage(game, text, 255, 0, 0); }

Control* BankList(Game& game) { return game.ui().Find(kBankList); }

ItemRecord& BankSlot(Game& game, int line) { return game.hero.Items[static_cast<size_t>(kBankFirst + line)]; }

// The slot is the truth of a place; its line only shows it. So an item that happens to be
// called "空位" is never taken for an empty place and overwritten.
bool PlaceEmpty(Game& game, int line) { return BankSlot(game, line).IsEmpty(); }

// The first empty place in lines first..last; -1 for none.
int FirstEmptyPlace(Game& game, int first, int last) {
  for (int line = first; line <= last; ++line) {
    if (PlaceEmpty(game, line)) return line;
  }
  return -1;
}

// Where a stored item goes: the chosen line when it is empty, else the next empty line after
// it, wrapping round to the top; -1 when the bank is full.
int PlaceForStoring(Game& game, int chosen) {
  if (chosen >= 0 && PlaceEmpty(game, chosen)) return chosen;
  const int after = FirstEmptyPlace(game, chosen < 0 ? 0 : chosen, kBankLines - 1);
  if (after >= 0) return after;
  return FirstEmptyPlace(game, 0, chosen);
}

void ShowLine(Control& list, int line, const ItemRecord& item) {
  list.SetItemText(line, item.IsEmpty() ? std::string(kEmptyBankLine) : item.Name);
}

// Makes `line` the chosen one, previewed as a click on it would.
void ChooseLine(Game& game, Control& list, int line) {
  list.SetListIndex(line);
  OnBankListClick(game);
}

void ShowBalance(Game& game) { SetControlText(game, "Bmoney", std::to_string(game.hero.Bank)); }

// Asks for an amount of gold; 0 when the answer is no positive number.
long long AskGold(Game& game, std::string_view prompt, std::string_view title) {
  return TypedGoldAmount(game.ui().InputBox(prompt, title));
}

// Moves `amount` from one purse to the other when `from` holds it and `to` can take it.
bool MoveGold(long long amount, int32_t& from, int32_t& to) {
  if (amount <= 0 || amount > from || to + amount > kMaxGold) return false;
  from -= static_cast<int32_t>(amount);
  to += static_cast<int32_t>(amount);
  return true;
}

void AfterGoldMoved(Game& game) {
  ShowBalance(game);
  PlayServiceSound(game, "Sound\\钱.wav");
  RefreshCharacterPanel(game);
}

}  // namespace

long long TypedGoldAmount(std::string_view typed) { return platform::Nearest(platform::Val(typed)); }

void BuildBankPanel(Game& game) {
  if (game.ui().Find(kBankPanel) != nullptr) return;
  Control* panel = AddServicePanel(game, kBankPanel, "次元箱", 350);
  if (panel == nullptr) return;
  Control& list = game.ui().Add(*panel, platform::ControlKind::ListBox, std::string(kBankList), 8, 28,
                                kServicePanelWidth - 16, 200);
  for (int line = 0; line < kBankLines; ++line) list.AddItem(std::string(kEmptyBankLine));
  list.on_click = [&game] { OnBankListClick(game); };
  AddPreview(game, *panel, kBankPreview, 8, 234);
  AddServiceLabel(game, *panel, "BmoneyCaption", 52, 236, 84, 16, "存款：");
  AddServiceLabel(game, *panel, "Bmoney", 52, 254, 84, 16, "0");
  AddServiceButton(game, *panel, "Command5", "存储道具", 6, 290, StoreItemInBank);
  AddServiceButton(game, *panel, "Command6", "取出道具", 74, 290, TakeItemFromBank);
  AddServiceButton(game, *panel, "Command7", "存钱", 6, 318, StoreGoldInBank);
  AddServiceButton(game, *panel, "Command8", "取钱", 74, 318, TakeGoldFromBank);
}

void OnBankListClick(Game& game) {
  Control* list = BankList(game);
  if (list == nullptr) return;
  const int line = list->ListIndex();
  if (line >= 0 && line < kBankLines && !PlaceEmpty(game, line)) {
    const ItemRecord& item = BankSlot(game, line);
    SetControlPicture(game, kBankPreview, ItemIconPath(item));
    ShowServiceTooltip(game, item);
    return;
  }
  SetControlPicture(game, kBankPreview, "");
  ShowControl(game, kItemInfoPanel, false);
}

void StoreItemInBank(Game& game) {
  PlayServiceKey(game);
  Control* list = BankList(game);
  const int bag = game.hero_input.SelectedSlot;
  if (list == nullptr || !HoldsBagItem(game, bag)) return Refuse(game, "请先选择一个道具栏中的道具！");
  const int line = PlaceForStoring(game, list->ListIndex());
  if (line < 0) return Refuse(game, "次元箱已满！");
  BankSlot(game, line) = game.hero.Items[static_cast<size_t>(bag)];
  ShowLine(*list, line, BankSlot(game, line));
  ClearSlot(game, bag);
  EndSelection(game);
  ChooseLine(game, *list, line);
}

void TakeItemFromBank(Game& game) {
  PlayServiceKey(game);
  Control* list = BankList(game);
  const int line = list != nullptr ? list->ListIndex() : -1;
  if (line < 0 || line >= kBankLines) return Refuse(game, "请先选择一个次元箱中的道具！");
  if (PlaceEmpty(game, line)) return Refuse(game, "您要取出的位置是个空位！");
  const int bag = FirstFreeBagSlot(game.hero);
  if (bag == 0) return Refuse(game, "您的道具栏中没有位置了！");
  if (FreeCapacity(game) < BankSlot(game, line).Weight) return Refuse(game, "您的负重力不足！");
  game.hero.Items[static_cast<size_t>(bag)] = BankSlot(game, line);
  BankSlot(game, line) = ItemRecord{};
  ShowLine(*list, line, BankSlot(game, line));
  RedrawSlots(game);
  RefreshCharacterPanel(game);
  for (int next = line; next < kBankLines; ++next) {
    if (!PlaceEmpty(game, next)) return ChooseLine(game, *list, next);
  }
  SetControlPicture(game, kBankPreview, "");
}

void StoreGoldInBank(Game& game) {
  const long long amount = AskGold(game, "请输入要存储的金币数：", "金币存储");
  if (MoveGold(amount, game.hero.Money, game.hero.Bank)) AfterGoldMoved(game);
}

void TakeGoldFromBank(Game& game) {
  const long long amount = AskGold(game, "请输入要取出的金币数：", "金币取出");
  if (MoveGold(amount, game.hero.Bank, game.hero.Money)) AfterGoldMoved(game);
}

}  // namespace realm
