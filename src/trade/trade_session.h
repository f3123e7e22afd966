#pragma once
// The trade protocol's state and rules, free of sockets and windows: inputs are received
// messages, timer ticks and the player's actions; outputs are actions for the link to carry
// out (send, log, message box, close, redraw, save). The peer is not trusted: every message is
// checked before it changes anything, and nothing leaves the bag except through this side's
// own offer.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "items/item_record.h"
#include "items/player_character.h"
#include "trade/trade_message.h"

namespace realm {

// The character's item table, slots 1..120 ([0] unused); the bag is 21..56.
using ItemTable = std::array<ItemRecord, kItemSlotCount + 1>;

inline constexpr int kFirstBagSlot = 21;
inline constexpr int kLastBagSlot = 56;
// Milliseconds after which an unacknowledged message is queued again.
inline constexpr uint32_t kResendAfterMs = 2000;
// Own actions that queue are refused while this many messages wait.
inline constexpr size_t kBusyQueueLength = 2;

enum class TradeEffect {
  Send,         // `text` goes to the peer at once
  Log,          // `text` is a new log line
  Message,      // message box with `text`
  LinkActive,   // the peer's hello arrived: start the pump, stop the connection attempts
  Redraw,       // the item pictures changed
  SaveItems,    // write the character's 120 item records
  CloseWindow,  // close the trade window (goodbye, connection closed)
};

struct TradeAction {
  TradeEffect effect = TradeEffect::Log;
  std::string text;
  bool operator==(const TradeAction&) const = default;
};
using TradeActions = std::vector<TradeAction>;

struct TradeSession {
  std::string OwnId;
  std::string PeerId;
  bool active = false;   // the peer's hello has arrived
  bool closed = false;   // a close was asked for; nothing more happens
  int RetryCount = 0;
  std::deque<std::string> SendList;           // queued messages without digit, oldest first
  std::array<std::string, 11> YzList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
  std::array<uint32_t, 10> SentAt{};          // [1..9]; 0 = digit free
  std::array<ItemRecord, kOfferPlaces + 1> MyOffer{};    // [1..10]
  std::array<ItemRecord, kOfferPlaces + 1> PeerOffer{};  // [1..10]
  bool CMY = false;  // this side agrees
  bool CDF = false;  // the peer agrees, as last announced
};

// Number of non-empty places of the peer's offer.
int DfIm(const TradeSession& s);
// Number of empty bag slots 21..56.
int FreeBagSlotsIn(const ItemTable& items);

// One received message (UTF-8, ending with "*"), as chuli: acknowledges sequenced messages,
// applies the checked content, then queues again what waited too long for its acknowledgement.
// Malformed messages are ignored; sequenced messages before the peer's hello are ignored.
void ReceiveTradeMessage(TradeSession& s, ItemTable& items, std::string_view text, uint32_t now,
                         TradeActions& out);

// The send pump's tick: sends the oldest queued message under the lowest free digit; with all
// nine digits waiting, gives up the connection.
void RunSendPump(TradeSession& s, uint32_t now, TradeActions& out);

// Queues a chat line and logs it (the caller checks link and queue limit).
void Say(TradeSession& s, std::string_view text, TradeActions& out);

// Puts the bag item of `slot` up into the first free offer place. Forged items are refused
// with a log line, items whose fields do not fit the wire with another; with no free place
// nothing happens. False when nothing changed.
bool PutUpItem(TradeSession& s, ItemTable& items, int slot, TradeActions& out);

// Takes offer place `place` back into the first empty bag slot and announces the place as
// empty; with a full bag nothing happens and nothing is sent.
void TakeBackItem(TradeSession& s, ItemTable& items, int place, TradeActions& out);

// The player set this side's mark to `checked` (the caller checks link and queue limit).
void SetAgreeMark(TradeSession& s, ItemTable& items, bool checked, TradeActions& out);

// The exchange: the peer's offer into the bag, this side's offer gone, save, log, marks
// cleared.
void CompleteTrade(TradeSession& s, ItemTable& items, TradeActions& out);

}  // namespace realm
