#pragma once
// Reading a save without touching it: the unwrapped bytes go to a scratch copy beside it, which
// is opened, read and removed. A crash while reading can never damage the save.
#include <filesystem>
#include <functional>

#include "platform/db.h"

namespace realm {

// Opens an unwrapped copy of `file` (wrapped or not) and runs `work` on it. Errors: MissingFile
// for no file, a copy that cannot be made, a file that is no database, `work`'s own.
platform::DbStatus ReadSaveCopy(const std::filesystem::path& file,
                                const std::function<platform::DbStatus(const platform::Database&)>& work);

}  // namespace realm
