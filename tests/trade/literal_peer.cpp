/*
 * Models the peer as a state machine that changes a LiteralPeer and its item table and reports
 * what it sends in a LiteralOutput. Nothing but acknowledgements and the goodbye skips SendList;
 * the rest waits there for LiteralPump, which gives each message a digit. An OK message must
 * arrive first, since it sets active. Once CMY and CDF are both set, by a click or an arrival,
 * Exchange swaps the offers. Time comes in as `now`, so the caller controls it.
 */
#include "literal_peer.h"

#include "trade/trade_item_encoding.h"

namespace realm {
namespace {

int FreeSlots(const ItemTable& items) {
  int n = 0;
  for (int slot = kFirstBagSlot; slot <= kLastBagSlot; ++slot)
    if (items[static_cast<size_t>(slot)].IsEmpty()) ++n;
  return n;
}

int FirstFreeSlot(const ItemTable& items) {
  for (int slot = kFirstBagSlot; slot <= kLastBagSlot; ++slot)
    if (items[static_cast<size_t>(slot)].IsEmpty()) return slot;
  // 0 stands for a full bag; callers test for it before using the slot.
  return 0;
}

int Offered(const LiteralPeer& p) {
  int n = 0;
  for (size_t place = 1; place <= kOfferPlaces; ++place)
    if (!p.PeerOffer[place].IsEmpty()) ++n;
  return n;
}

// Two digits for 0 to 99: 7 gives "07".
std::string Two(int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); }

void Exchange(LiteralPeer& p, ItemTable& items, LiteralOutput& out);

// A click on CMY, or the program unchecking it "like a click".
void Mark(LiteralPeer& p, ItemTable& items, bool checked, LiteralOutput& out) {
  if (!p.active) return;
  if (p.SendList.size() >= 2) {
    // Busy: the box keeps the click's state and nothing is sent.
    p.mark_out_of_date = p.mark_out_of_date || p.CMY != checked;
    p.CMY = checked;
    return;
  }
  p.CMY = checked;
  // Each offered item needs a free slot. With two offered and one free, a tick is taken back below
  // and no mark is queued.
  if (FreeSlots(items) >= Offered(p)) {
    // Queued before Exchange runs, so this mark leaves ahead of the "JY0*" that Exchange adds.
    p.SendList.push_back(checked ? "JY1*" : "JY0*");
    if (p.CMY && p.CDF) Exchange(p, items, out);
  } else if (p.CMY) {
    p.CMY = false;
  }
}

// A changed offer on either side voids both marks.
void Uncheck(LiteralPeer& p, ItemTable& items, LiteralOutput& out) {
  p.CDF = false;
  if (p.CMY) Mark(p, items, false, out);
}

void Exchange(LiteralPeer& p, ItemTable& items, LiteralOutput& out) {
  // Copied first, because the loop below empties PeerOffer.
  out.gave = p.MyOffer;
  out.took = p.PeerOffer;
  for (size_t place = 1; place <= kOfferPlaces; ++place) {
    if (p.PeerOffer[place].IsEmpty()) continue;
    const int slot = FirstFreeSlot(items);
    if (slot == 0) continue;
    items[static_cast<size_t>(slot)] = p.PeerOffer[place];
    p.PeerOffer[place] = ItemRecord{};
  }
  // The peer's own items left the bag when they were put up, so clearing the offer gives them
  // away.
  for (ItemRecord& mine : p.MyOffer) mine = ItemRecord{};
  ++p.exchanges;
  out.saved = true;
  if (p.CMY) {
    p.CMY = false;
    p.SendList.push_back("JY0*");
  }
  p.CDF = false;
}

}  // namespace

void LiteralReceive(LiteralPeer& p, ItemTable& items, std::string_view text, uint32_t now, LiteralOutput& out) {
  if (p.closed) return;
  if (text.empty() || text.back() != '*') return;
  const std::string type(text.substr(0, std::min<size_t>(2, text.size())));
  const char digit = text.size() > 2 ? text[2] : '0';
  std::string payload;
  if (type == "WC" || type == "SY" || type == "JY") {
    // Goes out directly and so overtakes anything still waiting in SendList.
    out.sent.push_back("YZ" + std::string(1, digit) + "*");
    if ((p.sent_mark == '1') != p.CMY) p.mark_out_of_date = true;
    // The two letters and the closing "*" make at least three characters, so substr(3) stays in
    // range; "WC*" gives an empty payload.
    payload = std::string(text.substr(3, text.size() - 4));
  }
  if (type == "OK") {
    p.PeerId = std::string(text.substr(2, text.size() - 3));
    p.active = true;
  } else if (type == "WC" && payload.size() >= 3) {
    // Runs before the place is checked, so even an offer for a place out of range clears the
    // marks.
    Uncheck(p, items, out);
    // For "WC3107...*" the digit is 3 and the payload "107...": 1 puts an item up, at place 7. An
    // item that cannot be decoded leaves the place unchanged.
    const int place = (payload[1] - '0') * 10 + (payload[2] - '0');
    if (place >= 1 && place <= kOfferPlaces) {
      if (payload[0] == '0') {
        p.PeerOffer[static_cast<size_t>(place)] = ItemRecord{};
      } else if (std::optional<ItemRecord> item = DecodeTradeItem(payload.substr(3))) {
        p.PeerOffer[static_cast<size_t>(place)] = *item;
      }
    }
  } else if (type == "JY") {
    if (payload == "0") p.CDF = false;
    if (payload == "1") p.CDF = true;
    if (p.CMY && p.CDF) {
      if (FreeSlots(items) >= Offered(p)) {
        Exchange(p, items, out);
      } else {
        // Without room for the offer the peer withdraws its own mark instead of exchanging.
        p.CMY = false;
        p.SendList.push_back("JY0*");
      }
    }
  } else if (type == "YZ" && digit >= '1' && digit <= '9') {
    // Zero marks the digit as free for LiteralPump.
    p.SentAt[static_cast<size_t>(digit - '0')] = 0;
  } else if (type == "OV") {
    p.closed = true;
    return;
  }
  // Repeats are looked for only here, after an arrival; a quiet line triggers none.
  for (size_t d = 1; d <= 9; ++d) {
    // Unsigned subtraction keeps the age right when the clock wraps.
    if (p.SentAt[d] > 0 && now - p.SentAt[d] > kResendAfterMs) {
      p.SentAt[d] = 0;
      // Goes to the back of the queue and gets whichever digit is free when it is pumped.
      p.SendList.push_back(p.YzList[d]);
      p.YzList[d] = "0";
    }
  }
}

void LiteralPump(LiteralPeer& p, uint32_t now, LiteralOutput& out) {
  if (p.closed || !p.active || p.SendList.empty()) return;
  size_t d = 1;
  while (d <= 9 && p.SentAt[d] != 0) ++d;
  // All nine digits await an acknowledgement.
  if (d > 9) {
    p.closed = true;  // "网络不通畅，连接被迫断开"
    return;
  }
  const std::string m = p.SendList.front();
  p.SendList.pop_front();
  if (m.starts_with("JY")) {
    p.sent_mark = m[2];
    if ((m[2] == '1') != p.CMY) p.mark_out_of_date = true;
  }
  // The digit goes after the two letters: "JY1*" under digit 3 becomes "JY31*". YzList keeps the
  // text without it, ready for a new digit.
  out.sent.push_back(m.substr(0, 2) + std::to_string(d) + m.substr(2));
  p.SentAt[d] = now;
  p.YzList[d] = m;
}

void LiteralPutUp(LiteralPeer& p, ItemTable& items, int slot, LiteralOutput& out) {
  if (!p.active || items[static_cast<size_t>(slot)].IsEmpty()) return;
  size_t place = 1;
  while (place <= kOfferPlaces && !p.MyOffer[place].IsEmpty()) ++place;
  if (place > kOfferPlaces) return;
  // Called before the offer is queued, so a "JY0*" leaves ahead of the "WC1" message.
  Uncheck(p, items, out);
  p.MyOffer[place] = items[static_cast<size_t>(slot)];
  items[static_cast<size_t>(slot)] = ItemRecord{};
  p.SendList.push_back("WC1" + Two(static_cast<int>(place)) + *EncodeTradeItem(p.MyOffer[place]) + "*");
}

void LiteralTakeBack(LiteralPeer& p, ItemTable& items, int place, LiteralOutput& out) {
  if (!p.active) return;
  const int slot = FirstFreeSlot(items);
  if (slot == 0) return;
  items[static_cast<size_t>(slot)] = p.MyOffer[static_cast<size_t>(place)];
  p.MyOffer[static_cast<size_t>(place)] = ItemRecord{};
  p.SendList.push_back("WC0" + Two(place) + "*");
  // Here the withdrawal is already queued and counts towards the busy limit: with one message
  // waiting before it, the box is cleared but no "JY0*" is queued.
  Uncheck(p, items, out);
}

void LiteralClickMark(LiteralPeer& p, ItemTable& items, bool checked, LiteralOutput& out) {
  Mark(p, items, checked, out);
}

void LiteralSay(LiteralPeer& p, std::string_view text) {
  if (!p.active || p.SendList.size() >= 2) return;
  p.SendList.push_back("SY" + std::string(text) + "*");
}

void LiteralClose(LiteralPeer& p, LiteralOutput& out) {
  if (p.closed) return;
  // Skips the queue; messages still waiting are never sent, as the pump stops once closed is set.
  out.sent.push_back("OVER*");
  p.closed = true;
}

}  // namespace realm
