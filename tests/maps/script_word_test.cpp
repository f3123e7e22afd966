#include <gtest/gtest.h>

#include "script/interpreter.h"

namespace realm {
namespace {

TEST(ScriptWord, TakesArgumentsBetweenSingleBlanks) {
  struct Case {
    const char* line;
    int n;
    const char* word;
  };
  const Case cases[] = {
      {"#move ME 20 30", 1, "ME"},
      {"#move ME 20 30", 2, "20"},
      {"#move ME 20 30", 3, "30"},
      {"#move ME 20 30", 4, "30"},  // past the last: the last, never "!"
      {"#move ME 20 30", 0, ""},
      {"#move ME  30", 2, ""},  // two blanks give an empty argument
      {"#move ME  30", 3, "30"},
      {"#move", 1, ""},
      {"", 1, ""},
      {"#give 金创药小 1", 1, "金创药小"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptWord(c.line, c.n), c.word) << c.line << " " << c.n;
}

}  // namespace
}  // namespace realm
