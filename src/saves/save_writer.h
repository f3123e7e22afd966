#pragma once
// Writing a save file so that a crash at any moment leaves either the old or the new save:
// the work happens on an unwrapped scratch copy beside the file, changed in one transaction;
// wrapped again, it then replaces the save in one atomic, flushed step.
#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/clock.h"
#include "platform/db.h"
#include "saves/save_columns.h"

namespace realm {

// What a save writes: the whole character, or only its item rows (after a trade).
enum class SaveScope : uint8_t { Everything, ItemsOnly };

// The moments between two steps of the writer, in order. `ItemRowWritten` comes once per row.
enum class SaveStep : uint8_t {
  CopyMade,
  Unwrapped,
  Opened,
  Save1Written,
  ItemRowWritten,
  Committed,
  Closed,
  Wrapped,
  Replaced,
};

// Called at every step; tests use it to stop the writer there (a real stop: the process
// ends). Empty: nothing is called.
using SaveCheckpoint = std::function<void(SaveStep)>;

// The scratch copy used while `file` is being written.
std::filesystem::path ScratchSavePath(const std::filesystem::path& file);

// Rewrites the save `file` of `c.hero.ID`: with `Everything`, its `Save1` row (a missing row is
// an error); then the first 120 `Save2` rows of the character in stored order get `No` 1, 2,
// ... and the items of those slots (rows missing from a damaged file are added). On any error
// the save is left as it was.
platform::DbStatus WriteSaveFile(const std::filesystem::path& file, const SavedCharacter& c, SaveScope scope,
                                 const platform::LocalDateTime& now, const SaveCheckpoint& checkpoint = {});

}  // namespace realm
