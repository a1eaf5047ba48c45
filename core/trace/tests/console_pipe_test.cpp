// Tests of the console over the process's real standard handles: standard
// output and standard input sent through pipes before the core starts, so
// that the console makes its default writer and reader over them.  Each
// scenario runs in a child process of its own.
#include "core/trace.h"
#include "platform/platform.h"
#include "platform/std_handle.h"
#include "core/runtime/tests/child_scenario.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Reads what a pipe holds, up to size bytes.
std::string ReadPipe(void* hRead, size_t size) {
  std::string bytes;
  char buffer[256];
  while (bytes.size() < size) {
    uint32_t read = 0;
    if (!YPlatformReadFile(hRead, buffer, static_cast<uint32_t>(size - bytes.size()), &read) || read == 0) break;
    bytes.append(buffer, read);
  }
  return bytes;
}

void OutputGoesThroughThePipeAsUtf8() {
  void* hRead = nullptr;
  void* hWrite = nullptr;
  CHECK_IN_CHILD(YPlatformCreatePipe(&hRead, &hWrite));
  CHECK_IN_CHILD(YPlatformSetStdHandle(Y_PLATFORM_STD_OUTPUT_HANDLE, hWrite));
  CHECK_IN_CHILD(Y_SUCCEEDED(YCoreStart()));
  CHECK_IN_CHILD(Y_SUCCEEDED(YConsoleWriteLineSzW(u"h\u00E9llo")));
  CHECK_IN_CHILD(Y_SUCCEEDED(YConsoleWriteInt32(-5)));
  CHECK_IN_CHILD(Y_SUCCEEDED(YConsoleWriteLine()));
  // The console trace listener writes to the same writer.
  HYTraceListener hListener = nullptr;
  CHECK_IN_CHILD(Y_SUCCEEDED(YConsoleTraceListenerCreate(&hListener)));
  CHECK_IN_CHILD(Y_SUCCEEDED(YTraceListenerWriteLineW(hListener, u"traced")));
  YObjectUnref(reinterpret_cast<HYObject>(hListener));
  const std::string expected = "h\xC3\xA9llo\r\n-5\r\ntraced\r\n";
  std::string bytes = ReadPipe(hRead, expected.size());
  CHECK_IN_CHILD(bytes == expected);
  if (bytes != expected) std::fprintf(stderr, "got [%s]\n", bytes.c_str());
  YCoreStop(Y_FALSE);
  // The console keeps the standard handles it was given and never closes them.
  CHECK_IN_CHILD(YPlatformCloseHandle(hRead));
  CHECK_IN_CHILD(YPlatformCloseHandle(hWrite));
}

void InputComesThroughThePipe() {
  void* hRead = nullptr;
  void* hWrite = nullptr;
  CHECK_IN_CHILD(YPlatformCreatePipe(&hRead, &hWrite));
  const char text[] = "first line\r\nxy";
  uint32_t written = 0;
  CHECK_IN_CHILD(YPlatformWriteFile(hWrite, text, sizeof text - 1, &written));
  CHECK_IN_CHILD(YPlatformCloseHandle(hWrite));
  CHECK_IN_CHILD(YPlatformSetStdHandle(Y_PLATFORM_STD_INPUT_HANDLE, hRead));
  CHECK_IN_CHILD(Y_SUCCEEDED(YCoreStart()));
  HYString hLine = nullptr;
  CHECK_IN_CHILD(Y_SUCCEEDED(YConsoleReadLine(&hLine)));
  YBoolean equal = Y_FALSE;
  YStringEqualsCharsW(hLine, u"first line", -1, Y_FALSE, &equal);
  CHECK_IN_CHILD(equal);
  YStringUnref(hLine);
  YInt32 c = 0;
  CHECK_IN_CHILD(Y_SUCCEEDED(YConsoleReadCharW(&c)) && c == 'x');
  CHECK_IN_CHILD(Y_SUCCEEDED(YConsoleReadCharW(&c)) && c == 'y');
  CHECK_IN_CHILD(Y_SUCCEEDED(YConsoleReadCharW(&c)) && c == -1);
  hLine = reinterpret_cast<HYString>(1);
  CHECK_IN_CHILD(Y_SUCCEEDED(YConsoleReadLine(&hLine)) && hLine == nullptr);
  YCoreStop(Y_FALSE);
  CHECK_IN_CHILD(YPlatformCloseHandle(hRead));
}

TEST(ConsolePipe, OutputGoesThroughThePipeAsUtf8) { EXPECT_SCENARIO(OutputGoesThroughThePipeAsUtf8); }
TEST(ConsolePipe, InputComesThroughThePipe) { EXPECT_SCENARIO(InputComesThroughThePipe); }

}  // namespace
