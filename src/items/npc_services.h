#pragma once
// Entry points of the NPC service panels (shop, sell, bank, weapon upgrade) that scripts and
// the dialog open and close, and the building of the panels.
#include <string_view>

namespace realm {

struct Game;

// Builds the four service panels `Pbuy`, `Psell`, `Pbank` and `PwUP` on `Form1`, hidden
// (once; nothing without a toolkit or before `Form1` exists).
void BuildServicePanels(Game& game);
// "#BUY": empties the shop list `BuyList` and shows `Pbuy` and the side panel `Psys2`.
void OpenBuyPanel(Game& game);
// A text line of a "#BUY" block: one more entry at the end of `BuyList`.
void AddBuyListEntry(Game& game, std::string_view item_name);
// "#SELL": shows `Psys2` and `Psell`, hides `Pbank` and `Pbuy`, clears `Ibuy` and `Lbuy`.
void OpenSellPanel(Game& game);
// "#BANK": shows `Pbank` and `Psys2`, `Bmoney` shows the bank balance, hides `Pbuy` and
// `Psell`, clears `Ibuy` and `Lbuy`.
void OpenBankPanel(Game& game);
// "#WUP": shows `Psys2` and `PwUP`, hides `Pbank` and `Pbuy`, clears `Ibuy` and `Lbuy`.
void OpenWeaponUpgradePanel(Game& game);
// Hides `Psell`, `Pspt`, `Pbuy`, `Pbank` and, when `with_upgrade`, `PwUP`; clears `Ibuy` and
// `Lbuy`. Nothing else (no sound, the pause stays).
void HideDialogPanels(Game& game, bool with_upgrade);
// Clears the shop's preview picture `Ibuy` and price label `Lbuy`.
void ClearBuyPreview(Game& game);
// "关闭" and every "放弃": the key sound, the dialog and every service panel and `PItemInf`
// hidden, previews and prices cleared, no inventory selection (`ShItem` hidden), `Paused`
// cleared.
void ClosePanels(Game& game);

}  // namespace realm
