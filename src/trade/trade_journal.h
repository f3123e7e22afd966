#pragma once
// The trade journal "\Save\trade.log": one line per exchange and per exchange whose outcome
// could not be confirmed, so no item moves without a trace the player can show.
#include <string_view>

namespace realm {

struct Game;

// Appends "time<TAB>line" to the journal (UTF-8), creating the file. False when it cannot be
// written; the trade goes on either way.
bool AppendTradeJournal(Game& game, std::string_view line);

}  // namespace realm
