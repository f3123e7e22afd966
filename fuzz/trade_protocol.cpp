// Feeds arbitrary bytes as a peer's arrivals through the framing, the code-page conversion and
// the protocol rules of a session that has offered one item and agreed. Whatever arrives, the
// items the bag already held stay where they were, no forged item comes in, and only the one
// offered item can leave.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text.h"
#include "trade/trade_framing.h"
#include "trade/trade_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace realm;
  TradeSession s;
  s.OwnId = "甲";
  ItemTable items{};
  ItemRecord potion;
  potion.Name = "金创药";
  potion.Type2 = "药";
  for (int slot = kFirstBagSlot; slot < kFirstBagSlot + 30; ++slot) items[static_cast<size_t>(slot)] = potion;
  ItemRecord offered = potion;
  offered.Name = "长剑";
  s.MyOffer[1] = offered;
  s.CMY = true;
  const ItemTable before = items;

  TradeFramer framer;
  TradeActions out;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  uint32_t now = 1000;
  // The first byte of each piece gives the length of the arrival that follows.
  while (!bytes.empty()) {
    const size_t length = static_cast<unsigned char>(bytes[0]) % 64 + 1;
    bytes.remove_prefix(1);
    const std::string_view arrival = bytes.substr(0, length);
    bytes.remove_prefix(arrival.size());
    for (const std::string& m : TakeTradeMessages(framer, arrival)) {
      ReceiveTradeMessage(s, items, platform::GbkToUtf8(m), now, out);
      if (!m.empty() && m[0] == 'S') RunSendPump(s, now, out);
      now += 700;
    }
    if (framer.pending.size() > kMaxTradeMessageBytes) __builtin_trap();
  }
  for (int slot = 1; slot <= kItemSlotCount; ++slot) {
    const ItemRecord& was = before[static_cast<size_t>(slot)];
    const ItemRecord& is = items[static_cast<size_t>(slot)];
    if (!was.IsEmpty() && !(is == was)) __builtin_trap();
    if (is.dzlevel > 0) __builtin_trap();
    if (!is.IsEmpty() && (slot < kFirstBagSlot || slot > kLastBagSlot) && was.IsEmpty()) __builtin_trap();
  }
  for (size_t place = 2; place <= kOfferPlaces; ++place)
    if (!s.MyOffer[place].IsEmpty()) __builtin_trap();
  if (!s.MyOffer[1].IsEmpty() && !(s.MyOffer[1] == offered)) __builtin_trap();
  return 0;
}
