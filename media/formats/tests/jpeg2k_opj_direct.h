// OpenJPEG called directly by the tests, beside the library's bridge: its
// own reading of a code stream's main header, and (POSIX hosts) a decoding
// in a child process, which may end that process and not the test's.
#pragma once

#include "core/types.h"

#include <vector>

namespace jp2test {

// Whether OpenJPEG reads the main header of the code stream without an
// error, and whether its parse gives any component of the default tile a
// code-block style with bit 0x40 (high-throughput coding).
struct MainHeaderParse {
  bool read = false;
  bool highThroughputStyle = false;
};
MainHeaderParse OpenJpegMainHeader(const std::vector<YUInt8>& codestream);

// How a decoding of the bytes by `decode` in a child process ended: the
// child ended by a signal (an abort among them), or not; unavailable where
// the host cannot fork.
enum class ChildDecode { Unavailable, Finished, Killed };
ChildDecode DecodeInChild(const std::vector<YUInt8>& bytes, void (*decode)(const std::vector<YUInt8>&));

}  // namespace jp2test
