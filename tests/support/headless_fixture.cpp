/*
 * Turns a headless game's state and its recorded sound calls into plain lists and counts that a
 * test can compare.
 */
#include "support/headless_fixture.h"

#include "core/screen_messages.h"
#include "items/inventory.h"

namespace testsupport {

std::vector<std::string> HeadlessFixture::Messages() const {
  std::vector<std::string> out;
  // Message slots are numbered from 1, with the last one included.
  for (int i = 1; i <= realm::kScreenMessageCount; ++i)
    if (game->combat.Messages[i].Life > 0) out.push_back(game->combat.Messages[i].Text);
  return out;
}

// Counts matching slots, not amounts; kBagLast is itself a bag slot.
int HeadlessFixture::BagCount(std::string_view name) const {
  int n = 0;
  for (int slot = realm::kBagFirst; slot <= realm::kBagLast; ++slot)
    n += game->hero.Items[static_cast<size_t>(slot)].Name == name ? 1 : 0;
  return n;
}

std::vector<std::string> HeadlessFixture::Wavs() const {
  std::vector<std::string> out;
  for (const auto& call : audio->Calls())
    if (call.op == platform::AudioOp::PlayWav) out.push_back(call.file.filename().string());
  return out;
}

}  // namespace testsupport
