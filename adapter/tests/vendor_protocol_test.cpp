// Vendor command transactions against the simulated sensor: a judged reply
// still hands back its data and status byte, short stated lengths and
// failing device calls fail the transaction, and a reset returns the
// sensor's rolling key to its base key.
#include "adapter/tests/sensor_fixture.h"

namespace {

using namespace yadapter;
using namespace yadapter_test;

using VendorProtocolTest = SensorFixture;

TEST_F(VendorProtocolTest, AStatusReplyWithAFailureStillUpdatesTheStatusByteAndData) {
  sim_->SetStatusByte(0x5C);
  sim_->SetReplyOverride(SensorCmdGetStatus, 92, 7);
  uint8_t request[8];
  VendorCommandBuild(request, SensorCmdGetStatus, 0, nullptr, 0);
  uint8_t data[12] = {};
  LastStatusByte = 0;
  EXPECT_EQ(VendorCommandTransact(sim_->Handle(), request, data, sizeof data), -1);
  EXPECT_EQ(LastStatusByte.load(), 0x5C);
  EXPECT_EQ(data[0], 0x31) << "the device value's first byte";
  sim_->SetReplyOverride(SensorCmdGetStatus, 92, 0);
  EXPECT_EQ(VendorCommandTransact(sim_->Handle(), request, data, sizeof data), 0);
}

struct ReplyCase {
  uint32_t statedLength;
  uint32_t status;
  int32_t result;
};

TEST_F(VendorProtocolTest, RekeyRepliesAreJudgedByStatusAndStatedLength) {
  const ReplyCase cases[] = {{16, 0, 0}, {15, 0, -1}, {16, 1, -1}, {200, 0, 0}};
  uint8_t value[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  uint8_t request[16];
  for (const ReplyCase& c : cases) {
    sim_->SetReplyOverride(SensorCmdRekey, c.statedLength, c.status);
    VendorCommandBuild(request, SensorCmdRekey, 0, value, 8);
    EXPECT_EQ(VendorCommandTransact(sim_->Handle(), request, nullptr, 0), c.result) << c.statedLength;
  }
  sim_->SetFailVendorCalls(true);
  EXPECT_EQ(VendorCommandTransact(sim_->Handle(), request, nullptr, 0), -1);
  uint16_t probe = 0;
  EXPECT_EQ(SensorReadProbeValue(sim_->Handle(), &probe, Context()), 0);
  EXPECT_EQ(SensorReadProbeValue(sim_->Handle(), nullptr, Context()), Y_HR_E_INVALIDARG);
}

TEST_F(VendorProtocolTest, AResetReturnsTheRollingKeyToBaseKeyA) {
  uint8_t value[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  uint8_t request[16];
  VendorCommandBuild(request, SensorCmdRekey, 0, value, 8);
  ASSERT_EQ(VendorCommandTransact(sim_->Handle(), request, nullptr, 0), 0);
  uint8_t keyA[8];
  sim_->KeyA(keyA);
  EXPECT_NE(ToHex(keyA, 8), std::string(AdapterDefaultChannelKeys()).substr(0, 16));
  EXPECT_EQ(SensorResetDevice(sim_->Handle()), 0);
  sim_->KeyA(keyA);
  EXPECT_EQ(ToHex(keyA, 8), std::string(AdapterDefaultChannelKeys()).substr(0, 16));
  EXPECT_EQ(sim_->RequestCount(IOCTL_BIOMETRIC_RESET), 1u);
}

}  // namespace
