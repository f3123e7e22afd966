#pragma once
// The trade window's link to the peer.
namespace realm {

// Filled in by the trade work.
struct TradeLink {};

}  // namespace realm
