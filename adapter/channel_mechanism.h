// The channel mechanism that the adapter shares with the sensor's firmware:
// the key-record ids, the byte-mixing functions over 8-byte blocks, the
// derivation of the second rolling key and the digest bytes kept from the
// set-up.  Both sides link the one target that defines them, so they agree.
#pragma once

#include <cstdint>

namespace yadapter {

// The channel's built-in base keys, 32 hexadecimal digits: the adapter's
// when Y_ADAPTER_CHANNEL_KEYS is not set, and the firmware's own.
constexpr char kChannelDefaultKeys[] = "3C9A51E7B2084DF6A17E5C2390D4B86F";

// Ids of the channel's key records.
enum ChannelRecordId : int32_t {
  ChannelRecordBaseKeyA = 0x1A5E0A01,
  ChannelRecordBaseKeyB = 0x1A5E0B02,
  ChannelRecordDeviceWord = 0x1A5E0D03,
  ChannelRecordDigest = 0x1A5E0E04,
  ChannelRecordMixedKey = 0x1A5E0F05,
  ChannelRecordImageKey = 0x1A5E1006,
  ChannelRecordScrambleMode = 0x1A5E1107,
};

uint8_t RotateByteLeft(int n, uint8_t x);
void XorBlock8(uint8_t out[8], const uint8_t a[8], const uint8_t b[8]);
// Two interleaved chains over the even and odd positions.
void ScramblerChainBlock(uint8_t out[8], const uint8_t a[8], const uint8_t b[8]);
// out[i] combines a[perm(i)], rotated, with b[i]; the sensor's scrambling step.
void ScramblerMixBlock(uint8_t out[8], const uint8_t a[8], const uint8_t b[8]);
// The inverse of ScramblerMixBlock in its first argument:
// ScramblerUnmixBlock(x, ScramblerMixBlock(a, k), k) gives x = a.
void ScramblerUnmixBlock(uint8_t out[8], const uint8_t in[8], const uint8_t key[8]);
// The second rolling key from the set-up's values V and M.
void ChannelDeriveKeyB(uint8_t out[8], const uint8_t v[8], const uint8_t m[8]);
// The sensor's frame scrambler, W x H row-major pixels into the delivered
// bytes: block mode B = ScramblerMixBlock(P ^ chain, key) with chaining over
// the delivered blocks from chain; interleaved mode the same over blocks of
// two half-columns of four rows, delivered column after column from the
// bottom row up.
void MechanismFrameScramble(const uint8_t key[8], const uint8_t chain[8], bool blockMode, const uint8_t* pPixels,
                            uint8_t* pDelivered, uint32_t width, uint32_t height);
// Which eight of the 16 MD5 digest bytes the digest record keeps: from here.
constexpr int kChannelDigestFirstByte = 4;

}  // namespace yadapter
