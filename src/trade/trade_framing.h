#pragma once
// Cutting the byte stream of the trade connection into whole messages. TCP may split one
// message over several arrivals (even inside a Chinese character) or join several into one;
// bytes wait here until a message is complete and only then are converted.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/trade_state.h"

namespace realm {

// Adds one arrival and returns every message it completes, in order, each ending with "*"
// and still in code page 936. A message ends at the first "*", except a chat line, which may
// hold "*" itself: it runs to the end of the received data and is complete once that ends
// with "*". Data that grows beyond the limit without completing a message is dropped, so a
// peer cannot make us hold unbounded memory.
std::vector<std::string> TakeTradeMessages(TradeFramer& framer, std::string_view arrival);

}  // namespace realm
