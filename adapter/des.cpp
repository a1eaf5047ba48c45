// Single DES (FIPS 46-3) with 8-byte keys and an electronic-codebook
// wrapper that zero-pads the last block.  Every bit of a block, a key and a
// subkey lives in an int32 of its own, so the standard's tables apply as
// written (1-based bit numbers, most significant bit of byte 0 first).
#include "adapter/adapter_private.h"

#include "platform/platform.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace yadapter {
namespace {

// Initial permutation IP.
constexpr uint8_t kInitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,  //
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,  //
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,  //
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7,  //
};
// Its inverse IP^-1.
constexpr uint8_t kFinalPermutation[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,  //
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,  //
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,  //
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25,  //
};
// Expansion E.
constexpr uint8_t kExpansion[48] = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,  //
    12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,  //
    22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1,   //
};
// Permutation P.
constexpr uint8_t kPermutation[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,  //
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25,  //
};
// Permuted choice 1 (parity bits dropped).
constexpr uint8_t kPermutedChoice1[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,  //
    10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,  //
    63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,  //
    14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4,   //
};
// Permuted choice 2.
constexpr uint8_t kPermutedChoice2[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,  //
    26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,  //
    51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32,  //
};
// Left shifts of C and D per round.
constexpr uint8_t kShiftSchedule[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
// Substitution boxes S1 to S8, four rows of sixteen.
constexpr uint8_t kSubstitution[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,  0, 15, 7,  4,  14, 2,  13, 1,  10, 6, 12, 11, 9,  5,  3,  8,
     4,  1,  14, 8, 13, 6,  2,  11, 15, 12, 9,  7,  3,  10, 5, 0,  15, 12, 8, 2,  4,  9,  1,  7,  5,  11, 3, 14, 10, 0,  6,  13},  // S1
    {15, 1,  8,  14, 6,  11, 3,  4,  9,  7, 2,  13, 12, 0, 5,  10, 3, 13, 4,  7,  15, 2,  8,  14, 12, 0, 1,  10, 6,  9, 11, 5,
     0,  14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,  9,  3, 2,  15, 13, 8, 10, 1,  3,  15, 4,  2,  11, 6, 7,  12, 0, 5,  14, 9},  // S2
    {10, 0,  9,  14, 6, 3,  15, 5, 1,  13, 12, 7,  11, 4,  2,  8,  13, 7, 0,  9,  3,  4,  6,  10, 2, 8,  5,  14, 12, 11, 15, 1,
     13, 6,  4,  9,  8, 15, 3,  0, 11, 1,  2,  12, 5,  10, 14, 7,  1,  10, 13, 0, 6,  9,  8,  7,  4, 15, 14, 3,  11, 5,  2,  12},  // S3
    {7,  13, 14, 3, 0,  6,  9,  10, 1,  2, 8,  5,  11, 12, 4,  15, 13, 8, 11, 5,  6,  15, 0,  3,  4, 7,  2,  12, 1,  10, 14, 9,
     10, 6,  9,  0, 12, 11, 7,  13, 15, 1, 3,  14, 5,  2,  8,  4,  3,  15, 0, 6,  10, 1,  13, 8,  9, 4,  5,  11, 12, 7,  2,  14},  // S4
    {2,  12, 4,  1,  7,  10, 11, 6,  8,  5, 3,  15, 13, 0, 14, 9,  14, 11, 2, 12, 4,  7,  13, 1,  5, 0,  15, 10, 3,  9, 8,  6,
     4,  2,  1,  11, 10, 13, 7,  8,  15, 9, 12, 5,  6,  3, 0,  14, 11, 8,  12, 7, 1,  14, 2,  13, 6, 15, 0,  9,  10, 4, 5,  3},  // S5
    {12, 1,  10, 15, 9, 2,  6,  8,  0,  13, 3,  4,  14, 7, 5,  11, 10, 15, 4, 2,  7,  12, 9,  5,  6,  1,  13, 14, 0,  11, 3, 8,
     9,  14, 15, 5,  2, 8,  12, 3,  7,  0,  4,  10, 1,  13, 11, 6, 4,  3,  2, 12, 9,  5,  15, 10, 11, 14, 1,  7,  6,  0,  8, 13},  // S6
    {4,  11, 2,  14, 15, 0, 8,  13, 3,  12, 9,  7,  5,  10, 6, 1,  13, 0, 11, 7,  4,  9,  1,  10, 14, 3, 5,  12, 2,  15, 8, 6,
     1,  4,  11, 13, 12, 3, 7,  14, 10, 15, 6,  8,  0,  5,  9, 2,  6,  11, 13, 8, 1,  4,  10, 7,  9,  5, 0,  15, 14, 2,  3, 12},  // S7
    {13, 2,  8,  4, 6,  15, 11, 1,  10, 9, 3,  14, 5,  0,  12, 7,  1,  15, 13, 8,  10, 3, 7,  4,  12, 5, 6,  11, 0,  14, 9, 2,
     7,  11, 4,  1, 9,  12, 14, 2,  0,  6, 10, 13, 15, 3,  5,  8,  2,  1,  14, 7, 4,  10, 8,  13, 15, 12, 9,  0, 3,  5,  6, 11},  // S8
};

// One subkey has 48 bits, six for each of the eight substitution boxes. The value must equal the
// entry count of kPermutedChoice2, which the key schedule indexes up to this bound.
constexpr int32_t kSubkeyBits = 48;

// The longest input whose padded length an int32 still holds.
constexpr int32_t kMaxEcbLength = INT32_MAX / 8 * 8;

}  // namespace

size_t DesKeyScheduleSize() { return sizeof(DesKeySchedule); }

// Bit i comes from byte i / 8, shifted down by 7 - i % 8, so i = 10 reads byte 1 with a shift of
// 5. pContext is only tested for null and never read through; callers here pass their schedule.
// pBytes and pBits are not tested, and pBits needs room for 64 entries.
int32_t DesBytesToBits(const void* pContext, const uint8_t* pBytes, int32_t byteCount, int32_t* pBits) {
  if (pContext == nullptr || byteCount != 8) return -1;
  for (int32_t i = 0; i < 64; ++i) pBits[i] = (pBytes[i / 8] >> (7 - i % 8)) & 1;
  return 0;
}

// The inverse of DesBytesToBits: each group of eight entries is shifted in from the top, so
// 0,1,0,0,0,0,0,1 gives 0x41. Only the lowest bit of an entry counts, the rest is masked off.
int32_t DesBitsToBytes(const void* pContext, const int32_t* pBits, int32_t bitCount, uint8_t* pBytes) {
  if (pContext == nullptr || bitCount != 64) return -1;
  for (int32_t k = 0; k < 8; ++k) {
    uint8_t value = 0;
    for (int32_t b = 0; b < 8; ++b) value = static_cast<uint8_t>(value << 1 | (pBits[8 * k + b] & 1));
    pBytes[k] = value;
  }
  return 0;
}

// Works in place: pDestination is both an operand and the result. A count of zero is an error
// here, not an empty success.
int32_t DesXorBits(const int32_t* pSource, int32_t* pDestination, int32_t count) {
  if (pSource == nullptr || pDestination == nullptr || count <= 0) return -1;
  for (int32_t i = 0; i < count; ++i) pDestination[i] ^= pSource[i];
  return 0;
}

// A key longer than 8 bytes is accepted, but only its first 8 bytes are used. The sixteen subkeys
// are stored in enciphering order; DesCryptBlock walks them backwards to decipher.
int32_t DesBuildKeySchedule(DesKeySchedule* pSchedule, const uint8_t* pKey, int32_t keyLength) {
  if (pSchedule == nullptr || pKey == nullptr || keyLength < 8) return -1;
  int32_t keyBits[64];
  DesBytesToBits(pSchedule, pKey, 8, keyBits);
  int32_t cd[56];
  // The tables count bits from 1 and the arrays from 0, hence the - 1 here and at the other table
  // lookups. Entries 0 to 27 of cd are the half C, 28 to 55 the half D.
  for (int32_t i = 0; i < 56; ++i) cd[i] = keyBits[kPermutedChoice1[i] - 1];
  for (int32_t round = 0; round < 16; ++round) {
    // Each pass rotates C and D left by one place, separately. The rotation carries over from
    // round to round, so the rounds must run in ascending order. The shifts add up to 28, which
    // brings both halves back to their start after the last round.
    for (int32_t s = 0; s < kShiftSchedule[round]; ++s) {
      int32_t c0 = cd[0], d0 = cd[28];
      // Source and destination overlap by 26 entries, so this must be memmove and not memcpy. The
      // first entry of each half was saved above and closes the circle at its end.
      std::memmove(cd, cd + 1, 27 * sizeof(int32_t));
      cd[27] = c0;
      std::memmove(cd + 28, cd + 29, 27 * sizeof(int32_t));
      cd[55] = d0;
    }
    for (int32_t i = 0; i < kSubkeyBits; ++i) pSchedule->subkeys[round][i] = cd[kPermutedChoice2[i] - 1];
  }
  // The key bits and the rotated halves would otherwise stay readable on the stack after the
  // return.
  YPlatformSecureZero(keyBits, sizeof keyBits);
  YPlatformSecureZero(cd, sizeof cd);
  return 0;
}

// Returns null for a null or short key and when memory runs out. The caller owns the schedule and
// gives it back through DesKeyScheduleFree, which also wipes it.
DesKeySchedule* DesKeyScheduleCreate(const uint8_t* pKey, int32_t keyLength) {
  if (pKey == nullptr || keyLength <= 0 || keyLength < 8) return nullptr;
  auto* pSchedule = static_cast<DesKeySchedule*>(std::malloc(sizeof(DesKeySchedule)));
  if (pSchedule == nullptr) return nullptr;
  if (DesBuildKeySchedule(pSchedule, pKey, keyLength) != 0) {
    DesKeyScheduleFree(pSchedule);
    return nullptr;
  }
  return pSchedule;
}

void DesKeyScheduleFree(DesKeySchedule* pSchedule) {
  if (pSchedule == nullptr) return;
  // The wipe must come before the free, since the subkeys are the key's own bits rearranged.
  YPlatformSecureZero(pSchedule, sizeof *pSchedule);
  std::free(pSchedule);
}

// The cipher function f(R, K): R is expanded from 32 to 48 bits, mixed with the subkey, cut back
// to 32 bits by the substitution boxes and permuted.
int32_t DesRoundFunction(const int32_t* pHalf, const int32_t* pSubkey, int32_t* pOutput) {
  if (pHalf == nullptr || pSubkey == nullptr || pOutput == nullptr) return -1;
  int32_t expanded[48];
  for (int32_t i = 0; i < 48; ++i) expanded[i] = pHalf[kExpansion[i] - 1] ^ pSubkey[i];
  int32_t substituted[32];
  for (int32_t box = 0; box < 8; ++box) {
    const int32_t* g = expanded + 6 * box;
    // The outer two of the six bits choose the row and the inner four the column. For 011011 the
    // row is 1 and the column 13, so box S1 is read at index 29, which holds 5 and gives the bits
    // 0101.
    int32_t row = 2 * g[0] + g[5];
    int32_t column = 8 * g[1] + 4 * g[2] + 2 * g[3] + g[4];
    int32_t value = kSubstitution[box][16 * row + column];
    for (int32_t b = 0; b < 4; ++b) substituted[4 * box + b] = (value >> (3 - b)) & 1;
  }
  for (int32_t i = 0; i < 32; ++i) pOutput[i] = substituted[kPermutation[i] - 1];
  return 0;
}

// Any nonzero encipher enciphers, zero deciphers; the two differ only in the order of the subkeys.
// The input is fully read before the output is written, so both may be the same 8 bytes.
int32_t DesCryptBlock(const DesKeySchedule* pSchedule, const uint8_t* pInput, int32_t encipher, uint8_t* pOutput) {
  if (pSchedule == nullptr || pInput == nullptr || pOutput == nullptr) return -1;
  int32_t bits[64];
  DesBytesToBits(pSchedule, pInput, 8, bits);
  int32_t lr[64];
  for (int32_t i = 0; i < 64; ++i) lr[i] = bits[kInitialPermutation[i] - 1];
  int32_t* left = lr;
  int32_t* right = lr + 32;
  for (int32_t round = 0; round < 16; ++round) {
    const int32_t* subkey = pSchedule->subkeys[encipher != 0 ? round : 15 - round];
    int32_t f[32];
    DesRoundFunction(right, subkey, f);
    DesXorBits(left, f, 32);  // f = L xor f(R, K): the new R
    // The order matters: the old R has to move into L before the new R overwrites it. sizeof f is
    // the size of one half, 32 int32 values.
    std::memcpy(left, right, sizeof f);
    std::memcpy(right, f, sizeof f);
  }
  int32_t preOutput[64];
  // The halves are joined with R first, undoing the last round's exchange. This is what lets the
  // same loop decipher when the subkeys run backwards.
  std::memcpy(preOutput, right, 32 * sizeof(int32_t));
  std::memcpy(preOutput + 32, left, 32 * sizeof(int32_t));
  for (int32_t i = 0; i < 64; ++i) bits[i] = preOutput[kFinalPermutation[i] - 1];
  DesBitsToBytes(pSchedule, bits, 64, pOutput);
  return 0;
}

// Returns the padded length, or -1 on failure. pOutput needs room for that padded length, which
// can exceed length by up to 7 bytes.
int32_t DesCryptEcb(const DesKeySchedule* pSchedule, const uint8_t* pInput, int32_t length, int32_t encipher,
                    uint8_t* pOutput) {
  if (pSchedule == nullptr || pInput == nullptr || pOutput == nullptr || length <= 0) return -1;
  if (length > kMaxEcbLength) return -1;  // its padded length would not fit the result
  int32_t padded = RoundUpTo8(length);
  int32_t blocks = padded / 8;
  // Stops before the last block, which goes through the local copy below. With length 20, padded
  // is 24 and blocks is 3: blocks 0 and 1 are handled here, and the tail is 4 bytes followed by 4
  // zeros.
  for (int32_t k = 0; k + 1 < blocks; ++k) {
    if (DesCryptBlock(pSchedule, pInput + 8 * k, encipher, pOutput + 8 * k) != 0) return -1;
  }
  uint8_t last[8] = {};
  // The tail is 1 to 8 bytes long. An input that is already a multiple of 8 has a tail of 8 and
  // gains no extra block.
  int32_t tail = length - 8 * (blocks - 1);
  std::memcpy(last, pInput + 8 * (blocks - 1), static_cast<size_t>(tail));
  int32_t result = DesCryptBlock(pSchedule, last, encipher, pOutput + 8 * (blocks - 1));
  // When enciphering, this copy holds plaintext.
  YPlatformSecureZero(last, sizeof last);
  return result != 0 ? -1 : padded;
}

// *pOutLength receives the padded length and is left untouched on failure. The original length is
// not stored in the output, so a caller that needs it must keep it.
int32_t DesEncrypt(const DesKeySchedule* pSchedule, const uint8_t* pInput, int32_t length, uint8_t* pOutput,
                   int32_t* pOutLength) {
  if (pOutLength == nullptr) return -1;
  int32_t padded = DesCryptEcb(pSchedule, pInput, length, 1, pOutput);
  if (padded < 0) return -1;
  *pOutLength = padded;
  return 0;
}

// The reported length is a multiple of 8 and includes any zeros added when enciphering; they are
// not stripped, as they cannot be told from zeros in the data.
int32_t DesDecrypt(const DesKeySchedule* pSchedule, const uint8_t* pInput, int32_t length, uint8_t* pOutput,
                   int32_t* pOutLength) {
  if (pOutLength == nullptr) return -1;
  int32_t padded = DesCryptEcb(pSchedule, pInput, length, 0, pOutput);
  if (padded < 0) return -1;
  *pOutLength = padded;
  return 0;
}

// 20 becomes 20 - 4 + 8 = 24, while 24 stays 24. Above kMaxEcbLength the sum would overflow an
// int32, so DesCryptEcb tests the length before calling this.
int32_t RoundUpTo8(int32_t n) { return n % 8 == 0 ? n : n - n % 8 + 8; }

}  // namespace yadapter
