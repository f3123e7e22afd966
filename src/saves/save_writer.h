#pragma once
// Writing a save file so that a crash at any moment leaves either the old or the new save:
// the work happens in memory on the unwrapped database, changed in one transaction; wrapped
// again, it then replaces the save in one atomic, flushed step. Nothing else is written beside it.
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
  Opened,
  Save1Written,
  ItemRowWritten,
  Committed,
  Replaced,
};

// Called at every step; tests use it to stop the writer there (a real stop: the process
// ends). Empty: nothing is called.
using SaveCheckpoint = std::function<void(SaveStep)>;

// Rewrites the save `file` of `c.hero.ID`: with `Everything`, its `Save1` row (a missing row is
// an error); then the first 120 `Save2` rows of the character in stored order get `No` 1, 2,
// ... and the items of those slots, all columns but `Type2`, which keeps what creation wrote (rows
// missing from a damaged file are added whole). On any error
// the save is left as it was and the error says why (a read-only folder, a full disk).
// The same changes on an open save database (in one transaction), without writing any file.
platform::DbStatus WriteSaveDatabase(platform::Database& db, const SavedCharacter& c, SaveScope scope,
                                     const platform::LocalDateTime& now, const SaveCheckpoint& checkpoint = {});

platform::DbStatus WriteSaveFile(const std::filesystem::path& file, const SavedCharacter& c, SaveScope scope,
                                 const platform::LocalDateTime& now, const SaveCheckpoint& checkpoint = {});

}  // namespace realm
