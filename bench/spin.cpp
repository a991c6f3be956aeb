// A child for the benchmarks' CPU measure: keeps one core busy for the given milliseconds of its
// own CPU time, then waits for a second before it ends so that it can be read.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
  const double milliseconds = argc > 1 ? std::atof(argv[1]) : 1000;
  volatile unsigned long long sum = 0;
  for (;;) {
    for (int i = 0; i < 1000000; ++i) sum = sum + static_cast<unsigned long long>(i);
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const double used =
        static_cast<double>((static_cast<ULONGLONG>(user.dwHighDateTime) << 32) | user.dwLowDateTime) /
        10000.0;
    if (used >= milliseconds) break;
  }
  Sleep(1000);
  return 0;
}
