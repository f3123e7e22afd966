/*
 * Translates between the trade wire's text and typed messages, holding no state of its own. A
 * sequenced message is parsed in two steps: ParseTradeMessage strips the kind, digit and final
 * "*", then the session hands the remaining payload to the offer or agree parser. Outgoing offers,
 * marks and chat are built without a digit, because the session picks one only when the message
 * leaves its queue and WithDigit inserts it then.
 */
#include "trade/trade_message.h"

#include "platform/text.h"
#include "trade/trade_item_encoding.h"

namespace realm {
namespace {

// Zero is refused because the session uses digit 0 for "none assigned yet".
std::optional<int> Digit(char c) {
  if (c < '1' || c > '9') return std::nullopt;
  return c - '0';
}

std::optional<int> Place(std::string_view two) {
  if (two.size() != 2 || two[0] < '0' || two[0] > '9' || two[1] < '0' || two[1] > '9') return std::nullopt;
  const int place = (two[0] - '0') * 10 + (two[1] - '0');
  if (place < 1 || place > kOfferPlaces) return std::nullopt;
  return place;
}

TradeMessageType TypeOf(std::string_view two) {
  if (two == "OK") return TradeMessageType::Hello;
  if (two == "SY") return TradeMessageType::Chat;
  if (two == "WC") return TradeMessageType::Offer;
  if (two == "JY") return TradeMessageType::Agree;
  if (two == "YZ") return TradeMessageType::Ack;
  if (two == "OV") return TradeMessageType::Goodbye;
  return TradeMessageType::Unknown;
}

}  // namespace

std::optional<TradeMessage> ParseTradeMessage(std::string_view text) {
  if (text.empty() || text.back() != '*') return std::nullopt;
  TradeMessage m;
  m.type = text.size() >= 2 ? TypeOf(text.substr(0, 2)) : TradeMessageType::Unknown;
  // A recognised kind has two letters besides the "*", so body holds at least those two and
  // substr(2) below cannot throw.
  const std::string_view body = text.substr(0, text.size() - 1);  // without the final "*"
  switch (m.type) {
    case TradeMessageType::Hello: {
      m.payload = std::string(body.substr(2));
      const int chars = platform::CharCount(m.payload);
      if (chars < 1 || chars > kMaxPeerIdChars || platform::HasControlCharacter(m.payload)) return std::nullopt;
      return m;
    }
    case TradeMessageType::Chat:
    case TradeMessageType::Offer:
    case TradeMessageType::Agree:
    case TradeMessageType::Ack: {
      // "SY*" stops here, before body[2] is read; "SY4*" passes as chat with empty text.
      if (body.size() < 3) return std::nullopt;
      const std::optional<int> digit = Digit(body[2]);
      if (!digit) return std::nullopt;
      m.digit = *digit;
      m.payload = std::string(body.substr(3));
      if (m.type == TradeMessageType::Ack && !m.payload.empty()) return std::nullopt;
      return m;
    }
    case TradeMessageType::Goodbye:
      if (text != kGoodbye) return std::nullopt;
      return m;
    case TradeMessageType::Unknown: return m;
  }
  return std::nullopt;
}

// For "WC3107" + item + "*" the payload is "107" + item: mark 1, place 07, then the item.
std::optional<OfferChange> ParseOfferPayload(std::string_view payload) {
  if (payload.size() < 3) return std::nullopt;
  const std::optional<int> place = Place(payload.substr(1, 2));
  if (!place) return std::nullopt;
  OfferChange change;
  change.place = *place;
  if (payload[0] == '0') {
    // The session also passes "0" + place here just to validate a place, so this form must not
    // need an item.
    if (payload.size() != 3) return std::nullopt;
    return change;
  }
  if (payload[0] != '1') return std::nullopt;
  std::optional<ItemRecord> item = DecodeTradeItem(payload.substr(3));
  if (!item) return std::nullopt;
  change.filled = true;
  change.item = std::move(*item);
  return change;
}

// Nothing differs from false: on nothing the session keeps the peer's mark as it was.
std::optional<bool> ParseAgreePayload(std::string_view payload) {
  if (payload == "1") return true;
  if (payload == "0") return false;
  return std::nullopt;
}

std::string BuildHello(std::string_view own_id) { return "OK" + std::string(own_id) + "*"; }

std::string BuildChat(std::string_view text) { return "SY" + std::string(text) + "*"; }

std::optional<std::string> BuildOfferFilled(int place, const ItemRecord& item) {
  if (place < 1 || place > kOfferPlaces) return std::nullopt;
  // PutUpItem builds the message before it empties the bag slot, so a refusal here leaves the item
  // in the bag.
  const std::optional<std::string> encoded = EncodeTradeItem(item);
  if (!encoded) return std::nullopt;
  return "WC1" + platform::TwoDigits(place) + *encoded + "*";
}

// The place must stay two digits at this position: the session's KeyOf reads it back from the
// queued text.
std::string BuildOfferEmptied(int place) { return "WC0" + platform::TwoDigits(place) + "*"; }

// The session recognises queued marks by comparing whole texts with these results.
std::string BuildAgree(bool checked) { return checked ? "JY1*" : "JY0*"; }

std::string BuildAck(int digit) { return "YZ" + std::to_string(digit) + "*"; }

// "WC107..." with digit 3 becomes "WC3107...", and "JY1*" with digit 4 becomes "JY41*".
std::string WithDigit(std::string_view queued, int digit) {
  const size_t head = queued.size() < 2 ? queued.size() : 2;
  return std::string(queued.substr(0, head)) + std::to_string(digit) + std::string(queued.substr(head));
}

}  // namespace realm
