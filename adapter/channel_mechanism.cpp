// The byte-mixing functions of the channel mechanism, shared by the adapter
// and the sensor firmware's model: a two-chain block combiner, the
// permuting scrambler step and its inverse, and the second key's derivation.
#include "adapter/channel_mechanism.h"

namespace yadapter {
namespace {

// Chain constants of ScramblerChainBlock: positions 0 and 1 start the two
// chains, positions 6 and 7 perturb b before use.
constexpr uint8_t kChainStart[2] = {0xA7, 0x3D};
constexpr uint8_t kChainLate[2] = {0x5C, 0xE1};

// ScramblerMixBlock: output byte i takes a[kMixSource[i]], rotated left by
// kMixRotation[i], and b[i]: added (kind 0), xored (kind 1), or xored first
// and rotated after (kind 2).
constexpr int kMixSource[8] = {3, 6, 0, 5, 1, 7, 2, 4};
constexpr int kMixRotation[8] = {1, 3, 5, 7, 2, 4, 6, 3};
constexpr int kMixKind[8] = {0, 2, 0, 1, 0, 2, 1, 1};

inline uint8_t RotateByteRight(int n, uint8_t x) { return RotateByteLeft(8 - (n & 7), x); }

}  // namespace

uint8_t RotateByteLeft(int n, uint8_t x) {
  n &= 7;
  if (n == 0) return x;
  return static_cast<uint8_t>((x << n) | (x >> (8 - n)));
}

void XorBlock8(uint8_t out[8], const uint8_t a[8], const uint8_t b[8]) {
  for (int i = 0; i < 8; ++i) out[i] = a[i] ^ b[i];
}

void ScramblerChainBlock(uint8_t out[8], const uint8_t a[8], const uint8_t b[8]) {
  uint8_t r[8];
  uint8_t bb[8];
  for (int i = 0; i < 8; ++i) bb[i] = b[i];
  bb[6] ^= kChainLate[0];
  bb[7] ^= kChainLate[1];
  r[0] = a[0] ^ b[0] ^ kChainStart[0];
  r[1] = a[1] ^ b[1] ^ kChainStart[1];
  for (int i = 2; i < 8; ++i) r[i] = static_cast<uint8_t>((r[i - 2] + bb[i]) & 0xFF) ^ a[i];
  for (int i = 0; i < 8; ++i) out[i] = r[i];
}

void ScramblerMixBlock(uint8_t out[8], const uint8_t a[8], const uint8_t b[8]) {
  uint8_t r[8];
  for (int i = 0; i < 8; ++i) {
    uint8_t x = a[kMixSource[i]];
    switch (kMixKind[i]) {
      case 0: r[i] = static_cast<uint8_t>(RotateByteLeft(kMixRotation[i], x) + b[i]); break;
      case 1: r[i] = RotateByteLeft(kMixRotation[i], x) ^ b[i]; break;
      default: r[i] = RotateByteLeft(kMixRotation[i], static_cast<uint8_t>(x ^ b[i])); break;
    }
  }
  for (int i = 0; i < 8; ++i) out[i] = r[i];
}

void ScramblerUnmixBlock(uint8_t out[8], const uint8_t in[8], const uint8_t key[8]) {
  uint8_t r[8];
  for (int j = 0; j < 8; ++j) {
    uint8_t x;
    switch (kMixKind[j]) {
      case 0: x = RotateByteRight(kMixRotation[j], static_cast<uint8_t>(in[j] - key[j])); break;
      case 1: x = RotateByteRight(kMixRotation[j], static_cast<uint8_t>(in[j] ^ key[j])); break;
      default: x = RotateByteRight(kMixRotation[j], in[j]) ^ key[j]; break;
    }
    r[kMixSource[j]] = x;
  }
  for (int i = 0; i < 8; ++i) out[i] = r[i];
}

void ChannelDeriveKeyB(uint8_t out[8], const uint8_t v[8], const uint8_t m[8]) {
  uint8_t mixed[8];
  ScramblerMixBlock(mixed, m, v);
  ScramblerChainBlock(out, v, mixed);
  for (int i = 0; i < 8; ++i) mixed[i] = 0;
}

void MechanismFrameScramble(const uint8_t key[8], const uint8_t chain[8], bool blockMode, const uint8_t* pPixels,
                            uint8_t* pDelivered, uint32_t width, uint32_t height) {
  uint8_t c[8], p[8], b[8];
  for (int i = 0; i < 8; ++i) c[i] = chain[i];
  if (blockMode) {
    uint32_t bytes = width * height;
    for (uint32_t offset = 0; offset + 8 <= bytes; offset += 8) {
      XorBlock8(p, pPixels + offset, c);
      ScramblerMixBlock(b, p, key);
      for (int i = 0; i < 8; ++i) pDelivered[offset + i] = c[i] = b[i];
    }
    return;
  }
  for (uint32_t q = 0; q + 4 <= height; q += 4) {
    for (uint32_t k = 0; k < width / 2; ++k) {
      for (uint32_t i = 0; i < 4; ++i) {
        uint32_t row = height - 1 - q - i;
        p[i] = pPixels[row * width + 2 * k];
        p[4 + i] = pPixels[row * width + 2 * k + 1];
      }
      XorBlock8(p, p, c);
      ScramblerMixBlock(b, p, key);
      for (uint32_t i = 0; i < 4; ++i) {
        pDelivered[2 * k * height + q + i] = b[i];
        pDelivered[(2 * k + 1) * height + q + i] = b[4 + i];
      }
      for (int i = 0; i < 8; ++i) c[i] = b[i];
    }
  }
}

}  // namespace yadapter
