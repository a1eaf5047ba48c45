// The service's pipeline and sequences over the loaded adapter (pipeline.h).
#include "tools/service_host/pipeline.h"

#include "adapter/channel_mechanism.h"
#include "adapter/host_seams.h"
#include "adapter/sensor_frame.h"
#include "core/core.h"
#include "core/types.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace yhost {
namespace {

// Drives the adapter's sensor and engine tables through one shared WINBIO_PIPELINE, with a
// simulated sensor as the device and the caller's storage hung beside them. Attach must succeed
// before captures and engine calls: it builds the simulator, fills the pipeline, then attaches the
// sensor half and the engine half. Capture takes a frame from the simulator through the sensor
// half into the engine, and the enrollment, verification and identification calls work on what was
// pushed there. Enroll, VerifyFrame and IdentifyFrame put these calls in order.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The firmware's base keys: those the library reads from the same setting,
// or the channel's built-in ones.
bool FirmwareKeys(uint8_t keys[16], std::string* pError) {
  const char* text = std::getenv("Y_ADAPTER_CHANNEL_KEYS");
  if (text == nullptr) text = yadapter::kChannelDefaultKeys;
  // The exact length keeps the highest index read below, 2 * 15 + 1 = 31, inside the text.
  if (std::strlen(text) != 32) {
    *pError = "Y_ADAPTER_CHANNEL_KEYS must be 32 hexadecimal digits";
    return false;
  }
  for (int i = 0; i < 16; ++i) {
    int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) {
      *pError = "Y_ADAPTER_CHANNEL_KEYS must be 32 hexadecimal digits";
      return false;
    }
    // Two digits make one byte, the high one first: "4f" gives hi 4 and lo 15, so 0x4F.
    keys[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  return true;
}

}  // namespace

std::string ResultName(YHResult result) {
  struct Name {
    YHResult code;
    const char* name;
  };
  static const Name kNames[] = {
      {Y_HR_S_OK, "S_OK"},
      {Y_HR_E_NOTIMPL, "E_NOTIMPL"},
      {Y_HR_E_POINTER, "E_POINTER"},
      {Y_HR_E_FAIL, "E_FAIL"},
      {Y_HR_E_OUTOFMEMORY, "E_OUTOFMEMORY"},
      {Y_HR_E_INVALIDARG, "E_INVALIDARG"},
      {WINBIO_I_MORE_DATA, "WINBIO_I_MORE_DATA"},
      {WINBIO_E_UNKNOWN_ID, "WINBIO_E_UNKNOWN_ID"},
      {WINBIO_E_CANCELED, "WINBIO_E_CANCELED"},
      {WINBIO_E_NO_MATCH, "WINBIO_E_NO_MATCH"},
      {WINBIO_E_BAD_CAPTURE, "WINBIO_E_BAD_CAPTURE"},
      {WINBIO_E_INVALID_DEVICE_STATE, "WINBIO_E_INVALID_DEVICE_STATE"},
      {WINBIO_E_DATABASE_FULL, "WINBIO_E_DATABASE_FULL"},
      {WINBIO_E_DATABASE_CORRUPTED, "WINBIO_E_DATABASE_CORRUPTED"},
      {WINBIO_E_DATABASE_NO_SUCH_RECORD, "WINBIO_E_DATABASE_NO_SUCH_RECORD"},
      {WINBIO_E_DATABASE_NO_RESULTS, "WINBIO_E_DATABASE_NO_RESULTS"},
      {WINBIO_E_DATABASE_NO_MORE_RECORDS, "WINBIO_E_DATABASE_NO_MORE_RECORDS"},
      {WINBIO_E_NO_CAPTURE_DATA, "WINBIO_E_NO_CAPTURE_DATA"},
      {WINBIO_E_INVALID_OPERATION, "WINBIO_E_INVALID_OPERATION"},
      {WINBIO_E_DEVICE_FAILURE, "WINBIO_E_DEVICE_FAILURE"},
      {WINBIO_E_UNSUPPORTED_PROPERTY, "WINBIO_E_UNSUPPORTED_PROPERTY"},
  };
  for (const Name& n : kNames)
    if (n.code == result) return n.name;
  // "0x", eight digits and the terminator take 11 of the 16 bytes.
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(result));
  return text;
}

// The adapter's description is copied, but the storage is only pointed to and must outlive the
// pipeline.
ServicePipeline::ServicePipeline(const LoadedAdapter& adapter, PipelineStorage* pStorage)
    : adapter_(adapter), storage_(pStorage) {}

ServicePipeline::~ServicePipeline() { Detach(); }

// Starts with Detach, so it may be called again, for instance with another frame width. Each
// failure sets *pError and leaves nothing attached and no simulator.
bool ServicePipeline::Attach(uint32_t frameWidth, std::string* pError) {
  Detach();
  uint8_t keys[16];
  if (!FirmwareKeys(keys, pError)) {
    // The digits read before a bad one are key bytes.
    YPlatformSecureZero(keys, sizeof keys);
    return false;
  }
  width_ = frameWidth;
  // The simulator gets a pointer to this object's own copy of the device description, not to the
  // constructor's argument.
  sim_ = std::make_unique<ysim::SensorSimulator>(keys, frameWidth, &adapter_.device);
  YPlatformSecureZero(keys, sizeof keys);
  if (sim_->Handle() == nullptr) {
    *pError = "the library's device emulation refused the simulated sensor";
    sim_.reset();
    return false;
  }
  // The finger lies on the sensor as soon as a capture starts; the probe
  // asks for a reference frame of the white ground before each capture.
  sim_->SetBackground(std::vector<uint8_t>(static_cast<size_t>(frameWidth) * ysensor::kFrameHeight, 255));
  sim_->SetFingerAlwaysPresent(true);
  sim_->SetProbeScript({{10, 16}});
  // Clears what an earlier attachment left in the pipeline, so it has to come before the fields
  // are filled.
  std::memset(&pipeline_, 0, sizeof pipeline_);
  pipeline_.SensorHandle = sim_->Handle();
  pipeline_.EngineHandle = Y_PLATFORM_INVALID_HANDLE_VALUE;
  pipeline_.SensorInterface = adapter_.sensor;
  pipeline_.EngineInterface = adapter_.engine;
  // The storage table must be on the pipeline before the engine half attaches to it.
  storage_->AttachTo(&pipeline_);
  YHResult r = adapter_.sensor->Attach(&pipeline_);
  if (r != Y_HR_S_OK) {
    *pError = "the sensor half does not attach: " + ResultName(r);
    Detach();
    return false;
  }
  // Set only after success, so that Detach skips a half that never attached. If the engine then
  // refuses, this flag gets the sensor half detached again.
  sensorAttached_ = true;
  r = adapter_.engine->Attach(&pipeline_);
  if (r != Y_HR_S_OK) {
    *pError = "the engine half does not attach: " + ResultName(r);
    Detach();
    return false;
  }
  engineAttached_ = true;
  return true;
}

// Undoes Attach in reverse: engine, sensor, then the simulator, whose handle the pipeline still
// carries while the halves detach. The cleared flags make a second call harmless, as when the
// destructor follows an explicit Detach.
void ServicePipeline::Detach() {
  if (engineAttached_) adapter_.engine->Detach(&pipeline_);
  if (sensorAttached_) adapter_.sensor->Detach(&pipeline_);
  engineAttached_ = sensorAttached_ = false;
  sim_.reset();
}

// Needs a successful Attach, since the simulator is used without a check. The reject detail is
// filled by FinishCapture or PushDataToEngine and stays 0 when the capture does not start.
Outcome ServicePipeline::Capture(const std::vector<uint8_t>& frame, uint8_t purpose) {
  Outcome o;
  // The finger counts as present from the start of a capture, so its frame has to be in place
  // before StartCapture.
  sim_->SetFinger(frame);
  YOverlapped* pOverlapped = nullptr;
  o.result = adapter_.sensor->StartCapture(&pipeline_, purpose, &pOverlapped);
  if (o.result != Y_HR_S_OK) return o;
  // A start that reports success without an overlapped structure leaves no event to wait on, so it
  // is turned into a failure.
  if (pOverlapped == nullptr) {
    o.result = Y_HR_E_POINTER;
    return o;
  }
  // A timeout and a failed wait are treated alike. FinishCapture still runs after Cancel, and its
  // answer becomes the outcome.
  if (adapter_.wait(pOverlapped->hEvent, captureWaitMs) != Y_PLATFORM_WAIT_OBJECT_0)
    adapter_.sensor->Cancel(&pipeline_);
  o.result = adapter_.sensor->FinishCapture(&pipeline_, &o.reject);
  if (o.result != Y_HR_S_OK) return o;
  o.result = adapter_.sensor->PushDataToEngine(&pipeline_, purpose, WINBIO_DATA_FLAG_RAW, &o.reject);
  return o;
}

YHResult ServicePipeline::ClearContext() { return adapter_.engine->ClearContext(&pipeline_); }

YHResult ServicePipeline::CreateEnrollment() {
  return adapter_.engine->CreateEnrollment(&pipeline_);
}

Outcome ServicePipeline::UpdateEnrollment() {
  Outcome o;
  o.result = adapter_.engine->UpdateEnrollment(&pipeline_, &o.reject);
  return o;
}

YHResult ServicePipeline::CheckForDuplicate(WINBIO_IDENTITY* pIdentity, uint8_t* pSubFactor, bool* pDuplicate) {
  // The table reports through its own boolean type. Starting at 0 makes the answer "no duplicate"
  // when the engine fails without writing it.
  YServiceBoolean duplicate = 0;
  YHResult r = adapter_.engine->CheckForDuplicate(&pipeline_, pIdentity, pSubFactor, &duplicate);
  *pDuplicate = duplicate != 0;
  return r;
}

YHResult ServicePipeline::CommitEnrollment(const WINBIO_IDENTITY& identity, uint8_t subFactor) {
  // The table takes a pointer to a mutable identity, so it gets a copy and the caller's stays
  // unchanged. No payload is passed along.
  WINBIO_IDENTITY copy = identity;
  return adapter_.engine->CommitEnrollment(&pipeline_, &copy, subFactor, nullptr, 0);
}

YHResult ServicePipeline::DiscardEnrollment() {
  return adapter_.engine->DiscardEnrollment(&pipeline_);
}

ServicePipeline::Verdict ServicePipeline::Verify(const WINBIO_IDENTITY& identity, uint8_t subFactor) {
  Verdict v;
  WINBIO_IDENTITY copy = identity;
  YServiceBoolean match = 0;
  uint8_t* pPayload = nullptr;
  uint8_t* pHash = nullptr;
  size_t payloadSize = 0, hashSize = 0;
  v.result = adapter_.engine->VerifyFeatureSet(&pipeline_, &copy, subFactor, &match, &pPayload, &payloadSize, &pHash,
                                               &hashSize, &v.reject);
  // A match counts only together with S_OK, whatever the engine wrote to the flag before failing.
  // The payload and hash outputs are required by the call but not passed on.
  v.match = v.result == Y_HR_S_OK && match != 0;
  return v;
}

ServicePipeline::Found ServicePipeline::Identify() {
  Found f;
  uint8_t* pPayload = nullptr;
  uint8_t* pHash = nullptr;
  size_t payloadSize = 0, hashSize = 0;
  f.result = adapter_.engine->IdentifyFeatureSet(&pipeline_, &f.identity, &f.subFactor, &pPayload, &payloadSize, &pHash,
                                                 &hashSize, &f.reject);
  return f;
}

EnrollResult Enroll(ServicePipeline* pPipeline, const std::vector<std::vector<uint8_t>>& frames,
                    const WINBIO_IDENTITY& identity, uint8_t subFactor, const BeforeStore& beforeStore) {
  EnrollResult e;
  // CreateEnrollment runs only if ClearContext succeeded. On either failure the end keeps its
  // default, Failed, and no steps are recorded.
  if ((e.result = pPipeline->ClearContext()) != Y_HR_S_OK || (e.result = pPipeline->CreateEnrollment()) != Y_HR_S_OK)
    return e;
  bool complete = false;
  // A failed capture or update does not stop the loop. Answers of WINBIO_I_MORE_DATA,
  // WINBIO_E_BAD_CAPTURE and S_OK give three steps and a complete enrollment; frames after that
  // are still processed, and their failures do not clear complete.
  for (const std::vector<uint8_t>& frame : frames) {
    Outcome step = pPipeline->Capture(frame, WINBIO_PURPOSE_ENROLL);
    if (step.result == Y_HR_S_OK) step = pPipeline->UpdateEnrollment();
    if (step.result == Y_HR_S_OK) complete = true;
    e.steps.push_back(step);
  }
  if (!complete) {
    pPipeline->DiscardEnrollment();
    // The result is still S_OK from CreateEnrollment here, so callers must look at end and steps
    // to learn what happened.
    e.end = EnrollResult::Incomplete;
    return e;
  }
  WINBIO_IDENTITY storeAs = identity;
  // An empty callback is skipped and the given identity is used. The callback works on a copy,
  // which is what the commit below receives.
  if (beforeStore && !beforeStore(&storeAs)) {
    pPipeline->DiscardEnrollment();
    e.result = Y_HR_E_FAIL;
    return e;
  }
  bool duplicate = false;
  e.result = pPipeline->CheckForDuplicate(&e.duplicateOf, &e.duplicateSubFactor, &duplicate);
  // A failed check and a found duplicate both drop the enrollment. Only S_OK with the flag set
  // ends as Duplicate, and only then does duplicateOf name a finger.
  if (e.result != Y_HR_S_OK || duplicate) {
    pPipeline->DiscardEnrollment();
    e.end = e.result == Y_HR_S_OK ? EnrollResult::Duplicate : EnrollResult::Failed;
    return e;
  }
  e.result = pPipeline->CommitEnrollment(storeAs, subFactor);
  if (e.result == Y_HR_S_OK) {
    e.end = EnrollResult::Enrolled;
  } else {
    // The discard's own result is ignored, so e.result keeps the commit's code, from which the end
    // is chosen.
    pPipeline->DiscardEnrollment();
    e.end = e.result == WINBIO_E_DATABASE_FULL ? EnrollResult::Refused
            : e.result == Y_HR_E_FAIL          ? EnrollResult::Unmerged
                                               : EnrollResult::Failed;
  }
  return e;
}

namespace {

// The engine's ClearContext, then a capture for purpose.
Outcome FreshCapture(ServicePipeline* pPipeline, const std::vector<uint8_t>& frame, uint8_t purpose) {
  Outcome o;
  // Clearing first keeps features of an earlier sample out of this one. If it fails, nothing is
  // captured.
  if ((o.result = pPipeline->ClearContext()) != Y_HR_S_OK) return o;
  return pPipeline->Capture(frame, purpose);
}

}  // namespace

ServicePipeline::Verdict VerifyFrame(ServicePipeline* pPipeline, const std::vector<uint8_t>& frame,
                                     const WINBIO_IDENTITY& identity, uint8_t subFactor,
                                     const BeforeVerify& beforeVerify) {
  Outcome o = FreshCapture(pPipeline, frame, WINBIO_PURPOSE_VERIFY);
  // A capture that fails ends here with its reject detail, before beforeVerify is called.
  if (o.result != Y_HR_S_OK) return {o.result, false, o.reject};
  WINBIO_IDENTITY verified = identity;
  if (beforeVerify && !beforeVerify(&verified)) return {Y_HR_E_FAIL, false, 0};
  return pPipeline->Verify(verified, subFactor);
}

ServicePipeline::Found IdentifyFrame(ServicePipeline* pPipeline, const std::vector<uint8_t>& frame) {
  Outcome o = FreshCapture(pPipeline, frame, WINBIO_PURPOSE_IDENTIFY);
  // The empty identity and sub-factor 0 are placeholders: they mean nothing unless the result is
  // S_OK.
  if (o.result != Y_HR_S_OK) return {o.result, {}, 0, o.reject};
  return pPipeline->Identify();
}

}  // namespace yhost
