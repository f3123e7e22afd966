#pragma once
// A trade peer that follows the published wire rules to the letter and nothing more, for the
// interleaving model: it acknowledges at once, sends one queued message per pump tick under
// the lowest free digit, repeats what waited more than 2 s under a new digit when anything
// arrives, reads each arrival as one message, exchanges the moment it sees both marks, and
// sends its chat as typed, "*" and all. Texts are UTF-8; the model needs no code page.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/item_record.h"
#include "trade/trade_session.h"

namespace realm {

struct LiteralPeer {
  std::string OwnId, PeerId;
  bool active = false;
  bool closed = false;
  std::deque<std::string> SendList;
  std::array<std::string, 11> YzList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
  std::array<uint32_t, 10> SentAt{};
  std::array<ItemRecord, kOfferPlaces + 1> MyOffer{}, PeerOffer{};
  bool CMY = false, CDF = false;
  int exchanges = 0;
  // The last mark it sent ('0' before any).
  char sent_mark = '0';
  // What it had sent of its mark did not match its box while it acknowledged a message or sent
  // an older mark: a change refused as busy was never sent, or waited in its queue.
  bool mark_out_of_date = false;
};

// What the peer does: texts it sends (in order) and whether it saved its items.
struct LiteralOutput {
  std::vector<std::string> sent;
  bool saved = false;
  // On an exchange: the two offers it exchanged, as it saw them.
  std::array<ItemRecord, kOfferPlaces + 1> gave{}, took{};
};

// chuli: one arrival, as one message.
void LiteralReceive(LiteralPeer& p, ItemTable& items, std::string_view arrival, uint32_t now, LiteralOutput& out);
// Timer1.
void LiteralPump(LiteralPeer& p, uint32_t now, LiteralOutput& out);
// The player's actions; each is refused as the rules refuse it.
void LiteralPutUp(LiteralPeer& p, ItemTable& items, int slot, LiteralOutput& out);
void LiteralTakeBack(LiteralPeer& p, ItemTable& items, int place, LiteralOutput& out);
void LiteralClickMark(LiteralPeer& p, ItemTable& items, bool checked, LiteralOutput& out);
void LiteralSay(LiteralPeer& p, std::string_view text);
void LiteralClose(LiteralPeer& p, LiteralOutput& out);

}  // namespace realm
