/*
 * Tests the fatal error text and end processing: a code line appears only for a non-zero number,
 * and a message line only when a message is given.
 */
#include "base/lifecycle.h"

#include <gtest/gtest.h>

namespace {

int g_endRuns = 0;
void CountEnd() { ++g_endRuns; }

TEST(FatalErrorText, NumberLineOnlyWhenNonZeroAndMessageLineOnlyWhenGiven) {
  struct Case { int number; const char* message; const char* text; };
  const Case cases[] = {
      {0, nullptr, "运行时出错!\r\n\r\n"},
      {0, "载入启动窗口失败", "运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n"},
      {9, nullptr, "运行时出错!\r\n\r\n错误代码：9\r\n\r\n"},
      {-2, "x", "运行时出错!\r\n\r\n错误代码：-2\r\n\r\n错误信息：x\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::FatalErrorText(c.number, c.message), c.text);
}

TEST(EndProcessing, RunsTheEndRoutineOnceAndTheLatestRegistrationWins) {
  g_endRuns = 0;
  rt::RegisterEndRoutine([] { g_endRuns += 100; });
  rt::RegisterEndRoutine(CountEnd);
  // Calling twice must still count one run; a count of 100 or more would mean the first
  // registration ran instead.
  rt::RunEndProcessing();
  rt::RunEndProcessing();
  EXPECT_EQ(g_endRuns, 1);
}

}  // namespace
