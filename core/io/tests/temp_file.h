// A temporary file for the tests of file streams, file operations and the
// text readers and writers over files: its path in the three forms, and its
// raw content read and set through the platform layer.
#pragma once

#include "core/io.h"
#include "platform/platform.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace ytest {

// A new, empty temporary file, deleted when the test ends.
class TempFile {
 public:
  TempFile() {
    Y_EXPECT_OK(YPathGetTempFileName(&hPath_));
    YInt32 length = 0;
    const YWChar* sz = nullptr;
    Y_EXPECT_OK(YStringGetBufferW(hPath_, &length, &sz));
    wide_.assign(sz, static_cast<size_t>(length));
    for (char16_t c : wide_) narrow_.push_back(static_cast<char>(c));
  }
  ~TempFile() {
    YPlatformDeleteFileW(wide_.c_str());
    YStringUnref(hPath_);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  HYString h() const { return hPath_; }
  const YWChar* w() const { return wide_.c_str(); }
  const YAChar* a() const { return narrow_.c_str(); }

  std::string Content() const {
    void* h = YPlatformCreateFileW(w(), Y_PLATFORM_GENERIC_READ, Y_PLATFORM_FILE_SHARE_READ | Y_PLATFORM_FILE_SHARE_WRITE,
                                   Y_PLATFORM_OPEN_EXISTING);
    EXPECT_NE(h, Y_PLATFORM_INVALID_HANDLE_VALUE);
    std::string text;
    char buffer[4096];
    uint32_t done = 0;
    while (YPlatformReadFile(h, buffer, sizeof buffer, &done) == 1 && done > 0) text.append(buffer, done);
    YPlatformCloseHandle(h);
    return text;
  }
  void SetContent(const std::string& text) const {
    void* h = YPlatformCreateFileW(w(), Y_PLATFORM_GENERIC_WRITE, 0, Y_PLATFORM_CREATE_ALWAYS);
    ASSERT_NE(h, Y_PLATFORM_INVALID_HANDLE_VALUE);
    uint32_t done = 0;
    EXPECT_EQ(YPlatformWriteFile(h, text.data(), static_cast<uint32_t>(text.size()), &done), 1);
    YPlatformCloseHandle(h);
  }

 private:
  HYString hPath_ = nullptr;
  std::u16string wide_;
  std::string narrow_;
};

}  // namespace ytest
