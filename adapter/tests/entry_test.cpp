// The exports, the two static tables (sizes, ids, slots), the storage and
// engine forwarders, and the small shared routines: GUID equality over
// every byte, zeroing within its bounds, the adapter's heap, the calendar
// clock, the mapping of Win32 errors, and the stubs that no slot of either
// table holds.
#include "adapter/adapter.h"
#include "adapter/adapter_private.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

using namespace yadapter;

// The sizes agree with a 32-byte header followed by 8-byte slots: the sensor table has 16 slots,
// 32 + 16 * 8 = 160, and the engine table 23, 32 + 23 * 8 = 216. Adding or dropping a slot changes
// these numbers and the slot counts in the last test together.
TEST(EntryTest, QueriesStoreTheTablesAndRefuseNull) {
  const WINBIO_SENSOR_INTERFACE* pSensor = nullptr;
  const WINBIO_ENGINE_INTERFACE* pEngine = nullptr;
  EXPECT_EQ(WbioQuerySensorInterface(nullptr), Y_HR_E_POINTER);
  EXPECT_EQ(WbioQueryEngineInterface(nullptr), Y_HR_E_POINTER);
  ASSERT_EQ(WbioQuerySensorInterface(&pSensor), Y_HR_S_OK);
  ASSERT_EQ(WbioQueryEngineInterface(&pEngine), Y_HR_S_OK);
  EXPECT_EQ(pSensor->Header.Size, 160u);
  EXPECT_EQ(pEngine->Header.Size, 216u);
  EXPECT_EQ(pSensor->Header.Type, WINBIO_ADAPTER_TYPE_SENSOR);
  EXPECT_EQ(pEngine->Header.Type, WINBIO_ADAPTER_TYPE_ENGINE);
  EXPECT_EQ(pSensor->Header.VersionMajor, 1);
  EXPECT_EQ(pSensor->Header.VersionMinor, 0);
  EXPECT_TRUE(GuidIsEqual(pSensor->Header.AdapterId, SensorAdapterId));
  EXPECT_TRUE(GuidEqualsOperator(pEngine->Header.AdapterId, EngineAdapterId));
  // The counterpart of the two matches above, which a comparison that returned true for everything
  // would also pass.
  EXPECT_FALSE(GuidIsEqual(SensorAdapterId, EngineAdapterId));
  EXPECT_EQ(pSensor->StartCapture, SensorAdapterStartCapture);
  EXPECT_EQ(pSensor->PushDataToEngine, SensorAdapterPushDataToEngine);
  EXPECT_EQ(pSensor->Reserved1, nullptr);
  EXPECT_EQ(pEngine->Reserved1, nullptr);
  EXPECT_EQ(pEngine->Reserved2, nullptr);
  // The engine operations are there: a pipeline whose engine handle is not
  // INVALID_HANDLE_VALUE is refused, a missing sample is a bad argument.
  WINBIO_PIPELINE pipeline{};
  // The value-initialised pipeline has a null engine handle, which differs from
  // INVALID_HANDLE_VALUE, so Attach takes it for a pipeline already in use.
  EXPECT_EQ(pEngine->Attach(&pipeline), WINBIO_E_INVALID_DEVICE_STATE);
  EXPECT_EQ(pEngine->AcceptSampleData(&pipeline, nullptr, 0, 1, nullptr), Y_HR_E_POINTER);
  uint8_t bytes[16] = {};
  EXPECT_EQ(SensorAdapterId.Data1, 0xFC660488u);
  // Copying to raw bytes checks the layout in memory: the fields before Data4 take 4 + 2 + 2
  // bytes, so offset 8 is the first byte of Data4, which does not depend on byte order.
  std::memcpy(bytes, &EngineAdapterId, 16);
  EXPECT_EQ(bytes[8], 0xA5);
}

// A table slot is a plain function pointer and cannot carry state, so the fake below counts its
// calls in this global.
int gCalls = 0;
YHResult CountRecords(PWINBIO_PIPELINE, size_t* pCount) {
  ++gCalls;
  *pCount = 7;
  // A success code other than S_OK: the caller sees it only if the forwarder passes the slot's
  // result through unchanged.
  return 0x00090001;
}

TEST(EntryTest, ForwardersCallTheStorageSlotOrAnswerForIt) {
  WINBIO_STORAGE_INTERFACE storage{};
  WINBIO_PIPELINE pipeline{};
  size_t count = 0;
  EXPECT_EQ(StorageInterfaceGetRecordCount(nullptr, &count), Y_HR_E_POINTER);
  // A pipeline without a storage table is answered like a null pipeline; once a table is set, a
  // null slot in it gives Y_HR_E_NOTIMPL instead.
  EXPECT_EQ(StorageInterfaceGetRecordCount(&pipeline, &count), Y_HR_E_POINTER);
  pipeline.StorageInterface = &storage;
  gCalls = 0;
  EXPECT_EQ(StorageInterfaceGetRecordCount(&pipeline, &count), Y_HR_E_NOTIMPL);
  EXPECT_EQ(StorageInterfaceFirstRecord(&pipeline), Y_HR_E_NOTIMPL);
  EXPECT_EQ(StorageInterfaceAddRecord(&pipeline, nullptr), Y_HR_E_NOTIMPL);
  EXPECT_EQ(gCalls, 0);
  // The pipeline already points at this table, so the forwarder has to read the slot at the time
  // of the call to find the function.
  storage.GetRecordCount = CountRecords;
  EXPECT_EQ(StorageInterfaceGetRecordCount(&pipeline, &count), WINBIO_I_MORE_DATA);
  EXPECT_EQ(count, 7u);
  EXPECT_EQ(gCalls, 1);
  // Only the storage table is set so far, so the engine forwarder still finds its own table
  // pointer null.
  EXPECT_EQ(EngineInterfaceAcceptSampleData(&pipeline, nullptr, 0, 1, nullptr), Y_HR_E_POINTER);
  WINBIO_ENGINE_INTERFACE engine{};
  pipeline.EngineInterface = &engine;
  EXPECT_EQ(EngineInterfaceAcceptSampleData(&pipeline, nullptr, 0, 1, nullptr), Y_HR_E_NOTIMPL);
}

TEST(EntryTest, AdapterHeapBlocksComeZeroed) {
  void* p = AdapterHeapAlloc(32);
  ASSERT_NE(p, nullptr);
  // The last byte of the 32 is the one that zeroing too short a length would miss.
  EXPECT_EQ(static_cast<uint8_t*>(p)[31], 0);
  AdapterHeapFree(p);
}

TEST(EntryTest, Win32ErrorsMapToTheServiceResults) {
  struct ErrorCase {
    uint32_t win32Error;
    YHResult expected;
  };
  const ErrorCase cases[] = {
      {121, WINBIO_E_CANCELED},              // the semaphore timed out
      {995, WINBIO_E_CANCELED},              // the operation was aborted
      {1223, WINBIO_E_CANCELED},             // the operation was cancelled
      {996, WINBIO_E_INVALID_DEVICE_STATE},  // the overlapped result is not ready
      {1291, WINBIO_E_INVALID_DEVICE_STATE},
      {5, WINBIO_E_DEVICE_FAILURE},  // access denied, as any other error
  };
  for (const ErrorCase& c : cases) EXPECT_EQ(Win32ErrorToWinBioResult(c.win32Error), c.expected) << c.win32Error;
}

TEST(EntryTest, VendorPacketsCarryTheirLengthsAndFillers) {
  uint8_t packet[32];
  const uint8_t value[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // The argument 1 takes two bytes, low byte first, after the 8-byte header, so the length is 8 +
  // 2 = 10, which packet[4] repeats.
  EXPECT_EQ(VendorCommandBuild(packet, SensorCmdRelease, 1, nullptr, 0), 10);
  EXPECT_EQ(packet[0], 0x80);
  EXPECT_EQ(packet[1], 0x27);
  EXPECT_EQ(packet[4], 10);
  EXPECT_EQ(packet[8], 1);
  EXPECT_EQ(packet[9], 0);
  EXPECT_EQ(VendorCommandBuild(packet, SensorCmdProbe, 0, nullptr, 0), 8);
  EXPECT_EQ(packet[2] | packet[3], 0) << "the probe's filler is zero";
  EXPECT_EQ(VendorCommandBuild(packet, SensorCmdRekey, 0, value, 8), 16);
  EXPECT_EQ(std::memcmp(packet + 8, value, 8), 0);
  // Here the argument takes one byte and the value's three bytes follow: 8 + 1 + 3 = 12, and
  // offset 9 holds 1, the same as value[0].
  EXPECT_EQ(VendorCommandBuild(packet, SensorCmdByteArgument, 0x42, value, 3), 12);
  EXPECT_EQ(packet[8], 0x42);
  EXPECT_EQ(packet[9], 1);
  // Fresh filler bytes per packet.
  RandomSeed(1);
  // Drawing once and seeding again with the same number makes the builder's first draw equal r, so
  // its filler can be predicted. A builder that drew anything earlier would break this.
  uint32_t r = RandomNextUInt32();
  RandomSeed(1);
  VendorCommandBuildEngineSide(packet, SensorCmdGetStatus, 0, nullptr, 0);
  // The low two bits of r choose the shifts, 1 to 4 here and 11 to 14 for the next byte. For r =
  // 0x12346, r % 4 is 2, so the shifts are 3 and 13 and the fillers 0x68 and 0x09.
  EXPECT_EQ(packet[2], static_cast<uint8_t>(r >> ((r % 4) + 1)));
  EXPECT_EQ(packet[3], static_cast<uint8_t>(r >> ((r % 4) + 11)));
  // A transaction asking for more than it may fails before any call.
  EXPECT_EQ(VendorCommandTransact(nullptr, packet, nullptr, 257), -1);
  // The packet still holds the status command built above, which is what lowers the limit to 40;
  // 41 is the first length refused.
  EXPECT_EQ(VendorCommandTransact(nullptr, packet, nullptr, 41), -1) << "a status reply holds 40";
}

TEST(EntryTest, GuidsAreEqualOnlyWhenAllSixteenBytesAre) {
  // The ids as published for the two halves.
  const YServiceGuid sensorId = {0xFC660488u, 0x69AD, 0x49EB, {0x8D, 0x96, 0xDF, 0xC4, 0x58, 0x5C, 0x37, 0x92}};
  // Both ids are spelled out here rather than taken from the adapter's constants, so a change to
  // those constants fails this test.
  const YServiceGuid engineId = {0xC87841B0u, 0x7011, 0x4DDD, {0xA5, 0xFC, 0xE2, 0xB0, 0x13, 0x25, 0xC6, 0xA6}};
  const WINBIO_SENSOR_INTERFACE* pSensor = nullptr;
  const WINBIO_ENGINE_INTERFACE* pEngine = nullptr;
  ASSERT_EQ(WbioQuerySensorInterface(&pSensor), Y_HR_S_OK);
  ASSERT_EQ(WbioQueryEngineInterface(&pEngine), Y_HR_S_OK);
  EXPECT_TRUE(GuidIsEqual(pSensor->Header.AdapterId, sensorId));
  EXPECT_TRUE(GuidIsEqual(pEngine->Header.AdapterId, engineId));
  EXPECT_TRUE(GuidEqualsOperator(pSensor->Header.AdapterId, sensorId));
  EXPECT_TRUE(GuidEqualsOperator(pEngine->Header.AdapterId, engineId));
  // Two ids, 16 byte positions and three flips: the lowest bit, the highest bit and all eight. XOR
  // with a nonzero value always changes the byte, so every copy differs from its id in exactly one
  // byte.
  for (const YServiceGuid& id : {sensorId, engineId}) {
    for (size_t byte = 0; byte < sizeof(YServiceGuid); ++byte) {
      for (uint8_t flip : {0x01, 0x80, 0xFF}) {
        YServiceGuid other = id;
        reinterpret_cast<uint8_t*>(&other)[byte] ^= flip;
        EXPECT_FALSE(GuidIsEqual(id, other)) << "byte " << byte << " flip " << int(flip);
        // The swapped order catches a comparison that gives a different answer depending on which
        // side holds the change.
        EXPECT_FALSE(GuidIsEqual(other, id)) << "byte " << byte << " flip " << int(flip);
        EXPECT_FALSE(GuidEqualsOperator(id, other)) << "byte " << byte << " flip " << int(flip);
      }
    }
  }
  const YServiceGuid zero{};
  EXPECT_TRUE(GuidIsEqual(zero, YServiceGuid{}));
  EXPECT_FALSE(GuidIsEqual(zero, sensorId));
}

TEST(EntryTest, ZeroBufferClearsExactlyItsBytesAndReturnsTheBuffer) {
  for (size_t n : {0u, 1u, 3u, 5u, 8u, 31u, 64u}) {
    // Eight guard bytes follow the n to be cleared: for n = 5 the block has 13 bytes, 0 to 4 must
    // become zero and 5 to 12 stay 0xA7. They also keep the block from being empty when n is 0.
    std::vector<uint8_t> block(n + 8, 0xA7);
    EXPECT_EQ(ZeroBuffer(block.data(), n), block.data()) << n;
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(block[i], 0) << n << " byte " << i;
    for (size_t i = n; i < block.size(); ++i) ASSERT_EQ(block[i], 0xA7) << n << " byte " << i;
  }
  // From the middle of a block: the bytes before it are kept too.
  uint8_t block[12];
  std::memset(block, 0x3C, sizeof block);
  EXPECT_EQ(ZeroBuffer(block + 4, 5), block + 4);
  const uint8_t expected[12] = {0x3C, 0x3C, 0x3C, 0x3C, 0, 0, 0, 0, 0, 0x3C, 0x3C, 0x3C};
  EXPECT_EQ(std::memcmp(block, expected, sizeof block), 0);
}

TEST(EntryTest, SensorTimeIsTheCalendarClockInWholeSeconds) {
  const int64_t before = static_cast<int64_t>(std::time(nullptr));
  const int64_t unstored = SensorGetTime(nullptr);  // no place to store it is fine
  // A value the clock cannot return, so a call that stores nothing is caught when the two are
  // compared.
  int64_t stored = -1;
  const int64_t returned = SensorGetTime(&stored);
  const int64_t platform = YPlatformGetCalendarSeconds();
  const int64_t after = static_cast<int64_t>(std::time(nullptr));
  // The clocks are read in the order before, unstored, returned, platform, after, and the checks
  // follow that chain. They allow inequality because a second may pass between two reads;
  // reordering the reads would invalidate them.
  EXPECT_LE(before, unstored);
  EXPECT_LE(unstored, returned);
  EXPECT_LE(returned, after);
  EXPECT_EQ(stored, returned);
  EXPECT_GT(returned, 1600000000) << "seconds since 1970, in this century";
  EXPECT_LE(returned, platform) << "the platform's calendar clock";
  EXPECT_LE(platform, after);
}

// The operation slots of a table, as addresses, after its header.
template <typename Table>
std::vector<uintptr_t> Slots(const Table* pTable) {
  // For the sensor table this is (160 - 32) / 8 = 16 slots. It relies on function pointers being
  // as large as void*, and the copy avoids reading them through an integer pointer.
  std::vector<uintptr_t> slots((sizeof(Table) - sizeof(WINBIO_ADAPTER_INTERFACE_HEADER)) / sizeof(void*));
  std::memcpy(slots.data(), reinterpret_cast<const uint8_t*>(pTable) + sizeof(WINBIO_ADAPTER_INTERFACE_HEADER),
              slots.size() * sizeof(uintptr_t));
  return slots;
}

TEST(EntryTest, TheStubsAnswerTheirConstantsAndNoTableSlotHoldsThem) {
  EXPECT_EQ(EngineStubReturnTrue(), 1);
  EXPECT_EQ(SensorStubReturnFailure(), -1);
  SensorStubEmpty();
  // Slots starts reading right after the header, so padding before the first operation would shift
  // every slot it returns.
  static_assert(offsetof(WINBIO_SENSOR_INTERFACE, Attach) == sizeof(WINBIO_ADAPTER_INTERFACE_HEADER));
  static_assert(offsetof(WINBIO_ENGINE_INTERFACE, Attach) == sizeof(WINBIO_ADAPTER_INTERFACE_HEADER));
  const WINBIO_SENSOR_INTERFACE* pSensor = nullptr;
  const WINBIO_ENGINE_INTERFACE* pEngine = nullptr;
  ASSERT_EQ(WbioQuerySensorInterface(&pSensor), Y_HR_S_OK);
  ASSERT_EQ(WbioQueryEngineInterface(&pEngine), Y_HR_S_OK);
  const uintptr_t stubs[] = {reinterpret_cast<uintptr_t>(&EngineStubReturnTrue),
                             reinterpret_cast<uintptr_t>(&SensorStubEmpty),
                             reinterpret_cast<uintptr_t>(&SensorStubReturnFailure)};
  struct TableCase {
    std::vector<uintptr_t> slots;
    size_t operations;  // filled slots, then null ones up to the table's size
    const char* name;
  };
  const TableCase tables[] = {{Slots(pSensor), 15, "sensor"}, {Slots(pEngine), 21, "engine"}};
  for (const TableCase& t : tables) {
    // One null slot is expected after the sensor's 15 operations and two after the engine's 21,
    // giving 16 and 23. The operation count of 15 is what tells the sensor table apart here.
    ASSERT_EQ(t.slots.size(), t.operations + (t.operations == 15 ? 1u : 2u)) << t.name;
    for (size_t i = 0; i < t.slots.size(); ++i) {
      if (i < t.operations) {
        EXPECT_NE(t.slots[i], 0u) << t.name << " slot " << i;
      } else {
        EXPECT_EQ(t.slots[i], 0u) << t.name << " slot " << i << " is null";
      }
      for (uintptr_t stub : stubs) EXPECT_NE(t.slots[i], stub) << t.name << " slot " << i;
      // Each operation is compared with those before it, so one function entered in two slots is
      // caught. The null tail is left out, since the engine's two null slots are equal to each
      // other.
      for (size_t j = 0; j < i && i < t.operations; ++j) EXPECT_NE(t.slots[i], t.slots[j]) << t.name << " " << i << " " << j;
    }
  }
}

}  // namespace
