// base64 (RFC 4648, standard alphabet, "=" padding) over byte buffers.
// Decoding skips white space, refuses anything but whole groups of the
// alphabet with padding only at the end, and answers -1 on a refusal.
#include "adapter/adapter_private.h"

#include <cstdlib>

namespace yadapter {
namespace {

// Converts between bytes and text at four characters for three bytes. Encoding writes whole groups
// and then the padded remainder, adds no terminating zero and returns the number of characters.
// Decoding copies the text to a temporary buffer only when it finds white space, then leaves the
// checking of the characters to DecodeCompact. The output buffer is the caller's and can be sized
// with the two length functions.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The C locale's white space: space, tab, line feed, vertical tab, form
// feed, carriage return.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The 6-bit value of an alphabet character, or -1.
int ValueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Each group is checked and written before the next is looked at, so a refusal can leave earlier
// groups' bytes in out.
int32_t DecodeCompact(uint8_t* out, const char* text, size_t n) {
  if (n == 0 || n % 4 != 0) return -1;
  size_t groups = n / 4;
  size_t written = 0;
  for (size_t g = 0; g < groups; ++g) {
    const char* q = text + 4 * g;
    int v[4] = {ValueOf(q[0]), ValueOf(q[1]), ValueOf(q[2]), ValueOf(q[3])};
    int bytes = 3;
    if (g + 1 == groups) {
      // Only the last group may be padded; elsewhere '=' has no value and is refused, as is a last
      // group such as "QQ=Q".
      if (q[3] == '=' && q[2] == '=') {
        bytes = 1;
      } else if (q[3] == '=') {
        bytes = 2;
      }
    }
    // One byte needs two characters, two need three and three need four, hence bytes + 1.
    for (int k = 0; k < bytes + 1; ++k) {
      if (v[k] < 0) return -1;
    }
    uint32_t packed = static_cast<uint32_t>(v[0]) << 18 | static_cast<uint32_t>(v[1]) << 12 |
                      static_cast<uint32_t>(v[2] < 0 ? 0 : v[2]) << 6 | static_cast<uint32_t>(v[3] < 0 ? 0 : v[3]);
    out[written++] = static_cast<uint8_t>(packed >> 16);
    if (bytes > 1) out[written++] = static_cast<uint8_t>(packed >> 8);
    if (bytes > 2) out[written++] = static_cast<uint8_t>(packed);
  }
  return static_cast<int32_t>(written);
}

}  // namespace

size_t Base64EncodedLength(size_t n) { return (n + 2) / 3 * 4; }

// An upper bound, as padding and white space are counted: "TQ==" gives 3 but decodes to one byte.
size_t Base64DecodedLength(size_t n) { return n / 4 * 3; }

size_t Base64Encode(char* out, const uint8_t* in, size_t n) {
  size_t w = 0;
  size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    out[w++] = kAlphabet[in[i] >> 2];
    out[w++] = kAlphabet[((in[i] & 3) << 4) | (in[i + 1] >> 4)];
    out[w++] = kAlphabet[((in[i + 1] & 15) << 2) | (in[i + 2] >> 6)];
    out[w++] = kAlphabet[in[i + 2] & 63];
  }
  // One byte left: 0x4D gives the values 19 and 16, written "TQ==".
  if (n - i == 1) {
    out[w++] = kAlphabet[in[i] >> 2];
    out[w++] = kAlphabet[(in[i] & 3) << 4];
    out[w++] = '=';
    out[w++] = '=';
  } else if (n - i == 2) {
    out[w++] = kAlphabet[in[i] >> 2];
    out[w++] = kAlphabet[((in[i] & 3) << 4) | (in[i + 1] >> 4)];
    out[w++] = kAlphabet[(in[i + 1] & 15) << 2];
    out[w++] = '=';
  }
  return w;
}

int32_t Base64Decode(uint8_t* out, const char* text, size_t n) {
  if (out == nullptr || text == nullptr) return -1;
  bool hasWhiteSpace = false;
  for (size_t i = 0; i < n && !hasWhiteSpace; ++i) hasWhiteSpace = IsWhiteSpace(text[i]);
  if (!hasWhiteSpace) return DecodeCompact(out, text, n);
  char* compact = static_cast<char*>(std::malloc(n == 0 ? 1 : n));
  if (compact == nullptr) return -1;
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    if (!IsWhiteSpace(text[i])) compact[kept++] = text[i];
  }
  int32_t result = DecodeCompact(out, compact, kept);
  std::free(compact);
  return result;
}

}  // namespace yadapter
