/*
 * Makes a temporary folder with mkdtemp, which fills in the X's in place, and deletes it on
 * destruction, ignoring removal errors.
 */
#include "support/scratch_folder.h"

#include <stdlib.h>

#include <string>

namespace testsupport {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "realm-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
