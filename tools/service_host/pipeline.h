// The service's pipeline as the host runs it: the simulated sensor as the
// device, the adapter's sensor and engine tables from the loaded library,
// the storage adapter; captures from frames, and the service's sequences
// for enrollment, verification and identification.
#pragma once

#include "adapter/sensor_frame.h"
#include "tools/service_host/library_loader.h"
#include "tools/service_host/storage.h"
#include "tools/sensor_sim/sensor_sim.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace yhost {

// The name of a result code ("WINBIO_E_BAD_CAPTURE"), or its hexadecimal value.
std::string ResultName(YHResult result);

struct Outcome {
  YHResult result = Y_HR_S_OK;
  uint32_t reject = 0;
};

class ServicePipeline {
 public:
  ServicePipeline(const LoadedAdapter& adapter, PipelineStorage* pStorage);
  ~ServicePipeline();
  ServicePipeline(const ServicePipeline&) = delete;
  ServicePipeline& operator=(const ServicePipeline&) = delete;

  // Makes the simulated sensor (frames frameWidth x 180, firmware keys from
  // Y_ADAPTER_CHANNEL_KEYS or the adapter's default) and attaches both halves.
  bool Attach(uint32_t frameWidth, std::string* pError);
  // Detaches both halves and removes the sensor.
  void Detach();

  // One capture of the frame (frameWidth x 180) for purpose: StartCapture,
  // the wait on the capture's event (10 s, then Cancel), FinishCapture and
  // PushDataToEngine; the first failure, or the engine's answer to the sample.
  // The sensor's knobs (Sensor()) stay as set between captures.
  Outcome Capture(const std::vector<uint8_t>& frame, uint8_t purpose);
  YHResult ClearContext();

  YHResult CreateEnrollment();
  Outcome UpdateEnrollment();
  YHResult CheckForDuplicate(WINBIO_IDENTITY* pIdentity, uint8_t* pSubFactor, bool* pDuplicate);
  YHResult CommitEnrollment(const WINBIO_IDENTITY& identity, uint8_t subFactor);
  YHResult DiscardEnrollment();
  struct Verdict {
    YHResult result = Y_HR_S_OK;
    bool match = false;
    uint32_t reject = 0;
  };
  Verdict Verify(const WINBIO_IDENTITY& identity, uint8_t subFactor);
  struct Found {
    YHResult result = Y_HR_S_OK;
    WINBIO_IDENTITY identity{};
    uint8_t subFactor = 0;
    uint32_t reject = 0;
  };
  Found Identify();

  // How long a capture waits for the finger before it is cancelled.
  uint32_t captureWaitMs = 10000;

  ysim::SensorSimulator* Sensor() { return sim_.get(); }
  WINBIO_PIPELINE* Pipeline() { return &pipeline_; }
  uint32_t FrameWidth() const { return width_; }

 private:
  LoadedAdapter adapter_;
  PipelineStorage* storage_;
  std::unique_ptr<ysim::SensorSimulator> sim_;
  WINBIO_PIPELINE pipeline_{};
  uint32_t width_ = ysensor::kWideFrameWidth;
  bool sensorAttached_ = false;
  bool engineAttached_ = false;
};

// The service's sequences.  Each starts with the engine's ClearContext.

// Enrollment: CreateEnrollment, each frame captured for enrollment and
// given to UpdateEnrollment (one step each), then CheckForDuplicate and, if
// the finger is new, CommitEnrollment; otherwise DiscardEnrollment.  A
// commit that fails with E_FAIL ends Unmerged: the engine made no template
// to store from the samples (or the storage failed, which its own report
// tells).
struct EnrollResult {
  enum End { Enrolled, Duplicate, Incomplete, Refused, Unmerged, Failed } end = Failed;
  YHResult result = Y_HR_S_OK;  // the commit's, or the failing call's
  std::vector<Outcome> steps;   // per frame: the capture's failure or UpdateEnrollment's answer
  WINBIO_IDENTITY duplicateOf{};
  uint8_t duplicateSubFactor = 0;
};
// beforeStore, when given, is called once the samples are complete, before
// the duplicate check: there the caller may take its storage for the change
// and name the identity to commit under; false ends the enrollment as
// failed (E_FAIL) with nothing stored.
using BeforeStore = std::function<bool(WINBIO_IDENTITY* pIdentity)>;
EnrollResult Enroll(ServicePipeline* pPipeline, const std::vector<std::vector<uint8_t>>& frames,
                    const WINBIO_IDENTITY& identity, uint8_t subFactor, const BeforeStore& beforeStore = {});
// A capture for verification, then VerifyFeatureSet.  beforeVerify, when
// given, is called between the two (after the capture's own reads of the
// storage) and names the identity to verify in place of identity; false
// ends the verification as failed (E_FAIL) with nothing verified.
using BeforeVerify = std::function<bool(WINBIO_IDENTITY* pIdentity)>;
ServicePipeline::Verdict VerifyFrame(ServicePipeline* pPipeline, const std::vector<uint8_t>& frame,
                                     const WINBIO_IDENTITY& identity, uint8_t subFactor,
                                     const BeforeVerify& beforeVerify = {});
// A capture for identification, then IdentifyFeatureSet.
ServicePipeline::Found IdentifyFrame(ServicePipeline* pPipeline, const std::vector<uint8_t>& frame);

}  // namespace yhost
