// The data check.
#include "world_check.h"

namespace worldgen {

int CheckWorld(const std::filesystem::path&, ProblemList& problems) {
  problems.Add(".", 0, "the check is not written yet");
  return 0;
}

}  // namespace worldgen
