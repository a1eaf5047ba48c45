// The secure channel: key agreement with the sensor (set-up with its
// challenge), key refresh before every capture, the periodic status check,
// the clock-watch thread that marks the channel stale after a time jump,
// the trailer that carries the engine's keys with every sample and its
// import on the engine side.  Key material comes from the system's random
// source and is wiped after use; when the source fails at any draw (the
// record keys the container draws included), the set-up or the refresh ends
// there and the capture fails, or the trailer is not made and the sample is
// not pushed: never keys of zeros.  The engine side never draws.
#include "adapter/adapter_private.h"

#include "core/kit/byte_cursor.h"
#include "platform/platform.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace yadapter {

std::atomic<int32_t> StatusCheckMode{0};

namespace {

std::atomic<uint32_t> gSetUpCount{0};
SecureChannel FallbackSecureChannel{};
SecureChannel FallbackSecureChannelEngineSide{};

int64_t RealNow() { return YPlatformGetCalendarSeconds(); }
void RealSleep(uint32_t milliseconds) { YPlatformSleep(milliseconds); }

std::atomic<int64_t (*)()> gNow{RealNow};
std::atomic<void (*)(uint32_t)> gSleep{RealSleep};

// The clock-watch thread's second between two looks at the clock: a wait on
// the channel's wake event, which Close sets, so that a stop request ends the
// wait at once (without the event, a plain second).  A test clock's sleep
// stands in for the whole second.
void WatchSleep(const SecureChannel* pChannel) {
  auto sleep = gSleep.load();
  if (sleep != RealSleep) {
    sleep(1000);
    return;
  }
  if (pChannel->ClockWatchWake == nullptr || YPlatformWaitForSingleObject(pChannel->ClockWatchWake, 1000) ==
                                                 Y_PLATFORM_WAIT_FAILED)
    YPlatformSleep(1000);
}

void Wipe(void* p, size_t n) { YPlatformSecureZero(p, n); }

SecureChannel* NewChannel(SecureChannel* pFallback) {
  void* p = AdapterHeapAlloc(sizeof(SecureChannel));
  if (p == nullptr) return pFallback;
  return new (p) SecureChannel{};
}

void FreeChannel(SecureChannel* pChannel) {
  RecordContainerFree(pChannel->Container);
  pChannel->Container = nullptr;
  WipeAndFree(pChannel->Trailer, pChannel->TrailerLength);
  pChannel->Trailer = nullptr;
  pChannel->TrailerLength = 0;
  Wipe(pChannel->KeyA, 8);
  Wipe(pChannel->KeyB, 8);
  pChannel->Flags = 0;
  pChannel->Stale = 0;
  pChannel->LastStatusCheck = 0;
  if (pChannel != &FallbackSecureChannel && pChannel != &FallbackSecureChannelEngineSide) {
    pChannel->~SecureChannel();
    AdapterHeapFree(pChannel);
  }
}

// Sends a one-block command (rekey or challenge) carrying 8 bytes; n reply
// payload bytes come back into pAnswer.
int32_t SendBlock(void* hDevice, uint8_t command, const uint8_t value[8], uint8_t* pAnswer, uint32_t n) {
  uint8_t packet[16];
  VendorCommandBuild(packet, command, 0, value, 8);
  int32_t result = VendorCommandTransact(hDevice, packet, pAnswer, n);
  Wipe(packet, sizeof packet);
  return result;
}

// A refresh: a new random value into both keys and to the sensor.  false
// when the random source gave none (nothing sent, the keys as they were);
// else *pResult is the rekey command's result.
bool Refresh(SecureChannel* pChannel, void* hDevice, int32_t* pResult) {
  uint8_t r[8];
  if (!AdapterSecureRandom(r, 8)) return false;
  XorBlock8(pChannel->KeyA, pChannel->KeyA, r);
  *pResult = SendBlock(hDevice, SensorCmdRekey, r, nullptr, 0);
  XorBlock8(pChannel->KeyB, pChannel->KeyB, r);
  Wipe(r, sizeof r);
  return true;
}

int32_t GetStatus(void* hDevice, uint8_t* pData, uint32_t n, bool* pDeviceCallOk) {
  uint8_t packet[8];
  VendorCommandBuild(packet, SensorCmdGetStatus, 0, nullptr, 0);
  return VendorCommandTransactChecked(hDevice, packet, pData, n, pDeviceCallOk);
}

}  // namespace

void SecureChannelSetClockHook(const ChannelClockHook* pHook) {
  gNow = pHook != nullptr && pHook->now != nullptr ? pHook->now : RealNow;
  gSleep = pHook != nullptr && pHook->sleep != nullptr ? pHook->sleep : RealSleep;
}

int64_t ChannelClockNow() { return gNow.load()(); }

uint32_t SecureChannelSetUpCount() { return gSetUpCount.load(); }

bool SecureChannelReadRecordOrRandom(RecordContainer** ppContainer, int32_t id, uint8_t* pBuffer, size_t n) {
  if (ppContainer != nullptr && *ppContainer != nullptr && RecordContainerRead(*ppContainer, id, pBuffer, n) == 0) {
    return true;
  }
  return AdapterSecureRandom(pBuffer, n);
}

bool SecureChannelWriteRecord(RecordContainer** ppContainer, int32_t id, const uint8_t* pData, size_t n) {
  if (ppContainer == nullptr || *ppContainer == nullptr) return true;
  return RecordContainerPut(*ppContainer, id, pData, n, 1) == 0;
}

namespace {

// Everything a set-up computes on the way, wiped as a whole when it ends.
struct SetUpValues {
  uint8_t stored[kStoredKeyContainerBytes];
  uint8_t n[12];
  uint8_t status[12];
  uint8_t baseKeyB[8];
  uint8_t m[8];
  uint8_t word[8];
  uint8_t v[8];
  Md5Context md5;
  uint8_t c[8];
  uint8_t t[8];
  uint8_t expected[8];
  uint8_t answer[8];
  uint8_t imageKey[8];
};

enum class SetUpEnd { Proved, Unproved, NoKeys };

// The set-up's exchange with the sensor and its keys.  Every random value
// is checked, the record keys the container draws for the records stored
// here among them: without one the set-up ends where it is, and nothing
// made of zeros goes to the sensor or into the channel's keys.
SetUpEnd RunSetUp(SecureChannel* pChannel, void* hDevice, SetUpValues* p) {
  if (!AdapterSecureRandom(p->n, sizeof p->n)) return SetUpEnd::NoKeys;
  int on = 0;
  YPlatformGetDevicePowerState(hDevice, &on);
  int32_t rekeyed = 0;  // the reply is not judged
  if (!Refresh(pChannel, hDevice, &rekeyed)) return SetUpEnd::NoKeys;
  YPlatformGetDevicePowerState(hDevice, &on);
  SensorResetDevice(hDevice);
  bool deviceOk = false;
  GetStatus(hDevice, p->status, sizeof p->status, &deviceOk);
  if (deviceOk) std::memcpy(p->n, p->status, sizeof p->n);

  if (!StoredKeyContainerCopy(p->stored)) return SetUpEnd::NoKeys;
  pChannel->Container = RecordContainerParse(p->stored, sizeof p->stored);
  if (!SecureChannelReadRecordOrRandom(&pChannel->Container, ChannelRecordBaseKeyA, pChannel->KeyA, 8) ||
      !SecureChannelReadRecordOrRandom(&pChannel->Container, ChannelRecordBaseKeyB, p->baseKeyB, 8))
    return SetUpEnd::NoKeys;
  ScramblerChainBlock(p->m, p->baseKeyB, p->n);

  if (!AdapterSecureRandom(p->word, 4) || !AdapterSecureRandom(p->v, 4)) return SetUpEnd::NoKeys;
  std::memcpy(p->word + 4, p->n + 8, 4);
  if (!SecureChannelWriteRecord(&pChannel->Container, ChannelRecordDeviceWord, p->word, 8)) return SetUpEnd::NoKeys;
  std::memcpy(p->v + 4, p->n + 8, 4);
  XorBlock8(p->v, p->v, pChannel->KeyA);

  Md5Init(&p->md5);
  Md5Update(&p->md5, p->n, sizeof p->n);
  Md5Update(&p->md5, p->m, sizeof p->m);
  Md5Final(&p->md5);
  if (!SecureChannelWriteRecord(&pChannel->Container, ChannelRecordDigest, p->md5.digest + kChannelDigestFirstByte, 8))
    return SetUpEnd::NoKeys;
  ChannelDeriveKeyB(pChannel->KeyB, p->v, p->m);

  if (!Refresh(pChannel, hDevice, &rekeyed)) return SetUpEnd::NoKeys;
  if (!SecureChannelWriteRecord(&pChannel->Container, ChannelRecordMixedKey, p->m, 8)) return SetUpEnd::NoKeys;
  pChannel->Flags |= 1u;

  if (!AdapterSecureRandom(p->c, sizeof p->c)) return SetUpEnd::NoKeys;
  XorBlock8(p->t, p->c, pChannel->KeyA);
  ScramblerMixBlock(p->expected, p->t, p->m);
  XorBlock8(pChannel->KeyB, pChannel->KeyB, p->t);
  ScramblerChainBlock(pChannel->KeyB, pChannel->KeyB, p->m);
  SetUpEnd end = SetUpEnd::Proved;
  if (SendBlock(hDevice, SensorCmdChallenge, p->c, p->answer, 8) != 0 || !SecretBytesEqual(p->answer, p->expected, 8)) {
    pChannel->Stale = 1;
    XorBlock8(p->c, p->c, pChannel->KeyB);
    end = SetUpEnd::Unproved;
  }

  if (StatusCheckMode.load() == 0) {
    bool callOk = false;
    if (GetStatus(hDevice, nullptr, 0, &callOk) == 0) StatusCheckMode = LastStatusByte.load() == 1 ? 1 : -1;
  }
  ScramblerChainBlock(p->imageKey, p->m, p->c);
  if (!SecureChannelWriteRecord(&pChannel->Container, ChannelRecordImageKey, p->imageKey, 8)) return SetUpEnd::NoKeys;
  return end;
}

}  // namespace

int32_t SecureChannelEstablish(SecureChannel** ppChannel, void* hDevice) {
  gSetUpCount.fetch_add(1);
  SecureChannel* pChannel = *ppChannel;
  if (pChannel != nullptr) {
    RecordContainerFree(pChannel->Container);
    pChannel->Container = nullptr;
    WipeAndFree(pChannel->Trailer, pChannel->TrailerLength);
    pChannel->Trailer = nullptr;
    pChannel->TrailerLength = 0;
  } else {
    pChannel = NewChannel(&FallbackSecureChannel);
    RandomSeedFromSystem();
    *ppChannel = pChannel;
  }
  RandomSeedFromSystem();
  SetUpValues values{};
  const SetUpEnd end = RunSetUp(pChannel, hDevice, &values);
  Wipe(&values, sizeof values);
  if (end == SetUpEnd::NoKeys) {
    // No keys: the channel holds none it could scramble with, and the next
    // capture agrees them again.
    RecordContainerFree(pChannel->Container);
    pChannel->Container = nullptr;
    Wipe(pChannel->KeyA, 8);
    Wipe(pChannel->KeyB, 8);
    pChannel->Stale = 1;
    return -1;
  }

  if (pChannel->ClockWatchThread == nullptr) {
    pChannel->StopClockWatch = 0;
    if (pChannel->ClockWatchWake == nullptr) pChannel->ClockWatchWake = YPlatformEventCreate(1, 0);
    pChannel->ClockWatchThread = YPlatformThreadCreate(SecureChannelClockWatchThread, pChannel);
  }
  return end == SetUpEnd::Proved ? 0 : -1;
}

int32_t SecureChannelEstablishRepeated(SecureChannel** ppChannel, void* hDevice) {
  for (int attempt = 0; attempt < kMaxSetUps; ++attempt) {
    if (SecureChannelEstablish(ppChannel, hDevice) == 0) return 0;
  }
  return -1;
}

int32_t SecureChannelRefreshKeys(SecureChannel* pChannel, void* hDevice) {
  int32_t result = -1;
  return Refresh(pChannel, hDevice, &result) ? result : -1;
}

int32_t SecureChannelPeriodicStatusCheck(SecureChannel* pChannel, void* hDevice, int32_t* pNeedsSetUp) {
  *pNeedsSetUp = 0;
  int64_t now = ChannelClockNow();
  if (StatusCheckMode.load() != 1 || now - pChannel->LastStatusCheck < 6) return 0;
  bool callOk = false;
  if (GetStatus(hDevice, nullptr, 0, &callOk) != 0) return -1;
  pChannel->LastStatusCheck = now;
  if (LastStatusByte.load() == 0) *pNeedsSetUp = 1;
  return 0;
}

int32_t SecureChannelEnsure(SecureChannel** ppChannel, void* hDevice) {
  if (*ppChannel == nullptr) return SecureChannelEstablishRepeated(ppChannel, hDevice);
  SecureChannel* pChannel = *ppChannel;
  if (SecureChannelRefreshKeys(pChannel, hDevice) != 0) pChannel->Stale = 1;
  int32_t needsSetUp = 0;
  SecureChannelPeriodicStatusCheck(pChannel, hDevice, &needsSetUp);
  if (pChannel->Stale.load() != 0 || needsSetUp != 0) {
    pChannel->Stale = 0;
    return SecureChannelEstablishRepeated(ppChannel, hDevice);
  }
  return 0;
}

void SecureChannelClose(SecureChannel** ppChannel, void* hDevice) {
  SecureChannel* pChannel = *ppChannel;
  if (pChannel == nullptr) return;
  if (pChannel->ClockWatchThread != nullptr) {
    pChannel->StopClockWatch = 1;
    if (pChannel->ClockWatchWake != nullptr) YPlatformEventSet(pChannel->ClockWatchWake);
    YPlatformThreadWait(pChannel->ClockWatchThread);
    YPlatformThreadClose(pChannel->ClockWatchThread);
    pChannel->ClockWatchThread = nullptr;
  }
  if (pChannel->ClockWatchWake != nullptr) YPlatformCloseHandle(pChannel->ClockWatchWake);
  pChannel->ClockWatchWake = nullptr;
  // Without the base key and without a random stand-in for it, the value
  // would be KeyA itself: no rekey is sent then.
  uint8_t v[8];
  if (SecureChannelReadRecordOrRandom(&pChannel->Container, ChannelRecordBaseKeyA, v, 8)) {
    XorBlock8(v, v, pChannel->KeyA);
    SendBlock(hDevice, SensorCmdRekey, v, nullptr, 0);
  }
  Wipe(v, sizeof v);
  uint8_t release[10];
  VendorCommandBuild(release, SensorCmdRelease, 1, nullptr, 0);
  VendorCommandTransact(hDevice, release, nullptr, 0);
  FreeChannel(pChannel);
  *ppChannel = nullptr;
}

void SecureChannelCloseEngineSide(SecureChannel** ppChannel) {
  if (*ppChannel == nullptr) return;
  FreeChannel(*ppChannel);
  *ppChannel = nullptr;
}

void SecureChannelMarkStaleOnError(SecureChannel** ppChannel) {
  if (*ppChannel != nullptr && YPlatformGetLastError() != Y_PLATFORM_ERROR_OPERATION_ABORTED) (*ppChannel)->Stale = 1;
}

uint32_t SecureChannelClockWatchThread(void* pParam) {
  auto* pChannel = static_cast<SecureChannel*>(pParam);
  int64_t previous = ChannelClockNow();
  while (pChannel->StopClockWatch.load() == 0) {
    WatchSleep(pChannel);
    if (pChannel->StopClockWatch.load() != 0) break;
    int64_t now = ChannelClockNow();
    if (now - previous > 2) pChannel->Stale = 1;
    previous = now;
  }
  return 0;
}

// The trailer carries only what the engine reads: the image key and the
// scramble mode, in a container of their own (76 bytes, trailer 85).
const uint8_t* SecureChannelExportTrailer(SecureChannel* pChannel, size_t* pLength) {
  *pLength = 0;
  if (pChannel == nullptr) return nullptr;
  if (pChannel->Trailer != nullptr) {
    uint8_t& marker = pChannel->Trailer[pChannel->TrailerLength - 1];
    ++marker;
    while (marker == TrailerFreshMarker) ++marker;
  } else {
    // Each record and the blob draw a key of their own: any that fails
    // leaves no trailer, and the sample is not pushed without one.
    uint32_t mode = pChannel->Flags.load() & 1u;
    if (!SecureChannelWriteRecord(&pChannel->Container, ChannelRecordScrambleMode, reinterpret_cast<uint8_t*>(&mode),
                                  4))
      return nullptr;
    RecordContainer* pEngineKeys = RecordContainerCreate();
    if (pEngineKeys == nullptr) return nullptr;
    uint8_t imageKey[8];
    bool ok = SecureChannelReadRecordOrRandom(&pChannel->Container, ChannelRecordImageKey, imageKey, 8) &&
              RecordContainerPut(pEngineKeys, ChannelRecordScrambleMode, &mode, 4, 1) == 0 &&
              RecordContainerPut(pEngineKeys, ChannelRecordImageKey, imageKey, 8, 1) == 0;
    Wipe(imageKey, sizeof imageKey);
    uint64_t blobSize = 0;
    uint8_t* pBlob = ok ? RecordContainerSerialize(pEngineKeys, &blobSize) : nullptr;
    RecordContainerFree(pEngineKeys);
    if (pBlob == nullptr) return nullptr;
    auto* pTrailer = static_cast<uint8_t*>(AdapterHeapAlloc(static_cast<size_t>(blobSize) + 9));
    if (pTrailer == nullptr) {
      WipeAndFree(pBlob, static_cast<size_t>(blobSize));
      return nullptr;
    }
    std::memcpy(pTrailer, pBlob, static_cast<size_t>(blobSize));
    WipeAndFree(pBlob, static_cast<size_t>(blobSize));
    pTrailer[blobSize + 8] = TrailerFreshMarker;
    pChannel->Trailer = pTrailer;
    pChannel->TrailerLength = static_cast<size_t>(blobSize) + 9;
  }
  size_t n = pChannel->TrailerLength - 9;
  for (size_t i = 0; i < 8; ++i) pChannel->Trailer[n + i] = pChannel->KeyA[i] ^ pChannel->Trailer[i];
  *pLength = pChannel->TrailerLength;
  return pChannel->Trailer;
}

bool ChannelTrailerRead(const uint8_t* pTrailer, size_t length, ChannelTrailer* pParts) {
  if (pTrailer == nullptr || length < 10) return false;
  ycore::ByteCursor cursor(pTrailer, length);
  const YUInt8* pBlob = nullptr;
  const YUInt8* pKeyBytes = nullptr;
  YUInt8 marker = 0;
  if (cursor.View(length - 9, &pBlob) != Y_OK || cursor.View(8, &pKeyBytes) != Y_OK || cursor.ReadUInt8(&marker) != Y_OK)
    return false;
  *pParts = {pBlob, length - 9, pKeyBytes, marker};
  return true;
}

void SecureChannelImportTrailer(SecureChannel** ppChannel, const uint8_t* pTrailer, size_t length) {
  bool isNew = false;
  if (*ppChannel == nullptr) {
    *ppChannel = NewChannel(&FallbackSecureChannelEngineSide);
    isNew = true;
  }
  SecureChannel* pChannel = *ppChannel;
  ChannelTrailer parts{};
  if (!ChannelTrailerRead(pTrailer, length, &parts)) return;
  if (isNew || parts.marker == TrailerFreshMarker) {
    // A container is taken whole, with its scramble mode: one without the
    // mode record counts as one that does not parse (the old container and
    // mode stay), and the mode is never made up from random bytes.
    RecordContainer* pContainer = RecordContainerParse(parts.blob, parts.blobSize);
    uint8_t mode[4];
    if (pContainer != nullptr && RecordContainerRead(pContainer, ChannelRecordScrambleMode, mode, 4) == 0) {
      uint32_t word;
      std::memcpy(&word, mode, 4);
      RecordContainerFree(pChannel->Container);
      pChannel->Container = pContainer;
      pChannel->Flags = (pChannel->Flags.load() & ~1u) | (word & 1u);
    } else {
      RecordContainerFree(pContainer);
    }
  }
  pChannel->TrailerLength = length;
  for (size_t i = 0; i < 8; ++i) pChannel->KeyA[i] = parts.maskedKeyA[i] ^ pTrailer[i];
}

}  // namespace yadapter
