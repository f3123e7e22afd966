#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#include "support/scratch_folder.h"

namespace platform_test {

using TempFolder = testsupport::ScratchFolder;

}  // namespace platform_test
