// MD5 (RFC 1321) over a caller-owned context: the compression function, the
// bit count with carry and the final padding.  The secure channel mixes its
// key material with it; nothing here allocates or fails.
#include "adapter/adapter_private.h"

#include "core/kit/byte_cursor.h"

#include <cstring>

namespace yadapter {
namespace {

// Hashes a byte stream in 64-byte blocks, with all state in the caller's context. Md5Init has to
// run first, then Md5Update as often as needed, then Md5Final, which leaves the result in the
// context's digest. The buffer's fill level is not stored: Md5Update and Md5Final both derive it
// from the low bit count. Padding goes through Md5Update too, so a context needs Md5Init again
// before it takes another message.
constexpr uint32_t kSineTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
constexpr int kShifts[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,  // round 1
    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,  // round 2
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,  // round 3
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,  // round 4
};

// n has to stay within 1 to 31, since a shift by 32 is undefined; kShifts holds 4 to 23.
inline uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

}  // namespace

void Md5Transform(uint32_t chaining[4], const uint8_t block[64]) {
  uint32_t m[16];
  for (int i = 0; i < 16; ++i) m[i] = ycore::LoadUInt32LE(block + 4 * i);
  uint32_t a = chaining[0], b = chaining[1], c = chaining[2], d = chaining[3];
  for (int i = 0; i < 64; ++i) {
    uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      // Each later round reads the words in another order: here i = 16 gives 81 % 16 = 1 and i =
      // 17 gives 6.
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    // Computed before the registers move, because it needs the old a and b; the unsigned sum wraps
    // modulo 2^32.
    uint32_t next = b + RotateLeft(a + f + kSineTable[i] + m[g], kShifts[i]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  chaining[0] += a;
  chaining[1] += b;
  chaining[2] += c;
  chaining[3] += d;
}

void Md5Init(Md5Context* pContext) {
  std::memset(pContext, 0, sizeof *pContext);
  pContext->chaining[0] = 0x67452301u;
  pContext->chaining[1] = 0xEFCDAB89u;
  pContext->chaining[2] = 0x98BADCFEu;
  pContext->chaining[3] = 0x10325476u;
}

void Md5Update(Md5Context* pContext, const void* pBytes, size_t length) {
  const auto* p = static_cast<const uint8_t*>(pBytes);
  size_t used = (pContext->bitCount[0] >> 3) & 63u;
  uint64_t bits = static_cast<uint64_t>(length) * 8u;
  uint32_t low = pContext->bitCount[0] + static_cast<uint32_t>(bits);
  // An unsigned sum smaller than its operand has wrapped: 0xFFFFFFF8 + 16 gives 8, so one is
  // carried.
  if (low < pContext->bitCount[0]) ++pContext->bitCount[1];
  pContext->bitCount[0] = low;
  pContext->bitCount[1] += static_cast<uint32_t>(bits >> 32);
  while (length > 0) {
    size_t take = 64 - used < length ? 64 - used : length;
    std::memcpy(pContext->buffer + used, p, take);
    used += take;
    p += take;
    length -= take;
    if (used == 64) {
      Md5Transform(pContext->chaining, pContext->buffer);
      used = 0;
    }
  }
}

void Md5Final(Md5Context* pContext) {
  uint8_t length[8];
  // Saved before the padding, because Md5Update adds the padding's bits to the count.
  ycore::StoreUInt32LE(length, pContext->bitCount[0]);
  ycore::StoreUInt32LE(length + 4, pContext->bitCount[1]);
  size_t used = (pContext->bitCount[0] >> 3) & 63u;
  // Brings the fill to 56, so that the 8 length bytes complete a block: 55 used gives 1, 56 gives
  // 64, 60 gives 60. The 0x80 byte therefore always fits, and the padding never exceeds kPadding.
  size_t padding = used < 56 ? 56 - used : 120 - used;
  static const uint8_t kPadding[64] = {0x80};
  Md5Update(pContext, kPadding, padding);
  Md5Update(pContext, length, 8);
  for (int i = 0; i < 4; ++i) ycore::StoreUInt32LE(pContext->digest + 4 * i, pContext->chaining[i]);
}

}  // namespace yadapter
