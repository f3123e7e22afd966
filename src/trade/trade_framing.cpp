/*
 * Arrivals are appended to the pending bytes, whole messages are cut off the front, and the
 * unfinished tail waits for the next call. Both an overlong message and an overlong tail are
 * counted and raise the overflow flag.
 */
#include "trade/trade_framing.h"

namespace realm {
namespace {

bool StartsWithMessage(std::string_view rest) {
  if (rest.size() < 2) return false;
  const std::string_view two = rest.substr(0, 2);
  return two == "OK" || two == "SY" || two == "WC" || two == "JY" || two == "YZ" || two == "OV";
}

// Byte length of the first whole message in `data` (through its "*"); 0 while incomplete.
size_t FirstMessageLength(std::string_view data) {
  if (data.size() >= 2 && data.substr(0, 2) == "SY") {
    // In "SYa*b*OK*" the first "*" is followed by "b*", which starts no message, so the chat line
    // ends at the second, 6 bytes long.
    for (size_t at = data.find('*', 2); at != std::string_view::npos; at = data.find('*', at + 1)) {
      const std::string_view rest = data.substr(at + 1);
      if (rest.empty() || StartsWithMessage(rest)) return at + 1;
    }
    return 0;
  }
  const size_t at = data.find('*');
  return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace

std::vector<std::string> TakeTradeMessages(TradeFramer& framer, std::string_view arrival) {
  std::vector<std::string> out;
  framer.pending.append(arrival);
  size_t start = 0;
  for (;;) {
    const std::string_view rest = std::string_view(framer.pending).substr(start);
    const size_t length = FirstMessageLength(rest);
    if (length == 0) break;
    if (length <= kMaxTradeMessageBytes) {
      out.emplace_back(rest.substr(0, length));
    } else {
      ++framer.dropped;
      framer.overflowed = true;
    }
    // An oversized message is stepped over too, so those behind it are still delivered.
    start += length;
  }
  framer.pending.erase(0, start);
  if (framer.pending.size() > kMaxTradeMessageBytes) {
    framer.pending.clear();
    ++framer.dropped;
    framer.overflowed = true;
  }
  return out;
}

}  // namespace realm
