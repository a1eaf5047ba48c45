// What the simulated service (tools/service_host) and its tests know of the
// adapter beyond its two exported tables: the built-in channel keys that its
// simulated firmware shares, the vendor command codes the firmware counts,
// the anti-replay record it finds among the stored ones, the scrambling of
// stored templates, the linked tables, and the test seams of the secure
// channel (its clock, its set-ups, a capture's cancellation, the last status
// check).  The adapter's own files see it through adapter_private.h.
#pragma once

#include "adapter/service_abi.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace yadapter {

// The built-in value of Y_ADAPTER_CHANNEL_KEYS (the simulated firmware of
// the tests stores the same base keys).
const char* AdapterDefaultChannelKeys();

enum SensorCommandCode : uint8_t {
  SensorCmdGetStatus = 0x13,
  SensorCmdRekey = 0x16,
  SensorCmdChallenge = 0x17,
  SensorCmdByteArgument = 0x19,
  SensorCmdRelease = 0x27,
  SensorCmdProbe = 0x38,
};

extern const YServiceGuid AdapterVendorFormat;
// XOR-scrambles (or unscrambles: the operation is its own inverse) a stored
// template in place with the key built from Y_ADAPTER_TEMPLATE_KEY and the GUID.
// false, the buffer left as it is, when the settings cannot be loaded.
bool StoredTemplateScramble(uint8_t* pBuffer, size_t length, const YServiceGuid& formatGuid);

// The identity of the stored anti-replay record (a GUID identity), and
// whether a record's identity is it.  The test is inline: the host tells
// the record apart in its database without the adapter's code.
inline constexpr YServiceGuid kAntiReplayGuid = {0x72AAB40Cu, 0x0960, 0x48B6,
                                                 {0xBA, 0x60, 0xF7, 0x41, 0xC3, 0xB1, 0xFB, 0xF7}};
extern const WINBIO_IDENTITY AntiReplayIdentity;
inline bool IsAntiReplayIdentity(const WINBIO_IDENTITY* pIdentity) {
  return pIdentity != nullptr && pIdentity->Type == WINBIO_ID_TYPE_GUID &&
         std::memcmp(pIdentity->Value, &kAntiReplayGuid, sizeof kAntiReplayGuid) == 0;
}

extern const WINBIO_SENSOR_INTERFACE kSensorInterface;
extern const WINBIO_ENGINE_INTERFACE kEngineInterface;

// The clock-watch thread's clock and sleep, replaceable by tests.
struct ChannelClockHook {
  int64_t (*now)();
  void (*sleep)(uint32_t milliseconds);
};
void SecureChannelSetClockHook(const ChannelClockHook* pHook);  // NULL restores the real clock
// The set-ups run by the sensor half since the process started.
uint32_t SecureChannelSetUpCount();

// Tests only, on a pipeline's SensorContext: whether a Cancel is under way,
// and setting the time of the channel's last status check (a time far enough
// back makes the next capture check the status).
bool SensorCancelInProgressForTesting(const void* pSensorContext);
void SensorSetLastStatusCheckForTesting(void* pSensorContext, int64_t time);

}  // namespace yadapter
