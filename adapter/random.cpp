// The adapter's process-wide pseudo-random generator: MT19937 with an
// entropy pool and a stirring of system values into its state.  Its words
// fill packet bytes and test data; key material comes from the system's
// cryptographic source (AdapterSecureRandom), never from this generator,
// and secret bytes are compared in constant time (SecretBytesEqual).
#include "adapter/adapter_private.h"

#include "platform/platform.h"

#include <cstring>
#include <mutex>

namespace yadapter {
namespace {

constexpr int32_t kStateWords = 624;
constexpr int32_t kNeverSeeded = 625;
constexpr int32_t kMiddleWord = 397;
constexpr uint32_t kMatrixWord = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;
constexpr uint32_t kDefaultSeed = 5489u;
constexpr int32_t kPoolStride = 39;

struct GeneratorState {
  uint32_t state[kStateWords];
  int32_t index;
  uint32_t seed;
  uint8_t pool[64];
  uint32_t poolFill;
  int32_t poolOffset;
};

// One state for the process.  The lock keeps two threads from taking the
// same output or reading a half-regenerated state.
GeneratorState gGenerator = {{}, kNeverSeeded, 0, {}, 0, 0};
std::mutex gGeneratorLock;

void ReseedXorLocked(uint32_t value) {
  uint32_t* s = gGenerator.state;
  s[0] ^= value;
  for (int32_t i = 1; i < kStateWords; ++i) {
    s[i] ^= 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + static_cast<uint32_t>(i);
  }
  gGenerator.seed ^= value;
  gGenerator.index = kStateWords;
}

void RegenerateLocked() {
  uint32_t* s = gGenerator.state;
  for (int32_t i = 0; i < kStateWords; ++i) {
    uint32_t y = (s[i] & kUpperMask) | (s[(i + 1) % kStateWords] & kLowerMask);
    s[i] = s[(i + kMiddleWord) % kStateWords] ^ (y >> 1) ^ ((y & 1u) != 0 ? kMatrixWord : 0u);
  }
  gGenerator.index = 0;
}

uint32_t NextLocked() {
  if (gGenerator.index >= kStateWords) {
    if (gGenerator.index == kNeverSeeded) ReseedXorLocked(kDefaultSeed);
    RegenerateLocked();
  }
  uint32_t y = gGenerator.state[gGenerator.index++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

}  // namespace

void RandomSeed(uint32_t seed) {
  std::lock_guard<std::mutex> guard(gGeneratorLock);
  uint32_t* s = gGenerator.state;
  s[0] = seed;
  for (int32_t i = 1; i < kStateWords; ++i) {
    s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + static_cast<uint32_t>(i);
  }
  gGenerator.index = kStateWords;
  gGenerator.seed = seed;
}

void RandomReseedXor(uint32_t value) {
  std::lock_guard<std::mutex> guard(gGeneratorLock);
  ReseedXorLocked(value);
}

void RandomAddEntropy(const void* pBytes, size_t length) {
  std::lock_guard<std::mutex> guard(gGeneratorLock);
  const auto* p = static_cast<const uint8_t*>(pBytes);
  uint32_t fill = gGenerator.poolFill;
  if (fill == 0 || fill >= 64) fill = 0;
  while (length > 0) {
    size_t take = 64 - fill < length ? 64 - fill : length;
    std::memcpy(gGenerator.pool + fill, p, take);
    p += take;
    length -= take;
    fill += static_cast<uint32_t>(take);
    if (fill == 64) {
      gGenerator.poolOffset = (gGenerator.poolOffset + 1) % kPoolStride;
      for (int32_t k = 0; k < 16; ++k) {
        uint32_t word;
        std::memcpy(&word, gGenerator.pool + 4 * k, 4);
        gGenerator.state[gGenerator.poolOffset + kPoolStride * k] ^= word;
      }
      fill = 0;
    }
  }
  gGenerator.poolFill = fill;
}

void RandomSeedFromSystem() {
  int64_t counter = 0;
  YPlatformQueryPerformanceCounter(&counter);
  const uint32_t words[5] = {
      static_cast<uint32_t>(static_cast<uint64_t>(counter)),        // counter low
      static_cast<uint32_t>(static_cast<uint64_t>(counter) >> 32),  // counter high
      YPlatformGetTickCount(),                                      // tick count
      YPlatformGetCurrentProcessId(),                               // process id
      YPlatformGetCurrentThreadId(),                                // thread id
  };
  std::lock_guard<std::mutex> guard(gGeneratorLock);
  ReseedXorLocked(words[0]);
  for (int32_t k = 0; k < 5; ++k) gGenerator.state[1 + kPoolStride * k] ^= words[k];
}

uint32_t RandomNextUInt32() {
  std::lock_guard<std::mutex> guard(gGeneratorLock);
  return NextLocked();
}

void RandomFillBytes(void* pBuffer, size_t length) {
  std::lock_guard<std::mutex> guard(gGeneratorLock);
  auto* p = static_cast<uint8_t*>(pBuffer);
  while (length > 0 && (reinterpret_cast<uintptr_t>(p) & 3u) != 0) {
    *p++ = static_cast<uint8_t>(NextLocked());
    --length;
  }
  while (length >= 4) {
    uint32_t word = NextLocked();
    std::memcpy(p, &word, 4);
    p += 4;
    length -= 4;
  }
  while (length > 0) {
    *p++ = static_cast<uint8_t>(NextLocked());
    --length;
  }
}

uint32_t RandomGetSeed() {
  std::lock_guard<std::mutex> guard(gGeneratorLock);
  return gGenerator.seed;
}

void RandomStateClearForTesting() {
  std::lock_guard<std::mutex> guard(gGeneratorLock);
  std::memset(&gGenerator, 0, sizeof gGenerator);
  gGenerator.index = kNeverSeeded;
}

void RandomStateSnapshotForTesting(uint32_t* pWords, int32_t* pIndex) {
  std::lock_guard<std::mutex> guard(gGeneratorLock);
  std::memcpy(pWords, gGenerator.state, sizeof gGenerator.state);
  *pIndex = gGenerator.index;
}

bool AdapterSecureRandom(void* pBuffer, size_t length) {
  if (length == 0) return true;
  if (YPlatformGetRandomBytes(pBuffer, length) != 0) return true;
  // The system source does not fail on a supported host; should it, the
  // caller is told and the buffer holds no stale bytes.
  YPlatformSecureZero(pBuffer, length);
  return false;
}

bool SecretBytesEqual(const void* pA, const void* pB, size_t n) {
  // Volatile reads: the compiler may not stop at the first difference.
  const volatile uint8_t* a = static_cast<const volatile uint8_t*>(pA);
  const volatile uint8_t* b = static_cast<const volatile uint8_t*>(pB);
  uint8_t differences = 0;
  for (size_t i = 0; i < n; ++i) differences = static_cast<uint8_t>(differences | (a[i] ^ b[i]));
  return differences == 0;
}

}  // namespace yadapter
