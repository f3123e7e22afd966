#include "trade/trade_framing.h"

namespace realm {
namespace {

// Byte length of the first whole message in `data` (through its "*"); 0 while incomplete.
// A chat line's text is the peer's player's own and may hold "*" and whole messages: the line
// runs to the last "*" of what has arrived, and only once what has arrived ends with "*".
// Whatever came behind it in the same arrival is taken as chat: a real message read that way
// goes unacknowledged and its sender repeats it, whereas chat read as a message could act on
// a mark the peer never set.
size_t FirstMessageLength(std::string_view data) {
  if (data.size() >= 2 && data.substr(0, 2) == "SY") return data.size() > 2 && data.back() == '*' ? data.size() : 0;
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
