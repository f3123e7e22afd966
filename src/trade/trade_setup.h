#pragma once
// Choosing the trade: the main menu's "江湖买卖" checks the chosen character, and the setup
// panel Pnet picks hosting or joining and the host's address.
#include <string_view>

namespace realm {

struct Game;

// Builds Pnet (hidden) on the main window Form1 once; nothing without Form1.
void BuildTradeSetupPanel(Game& game);

// "江湖买卖": refuses without a chosen IdList line ("请选择一个交易帐号") or for a character
// whose line does not end in "普通" or "专家" ("作弊帐号和旧版本记录帐号不能交易！"), else
// shows Pnet.
void OnTradeAccountButton(Game& game);

// True for an IPv4 address written as four dot-separated numbers 0..255 ("127.0.0.1"); the
// joining side connects only to such an address.
bool IsDottedAddress(std::string_view text);

// True when a character-list line names a character that may trade (mode "普通" or "专家").
bool MayTrade(std::string_view list_line);

}  // namespace realm
