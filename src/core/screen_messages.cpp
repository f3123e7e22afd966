#include "core/screen_messages.h"

#include "core/game.h"

namespace realm {

void PostMessage(Game& game, std::string_view text, uint8_t r, uint8_t g, uint8_t b) {
  for (int i = 1; i <= kScreenMessageCount; ++i) {
    ScreenMessage& line = game.combat.Messages[i];
    if (line.Life != 0) continue;
    line = ScreenMessage{r, g, b, std::string(text), kScreenMessageLife};
    return;
  }
}

namespace {
void RemoveLine(ScreenMessageList& lines, int i) {
  for (int k = i; k < kScreenMessageCount; ++k) lines[k] = lines[k + 1];
  lines[kScreenMessageCount] = ScreenMessage{};
}
}  // namespace

void AgeMessages(ScreenMessageList& lines) {
  // A line that moves up into a removed line's place is looked at again only next pass.
  for (int i = 1; i <= kScreenMessageCount; ++i) {
    ScreenMessage& line = lines[i];
    if (line.Life <= 1) continue;
    --line.Life;
    if (line.Life == 1) RemoveLine(lines, i);
  }
}

void AgeMessages(Game& game) { AgeMessages(game.combat.Messages); }

}  // namespace realm
