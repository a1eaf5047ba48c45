// Hexadecimal text of byte strings for the adapter's tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace yadapter_test {

// Converts between hexadecimal text and bytes: FromHex reads two digits per byte and drops an odd
// last one, while ToHex writes upper-case pairs without separators, so comparisons with its output
// need upper-case text.
inline std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

inline std::string ToHex(const uint8_t* p, size_t n) {
  std::string s;
  char buffer[3];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(buffer, sizeof buffer, "%02X", p[i]);
    s += buffer;
  }
  return s;
}

}  // namespace yadapter_test
