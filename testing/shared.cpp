// The test-support library's functions (shared.h): the shared data folder's
// paths, whole files and the last error's message.
#include "testing/shared.h"

#include "core/runtime/runtime_private.h"

#include <fstream>
#include <iterator>

namespace ytest {

std::string DataPath(const std::string& relative) { return std::string(Y_TEST_DATA_DIR) + "/" + relative; }

std::vector<YUInt8> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  return std::vector<YUInt8>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string LastMessage() {
  const ycore::LastErrorView last = ycore::ErrorPeekLast();
  std::string text;
  if (!last.hasError) return text;
  for (const YWChar* p = last.message; p != nullptr && *p != 0; ++p) {
    text.push_back(*p < 128 ? static_cast<char>(*p) : '?');
  }
  return text;
}

}  // namespace ytest
