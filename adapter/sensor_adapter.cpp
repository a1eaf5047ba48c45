// The sensor half's operations: attach and detach of the SensorContext,
// starting a capture (channel kept up, size query, probe, reference frame,
// finger capture on the context's overlapped record), finishing it with
// bounded retries, cancelling it from another thread, and the status and
// mode queries.
#include "adapter/adapter_private.h"

#include "platform/platform.h"

#include <cstring>
#include <new>

namespace yadapter {
namespace {

// Drives one sensor through overlapped requests, with the state of the running capture kept in the
// SensorContext that the pipeline points to. After an attach, StartCapture sizes the buffers and
// leaves the finger request out on the context's Overlapped; FinishCapture waits on that same
// record, retries if needed and turns the outcome into a result. StartInProgress and
// CancelInProgress keep a start and a cancel apart, Cancelled ends the retries, and CapturePending
// tells Detach and the status query that a capture has not been collected. The channel is brought
// up to date before a capture starts and again before each retry.
constexpr uint8_t CaptureKindFinger = 0x80;
constexpr uint8_t CaptureKindReferenceFrame = 0x10;
// A probe value below this asks for a reference frame: 79 takes one, 80 does not.
constexpr uint16_t ReferenceProbeThreshold = 80;
// Counted on top of the request StartCapture issued, so one start leads to at most four finger
// captures.
constexpr int kMaxCaptureRetries = 3;
constexpr uint32_t kSizeQueryBytes = Y_CAPTURE_DATA_HEAD;
constexpr uint32_t kHandshakeSleepMs = 20;

// The context holds the record as the type handed to callers, while the platform calls take their
// own; the cast relies on both having the same layout.
YPlatformOverlapped* OverlappedOf(SensorContext* pContext) {
  return reinterpret_cast<YPlatformOverlapped*>(&pContext->Overlapped);
}

// The size query, the finger capture and its retries use the same parameters; only the first byte
// of the otherwise zero vendor format tells a finger capture from a reference frame.
WINBIO_CAPTURE_PARAMETERS CaptureParameters(uint8_t purpose, uint8_t kind) {
  WINBIO_CAPTURE_PARAMETERS parameters{};
  parameters.PayloadSize = sizeof parameters;
  parameters.Purpose = purpose;
  parameters.Format.Owner = WINBIO_ANSI_381_FORMAT_OWNER;
  parameters.Format.Type = WINBIO_ANSI_381_FORMAT_TYPE;
  std::memset(&parameters.VendorFormat, 0, sizeof parameters.VendorFormat);
  reinterpret_cast<uint8_t*>(&parameters.VendorFormat)[0] = kind;
  parameters.Flags = WINBIO_DATA_FLAG_RAW;
  return parameters;
}

// The length must be that of the allocation, because it sets how much is wiped. A null buffer is
// accepted, so freeing twice does no harm.
void FreeBuffer(uint8_t** ppBuffer, uint32_t* pLength) {
  AdapterHeapFreeWiped(*ppBuffer, *pLength);
  *ppBuffer = nullptr;
  *pLength = 0;
}

// The old buffer is wiped and freed before the new one is allocated, so a failure leaves null and
// length 0, and pointers from an earlier DataOf are dead after the call in either case.
bool NewBuffer(uint8_t** ppBuffer, uint32_t* pLength, uint32_t size) {
  FreeBuffer(ppBuffer, pLength);
  *ppBuffer = static_cast<uint8_t*>(AdapterHeapAlloc(size));
  if (*ppBuffer == nullptr) return false;
  *pLength = size;
  return true;
}

WINBIO_CAPTURE_DATA* DataOf(uint8_t* pBuffer) { return reinterpret_cast<WINBIO_CAPTURE_DATA*>(pBuffer); }

// There are two separate grounds for a retry: a failed call that timed out or was aborted, or a
// header that reports the channel lost, which counts even when the call itself succeeded.
bool RetryWanted(bool failed, uint32_t error, const SensorContext* pContext) {
  if (failed && (error == Y_ERROR_SEM_TIMEOUT || error == Y_ERROR_OPERATION_ABORTED)) return true;
  return pContext->CaptureBuffer != nullptr &&
         reinterpret_cast<const WINBIO_CAPTURE_DATA*>(pContext->CaptureBuffer)->WinBioHresult ==
             CaptureResultChannelLost;
}

// StartCapture's side of the handshake with Cancel: its own flag first, then
// the other's; backs off while a Cancel runs.
void EnterStart(SensorContext* pContext) {
  for (;;) {
    // Both sides store their own flag before loading the other's, in sequentially consistent
    // order, so at least one sees the other. Only this side withdraws, so the two cannot block
    // each other for good.
    pContext->StartInProgress.store(1);
    if (pContext->CancelInProgress.load() == 0) return;
    // Lowered before the sleep, because the running Cancel may be waiting for exactly this flag to
    // drop.
    pContext->StartInProgress.store(0);
    YPlatformSleep(kHandshakeSleepMs);
  }
}

// Success means that the finger request was accepted. Each earlier return leaves CapturePending
// and the caller's overlapped pointer untouched.
YHResult StartCaptureBody(PWINBIO_PIPELINE pPipeline, SensorContext* pContext, uint8_t purpose,
                          YOverlapped** ppOverlapped) {
  void* hDevice = pPipeline->SensorHandle;
  WINBIO_CAPTURE_PARAMETERS finger = CaptureParameters(purpose, CaptureKindFinger);
  WINBIO_CAPTURE_PARAMETERS reference = CaptureParameters(purpose, CaptureKindReferenceFrame);
  FreeBuffer(&pContext->ReferenceBuffer, &pContext->ReferenceBufferLength);
  if (!NewBuffer(&pContext->CaptureBuffer, &pContext->CaptureBufferLength, kSizeQueryBytes))
    return Y_HR_E_OUTOFMEMORY;
  DataOf(pContext->CaptureBuffer)->PayloadSize = 4;
  // Runs once, ahead of both captures and not between them: a refresh changes KeyA, and the
  // reference frame must be scrambled under the same key as the finger frame.
  if (SecureChannelEnsure(&pContext->Channel, hDevice) != 0) return WINBIO_E_DEVICE_FAILURE;

  // Cleared so that an error left by an earlier call is not taken for this one's.
  YPlatformSetLastError(0);
  uint32_t returned = 0;
  // The size query is a finger capture with room for only 4 bytes, which come back as the payload
  // size the full buffers need.
  if (DeviceControlWait(hDevice, IOCTL_BIOMETRIC_CAPTURE_DATA, &finger, sizeof finger, pContext->CaptureBuffer, 4,
                        &returned) != 0)
    return Win32ErrorToWinBioResult(YPlatformGetLastError());
  uint32_t size = DataOf(pContext->CaptureBuffer)->PayloadSize;
  // The size comes from the device and drives two allocations, so it is bounded first: a bare head
  // is refused as too small, while kMaxCaptureBufferBytes itself still passes.
  if (returned != 4 || size <= Y_CAPTURE_DATA_HEAD || size > kMaxCaptureBufferBytes) return WINBIO_E_DEVICE_FAILURE;
  // If only the second allocation fails, the capture buffer stays with the context, and the next
  // start or Detach frees it.
  if (!NewBuffer(&pContext->CaptureBuffer, &pContext->CaptureBufferLength, size) ||
      !NewBuffer(&pContext->ReferenceBuffer, &pContext->ReferenceBufferLength, size))
    return Y_HR_E_OUTOFMEMORY;
  DataOf(pContext->CaptureBuffer)->PayloadSize = size;
  DataOf(pContext->ReferenceBuffer)->PayloadSize = size;
  // The reference frame an earlier capture took went with its buffer: a
  // capture that takes none must not hand the new, empty one on as its
  // reference.
  pContext->ReferenceFrameTaken = 0;

  YPlatformSetLastError(0);
  uint16_t probe = 0;
  // A failed probe counts as 0, which is below the threshold, so a reference frame is still
  // attempted.
  if (SensorReadProbeValue(hDevice, &probe, pContext) != 1) probe = 0;
  if (probe < ReferenceProbeThreshold) {
    YPlatformEventReset(pContext->Overlapped.hEvent);
    uint32_t transferred = 0;
    int ok = YPlatformDeviceIoControl(hDevice, IOCTL_BIOMETRIC_CAPTURE_DATA, &reference, sizeof reference,
                                      pContext->ReferenceBuffer, size, &transferred, OverlappedOf(pContext));
    // The finger request reuses this same record and event, so the reference request must have
    // ended before the code goes on.
    if (ok || YPlatformGetLastError() == Y_ERROR_IO_PENDING)
      ok = YPlatformGetOverlappedResult(hDevice, OverlappedOf(pContext), &transferred, 1);
    SensorReadProbeValue(hDevice, &probe, pContext);
    // The second probe confirms that the value stayed low during the frame: with 40 before and 90
    // after, the buffer is filled but the frame is not counted.
    if (probe < ReferenceProbeThreshold && ok) pContext->ReferenceFrameTaken = 1;
  }

  uint32_t transferred = 0;
  int ok = YPlatformDeviceIoControl(hDevice, IOCTL_BIOMETRIC_CAPTURE_DATA, &finger, sizeof finger,
                                    pContext->CaptureBuffer, size, &transferred, OverlappedOf(pContext));
  // A request that completed at once is treated like a pending one, since FinishCapture fetches
  // the result from the record either way.
  if (ok || YPlatformGetLastError() == Y_ERROR_IO_PENDING) {
    *ppOverlapped = &pContext->Overlapped;
    pContext->CapturePending = 1;
    return Y_HR_S_OK;
  }
  return Win32ErrorToWinBioResult(YPlatformGetLastError());
}

}  // namespace

void* AdapterHeapAlloc(size_t n) { return YPlatformGlobalAlloc(n); }

void AdapterHeapFree(void* p) {
  if (p != nullptr) YPlatformGlobalFree(p);
}

namespace {
std::atomic<AdapterWipedFreeObserver> gWipedFreeObserver{nullptr};
}  // namespace

void AdapterHeapFreeWiped(void* p, size_t n) {
  if (p == nullptr) return;
  YPlatformSecureZero(p, n);
  // Called after the wipe and before the free, so an observer can still read the zeroed block. The
  // single load into a local keeps a concurrent change from turning the call into one through
  // null.
  if (AdapterWipedFreeObserver observe = gWipedFreeObserver.load()) observe(p, n);
  YPlatformGlobalFree(p);
}

void AdapterObserveWipedFreesForTesting(AdapterWipedFreeObserver observer) { gWipedFreeObserver.store(observer); }

// Resets the flags and the mode alone; the buffers, the channel, Purpose and the overlapped record
// stay as they are.
void SensorContextClearState(SensorContext* pContext) {
  if (pContext == nullptr) return;
  pContext->CapturePending = 0;
  pContext->Cancelled = 0;
  pContext->StartInProgress = 0;
  pContext->ReferenceFrameTaken = 0;
  pContext->CancelInProgress = 0;
  pContext->Mode = 0;
}

// The context reaches the pipeline only as the last step, so a failed attach leaves the pipeline
// as it was. No keys are agreed here; the first StartCapture does that.
YHResult SensorAdapterAttach(PWINBIO_PIPELINE pPipeline) {
  if (pPipeline == nullptr) return Y_HR_E_POINTER;
  if (pPipeline->SensorContext != nullptr || pPipeline->SensorHandle == Y_PLATFORM_INVALID_HANDLE_VALUE)
    return WINBIO_E_INVALID_DEVICE_STATE;
  if (!AdapterSettingsLoad()) return Y_HR_E_FAIL;
  void* p = AdapterHeapAlloc(sizeof(SensorContext));
  if (p == nullptr) return Y_HR_E_OUTOFMEMORY;
  auto* pContext = new (p) SensorContext{};
  pContext->Overlapped.hEvent = YPlatformEventCreate(1, 0);
  if (pContext->Overlapped.hEvent == nullptr) {
    pContext->~SensorContext();
    AdapterHeapFree(pContext);
    return Y_HR_E_OUTOFMEMORY;
  }
  pPipeline->SensorContext = pContext;
  return Y_HR_S_OK;
}

YHResult SensorAdapterDetach(PWINBIO_PIPELINE pPipeline) {
  if (pPipeline == nullptr) return Y_HR_E_POINTER;
  auto* pContext = static_cast<SensorContext*>(pPipeline->SensorContext);
  if (pContext == nullptr) return WINBIO_E_INVALID_DEVICE_STATE;
  if (pContext->CapturePending.load() != 0) {
    SensorAdapterCancel(pPipeline);
    // The cancelled request has ended before its buffers go.
    if (OverlappedOf(pContext)->Internal == Y_PLATFORM_STATUS_PENDING)
      YPlatformGetOverlappedResult(pPipeline->SensorHandle, OverlappedOf(pContext), nullptr, 1);
  }
  FreeBuffer(&pContext->CaptureBuffer, &pContext->CaptureBufferLength);
  FreeBuffer(&pContext->ReferenceBuffer, &pContext->ReferenceBufferLength);
  // Ends the clock-watch thread and sends the sensor its release command, so it still needs the
  // device handle.
  SecureChannelClose(&pContext->Channel, pPipeline->SensorHandle);
  YPlatformCloseHandle(pContext->Overlapped.hEvent);
  pPipeline->SensorContext = nullptr;
  pContext->~SensorContext();
  AdapterHeapFreeWiped(pContext, sizeof *pContext);
  return Y_HR_S_OK;
}

YHResult SensorAdapterClearContext(PWINBIO_PIPELINE pPipeline) {
  if (pPipeline == nullptr) return Y_HR_E_POINTER;
  auto* pContext = static_cast<SensorContext*>(pPipeline->SensorContext);
  if (pContext == nullptr) return WINBIO_E_INVALID_DEVICE_STATE;
  SensorContextClearState(pContext);
  return Y_HR_S_OK;
}

// Goes by the flag and not by the request: a capture that has ended or been cancelled still reads
// as busy until FinishCapture collects it or the state is cleared.
YHResult SensorAdapterQueryStatus(PWINBIO_PIPELINE pPipeline, uint32_t* pStatus) {
  if (pPipeline == nullptr || pStatus == nullptr) return Y_HR_E_POINTER;
  auto* pContext = static_cast<SensorContext*>(pPipeline->SensorContext);
  if (pContext == nullptr) return WINBIO_E_INVALID_DEVICE_STATE;
  *pStatus = pContext->CapturePending.load() != 0 ? WINBIO_SENSOR_BUSY : WINBIO_SENSOR_READY;
  return Y_HR_S_OK;
}

YHResult SensorAdapterReset(PWINBIO_PIPELINE pPipeline) {
  if (pPipeline == nullptr) return Y_HR_E_POINTER;
  if (pPipeline->SensorContext == nullptr) return WINBIO_E_INVALID_DEVICE_STATE;
  return Y_HR_S_OK;
}

// The mode is only stored, with nothing sent to the sensor, and lasts until
// SensorContextClearState sets it back to 0.
YHResult SensorAdapterSetMode(PWINBIO_PIPELINE pPipeline, uint32_t mode) {
  if (pPipeline == nullptr) return Y_HR_E_POINTER;
  auto* pContext = static_cast<SensorContext*>(pPipeline->SensorContext);
  if (pContext == nullptr || pPipeline->SensorHandle == Y_PLATFORM_INVALID_HANDLE_VALUE)
    return WINBIO_E_INVALID_DEVICE_STATE;
  pContext->Mode = static_cast<int32_t>(mode);
  return Y_HR_S_OK;
}

YHResult SensorAdapterSetIndicatorStatus(PWINBIO_PIPELINE, uint32_t) { return WINBIO_E_UNSUPPORTED_PROPERTY; }

YHResult SensorAdapterGetIndicatorStatus(PWINBIO_PIPELINE, uint32_t*) { return WINBIO_E_UNSUPPORTED_PROPERTY; }

YHResult SensorAdapterStartCapture(PWINBIO_PIPELINE pPipeline, uint8_t purpose, YOverlapped** ppOverlapped) {
  if (pPipeline == nullptr || purpose == 0 || ppOverlapped == nullptr) return Y_HR_E_POINTER;
  auto* pContext = static_cast<SensorContext*>(pPipeline->SensorContext);
  if (pContext == nullptr) return WINBIO_E_INVALID_DEVICE_STATE;
  *ppOverlapped = nullptr;
  EnterStart(pContext);
  // Kept because FinishCapture builds the finger parameters anew for its retries.
  pContext->Purpose = purpose;
  YHResult result = StartCaptureBody(pPipeline, pContext, purpose, ppOverlapped);
  // Reached after every outcome of the body; left at 1, it would keep a Cancel waiting without
  // end.
  pContext->StartInProgress = 0;
  return result;
}

YHResult SensorAdapterFinishCapture(PWINBIO_PIPELINE pPipeline, uint32_t* pRejectDetail) {
  if (pPipeline == nullptr || pRejectDetail == nullptr) return Y_HR_E_POINTER;
  auto* pContext = static_cast<SensorContext*>(pPipeline->SensorContext);
  if (pContext == nullptr) return WINBIO_E_INVALID_DEVICE_STATE;
  YHResult r = Y_HR_S_OK;
  void* hDevice = pPipeline->SensorHandle;
  if (hDevice == Y_PLATFORM_INVALID_HANDLE_VALUE) {
    r = WINBIO_E_INVALID_DEVICE_STATE;
  } else {
    *pRejectDetail = 0;
    WINBIO_CAPTURE_PARAMETERS finger = CaptureParameters(pContext->Purpose, CaptureKindFinger);
    YPlatformSetLastError(0);
    uint32_t transferred = 0;
    bool failed = YPlatformGetOverlappedResult(hDevice, OverlappedOf(pContext), &transferred, 1) == 0;
    uint32_t error = failed ? YPlatformGetLastError() : 0;
    // A stale mark makes the Ensure of the next retry agree new keys instead of only refreshing
    // them. An abort says nothing against the channel and leaves it unmarked.
    if (failed && error != Y_ERROR_OPERATION_ABORTED) SecureChannelMarkStaleOnError(&pContext->Channel);
    if (pContext->CaptureBuffer == nullptr || pContext->ReferenceBuffer == nullptr) {
      r = WINBIO_E_INVALID_DEVICE_STATE;
    } else {
      bool channelFailed = false;
      // A cancelled request fails with the abort error, which by itself asks for a retry;
      // Cancelled, set before the request is cancelled, is what stops the loop. After the third
      // retry the last outcome stands.
      for (int retries = 0; RetryWanted(failed, error, pContext) && pContext->Cancelled.load() == 0 &&
                            retries < kMaxCaptureRetries;
           ++retries) {
        // A retry after a timeout or an abort refreshes KeyA too, so the
        // reference frame (scrambled under the old key) no longer matches.
        pContext->ReferenceFrameTaken = 0;
        // A lost channel needs a full key agreement first; the Ensure that follows then refreshes
        // the new keys as before any capture.
        if (DataOf(pContext->CaptureBuffer)->WinBioHresult == CaptureResultChannelLost &&
            SecureChannelEstablishRepeated(&pContext->Channel, hDevice) != 0) {
          channelFailed = true;
          break;
        }
        if (SecureChannelEnsure(&pContext->Channel, hDevice) != 0) {
          channelFailed = true;
          break;
        }
        YPlatformSetLastError(0);
        // The retry reuses the buffer and length found by StartCapture, with no new size query,
        // and does not go through the context's overlapped record.
        failed = DeviceControlWait(hDevice, IOCTL_BIOMETRIC_CAPTURE_DATA, &finger, sizeof finger,
                                   pContext->CaptureBuffer, pContext->CaptureBufferLength, &transferred) != 0;
        error = failed ? YPlatformGetLastError() : 0;
      }
      if (channelFailed) {
        r = WINBIO_E_DEVICE_FAILURE;
      } else if (failed) {
        r = Win32ErrorToWinBioResult(error);
      } else {
        const WINBIO_CAPTURE_DATA* pData = DataOf(pContext->CaptureBuffer);
        // The call worked but the device reports a result of its own, which is passed on with its
        // reject detail; on the other paths that detail stays 0.
        if (pData->WinBioHresult != 0) {
          *pRejectDetail = pData->RejectDetail;
          r = pData->WinBioHresult;
        } else {
          // A zero header alone is not enough: 3 bytes transferred make a bad capture, 4 pass.
          r = transferred < 4 ? WINBIO_E_BAD_CAPTURE : Y_HR_S_OK;
        }
      }
    }
  }
  pContext->CapturePending = 0;
  // Left set, it would deny the next capture its retries.
  pContext->Cancelled = 0;
  // Makes the header agree with the returned code, so whoever reads the buffer later sees the
  // final result and not the device's first one.
  if (pContext->CaptureBuffer != nullptr) DataOf(pContext->CaptureBuffer)->WinBioHresult = r;
  return r;
}

YHResult SensorAdapterExportSensorData(PWINBIO_PIPELINE, WINBIO_BIR**, size_t*) { return Y_HR_E_NOTIMPL; }

YHResult SensorAdapterCancel(PWINBIO_PIPELINE pPipeline) {
  if (pPipeline == nullptr) return Y_HR_E_POINTER;
  auto* pContext = static_cast<SensorContext*>(pPipeline->SensorContext);
  void* hDevice = pPipeline->SensorHandle;
  if (pContext == nullptr || hDevice == Y_PLATFORM_INVALID_HANDLE_VALUE) return WINBIO_E_INVALID_DEVICE_STATE;
  // From here a new start backs off in EnterStart, and the loop below waits out one already
  // running, so the record is not reused while it is examined.
  pContext->CancelInProgress.store(1);
  while (pContext->StartInProgress.load() != 0) YPlatformSleep(kHandshakeSleepMs);
  YPlatformSetLastError(0);
  uint32_t transferred = 0;
  // The last argument 0 asks without waiting; the incomplete error then means that the request is
  // still running.
  int finished = YPlatformGetOverlappedResult(hDevice, OverlappedOf(pContext), &transferred, 0);
  uint32_t error = finished ? 0 : YPlatformGetLastError();
  pContext->Cancelled = 1;
  if (finished || error != Y_ERROR_IO_INCOMPLETE) {
    // The context's own request is over, but a retry in FinishCapture may be running outside that
    // record, so the cancel names no record and covers the handle's requests.
    YPlatformCancelIoEx(hDevice, nullptr);
  } else {
    YPlatformCancelIoEx(hDevice, OverlappedOf(pContext));
    // Waits until the cancelled request has really ended, since until then the device may still
    // write into the capture buffer.
    YPlatformGetOverlappedResult(hDevice, OverlappedOf(pContext), &transferred, 1);
  }
  pContext->CancelInProgress = 0;
  return Y_HR_S_OK;
}

YHResult SensorAdapterControlUnit(PWINBIO_PIPELINE, uint32_t, const uint8_t*, size_t, uint8_t*, size_t, size_t*,
                                  uint32_t*) {
  return Y_HR_S_OK;
}

YHResult SensorAdapterControlUnitPrivileged(PWINBIO_PIPELINE, uint32_t, const uint8_t*, size_t, uint8_t*, size_t,
                                            size_t*, uint32_t*) {
  return Y_HR_S_OK;
}

bool SensorCancelInProgressForTesting(const void* pSensorContext) {
  return static_cast<const SensorContext*>(pSensorContext)->CancelInProgress.load() != 0;
}

// Needs a channel, so a capture must have been started before. A time 6 or more seconds back makes
// the next periodic check due, provided StatusCheckMode is 1.
void SensorSetLastStatusCheckForTesting(void* pSensorContext, int64_t time) {
  static_cast<SensorContext*>(pSensorContext)->Channel->LastStatusCheck = time;
}

}  // namespace yadapter
