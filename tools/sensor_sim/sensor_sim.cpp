// The simulated driver and firmware: vendor packets and their replies, the
// rolling key and the challenge of the channel mechanism, the size query and
// the captures (finger frames scrambled under the current keys, reference
// frames of the background), each request counted, and the knobs that make
// a request fail, come back short or answer wrongly.
#include "tools/sensor_sim/sensor_sim.h"

#include "adapter/channel_mechanism.h"
#include "adapter/host_seams.h"
#include "adapter/sensor_frame.h"
#include "adapter/service_abi.h"
#include "adapter/vendor_packets.h"
#include "core/kit/byte_cursor.h"
#include "platform/platform.h"

#include <cstring>

namespace ysim {
namespace {

// Requests enter through the two thunks and are sorted by control code in Start: vendor packets go
// to Vendor, while resets, size queries and most reference captures are answered on the caller's
// thread. Finger captures, and reference captures told to wait, join pending_ for the worker to
// finish in order of arrival. A challenge sets imageKey_, which later frames are scrambled under
// together with keyA_, so it has to come before a capture that is to be read back. lock_ guards
// the shared state and is released before a request is completed.
constexpr uint32_t kVendor = 0x442000u;
constexpr uint32_t kReset = 0x440008u;
constexpr uint32_t kCaptureData = 0x440014u;
constexpr uint32_t kHead = Y_CAPTURE_DATA_HEAD;  // the WINBIO_CAPTURE_DATA fields before the frame
using Request = yadapter::VendorCommandPacket;
using Reply = yadapter::VendorReplyPacket;

using ycore::StoreUInt32LE;

void StartThunk(void* pDevice, void* pRequest, uint32_t code, const void* pInput, uint32_t inputLength, void* pOutput,
                uint32_t outputLength) {
  static_cast<SensorSimulator*>(pDevice)->Start(pRequest, code, static_cast<const uint8_t*>(pInput), inputLength,
                                                static_cast<uint8_t*>(pOutput), outputLength);
}
void CancelThunk(void* pDevice, void* pRequest) { static_cast<SensorSimulator*>(pDevice)->Cancel(pRequest); }
// The layer is given this table's address and not a copy, so it has static lifetime.
const YPlatformDeviceOps kOps = {StartThunk, CancelThunk};

}  // namespace

// Without a layer the platform's own device functions are used. The 16 key bytes split into two
// halves: the first is the starting keyA_, which rekeys change and a reset restores, the second
// goes into the challenge.
SensorSimulator::SensorSimulator(const uint8_t baseKeys[16], uint32_t width, const DeviceLayer* pLayer)
    : layer_(pLayer != nullptr ? *pLayer
                               : DeviceLayer{YPlatformDeviceRegister, YPlatformDeviceUnregister, YPlatformDeviceComplete}),
      width_(width) {
  std::memcpy(baseA_, baseKeys, 8);
  std::memcpy(baseB_, baseKeys + 8, 8);
  std::memcpy(keyA_, baseA_, 8);
  for (int i = 0; i < 12; ++i) deviceValue_[i] = static_cast<uint8_t>(0x31 + 7 * i);
  finger_.assign(FrameBytes(), 0);
  for (uint32_t i = 0; i < FrameBytes(); ++i) finger_[i] = static_cast<uint8_t>((i * 13) ^ (i / width_));
  background_.assign(FrameBytes(), 250);
  handle_ = layer_.registerDevice(&kOps, this);
  // The thread starts last because Worker reads members set above it. A capture arriving before
  // the thread runs is not missed, as Worker tests its condition before sleeping.
  worker_ = std::thread([this] { Worker(); });
}

SensorSimulator::~SensorSimulator() {
  {
    // Set under lock_, so the change cannot fall between the worker's test of its condition and
    // its sleep, where the notification would be lost.
    std::lock_guard<std::mutex> guard(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  // After the join no worker touches pending_, so the captures left are ended without the lock,
  // and while the device is still registered.
  worker_.join();
  // Captures still waiting end as aborted.
  for (const Pending& p : pending_) Complete(p.request, 995, 0);
  layer_.unregisterDevice(handle_);
}

// The vector must hold width_ by ysensor::kFrameHeight pixels, since FillCapture passes on only
// its data pointer.
void SensorSimulator::SetFinger(const std::vector<uint8_t>& pixels) {
  std::lock_guard<std::mutex> guard(lock_);
  finger_ = pixels;
}
void SensorSimulator::SetBackground(const std::vector<uint8_t>& pixels) {
  std::lock_guard<std::mutex> guard(lock_);
  background_ = pixels;
}
void SensorSimulator::SetBlockMode(bool blockMode) {
  std::lock_guard<std::mutex> guard(lock_);
  blockMode_ = blockMode;
}
void SensorSimulator::SetFingerAlwaysPresent(bool present) {
  std::lock_guard<std::mutex> guard(lock_);
  fingerAlways_ = present;
}
void SensorSimulator::PlaceFinger() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Placements add up: two made before any capture arrives let the next two captures through
    // without waiting.
    ++fingerTokens_;
  }
  // Worker and WaitForPendingCaptures sleep on the same condition variable, so all are woken;
  // waking one could pick the wrong sleeper.
  wake_.notify_all();
}
void SensorSimulator::SetReferenceWaits(bool waits) {
  std::lock_guard<std::mutex> guard(lock_);
  referenceWaits_ = waits;
}
// An error is taken when a finger capture starts, so captures already waiting are unaffected. A
// queued 0 uses up its place but leaves an ordinary capture.
void SensorSimulator::QueueFingerCaptureError(uint32_t error) {
  std::lock_guard<std::mutex> guard(lock_);
  captureErrors_.push_back(error);
}
void SensorSimulator::QueueChannelLost(int count) {
  std::lock_guard<std::mutex> guard(lock_);
  channelLost_ += count;
}
void SensorSimulator::SetShortTransfer(uint32_t bytes) {
  std::lock_guard<std::mutex> guard(lock_);
  shortTransfer_ = bytes;
}
void SensorSimulator::SetSizeQueryAnswer(uint32_t size, uint32_t bytesReturned) {
  std::lock_guard<std::mutex> guard(lock_);
  // A flag of its own lets 0 be a valid size to answer.
  sizeOverride_ = true;
  sizeAnswer_ = size;
  sizeBytes_ = bytesReturned;
}
void SensorSimulator::SetReplyOverride(uint8_t command, uint32_t statedLength, uint32_t status) {
  std::lock_guard<std::mutex> guard(lock_);
  replyOverrides_[command] = {statedLength, status};
}
// A positive count runs down with each challenge, a negative one makes every answer wrong, and 0
// ends the wrong answers.
void SensorSimulator::SetWrongChallengeAnswers(int count) {
  std::lock_guard<std::mutex> guard(lock_);
  wrongAnswers_ = count;
}
// Each probe takes the next step and the last one repeats: with three steps, the fourth probe gets
// the third again. An empty script brings back the default reply.
void SensorSimulator::SetProbeScript(const std::vector<ProbeStep>& steps) {
  std::lock_guard<std::mutex> guard(lock_);
  probeScript_ = steps;
  probeIndex_ = 0;
}
void SensorSimulator::SetStatusByte(uint8_t value) {
  std::lock_guard<std::mutex> guard(lock_);
  statusByte_ = value;
}
void SensorSimulator::SetFailVendorCalls(bool fail) {
  std::lock_guard<std::mutex> guard(lock_);
  failVendor_ = fail;
}
uint32_t SensorSimulator::RequestCount(uint32_t code) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto it = requestCounts_.find(code);
  return it == requestCounts_.end() ? 0 : it->second;
}
uint32_t SensorSimulator::CommandCount(uint8_t command) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto it = commandCounts_.find(command);
  return it == commandCounts_.end() ? 0 : it->second;
}
uint32_t SensorSimulator::PendingCaptures() const {
  std::lock_guard<std::mutex> guard(lock_);
  return static_cast<uint32_t>(pending_.size());
}
// Counts captures waiting at the same moment, without a time limit. One the worker has already
// taken no longer counts, so call this before placing the finger.
void SensorSimulator::WaitForPendingCaptures(uint32_t count) const {
  std::unique_lock<std::mutex> guard(lock_);
  wake_.wait(guard, [&] { return pending_.size() >= count; });
}
void SensorSimulator::KeyA(uint8_t out[8]) const {
  std::lock_guard<std::mutex> guard(lock_);
  std::memcpy(out, keyA_, 8);
}

// With lock_ held: the capture data head and a frame, scrambled under the
// image key with chaining from the current KeyA; returns the bytes written.
uint32_t SensorSimulator::FillCapture(uint8_t* pOutput, uint32_t outputLength, bool reference) {
  uint32_t total = kHead + FrameBytes();
  // Nothing is written to a buffer that is too small; both callers turn the 0 into error 122.
  if (outputLength < total) return 0;
  StoreUInt32LE(pOutput + offsetof(WINBIO_CAPTURE_DATA, WinBioHresult), 0);
  StoreUInt32LE(pOutput + offsetof(WINBIO_CAPTURE_DATA, SensorStatus), WINBIO_SENSOR_ACCEPT);
  StoreUInt32LE(pOutput + offsetof(WINBIO_CAPTURE_DATA, RejectDetail), 0);
  StoreUInt32LE(pOutput + offsetof(WINBIO_CAPTURE_DATA, CaptureDataSize), FrameBytes());
  const std::vector<uint8_t>& pixels = reference ? background_ : finger_;
  yadapter::MechanismFrameScramble(imageKey_, keyA_, blockMode_, pixels.data(), pOutput + kHead, width_,
                                   ysensor::kFrameHeight);
  return total;
}

void SensorSimulator::Start(void* pRequest, uint32_t code, const uint8_t* pInput, uint32_t inputLength,
                            uint8_t* pOutput, uint32_t outputLength) {
  std::unique_lock<std::mutex> guard(lock_);
  ++requestCounts_[code];
  if (code == kVendor) {
    // Vendor takes lock_ itself, and a std::mutex cannot be locked twice by one thread.
    guard.unlock();
    Vendor(pRequest, pInput, inputLength, pOutput, outputLength);
    return;
  }
  if (code == kReset) {
    // Undoes all rekeys so far; imageKey_ stays as the last challenge left it.
    std::memcpy(keyA_, baseA_, 8);
    guard.unlock();
    Complete(pRequest, 0, outputLength < 8 ? outputLength : 8);
    return;
  }
  if (code != kCaptureData || inputLength < 32) {
    guard.unlock();
    Complete(pRequest, 1, 0);  // ERROR_INVALID_FUNCTION
    return;
  }
  // The length test above keeps this read within the input.
  bool reference = pInput[12] == 0x10;
  // A four-byte output marks a size query, answered before the queues are looked at, so it uses up
  // no queued failure and no finger.
  if (outputLength == 4) {
    StoreUInt32LE(pOutput, sizeOverride_ ? sizeAnswer_ : kHead + FrameBytes());
    uint32_t bytes = sizeBytes_;
    guard.unlock();
    Complete(pRequest, 0, bytes);
    return;
  }
  if (reference && referenceWaits_) {
    // The worker treats this like a finger capture, so it too waits for a finger and uses up one
    // placement, but it never takes a queued failure.
    pending_.push_back({pRequest, pOutput, outputLength, 0, false, true});
    guard.unlock();
    wake_.notify_all();
    return;
  }
  if (reference) {
    uint32_t n = FillCapture(pOutput, outputLength, true);
    guard.unlock();
    Complete(pRequest, n == 0 ? 122u : 0u, n);
    return;
  }
  // Finger captures end on the worker thread: at once for a queued failure,
  // else when the finger is placed.
  Pending p{pRequest, pOutput, outputLength, 0, false, false};
  // Errors go before lost channels. With one of each queued, the first capture fails, the second
  // reports the loss and the third waits for a finger.
  if (!captureErrors_.empty()) {
    p.error = captureErrors_.front();
    captureErrors_.pop_front();
  } else if (channelLost_ > 0) {
    --channelLost_;
    p.channelLost = true;
  }
  pending_.push_back(p);
  guard.unlock();
  wake_.notify_all();
}

void SensorSimulator::Cancel(void* pRequest) {
  void* dropped = nullptr;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // A capture the worker has already removed is not found here, and the worker completes it, so
    // the two never complete the same entry.
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->request == pRequest) {
        dropped = it->request;
        pending_.erase(it);
        break;
      }
    }
  }
  // The emulation already completed it with 995; this late completion lets
  // it drop the request's record.
  if (dropped != nullptr) Complete(dropped, 995, 0);
}

void SensorSimulator::Worker() {
  std::unique_lock<std::mutex> guard(lock_);
  for (;;) {
    wake_.wait(guard, [this] {
      if (stopping_) return true;
      if (pending_.empty()) return false;
      const Pending& p = pending_.front();
      // Only the front entry is tested, which keeps captures in order: a queued failure behind a
      // capture waiting for a finger waits as well.
      return p.error != 0 || p.channelLost || fingerTokens_ > 0 || fingerAlways_;
    });
    if (stopping_) return;
    // Copied and removed under the lock, so that Cancel can no longer find it once its completion
    // is under way.
    Pending p = pending_.front();
    pending_.pop_front();
    uint32_t error = p.error;
    uint32_t n = 0;
    if (error == 0 && p.channelLost) {
      // The request itself succeeds with the head alone, the loss standing in its WinBioHresult
      // field; no placement is used up.
      StoreUInt32LE(p.output + 4, 0xA0000001u);
      n = kHead;
    } else if (error == 0) {
      if (!fingerAlways_) --fingerTokens_;
      n = FillCapture(p.output, p.outputLength, p.reference);
      if (n == 0) error = 122;
      // Only the reported count changes; the whole frame is already in the buffer.
      if (shortTransfer_ != 0 && n != 0 && !p.reference) n = shortTransfer_;
    }
    // Released so that code reached from the completion can call back into the simulator.
    guard.unlock();
    Complete(p.request, error, n);
    guard.lock();
  }
}

void SensorSimulator::Vendor(void* pRequest, const uint8_t* pInput, uint32_t inputLength, uint8_t* pOutput,
                             uint32_t outputLength) {
  std::unique_lock<std::mutex> guard(lock_);
  if (inputLength < Request::kPayloadAt || pInput[Request::kMarkerAt] != Request::kMarker) {
    guard.unlock();
    Complete(pRequest, 87, 0);
    return;
  }
  uint8_t command = pInput[Request::kCommandAt];
  // Counted before the forced failure below, so failed commands count too, while malformed packets
  // do not.
  ++commandCounts_[command];
  if (failVendor_) {
    guard.unlock();
    Complete(pRequest, 31, 0);
    return;
  }
  // Zeroed, so payload bytes that no command sets read as 0.
  Reply packet{};
  uint8_t* reply = packet.bytes;
  uint8_t* payload = reply + Reply::kPayloadAt;
  const uint8_t* argument = pInput + Request::kPayloadAt;
  uint32_t length = 16;
  if (command == yadapter::SensorCmdProbe) {
    ProbeStep step{10, 16};
    if (!probeScript_.empty()) {
      step = probeScript_[probeIndex_ < probeScript_.size() ? probeIndex_ : probeScript_.size() - 1];
      ++probeIndex_;
    }
    if (step.value < 0) {
      guard.unlock();
      Complete(pRequest, 31, 0);
      return;
    }
    ycore::StoreUInt16LE(payload, static_cast<uint16_t>(step.value));
    length = step.length;
  } else if (command == yadapter::SensorCmdRekey && inputLength >= 16) {
    // An exclusive or into the running key: the same argument sent twice brings the earlier key
    // back.
    for (int i = 0; i < 8; ++i) keyA_[i] ^= argument[i];
  } else if (command == yadapter::SensorCmdGetStatus) {
    length = Reply::kStatusReplyBytes;
    std::memcpy(reply + Reply::kStatusDataAt, deviceValue_, 12);
    reply[Reply::kStatusByteAt] = statusByte_;
  } else if (command == yadapter::SensorCmdChallenge && inputLength >= 16) {
    length = 20;
    uint8_t c[8], t[8];
    std::memcpy(c, argument, 8);
    // m_ comes first because both the answer and the image key are made from it. The answer also
    // depends on keyA_, so it changes after a rekey; the image key depends on m_ and the challenge
    // alone.
    yadapter::ScramblerChainBlock(m_, baseB_, deviceValue_);
    yadapter::XorBlock8(t, c, keyA_);
    yadapter::ScramblerMixBlock(payload, t, m_);
    if (wrongAnswers_ != 0) {
      // Flipping bits of one byte is certain to give a different answer. The image key below is
      // still the right one.
      payload[0] ^= 0x5A;
      if (wrongAnswers_ > 0) --wrongAnswers_;
    }
    yadapter::ScramblerChainBlock(imageKey_, m_, c);
  }
  uint32_t status = 0;
  uint32_t stated = length;
  auto it = replyOverrides_.find(command);
  if (it != replyOverrides_.end()) {
    // Only the header fields change. If a default probe is overridden to state 64 bytes, 16 are
    // still transferred, and the request itself still completes with 0.
    stated = it->second.first;
    status = it->second.second;
  }
  StoreUInt32LE(reply + Reply::kStatedLengthAt, stated);
  StoreUInt32LE(reply + Reply::kStatusAt, status);
  uint32_t n = length < outputLength ? length : outputLength;
  std::memcpy(pOutput, reply, n);
  guard.unlock();
  Complete(pRequest, 0, n);
}

}  // namespace ysim
