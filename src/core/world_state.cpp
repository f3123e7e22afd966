/*
 * Turns directions into grid steps, and action states and occupancy codes into text. One table
 * serves both directions of the action texts, so what ActionText writes, ActionFromText reads back
 * as the same state.
 */
#include "core/world_state.h"

#include <cstdio>

#include "platform/text.h"

namespace realm {

Step DirectionStep(int direction) {
  static constexpr Step kSteps[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  // The remainder of a negative number is negative, hence the added 8: -1 stays -1, becomes 7 and
  // gives the up-left step.
  return kSteps[((direction % 8) + 8) % 8];
}

namespace {
struct ActionName {
  ActionState state;
  const char* text;
};
constexpr ActionName kActionNames[] = {
    {ActionState::Stand, "停"},    {ActionState::Walk, "走"},    {ActionState::Run, "跑"},
    {ActionState::Attack, "攻击"}, {ActionState::Cast, "魔法"},  {ActionState::Hit, "被攻击"},
    {ActionState::Die, "死亡"},    {ActionState::Gone, ""},      {ActionState::Move, "移动"},
    {ActionState::Chase, "追击"},  {ActionState::Pause, "间歇"},
};

// Counts characters, not bytes, as a Chinese character takes several bytes; longer text is not
// cut.
std::string PadTo3(std::string_view s) {
  std::string out(s);
  for (int n = platform::CharCount(s); n < 3; ++n) out += ' ';
  return out;
}
}  // namespace

std::string ActionText(ActionState a) {
  for (const auto& n : kActionNames)
    if (n.state == a) return PadTo3(n.text);
  return PadTo3("");
}

ActionState ActionFromText(std::string_view text) {
  std::string padded = PadTo3(platform::Trim(text));
  if (platform::Trim(text).empty()) return ActionState::Gone;
  for (const auto& n : kActionNames)
    if (PadTo3(n.text) == padded) return n.state;
  return ActionState::Stand;
}

std::string OccupancyCode::Text() const {
  if (value == kFree) return "";
  if (value == kBlocked) return "1";
  // Wide enough for any 16-bit value: "M-32768" and its terminator fill it.
  char buf[8];
  std::snprintf(buf, sizeof buf, "M%04d", static_cast<int>(value));
  return buf;
}

}  // namespace realm
