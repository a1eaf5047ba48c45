// The exports, the two static tables (sizes, ids, slots), the storage and
// engine forwarders, and the small shared routines.
#include "adapter/adapter.h"
#include "adapter/adapter_private.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace yadapter;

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
  EXPECT_FALSE(GuidIsEqual(SensorAdapterId, EngineAdapterId));
  EXPECT_EQ(pSensor->StartCapture, SensorAdapterStartCapture);
  EXPECT_EQ(pSensor->PushDataToEngine, SensorAdapterPushDataToEngine);
  EXPECT_EQ(pSensor->Reserved1, nullptr);
  EXPECT_EQ(pEngine->Reserved1, nullptr);
  EXPECT_EQ(pEngine->Reserved2, nullptr);
  // The engine operations are there: a pipeline whose engine handle is not
  // INVALID_HANDLE_VALUE is refused, a missing sample is a bad argument.
  WINBIO_PIPELINE pipeline{};
  EXPECT_EQ(pEngine->Attach(&pipeline), WINBIO_E_INVALID_DEVICE_STATE);
  EXPECT_EQ(pEngine->AcceptSampleData(&pipeline, nullptr, 0, 1, nullptr), Y_HR_E_POINTER);
  uint8_t bytes[16] = {};
  EXPECT_EQ(SensorAdapterId.Data1, 0xFC660488u);
  std::memcpy(bytes, &EngineAdapterId, 16);
  EXPECT_EQ(bytes[8], 0xA5);
}

int gCalls = 0;
YHResult CountRecords(PWINBIO_PIPELINE, size_t* pCount) {
  ++gCalls;
  *pCount = 7;
  return 0x00090001;
}

TEST(EntryTest, ForwardersCallTheStorageSlotOrAnswerForIt) {
  WINBIO_STORAGE_INTERFACE storage{};
  WINBIO_PIPELINE pipeline{};
  size_t count = 0;
  EXPECT_EQ(StorageInterfaceGetRecordCount(nullptr, &count), Y_HR_E_POINTER);
  EXPECT_EQ(StorageInterfaceGetRecordCount(&pipeline, &count), Y_HR_E_POINTER);
  pipeline.StorageInterface = &storage;
  gCalls = 0;
  EXPECT_EQ(StorageInterfaceGetRecordCount(&pipeline, &count), Y_HR_E_NOTIMPL);
  EXPECT_EQ(StorageInterfaceFirstRecord(&pipeline), Y_HR_E_NOTIMPL);
  EXPECT_EQ(StorageInterfaceAddRecord(&pipeline, nullptr), Y_HR_E_NOTIMPL);
  EXPECT_EQ(gCalls, 0);
  storage.GetRecordCount = CountRecords;
  EXPECT_EQ(StorageInterfaceGetRecordCount(&pipeline, &count), WINBIO_I_MORE_DATA);
  EXPECT_EQ(count, 7u);
  EXPECT_EQ(gCalls, 1);
  EXPECT_EQ(EngineInterfaceAcceptSampleData(&pipeline, nullptr, 0, 1, nullptr), Y_HR_E_POINTER);
  WINBIO_ENGINE_INTERFACE engine{};
  pipeline.EngineInterface = &engine;
  EXPECT_EQ(EngineInterfaceAcceptSampleData(&pipeline, nullptr, 0, 1, nullptr), Y_HR_E_NOTIMPL);
}

TEST(EntryTest, SharedRoutines) {
  uint8_t block[5] = {1, 2, 3, 4, 5};
  EXPECT_EQ(ZeroBuffer(block, 5), block);
  EXPECT_EQ(block[0] | block[4], 0);
  void* p = AdapterHeapAlloc(32);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(static_cast<uint8_t*>(p)[31], 0);
  AdapterHeapFree(p);
  int64_t stored = 0;
  int64_t now = SensorGetTime(&stored);
  EXPECT_EQ(now, stored);
  EXPECT_GT(now, 1600000000);
  EXPECT_EQ(EngineStubReturnTrue(), 1);
  EXPECT_EQ(SensorStubReturnFailure(), -1);
  SensorStubEmpty();
  EXPECT_EQ(Win32ErrorToWinBioResult(121), WINBIO_E_CANCELED);
  EXPECT_EQ(Win32ErrorToWinBioResult(995), WINBIO_E_CANCELED);
  EXPECT_EQ(Win32ErrorToWinBioResult(1223), WINBIO_E_CANCELED);
  EXPECT_EQ(Win32ErrorToWinBioResult(996), WINBIO_E_INVALID_DEVICE_STATE);
  EXPECT_EQ(Win32ErrorToWinBioResult(1291), WINBIO_E_INVALID_DEVICE_STATE);
  EXPECT_EQ(Win32ErrorToWinBioResult(5), WINBIO_E_DEVICE_FAILURE);
}

TEST(EntryTest, VendorPacketsCarryTheirLengthsAndFillers) {
  uint8_t packet[32];
  const uint8_t value[8] = {1, 2, 3, 4, 5, 6, 7, 8};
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
  EXPECT_EQ(VendorCommandBuild(packet, SensorCmdByteArgument, 0x42, value, 3), 12);
  EXPECT_EQ(packet[8], 0x42);
  EXPECT_EQ(packet[9], 1);
  // Fresh filler bytes per packet.
  RandomSeed(1);
  uint32_t r = RandomNextUInt32();
  RandomSeed(1);
  VendorCommandBuildEngineSide(packet, SensorCmdGetStatus, 0, nullptr, 0);
  EXPECT_EQ(packet[2], static_cast<uint8_t>(r >> ((r % 4) + 1)));
  EXPECT_EQ(packet[3], static_cast<uint8_t>(r >> ((r % 4) + 11)));
  // A transaction asking for more than it may fails before any call.
  EXPECT_EQ(VendorCommandTransact(nullptr, packet, nullptr, 257), -1);
  EXPECT_EQ(VendorCommandTransact(nullptr, packet, nullptr, 41), -1) << "a status reply holds 40";
}

}  // namespace
