// Vendor command transactions against the simulated sensor: a judged reply
// still hands back its data and status byte, short stated lengths and
// failing device calls fail the transaction, and a reset returns the
// sensor's rolling key to its base key.  The engine half's copies of the
// packet builder, the send, the transaction and the control call behave as
// the sensor half's do, with a status-byte cache of their own.
#include "adapter/tests/sensor_fixture.h"

#include "core/kit/byte_cursor.h"

#include <random>

namespace {

using namespace yadapter;
using namespace yadapter_test;

using VendorProtocolTest = SensorFixture;

// Checks packet building, sending, reply judging and raw control calls, mostly by running one
// table of cases through the sensor half's function and then the engine half's. Each test scripts
// the simulated sensor with a status byte, a stated length and status per command, or failing
// calls, and then compares results, buffers and call counts. These settings stay in force until
// they are changed, so cases set or restore what they depend on. The packet test needs no sensor;
// it seeds the adapter's random generator and predicts the filler bytes from an identical one.
TEST_F(VendorProtocolTest, AStatusReplyWithAFailureStillUpdatesTheStatusByteAndData) {
  sim_->SetStatusByte(0x5C);
  sim_->SetReplyOverride(SensorCmdGetStatus, 92, 7);
  uint8_t request[8];
  VendorCommandBuild(request, SensorCmdGetStatus, 0, nullptr, 0);
  uint8_t data[12] = {};
  // Cleared so that the 0x5C expected below can only come from this transaction's reply.
  LastStatusByte = 0;
  EXPECT_EQ(VendorCommandTransact(sim_->Handle(), request, data, sizeof data), -1);
  EXPECT_EQ(LastStatusByte.load(), 0x5C);
  EXPECT_EQ(data[0], 0x31) << "the device value's first byte";
  // Only the status field changes from 7 to 0, which pins the earlier -1 on that field and not on
  // the request or the length.
  sim_->SetReplyOverride(SensorCmdGetStatus, 92, 0);
  EXPECT_EQ(VendorCommandTransact(sim_->Handle(), request, data, sizeof data), 0);
}

struct ReplyCase {
  uint32_t statedLength;
  uint32_t status;
  int32_t result;
};

TEST_F(VendorProtocolTest, RekeyRepliesAreJudgedByStatusAndStatedLength) {
  // The stated length is a lower bound: 16 passes, 15 is one short, and 200 passes although it is
  // far more than needed. A status of 1 fails even with a good length.
  const ReplyCase cases[] = {{16, 0, 0}, {15, 0, -1}, {16, 1, -1}, {200, 0, 0}};
  uint8_t value[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  uint8_t request[16];
  for (const ReplyCase& c : cases) {
    sim_->SetReplyOverride(SensorCmdRekey, c.statedLength, c.status);
    VendorCommandBuild(request, SensorCmdRekey, 0, value, 8);
    EXPECT_EQ(VendorCommandTransact(sim_->Handle(), request, nullptr, 0), c.result) << c.statedLength;
  }
  // The override left by the last case, 200 bytes with status 0, was just accepted, so the -1 here
  // comes from the device call itself.
  sim_->SetFailVendorCalls(true);
  EXPECT_EQ(VendorCommandTransact(sim_->Handle(), request, nullptr, 0), -1);
  uint16_t probe = 0;
  // The probe read still returns 0 while vendor calls fail; only a null output pointer is turned
  // down.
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
  // The first 16 hex digits of the default keys are the 8 bytes of the base KeyA. Seeing a
  // different key here proves that the rekey took effect; otherwise the equality after the reset
  // would show nothing.
  EXPECT_NE(ToHex(keyA, 8), std::string(AdapterDefaultChannelKeys()).substr(0, 16));
  EXPECT_EQ(SensorResetDevice(sim_->Handle()), 0);
  sim_->KeyA(keyA);
  EXPECT_EQ(ToHex(keyA, 8), std::string(AdapterDefaultChannelKeys()).substr(0, 16));
  // The count covers the simulator's whole life, so this also shows that attaching sent no reset.
  EXPECT_EQ(sim_->RequestCount(IOCTL_BIOMETRIC_RESET), 1u);
}

struct BuildCase {
  uint8_t command;
  uint32_t value;
  uint32_t payloadLength;
  int32_t length;     // the packet's length, header included
  size_t payloadAt;   // where the payload starts
  bool zeroFiller;    // the probe's filler bytes are zero
};

// The payload follows an 8-byte header plus the command's argument: none, one byte for the byte
// argument, two for the release. The length is payloadAt plus payloadLength, as in 9 + 5 = 14 and
// 9 + 256 = 265.
const BuildCase kBuildCases[] = {
    {SensorCmdGetStatus, 0, 0, 8, 8, false},
    {SensorCmdRekey, 0, 8, 16, 8, false},
    {SensorCmdChallenge, 0, 8, 16, 8, false},
    {SensorCmdByteArgument, 0x42, 0, 9, 9, false},
    {SensorCmdByteArgument, 0x1A7, 5, 14, 9, false},
    {SensorCmdByteArgument, 0xFF, 256, 265, 9, false},
    {SensorCmdRelease, 1, 0, 10, 10, false},
    {SensorCmdRelease, 0xBEEF, 0, 10, 10, false},
    {SensorCmdProbe, 0, 0, 8, 8, true},
};

using BuildFunction = int32_t (*)(uint8_t*, uint8_t, uint32_t, const uint8_t*, uint32_t);

TEST(VendorPacketTest, BothHalvesBuildTheSamePacketsWithFreshFillers) {
  uint8_t payload[256];
  for (int i = 0; i < 256; ++i) payload[i] = static_cast<uint8_t>(0xC0 ^ i);
  for (const BuildCase& c : kBuildCases) {
    const std::string what = "command " + std::to_string(c.command) + " payload " + std::to_string(c.payloadLength);
    std::vector<uint8_t> packets[2];
    int half = 0;
    for (BuildFunction build : {static_cast<BuildFunction>(VendorCommandBuild),
                                static_cast<BuildFunction>(VendorCommandBuildEngineSide)}) {
      // Both generators get the same seed, so reference() gives the value the builder is about to
      // draw. Reseeding for each half is also what allows the two packets to be compared byte for
      // byte at the end.
      RandomSeed(4242);
      std::mt19937 reference(4242);
      // The buffer is four bytes longer than the largest packet and filled with 0xEE, so a write
      // past the stated length shows up even for the longest case.
      std::vector<uint8_t> packet(sizeof(VendorCommandPacket) + 4, 0xEE);
      ASSERT_EQ(build(packet.data(), c.command, c.value, payload, c.payloadLength), c.length) << what;
      EXPECT_EQ(packet[0], 0x80) << what;
      EXPECT_EQ(packet[1], c.command) << what;
      EXPECT_EQ(ycore::LoadUInt32LE(packet.data() + 4), static_cast<uint32_t>(c.length)) << what;
      if (c.zeroFiller) {
        EXPECT_EQ(packet[2] | packet[3], 0) << what;
        // If the probe had drawn a value, the adapter's generator would be one step ahead and this
        // first comparison would fail.
        EXPECT_EQ(RandomNextUInt32(), reference()) << what << ": the probe draws no output";
      } else {
        // One draw supplies both fillers, and its two low bits choose the shifts: 1 to 4 for the
        // first byte, 11 to 14 for the second. For r = 0x1234 the remainder is 0, so the bytes are
        // 0x1A (r >> 1) and 0x02 (r >> 11).
        uint32_t r = reference();
        EXPECT_EQ(packet[2], static_cast<uint8_t>(r >> ((r % 4) + 1))) << what;
        EXPECT_EQ(packet[3], static_cast<uint8_t>(r >> ((r % 4) + 11))) << what;
      }
      if (c.command == SensorCmdByteArgument) {
        // Only the low byte of the value is kept: 0x1A7 goes out as 0xA7.
        EXPECT_EQ(packet[8], static_cast<uint8_t>(c.value)) << what;
      }
      if (c.command == SensorCmdRelease) {
        EXPECT_EQ(ycore::LoadUInt16LE(packet.data() + 8), c.value & 0xFFFF) << what;
      }
      EXPECT_EQ(std::memcmp(packet.data() + c.payloadAt, payload, c.payloadLength), 0) << what;
      for (size_t i = static_cast<size_t>(c.length); i < packet.size(); ++i) {
        ASSERT_EQ(packet[i], 0xEE) << what << ": byte " << i << " lies past the packet";
      }
      packet.resize(static_cast<size_t>(c.length));
      packets[half++] = packet;
    }
    EXPECT_EQ(packets[0], packets[1]) << what;
  }
  // Each packet takes the next output: two packets in a row differ where
  // their outputs do.
  for (BuildFunction build :
       {static_cast<BuildFunction>(VendorCommandBuild), static_cast<BuildFunction>(VendorCommandBuildEngineSide)}) {
    RandomSeed(7);
    std::mt19937 reference(7);
    uint8_t first[8], second[8];
    build(first, SensorCmdGetStatus, 0, nullptr, 0);
    build(second, SensorCmdGetStatus, 0, nullptr, 0);
    // The reference advances once per packet, so a builder that drew twice or not at all would
    // fail on the second packet.
    for (const uint8_t* packet : {first, second}) {
      uint32_t r = reference();
      EXPECT_EQ(packet[2], static_cast<uint8_t>(r >> ((r % 4) + 1)));
      EXPECT_EQ(packet[3], static_cast<uint8_t>(r >> ((r % 4) + 11)));
    }
  }
}

struct TransactCase {
  uint8_t command;
  uint32_t payloadLength;  // the request's payload
  uint32_t n;              // payload bytes asked back
  uint32_t statedLength;   // the reply's length field
  uint32_t status;         // the reply's status field
  int32_t result;
  bool sent;               // a device call was made
  const char* why;
};

// The status data block is 40 bytes, the last 40 of a 92-byte reply, so 40 can be asked for and 41
// is refused before any device call. The rekey and challenge rows fit data that starts at offset
// 12 with a minimum reply of 16 bytes: 12 + 4 = 16 passes, while 12 + 8 = 20 fails on a 16-byte
// reply and passes on the challenge's 20. Asking for 257 bytes is also refused unsent.
const TransactCase kTransactCases[] = {
    {SensorCmdGetStatus, 0, 12, 92, 0, 0, true, "a status reply"},
    {SensorCmdGetStatus, 0, 40, 92, 0, 0, true, "the whole status data block"},
    {SensorCmdGetStatus, 0, 0, 92, 0, 0, true, "a status reply asked for nothing"},
    {SensorCmdGetStatus, 0, 12, 92, 7, -1, true, "a status reply with a failure"},
    {SensorCmdGetStatus, 0, 12, 91, 0, -1, true, "a status reply stating 91 bytes"},
    {SensorCmdGetStatus, 0, 41, 92, 0, -1, false, "more than the status data block"},
    {SensorCmdRekey, 8, 0, 16, 0, 0, true, "a rekey"},
    {SensorCmdRekey, 8, 0, 15, 0, -1, true, "a rekey reply stating 15 bytes"},
    {SensorCmdRekey, 8, 0, 200, 0, 0, true, "a rekey reply stating more"},
    {SensorCmdRekey, 8, 0, 16, 1, -1, true, "a rekey reply with a failure"},
    {SensorCmdRekey, 8, 4, 16, 0, 0, true, "four bytes back fit the 16-byte reply"},
    {SensorCmdRekey, 8, 8, 16, 0, -1, true, "eight bytes back need a 20-byte reply"},
    {SensorCmdRekey, 8, 257, 16, 0, -1, false, "257 bytes back"},
    {SensorCmdChallenge, 8, 8, 20, 0, 0, true, "a challenge's answer"},
    {SensorCmdByteArgument, 3, 0, 16, 0, 0, true, "a byte argument"},
    {SensorCmdByteArgument, 3, 8, 16, 0, 0, true, "a byte argument's reply is 16 bytes whatever is asked"},
    {SensorCmdRelease, 0, 0, 16, 0, 0, true, "a release"},
    {SensorCmdRelease, 0, 0, 12, 0, -1, true, "a release reply stating 12 bytes"},
};

using TransactFunction = int32_t (*)(void*, const uint8_t*, uint8_t*, uint32_t);

TEST_F(VendorProtocolTest, EngineSideTransactionsJudgeRepliesAsTheSensorSideDoes) {
  const uint8_t payload[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  sim_->SetStatusByte(0x6D);
  for (const TransactCase& c : kTransactCases) {
    sim_->SetReplyOverride(c.command, c.statedLength, c.status);
    uint8_t request[sizeof(VendorCommandPacket)];
    VendorCommandBuild(request, c.command, 1, payload, c.payloadLength);
    std::vector<uint8_t> data[2];
    int half = 0;
    for (TransactFunction transact : {static_cast<TransactFunction>(VendorCommandTransact),
                                      static_cast<TransactFunction>(VendorCommandTransactEngineSide)}) {
      const bool engineSide = half == 1;
      // No status byte can equal -1, so a cache that still holds it was not written.
      LastStatusByte = -1;
      LastStatusByteEngineSide = -1;
      std::vector<uint8_t> out(300, 0xEE);
      // The simulator's counters run on across cases and halves, so only the difference tells
      // whether this call reached the device.
      uint32_t before = sim_->CommandCount(c.command);
      EXPECT_EQ(transact(sim_->Handle(), request, out.data(), c.n), c.result) << c.why << (engineSide ? " (engine)" : "");
      EXPECT_EQ(sim_->CommandCount(c.command) - before, c.sent ? 1u : 0u) << c.why;
      // A status reply over a successful call reaches the half's own cache,
      // whatever its status field says.
      const int32_t expectedByte = c.command == SensorCmdGetStatus && c.sent ? 0x6D : -1;
      // Each half must write its own cache and leave the other's alone; a shared cache would fail
      // the second check.
      EXPECT_EQ((engineSide ? LastStatusByteEngineSide : LastStatusByte).load(), expectedByte) << c.why;
      EXPECT_EQ((engineSide ? LastStatusByte : LastStatusByteEngineSide).load(), -1) << c.why << ": the other half's";
      if (c.command == SensorCmdGetStatus && c.sent && c.n > 0) {
        EXPECT_EQ(out[0], 0x31) << c.why << ": the status data block's first byte";
        // The status byte is at offset 18 of the block, so the rows that ask for 12 bytes end
        // before it and only the 40-byte row can check it.
        if (c.n > 18) {
          EXPECT_EQ(out[18], 0x6D) << c.why << ": the status byte within it";
        }
      }
      // A request that was sent may change at most the first n bytes, even when its reply is
      // judged a failure; one that was refused may change none.
      for (size_t i = c.sent ? c.n : 0; i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE) << c.why << " byte " << i;
      data[half++] = out;
    }
    // Compares all 300 bytes, which also covers the data bytes that have no check of their own,
    // such as those of the challenge's answer.
    EXPECT_EQ(data[0], data[1]) << c.why;
    // Puts back an acceptable reply for the command: 92 bytes for a status, 20 for a challenge, 16
    // for the rest. The status request after the loop therefore fails because of the device call
    // and not because of a scripted reply.
    sim_->SetReplyOverride(c.command, c.command == SensorCmdGetStatus ? 92 : c.command == SensorCmdChallenge ? 20 : 16,
                           0);
  }
  // A failing device call copies nothing and stores no status byte.
  sim_->SetFailVendorCalls(true);
  uint8_t request[8];
  VendorCommandBuild(request, SensorCmdGetStatus, 0, nullptr, 0);
  for (TransactFunction transact : {static_cast<TransactFunction>(VendorCommandTransact),
                                    static_cast<TransactFunction>(VendorCommandTransactEngineSide)}) {
    LastStatusByte = -1;
    LastStatusByteEngineSide = -1;
    uint8_t out[12];
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(transact(sim_->Handle(), request, out, sizeof out), -1);
    EXPECT_EQ(LastStatusByte.load(), -1);
    EXPECT_EQ(LastStatusByteEngineSide.load(), -1);
    for (uint8_t b : out) EXPECT_EQ(b, 0xEE);
  }
}

using SendFunction = int32_t (*)(void*, const uint8_t*, uint32_t, uint8_t*, uint32_t);

TEST_F(VendorProtocolTest, SendHandsTheWholeReplyBackUnjudged) {
  sim_->SetStatusByte(0x2B);
  for (SendFunction send :
       {static_cast<SendFunction>(VendorCommandSend), static_cast<SendFunction>(VendorCommandSendEngineSide)}) {
    uint8_t request[8];
    VendorCommandBuild(request, SensorCmdGetStatus, 0, nullptr, 0);
    struct SendCase {
      uint32_t status;
      uint32_t requestLength;
      bool failCalls;
      int32_t result;
      uint32_t lastError;
    };
    // Send reports only whether the device call worked. Status 7 still gives 0, whereas a 7-byte
    // request or a failing call gives -1 and leaves the reason in the last error.
    const SendCase cases[] = {
        {0, 8, false, 0, 0},    // a status reply
        {7, 8, false, 0, 0},    // the reply's failure is the caller's to judge
        {0, 7, false, -1, 87},  // the device refuses a request shorter than its header
        {0, 8, true, -1, 31},   // a failing device call
    };
    for (const SendCase& c : cases) {
      sim_->SetReplyOverride(SensorCmdGetStatus, 92, c.status);
      sim_->SetFailVendorCalls(c.failCalls);
      // Eight bytes more than the 92 handed to send, so that reply[92] can reveal a write past the
      // end.
      uint8_t reply[100];
      std::memset(reply, 0xEE, sizeof reply);
      uint32_t calls = sim_->RequestCount(IOCTL_BIOMETRIC_VENDOR);
      int32_t result = send(sim_->Handle(), request, c.requestLength, reply, 92);
      // Read at once: on Windows the simulator's lock may itself set it.
      uint32_t lastError = YPlatformGetLastError();
      // Has to stop the test on a mismatch, because the checks below choose their branch by the
      // expected result and would read a reply that never came.
      ASSERT_EQ(result, c.result) << c.requestLength << " " << c.status;
      EXPECT_EQ(sim_->RequestCount(IOCTL_BIOMETRIC_VENDOR) - calls, 1u) << "one device call";
      if (c.result != 0) {
        EXPECT_EQ(lastError, c.lastError);
        EXPECT_EQ(Win32ErrorToWinBioResult(lastError), WINBIO_E_DEVICE_FAILURE);
        continue;
      }
      EXPECT_EQ(ycore::LoadUInt32LE(reply + 4), 92u);
      EXPECT_EQ(ycore::LoadUInt32LE(reply + 8), c.status);
      // The data block begins at offset 52 of the raw reply, which puts its status byte at 52 + 18
      // = 70.
      EXPECT_EQ(reply[52], 0x31) << "the status data block";
      EXPECT_EQ(reply[70], 0x2B) << "the status byte";
      EXPECT_EQ(reply[92], 0xEE) << "nothing past the reply buffer";
    }
    // The last case left vendor calls failing; clearing that lets the fixture detach from a
    // working sensor.
    sim_->SetFailVendorCalls(false);
  }
}

using ControlFunction = int32_t (*)(void*, uint32_t, const void*, uint32_t, void*, uint32_t);

TEST_F(VendorProtocolTest, ControlCallsOfBothHalvesReachTheDeviceWithAnyCode) {
  const std::string baseKeyA = std::string(AdapterDefaultChannelKeys()).substr(0, 16);
  sim_->SetStatusByte(0x44);
  for (ControlFunction control : {static_cast<ControlFunction>(DeviceControlCall),
                                  static_cast<ControlFunction>(DeviceControlCallEngineSide)}) {
    // A rekey moves the rolling key; a reset through the control call puts it back.
    uint8_t value[8] = {3, 1, 4, 1, 5, 9, 2, 6};
    uint8_t rekey[16];
    VendorCommandBuild(rekey, SensorCmdRekey, 0, value, 8);
    uint8_t reply[92];
    // The rekey must succeed first, since the reset below is judged by whether it undoes the key
    // change.
    ASSERT_EQ(control(sim_->Handle(), IOCTL_BIOMETRIC_VENDOR, rekey, 16, reply, 16), 0);
    uint8_t keyA[8];
    sim_->KeyA(keyA);
    EXPECT_NE(ToHex(keyA, 8), baseKeyA);
    // Taken anew for each half, because the engine half's pass starts with the sensor half's reset
    // already counted.
    uint32_t resets = sim_->RequestCount(IOCTL_BIOMETRIC_RESET);
    uint8_t output[8] = {};
    EXPECT_EQ(control(sim_->Handle(), IOCTL_BIOMETRIC_RESET, nullptr, 0, output, sizeof output), 0);
    EXPECT_EQ(sim_->RequestCount(IOCTL_BIOMETRIC_RESET) - resets, 1u);
    sim_->KeyA(keyA);
    EXPECT_EQ(ToHex(keyA, 8), baseKeyA);
    // The vendor code through the control call is a send.
    uint8_t status[8];
    VendorCommandBuild(status, SensorCmdGetStatus, 0, nullptr, 0);
    // Wiped because the rekey above used the same buffer, so the 0x44 found at offset 70 must come
    // from this status reply.
    std::memset(reply, 0, sizeof reply);
    EXPECT_EQ(control(sim_->Handle(), IOCTL_BIOMETRIC_VENDOR, status, 8, reply, sizeof reply), 0);
    EXPECT_EQ(reply[70], 0x44);
    // A code the device does not know fails with the device's error.
    EXPECT_EQ(control(sim_->Handle(), 0x440000u, nullptr, 0, output, sizeof output), -1);
    EXPECT_EQ(YPlatformGetLastError(), 1u);
    // Even a refused code is counted, and the count is a running total: 1 after the sensor half's
    // call, 2 after the engine half's.
    EXPECT_EQ(sim_->RequestCount(0x440000u), control == DeviceControlCall ? 1u : 2u);
  }
}

}  // namespace
