#pragma once
// The trade window's link to the peer: the protocol session, the byte framing and the
// connection role, carried over the game's network service.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "core/trade_state.h"
#include "trade/trade_framing.h"
#include "trade/trade_session.h"

namespace realm {

struct Game;

// The joining side gives up after this many counted failures.
inline constexpr int kMaxConnectRetries = 10;
// More whole messages than this in one poll is a flood, not a trade: the link is closed.
inline constexpr size_t kMaxMessagesPerPoll = 200;
// Messages leave at least this many milliseconds apart: a peer that reads each arrival as one
// message must not find two in one read. An acknowledgement waits at most a few gaps.
inline constexpr uint32_t kWireGapMs = 30;
// More messages waiting for their gap than this: the peer sends faster than it could be
// answered, a flood; the link is closed.
inline constexpr size_t kMaxOutbox = 64;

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
// save after an exchange, journal lines and closing. When the actions close the link, their
// message boxes come after the connection is closed. A failed send does not stop the rest (an
// exchange that arrived with the peer's last data is still saved); the link ends after the
// poll. A failed save says so and keeps the window open to save again.
void ApplyTradeActions(Game& game, const TradeActions& actions);

// The connection broke: "连接已断开" (or, when an exchange was waiting for the peer's answer,
// that its outcome is unknown, with a journal line), then the link closes.
void LoseConnection(Game& game);

// The peer broke the limits (oversized line, flood): the link closes, then the player is told.
void DropFloodingPeer(Game& game);

// Goodbye: sends "OVER*" when connected and not yet said, closes the connection, ignoring any
// error. The link is closed afterwards.
void CloseTradeLink(Game& game);

}  // namespace realm
