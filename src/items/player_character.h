#pragma once
// The hero's record.
namespace realm {

// Filled in by the character work.
struct PlayerCharacter {};

}  // namespace realm
