#pragma once
// What the package suites share: each builds its package once for the whole suite in a scratch
// folder, and then either skips every test (the machine cannot build it), fails every test (the
// build went wrong) or lets them look at the result.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/gfx.h"

namespace testsupport {

class PackageSuite : public ::testing::Test {
 protected:
  // Called first by a suite's SetUpTestSuite: nothing left over from the suite before.
  static void BeginSuite();
  // The scratch folder is large; kept only when something failed, for a look.
  static void TearDownTestSuite();
  void SetUp() override;

  // Whether the game's title picture fills the game screen of `screen`.
  static bool ShowsTitle(const platform::Image& screen);

  static std::string skip_, problem_;
  static std::filesystem::path scratch_;
};

}  // namespace testsupport
