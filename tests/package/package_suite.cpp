/*
 * Turns the outcome of a suite's one-time build into the fate of its tests through shared static
 * fields: BeginSuite empties them, the suite fills them, and SetUp skips or fails before each test
 * body.
 */
#include "package_suite.h"

#include <system_error>

#include "support/played_game.h"

namespace testsupport {

std::string PackageSuite::skip_, PackageSuite::problem_;
std::filesystem::path PackageSuite::scratch_;

void PackageSuite::BeginSuite() {
  skip_.clear();
  problem_.clear();
  scratch_.clear();
}

void PackageSuite::TearDownTestSuite() {
  // Failed() covers the whole test program, so a failure in an earlier suite keeps this folder
  // too.
  if (!scratch_.empty() && !::testing::UnitTest::GetInstance()->Failed()) {
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
  }
}

void PackageSuite::SetUp() {
  if (!skip_.empty()) GTEST_SKIP() << skip_;
  ASSERT_TRUE(problem_.empty()) << problem_;
}

bool PackageSuite::ShowsTitle(const platform::Image& screen) {
  // The title is a mostly white picture.
  return Share(screen, kGameScreen, [](platform::Color c) { return c.r > 240 && c.g > 240 && c.b > 240; }) > 0.5;
}

}  // namespace testsupport
