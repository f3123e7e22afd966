#pragma once
// The interpreter's state between commands and dialogs.
namespace realm {

// Filled in by the script work.
struct ScriptState {};

}  // namespace realm
