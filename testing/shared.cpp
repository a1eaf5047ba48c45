// The test-support library's functions (shared.h): the shared data folder's
// paths and whole files.
#include "testing/shared.h"

#include <fstream>
#include <iterator>

namespace ytest {

std::string DataPath(const std::string& relative) { return std::string(Y_TEST_DATA_DIR) + "/" + relative; }

std::vector<YUInt8> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  return std::vector<YUInt8>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}


}  // namespace ytest
