#pragma once
// The trade window Form2: the two offers, the bag, the agree boxes, the log with chat, quick
// phrases and help, the drop panel, and the two timers of the trade link.
#include <filesystem>
#include <string>
#include <string_view>

#include "trade/trade_link.h"

namespace realm {

struct Game;

inline constexpr std::string_view kTradeWindowName = "Form2";
inline constexpr std::string_view kNotConnected = "■ 没有连接 请稍后 ■";
// The log keeps its last kLogKeepChars characters once it grows beyond kLogMaxChars.
inline constexpr int kLogMaxChars = 8000;
inline constexpr int kLogKeepChars = 5000;

// What "开始" of the setup panel hands over.
struct TradeStart {
  TradeRole role = TradeRole::Host;
  std::string address;         // the host's address for the joining side
  std::string list_entry;      // the chosen character-list line; its first four characters name it
  std::filesystem::path file;  // that line's save file (a backup may carry the same name)
};

// Builds Form2 and its controls once (hidden); later calls do nothing.
void BuildTradeWindow(Game& game);

// "开始": loads the character named by the list entry from its file, then opens the window
// and the link.
// Any failure shows "不能创建两个交易主机" and leaves the window closed.
bool StartTrade(Game& game, const TradeStart& start);

// Opens the window and the link for the character whose items are already in the hero's
// record; its ID is the list entry's first four characters without blanks. Logs who trades
// and where, listens or prepares the attempts, redraws and hides the main window. False (message shown, window closed)
// when the link cannot open.
bool BeginTrade(Game& game, const TradeStart& start);

// A new line in the log `T`, scrolled into view.
void TradeLog(Game& game, std::string_view line);
// A message box over the trade window.
void ShowTradeMessage(Game& game, std::string_view text);
// Redraws the 56 item pictures from the offers and the bag.
void RedrawTradeItems(Game& game);
// Shows the session's two marks in CMY and CDF.
void ShowTradeMarks(Game& game);
// The peer's hello arrived: the pump runs, the attempts stop.
void StartTradePump(Game& game);
// The player closes the window ("结束交易", the close box). With an exchange not yet saved it
// first offers to save again and stays open unless that works. Otherwise the session says
// goodbye (waiting first for the peer's answer when an exchange is being confirmed) and the
// window closes.
void CloseTradeWindow(Game& game);
// The link ends: goodbye when not yet said, connection closed, timers stopped; the window
// hides and the main window shows again, unless an exchange still waits to be saved. Does
// nothing when the link is not open.
void FinishTradeWindow(Game& game);
// Hides the window (and the drop panel) and shows the main window.
void HideTradeWindow(Game& game);

}  // namespace realm
