/*
 * Tests rt::Pause through a small window whose procedure counts a private message and timer ticks.
 * The pause must dispatch messages already queued and those arriving during it, leave a posted
 * quit message in the queue while still waiting out its time, and wait in the kernel rather than
 * spin, judged by the process's CPU time.
 */
#include "base/pause.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

constexpr UINT kPing = WM_APP + 1;
int g_pings = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Both the posted kPing and each WM_TIMER count as one ping, so a 400 ms pause with a 50 ms
  // timer should give the one post plus several ticks.
  if (message == kPing || message == WM_TIMER) {
    ++g_pings;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class PauseTest : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = CountingProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "PauseTestWindow";
    RegisterClassA(&windowClass);
    window_ = CreateWindowA("PauseTestWindow", "", 0, 0, 0, 10, 10, nullptr, nullptr,
                            windowClass.hInstance, nullptr);
    ASSERT_NE(window_, nullptr);
    g_pings = 0;
  }
  void TearDown() override {
    DestroyWindow(window_);
    MSG msg;
    // Empties the thread's queue so messages, or a quit message, left by one test never reach the
    // next.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  HWND window_ = nullptr;
};

double CpuMilliseconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto ms = [](const FILETIME& t) {
    // FILETIME counts 100-nanosecond units, so dividing by 10000 gives milliseconds.
    return ((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
  };
  return ms(kernel) + ms(user);
}

TEST_F(PauseTest, HandlesMessagesThatWaitAndThatArriveDuringTheWait) {
  PostMessageA(window_, kPing, 0, 0);
  SetTimer(window_, 1, 50, nullptr);
  DWORD start = GetTickCount();
  rt::Pause(400);
  DWORD elapsed = GetTickCount() - start;
  KillTimer(window_, 1);
  EXPECT_GE(elapsed, 400u);
  EXPECT_LT(elapsed, 1000u);
  EXPECT_GE(g_pings, 4) << "the posted message and several timer ticks";
}

TEST_F(PauseTest, LeavesTheQuitMessageInTheQueueAndStillWaits) {
  PostQuitMessage(7);
  PostMessageA(window_, kPing, 0, 0);
  DWORD start = GetTickCount();
  rt::Pause(300);
  EXPECT_GE(GetTickCount() - start, 300u);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(PauseTest, SleepsInsteadOfSpinning) {
  SetTimer(window_, 1, 20, nullptr);  // keep it busy with messages too
  double before = CpuMilliseconds();
  rt::Pause(2000);
  double used = CpuMilliseconds() - before;
  KillTimer(window_, 1);
  EXPECT_LT(used, 200.0) << "CPU time in ms during a 2-second pause";
}

}  // namespace
