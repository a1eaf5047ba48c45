// A simulated sensor for tests and benchmarks: the driver (a device object
// behind the platform's device emulation, with a worker thread for captures
// that wait for a finger) and the firmware (vendor commands, rolling key,
// challenge, frame scrambling).  Test support only: the library never ships
// it.  Knobs make it fail in the ways a real device does.
#pragma once

#include "adapter/sensor_frame.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

struct YPlatformDeviceOps;

namespace ysim {

// The device emulation the simulator registers with: the platform layer
// linked into the program by default, or the one of a library loaded at
// run time (the service host finds these in libybio.so).
struct DeviceLayer {
  void* (*registerDevice)(const YPlatformDeviceOps* pOps, void* pDevice);
  void (*unregisterDevice)(void* hDevice);
  void (*complete)(void* pRequest, uint32_t error, uint32_t bytes);
};

struct ProbeStep {
  int32_t value;    // the probe value, or -1 for a failing device call
  uint32_t length;  // reply bytes transferred (16, or fewer for a short reply)
};

class SensorSimulator {
 public:
  // baseKeys: 16 bytes, base key A then B, as the firmware stores them.
  SensorSimulator(const uint8_t baseKeys[16], uint32_t width, const DeviceLayer* pLayer = nullptr);
  ~SensorSimulator();
  SensorSimulator(const SensorSimulator&) = delete;
  SensorSimulator& operator=(const SensorSimulator&) = delete;

  void* Handle() const { return handle_; }

  // ---- Images ----
  // Row-major W x 180 pixels of the finger and of the background (reference).
  void SetFinger(const std::vector<uint8_t>& pixels);
  void SetBackground(const std::vector<uint8_t>& pixels);
  void SetBlockMode(bool blockMode);
  // Captures wait for PlaceFinger unless the finger is always there.
  void SetFingerAlwaysPresent(bool present);
  void PlaceFinger();
  // Reference frames wait for a finger too (a placed finger serves either).
  void SetReferenceWaits(bool waits);

  // ---- Knobs ----
  void QueueFingerCaptureError(uint32_t error);         // 121, 995, ...
  void QueueChannelLost(int count);                     // captures answering 0xA0000001
  void SetShortTransfer(uint32_t bytes);                 // finger capture transfers (0: full)
  void SetSizeQueryAnswer(uint32_t size, uint32_t bytesReturned);
  void SetReplyOverride(uint8_t command, uint32_t statedLength, uint32_t status);
  void SetWrongChallengeAnswers(int count);              // -1: always wrong
  void SetProbeScript(const std::vector<ProbeStep>& steps);  // repeated last step
  void SetStatusByte(uint8_t value);
  void SetFailVendorCalls(bool fail);

  // ---- What happened ----
  uint32_t RequestCount(uint32_t code) const;
  uint32_t CommandCount(uint8_t command) const;
  uint32_t PendingCaptures() const;
  // Blocks until count captures wait on the device (a held reference frame,
  // a finger capture without a finger): a test's hold on a request.
  void WaitForPendingCaptures(uint32_t count) const;
  void KeyA(uint8_t out[8]) const;

  // Device model entry points (called by the emulation).
  void Start(void* pRequest, uint32_t code, const uint8_t* pInput, uint32_t inputLength, uint8_t* pOutput,
             uint32_t outputLength);
  void Cancel(void* pRequest);

 private:
  struct Pending {
    void* request;
    uint8_t* output;
    uint32_t outputLength;
    uint32_t error;    // a queued failure to complete with
    bool channelLost;  // answer 0xA0000001
    bool reference;    // a reference frame
  };
  uint32_t FrameBytes() const { return width_ * ysensor::kFrameHeight; }
  void Vendor(void* pRequest, const uint8_t* pInput, uint32_t inputLength, uint8_t* pOutput, uint32_t outputLength);
  uint32_t FillCapture(uint8_t* pOutput, uint32_t outputLength, bool reference);
  void Worker();

  void Complete(void* pRequest, uint32_t error, uint32_t bytes) const { layer_.complete(pRequest, error, bytes); }

  DeviceLayer layer_;
  mutable std::mutex lock_;
  mutable std::condition_variable wake_;
  void* handle_ = nullptr;
  uint32_t width_;
  uint8_t baseA_[8], baseB_[8], keyA_[8] = {}, m_[8] = {}, imageKey_[8] = {};
  uint8_t deviceValue_[12];
  uint8_t statusByte_ = 1;
  bool blockMode_ = true;
  bool fingerAlways_ = false;
  bool referenceWaits_ = false;
  int fingerTokens_ = 0;
  std::vector<uint8_t> finger_, background_;
  std::deque<uint32_t> captureErrors_;
  int channelLost_ = 0;
  uint32_t shortTransfer_ = 0;
  bool sizeOverride_ = false;
  uint32_t sizeAnswer_ = 0, sizeBytes_ = 4;
  std::map<uint8_t, std::pair<uint32_t, uint32_t>> replyOverrides_;
  int wrongAnswers_ = 0;
  std::vector<ProbeStep> probeScript_;
  size_t probeIndex_ = 0;
  bool failVendor_ = false;
  std::map<uint32_t, uint32_t> requestCounts_;
  std::map<uint8_t, uint32_t> commandCounts_;
  std::deque<Pending> pending_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace ysim
