#pragma once
// The records of a trade the Game holds: the link, its byte framing and the protocol session.
// The rules that change them are in trade/ (trade_session.h, trade_framing.h, trade_link.h).
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/item_record.h"
#include "core/player_character.h"

namespace realm {

struct Game;

// Offer places are 1..10.
inline constexpr int kOfferPlaces = 10;

// Longest message accepted, in bytes; longer ones are dropped whole.
inline constexpr size_t kMaxTradeMessageBytes = 4096;

// Bytes received but not yet part of a whole message.
struct TradeFramer {
  std::string pending;
  int dropped = 0;          // messages or partial data thrown away as oversized
  bool overflowed = false;  // set once anything was dropped: the peer broke the line limit
};

// The character's item table, slots 1..120 ([0] unused); the bag is 21..56.
using ItemTable = std::array<ItemRecord, kItemSlotCount + 1>;

enum class TradeEffect {
  Send,         // `text` goes to the peer at once
  Log,          // `text` is a new log line
  Message,      // message box with `text`
  LinkActive,   // the peer's hello arrived: start the pump, stop the connection attempts
  Redraw,       // the item pictures changed
  SaveItems,    // write the character's 120 item records
  Journal,      // `text` is a line for the trade journal
  CloseWindow,  // close the trade window (connection closed)
};

struct TradeAction {
  TradeEffect effect = TradeEffect::Log;
  std::string text;
  bool operator==(const TradeAction&) const = default;
};

using TradeActions = std::vector<TradeAction>;

// One entry of the send queue.
struct QueuedMessage {
  std::string text;  // without digit ("JY1*")
  int digit = 0;     // a resend keeps the digit it first went out under; 0: lowest free
  int key = 0;       // what it announces: 1..10 an offer place, 11 the mark, 0 chat
  uint64_t serial = 0;
  bool operator==(const QueuedMessage&) const = default;
};

struct TradeSession {
  std::string OwnId;
  std::string PeerId;
  bool active = false;  // the peer's hello has arrived
  bool closed = false;  // a close was asked for; nothing more happens
  int RetryCount = 0;
  std::deque<QueuedMessage> SendList;  // the outgoing stream, oldest first
  std::array<std::string, 11> YzList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
  std::array<uint32_t, 10> SentAt{};  // [1..9]; 0 = not waiting for a resend
  std::array<int, 10> copies{};       // [1..9] copies sent and not yet acknowledged; 0 = free
  std::array<int, 10> sent_key{};     // [1..9] key of the message under the digit
  std::array<uint64_t, 10> sent_serial{};
  std::array<ItemRecord, kOfferPlaces + 1> MyOffer{};    // [1..10]
  std::array<ItemRecord, kOfferPlaces + 1> PeerOffer{};  // [1..10]
  // [1..10] the peer announced an item there that cannot be read: nothing is agreed until it
  // takes the place back or announces something readable there.
  std::array<bool, kOfferPlaces + 1> PeerUnreadable{};
  bool CMY = false;  // this side agrees
  bool CDF = false;  // the peer agrees, as last announced
  // The latest "JY1": its digit once sent (0 before) and whether the peer acknowledged it.
  int agree_digit = 0;
  bool agree_acked = false;
  // Per key, the serial of the newest message; an older one is stale and never resent.
  uint64_t next_serial = 0;
  std::array<uint64_t, 12> key_serial{};
  bool closing = false;  // the player closed while locked; closes once resolved
  uint32_t closing_since = 0;
  int exchanges = 0;  // exchanges carried out
  // The latest exchange until the peer confirms it: its journal line, and the serial after
  // which anything the peer acknowledges was sent after the exchange. Empty when confirmed.
  std::string unconfirmed;
  uint64_t unconfirmed_after = 0;
};

// Both sides use this port.
inline constexpr uint16_t kTradePort = 8305;

enum class TradeRole { Host, Join };

struct TradeLink {
  // Called after every event dispatch; OpenTradeLink installs PollTradeLink. Held here as a
  // function so that core's dispatch need not know the trade module above it.
  void (*poll)(Game&) = nullptr;
  TradeSession session;
  TradeFramer framer;
  TradeRole role = TradeRole::Host;
  std::string address;         // the host the joining side connects to
  uint16_t port = kTradePort;  // kept across sessions; tests use 0 for any free port
  bool open = false;           // the trade window is open and owns the network service
  bool goodbye_sent = false;
  std::deque<std::string> outbox;  // messages waiting for the gap after the previous one
  uint32_t last_sent = 0;
  bool sent_any = false;
  bool send_failed = false;  // a send failed during the current poll; the link ends after it
  // An exchange stands in memory but its save failed: the window stays open to save again.
  bool unsaved = false;
  int lost_slot = 0;     // bag slot the drop panel asks about; 0 = none
  ItemRecord lost_item;  // the item the drop panel asks about; only this item is destroyed
};

}  // namespace realm
