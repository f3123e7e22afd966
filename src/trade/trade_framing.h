#pragma once
// Cutting the byte stream of the trade connection into whole messages. TCP may split one
// message over several arrivals (even inside a Chinese character) or join several into one;
// bytes wait here until a message is complete and only then are converted.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace realm {

// Longest message accepted, in bytes; longer ones are dropped whole.
inline constexpr size_t kMaxTradeMessageBytes = 4096;

// Bytes received but not yet part of a whole message.
struct TradeFramer {
  std::string pending;
  int dropped = 0;  // messages or partial data thrown away as oversized
  bool overflowed = false;  // set once anything was dropped: the peer broke the line limit
};

// Adds one arrival and returns every message it completes, in order, each ending with "*"
// and still in code page 936. A message ends at the first "*", except a chat line, which may
// hold "*" itself: it runs to the end of the received data and is complete once that ends
// with "*". Data that grows beyond the limit without completing a message is dropped, so a
// peer cannot make us hold unbounded memory.
std::vector<std::string> TakeTradeMessages(TradeFramer& framer, std::string_view arrival);

}  // namespace realm
