#pragma once
// The trade protocol's state and rules, free of sockets and windows: inputs are received
// messages, timer ticks and the player's actions; outputs are actions for the link to carry
// out (send, log, message box, close, redraw, save, journal). The peer is not trusted: every
// message is checked before it changes anything, and nothing leaves the bag except through
// this side's own offer.
//
// How an exchange commits. Acknowledgements go out the moment a message arrives. A side that
// has checked its mark and sees the peer's mark is "locked": the player can change nothing
// until the peer acknowledges this side's latest "JY1". That acknowledgement, arriving while
// both marks still stand, is the commit; a change arriving first (any "WC", a "JY0") releases
// the lock without an exchange. A side whose own "JY1" was acknowledged earlier commits the
// moment the peer's "JY1" arrives, because the peer is locked then. What makes the
// acknowledgement safe to commit on: a withdrawal of our mark ("JY0") never waits behind the
// queue, it goes out first, and at the latest right before any acknowledgement we send; so a
// peer that withdrew its mark always says so before it acknowledges ours. Two copies of this
// game therefore either both exchange or neither does. Only a connection that ends while a
// side is locked, or before the peer has confirmed an exchange made here (by acknowledging
// anything we sent after it, or by withdrawing its own mark), leaves that side unsure; it says
// so and keeps a journal line.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/item_record.h"
#include "core/player_character.h"
#include "core/trade_state.h"
#include "trade/trade_message.h"

namespace realm {

inline constexpr int kFirstBagSlot = 21;
inline constexpr int kLastBagSlot = 56;
// Milliseconds after which an unacknowledged message is queued again.
inline constexpr uint32_t kResendAfterMs = 2000;
// Own actions that queue are refused while this many messages wait.
inline constexpr size_t kBusyQueueLength = 2;
// Own chat lines are cut to this many characters, so the peer's line limit always holds them.
inline constexpr int kMaxChatChars = 100;
// A close asked for while locked waits this long for the peer's answer.
inline constexpr uint32_t kCloseWaitMs = 10000;

// Number of non-empty places of the peer's offer.
int DfIm(const TradeSession& s);
// Number of empty bag slots 21..56.
int FreeBagSlotsIn(const ItemTable& items);
// Messages waiting in the send queue.
size_t QueuedCount(const TradeSession& s);
// Both marks stand and the peer has not yet acknowledged our latest "JY1": the player's
// changes are refused until it does or the peer changes something.
bool Locked(const TradeSession& s);
// Some place of the peer's offer holds an item we cannot read.
bool PeerOfferUnreadable(const TradeSession& s);

// One received message (UTF-8, ending with "*"), as chuli: applies the checked content,
// acknowledges it at once, commits when the rule above says so, then queues again what waited
// too long for its acknowledgement. Malformed messages are ignored, except that any "WC"
// withdraws both marks and one whose item cannot be read marks its place unreadable;
// sequenced messages before the peer's hello are ignored.
void ReceiveTradeMessage(TradeSession& s, ItemTable& items, std::string_view text, uint32_t now, TradeActions& out);

// The send pump's tick: sends the oldest queued message (a withdrawal of our mark is always
// first) under its digit or the lowest free one; with all nine digits waiting, gives up the
// connection. Also finishes a close that waited for the peer.
void RunSendPump(TradeSession& s, uint32_t now, TradeActions& out);

// Queues a chat line and logs it (the caller checks link and queue limit). "*" in the text
// goes out as "＊" and the line is cut to kMaxChatChars characters.
void Say(TradeSession& s, std::string_view text, TradeActions& out);

// Puts the bag item of `slot` up into the first free offer place. Forged items are refused
// with a log line, items whose fields do not fit the wire with another; with no free place or
// while locked nothing happens. False when nothing changed.
bool PutUpItem(TradeSession& s, ItemTable& items, int slot, TradeActions& out);

// Takes offer place `place` back into the first empty bag slot and announces the place as
// empty; with a full bag or while locked nothing happens and nothing is sent.
void TakeBackItem(TradeSession& s, ItemTable& items, int place, TradeActions& out);

// The player set this side's mark to `checked` (the caller checks link and queue limit).
// Refused while locked; checking it is refused while the peer's offer holds an unreadable item.
void SetAgreeMark(TradeSession& s, ItemTable& items, bool checked, TradeActions& out);

// The player closes the window. Unless locked or waiting for the peer to confirm an exchange:
// everything queued goes out, then "OVER*", and the window closes. Otherwise the close waits
// (at most kCloseWaitMs) for the peer's answer.
void RequestClose(TradeSession& s, uint32_t now, TradeActions& out);

// The connection ended without goodbye. A locked side, or one whose exchange the peer has not
// confirmed, cannot know whether the peer exchanged: it tells the player and writes a journal
// line; otherwise "连接已断开". The window closes.
void ConnectionLost(TradeSession& s, TradeActions& out);
// Whether the connection ending now leaves this side unsure of an exchange.
bool OutcomeUnknown(const TradeSession& s);

// The exchange: the peer's offer into the bag, this side's offer gone, save, log, marks
// cleared.
void CompleteTrade(TradeSession& s, ItemTable& items, TradeActions& out);

}  // namespace realm
