// The scrambling of stored templates: every byte is XORed with a position
// term and one byte of a 4-byte key built from the three stored key bytes
// (each rotated by its stored shift), the stored 32-bit value and the
// vendor format GUID.  All of it comes from Y_ADAPTER_TEMPLATE_KEY.
#include "adapter/adapter_private.h"

#include "platform/platform.h"

namespace yadapter {
namespace {

uint8_t RotateLeft8(uint8_t v, uint8_t shift) {
  unsigned s = shift & 7u;
  return static_cast<uint8_t>((v << s | v >> ((8u - s) & 7u)) & 0xFFu);
}

}  // namespace

bool StoredTemplateScramble(uint8_t* pBuffer, size_t length, const YServiceGuid& formatGuid) {
  if (pBuffer == nullptr || length == 0) return true;
  // The setting's layout: three key bytes, their three shifts, a 32-bit
  // value (little-endian) and the position multiplier.  A copy taken under
  // the settings' lock; when none can be loaded the buffer is left as it
  // is and the call fails (a zero key is a known key).
  uint8_t setting[kTemplateKeyBytes] = {};
  if (!AdapterTemplateKeyCopy(setting)) {
    YPlatformSecureZero(setting, sizeof setting);
    return false;
  }
  uint32_t value = static_cast<uint32_t>(setting[6]) | static_cast<uint32_t>(setting[7]) << 8 |
                   static_cast<uint32_t>(setting[8]) << 16 | static_cast<uint32_t>(setting[9]) << 24;
  uint32_t mix = value ^ formatGuid.Data1 ^ (static_cast<uint32_t>(formatGuid.Data2) << 16 | formatGuid.Data3);
  uint8_t key[4];
  for (int j = 0; j < 3; ++j)
    key[j] = static_cast<uint8_t>(RotateLeft8(setting[j], setting[3 + j]) ^ static_cast<uint8_t>(mix >> (8 * j)));
  key[3] = static_cast<uint8_t>(mix >> 24);
  uint32_t m = setting[10];
  for (size_t i = 0; i < length; ++i)
    pBuffer[i] ^= static_cast<uint8_t>(((i * m) & 0xFFu) ^ key[i & 3u]);
  YPlatformSecureZero(key, sizeof key);
  YPlatformSecureZero(setting, sizeof setting);
  return true;
}

}  // namespace yadapter
