// The adapter's settings: the channel's two base keys (Y_ADAPTER_CHANNEL_KEYS,
// 32 hex digits, base key A then B) and the stored-template key
// (Y_ADAPTER_TEMPLATE_KEY, 22 hex digits), read from the environment until
// a load succeeds, with built-in defaults.  The stored key container is
// serialised once from the base keys; a malformed value names its variable,
// never its value.
#include "adapter/adapter_private.h"

#include "core/core.h"
#include "core/kit/checks.h"
#include "platform/platform.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace yadapter {
namespace {

constexpr char kChannelKeysVariable[] = "Y_ADAPTER_CHANNEL_KEYS";
constexpr char kTemplateKeyVariable[] = "Y_ADAPTER_TEMPLATE_KEY";
constexpr char kDefaultTemplateKey[] = "5B1E9C3A77D2F0846E29A1";
constexpr size_t kStoredContainerSize = kStoredKeyContainerBytes;

// The published settings: written only under the lock, by a load that
// succeeded, and read only under it (the readers copy them out).
std::mutex gSettingsLock;
bool gLoaded = false;
uint8_t gStoredContainer[kStoredContainerSize];
uint8_t gTemplateKey[kTemplateKeyBytes];

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Exactly 2 x n hex digits into n bytes.
bool ParseHex(const char* text, uint8_t* out, size_t n) {
  if (std::strlen(text) != 2 * n) return false;
  for (size_t i = 0; i < n; ++i) {
    int hi = HexValue(text[2 * i]), lo = HexValue(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  return true;
}

// A setting whose value is not in its form (-13): the thread's last error,
// also handed to the handlers of suppressed errors, since the loading of the
// settings answers only whether they are valid.
void ReportMalformedSetting(const char16_t* szMessage) {
  Y_REPORT(Y_E_ARGUMENT_FORMAT, szMessage, nullptr);
  YErrorSuppressed(Y_E_ARGUMENT_FORMAT);
}

// Reads the settings into the caller's buffers; nothing is published here.
// The stored container draws a record key per key and a blob key, so a
// failed random source fails the load too.
bool Load(uint8_t stored[kStoredContainerSize], uint8_t templateKey[kTemplateKeyBytes]) {
  const char* keysText = std::getenv(kChannelKeysVariable);
  uint8_t keys[16];
  if (!ParseHex(keysText != nullptr ? keysText : kChannelDefaultKeys, keys, sizeof keys)) {
    YPlatformSecureZero(keys, sizeof keys);
    ReportMalformedSetting(u"The setting Y_ADAPTER_CHANNEL_KEYS is not 32 hexadecimal digits");
    return false;
  }
  const char* templateText = std::getenv(kTemplateKeyVariable);
  if (!ParseHex(templateText != nullptr ? templateText : kDefaultTemplateKey, templateKey, kTemplateKeyBytes)) {
    YPlatformSecureZero(keys, sizeof keys);
    ReportMalformedSetting(u"The setting Y_ADAPTER_TEMPLATE_KEY is not 22 hexadecimal digits");
    return false;
  }
  RecordContainer* pContainer = RecordContainerCreate();
  bool ok = pContainer != nullptr && RecordContainerPut(pContainer, ChannelRecordBaseKeyB, keys + 8, 8, 1) == 0 &&
            RecordContainerPut(pContainer, ChannelRecordBaseKeyA, keys, 8, 1) == 0;
  YPlatformSecureZero(keys, sizeof keys);
  uint64_t size = 0;
  uint8_t* pBlob = ok ? RecordContainerSerialize(pContainer, &size) : nullptr;
  RecordContainerFree(pContainer);
  ok = pBlob != nullptr && size == kStoredContainerSize;
  if (ok) std::memcpy(stored, pBlob, kStoredContainerSize);
  WipeAndFree(pBlob, static_cast<size_t>(size));
  return ok;
}

// Loads and publishes unless an earlier load did; a failed load is not
// remembered, so the next caller tries again.
bool EnsureLoadedLocked() {
  if (gLoaded) return true;
  uint8_t stored[kStoredContainerSize];
  uint8_t templateKey[kTemplateKeyBytes];
  bool ok = Load(stored, templateKey);
  if (ok) {
    std::memcpy(gStoredContainer, stored, sizeof stored);
    std::memcpy(gTemplateKey, templateKey, sizeof templateKey);
    gLoaded = true;
  }
  YPlatformSecureZero(stored, sizeof stored);
  YPlatformSecureZero(templateKey, sizeof templateKey);
  return ok;
}

}  // namespace

bool AdapterSettingsLoad() {
  std::lock_guard<std::mutex> guard(gSettingsLock);
  return EnsureLoadedLocked();
}

bool StoredKeyContainerCopy(uint8_t out[kStoredKeyContainerBytes]) {
  std::lock_guard<std::mutex> guard(gSettingsLock);
  if (!EnsureLoadedLocked()) return false;
  std::memcpy(out, gStoredContainer, kStoredContainerSize);
  return true;
}

bool AdapterTemplateKeyCopy(uint8_t out[kTemplateKeyBytes]) {
  std::lock_guard<std::mutex> guard(gSettingsLock);
  if (!EnsureLoadedLocked()) return false;
  std::memcpy(out, gTemplateKey, kTemplateKeyBytes);
  return true;
}

const char* AdapterDefaultChannelKeys() { return kChannelDefaultKeys; }

void AdapterSettingsResetForTesting() {
  std::lock_guard<std::mutex> guard(gSettingsLock);
  gLoaded = false;
  YPlatformSecureZero(gStoredContainer, sizeof gStoredContainer);
  YPlatformSecureZero(gTemplateKey, sizeof gTemplateKey);
}

}  // namespace yadapter
