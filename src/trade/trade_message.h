#pragma once
// The trade wire's messages: reading one complete message and building each kind.
// Texts here are UTF-8; the link converts to and from code page 936 at the socket.
#include <optional>
#include <string>
#include <string_view>

#include "core/trade_state.h"

#include "core/item_record.h"

namespace realm {

enum class TradeMessageType {
  Hello,    // "OK" + id + "*"
  Chat,     // "SY" + digit + text + "*"
  Offer,    // "WC" + digit + "1"|"0" + place + [item] + "*"
  Agree,    // "JY" + digit + "0"|"1" + "*"
  Ack,      // "YZ" + digit + "*"
  Goodbye,  // "OVER*"
  Unknown,  // anything else that ends with "*": ignored
};

// Longest character ID a hello may carry; longer ones are refused.
inline constexpr int kMaxPeerIdChars = 20;

struct TradeMessage {
  TradeMessageType type = TradeMessageType::Unknown;
  int digit = 0;        // sequence digit 1..9 (Chat, Offer, Agree, Ack); 0 otherwise
  std::string payload;  // Hello: the id; Chat: the text; Offer/Agree: the rest without "*"
};

// A checked offer change.
struct OfferChange {
  int place = 0;  // 1..10
  bool filled = false;
  ItemRecord item;  // the item when filled
};

// Reads one message. Nothing when it does not end with "*" or breaks its form: a digit
// outside 1..9 for the sequenced kinds, a hello without an id or with a control character or
// too long an id, trailing text after an acknowledgement, "OV" other than "OVER*".
std::optional<TradeMessage> ParseTradeMessage(std::string_view text);

// Reads an Offer payload: "1" + place + 87-character item, or "0" + place. Nothing when the
// mark, the place (01..10) or the item is wrong.
std::optional<OfferChange> ParseOfferPayload(std::string_view payload);

// Agree payload: "1" -> true, "0" -> false, anything else nothing.
std::optional<bool> ParseAgreePayload(std::string_view payload);

// The hello "OK" + id + "*".
std::string BuildHello(std::string_view own_id);
// Queued forms, without the sequence digit.
std::string BuildChat(std::string_view text);
// Nothing when the item cannot be encoded or the place is outside 1..10.
std::optional<std::string> BuildOfferFilled(int place, const ItemRecord& item);
std::string BuildOfferEmptied(int place);
std::string BuildAgree(bool checked);
// "YZ" + digit + "*".
std::string BuildAck(int digit);
inline constexpr std::string_view kGoodbye = "OVER*";
// A queued message as it goes out: its first two characters, the digit, the rest.
std::string WithDigit(std::string_view queued, int digit);

}  // namespace realm
