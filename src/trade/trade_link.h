#pragma once
// The trade window's link to the peer: the protocol session, the byte framing and the
// connection role, carried over the game's network service.
#include <cstdint>
#include <string>
#include <string_view>

#include "trade/trade_framing.h"
#include "trade/trade_session.h"

namespace realm {

struct Game;

// Both sides use this port.
inline constexpr uint16_t kTradePort = 8305;
// The joining side gives up after this many counted failures.
inline constexpr int kMaxConnectRetries = 10;

enum class TradeRole { Host, Join };

struct TradeLink {
  TradeSession session;
  TradeFramer framer;
  TradeRole role = TradeRole::Host;
  std::string address;  // the host the joining side connects to
  bool open = false;    // the trade window is open and owns the network service
  int lost_slot = 0;    // bag slot the drop panel asks about; 0 = none
};

// Starts a new session for the character `own_id`: the host listens on the trade port, the
// joining side remembers `address` (its attempts come from the retry timer). False, with
// nothing left open, when the game has no network service or the port cannot be taken.
bool OpenTradeLink(Game& game, TradeRole role, std::string_view address, std::string_view own_id);

// Drains the network service's events into the session (the event dispatch calls it).
// Does nothing while no trade window is open.
void PollTradeLink(Game& game);

// Timer1: the send pump.
void OnTradePumpTimer(Game& game);
// Timer2: one connection attempt of the joining side, counting failures.
void OnTradeRetryTimer(Game& game);

// Carries out the session's actions in order: sends, log lines, message boxes, redraws, the
// save after an exchange (a failed save logs "存档失败！") and closing.
void ApplyTradeActions(Game& game, const TradeActions& actions);

// The connection broke: "连接已断开", then the window closes.
void LoseConnection(Game& game);

// Goodbye: sends "OVER*" when connected, closes the connection, ignoring any error. The link
// is closed afterwards.
void CloseTradeLink(Game& game);

}  // namespace realm
