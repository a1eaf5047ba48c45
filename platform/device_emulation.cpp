// Overlapped device requests over devices registered by test support: the
// request records, their completion into the caller's overlapped record and
// event, waiting for and cancelling them.  It backs the device functions of
// platform.h on POSIX; the device itself (driver and sensor) is a model of
// the test support and never part of the library.
#include "platform/host_exports.h"
#include "platform/platform.h"

#include <condition_variable>
#include <list>
#include <mutex>

namespace {

struct Device {
  YPlatformDeviceOps ops;
  void* model;
  Device* pNext;  // the chain of registered devices
};

struct Request {
  Device* device;
  YPlatformOverlapped* overlapped;  // NULL for a blocking request
  bool done;
  uint32_t error;
  uint32_t bytes;
  uint32_t startThread;   // the requesting thread while start runs, else 0
  bool completedInStart;  // the device completed it inside start, on that thread
};

std::mutex gLock;
std::condition_variable gDone;
std::list<Request*> gPending;  // overlapped requests not yet completed
// The registered devices: a handle is read through only once it is found
// here, so a value that names no device (a closed one, other memory) is
// refused as an invalid handle.  A process registers few devices.
Device* gDevices = nullptr;

// The device a handle names, or nullptr; with gLock held.
Device* FindLocked(const void* hDevice) {
  for (Device* p = gDevices; p != nullptr; p = p->pNext) {
    if (p == hDevice) return p;
  }
  return nullptr;
}

Device* Find(const void* hDevice) {
  std::lock_guard<std::mutex> guard(gLock);
  return FindLocked(hDevice);
}

// Stores the outcome and sets the request's event, with gLock held: a
// thread that then sees the request done may close the event at once.
void FinishLocked(Request* pRequest, uint32_t error, uint32_t bytes) {
  pRequest->done = true;
  pRequest->error = error;
  pRequest->bytes = bytes;
  if (pRequest->overlapped == nullptr) return;
  pRequest->overlapped->InternalHigh = bytes;
  pRequest->overlapped->Internal = error;
  gPending.remove(pRequest);
  if (pRequest->overlapped->hEvent != nullptr) YPlatformEventSet(pRequest->overlapped->hEvent);
}

}  // namespace

extern "C" void* YPlatformDeviceRegister(const YPlatformDeviceOps* pOps, void* pDevice) {
  if (pOps == nullptr || pOps->start == nullptr) return nullptr;
  auto* pRecord = new (std::nothrow) Device{*pOps, pDevice, nullptr};
  if (pRecord == nullptr) return nullptr;
  std::lock_guard<std::mutex> guard(gLock);
  pRecord->pNext = gDevices;
  gDevices = pRecord;
  return pRecord;
}

extern "C" void YPlatformDeviceUnregister(void* hDevice) {
  Device* pRecord = nullptr;
  {
    std::lock_guard<std::mutex> guard(gLock);
    for (Device** pp = &gDevices; *pp != nullptr; pp = &(*pp)->pNext) {
      if (*pp != hDevice) continue;
      pRecord = *pp;
      *pp = pRecord->pNext;
      break;
    }
  }
  delete pRecord;
}

extern "C" void YPlatformDeviceComplete(void* pRequestHandle, uint32_t error, uint32_t bytes) {
  auto* pRequest = static_cast<Request*>(pRequestHandle);
  bool overlapped = false;
  {
    std::lock_guard<std::mutex> guard(gLock);
    if (pRequest->done) {  // cancelled before: the late completion is dropped
      if (pRequest->overlapped != nullptr) delete pRequest;
      return;
    }
    overlapped = pRequest->overlapped != nullptr;
    pRequest->completedInStart = pRequest->startThread != 0 && pRequest->startThread == YPlatformGetCurrentThreadId();
    FinishLocked(pRequest, error, bytes);
    // A request still inside start is released by DeviceIoControl.
    if (overlapped && pRequest->startThread == 0) delete pRequest;
  }
  if (!overlapped) gDone.notify_all();
}

extern "C" int YPlatformDeviceIoControl(void* hDevice, uint32_t code, const void* pInput, uint32_t inputLength,
                                        void* pOutput, uint32_t outputLength, uint32_t* pReturned,
                                        YPlatformOverlapped* pOverlapped) {
  Device* pDevice = Find(hDevice);
  if (pDevice == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return 0;
  }
  // The last error is set once the lock is released: on Windows, taking or
  // releasing a contended lock may itself set it.
  if (pOverlapped == nullptr) {
    Request request{pDevice, nullptr, false, 0, 0, 0, false};
    pDevice->ops.start(pDevice->model, &request, code, pInput, inputLength, pOutput, outputLength);
    {
      std::unique_lock<std::mutex> guard(gLock);
      gDone.wait(guard, [&] { return request.done; });
    }
    if (pReturned != nullptr) *pReturned = request.bytes;
    if (request.error != 0) {
      YPlatformSetLastError(request.error);
      return 0;
    }
    return 1;
  }
  if (pOverlapped->hEvent != nullptr) YPlatformEventReset(pOverlapped->hEvent);
  auto* pRequest = new (std::nothrow) Request{pDevice, pOverlapped, false, 0, 0, YPlatformGetCurrentThreadId(), false};
  if (pRequest == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  {
    std::lock_guard<std::mutex> guard(gLock);
    pOverlapped->Internal = Y_PLATFORM_STATUS_PENDING;
    pOverlapped->InternalHigh = 0;
    gPending.push_back(pRequest);
  }
  pDevice->ops.start(pDevice->model, pRequest, code, pInput, inputLength, pOutput, outputLength);
  uint32_t error = 0;
  {
    std::lock_guard<std::mutex> guard(gLock);
    // Only a completion inside start, on this thread, is synchronous; one
    // from another thread meanwhile is a pended request that ended quickly.
    bool synchronous = pRequest->done && pRequest->completedInStart;
    pRequest->startThread = 0;
    if (pRequest->done) delete pRequest;  // its completion left it to us
    if (!synchronous) {
      error = Y_PLATFORM_ERROR_IO_PENDING;
    } else {
      if (pReturned != nullptr) *pReturned = static_cast<uint32_t>(pOverlapped->InternalHigh);
      error = static_cast<uint32_t>(pOverlapped->Internal);
    }
  }
  if (error != 0) {
    YPlatformSetLastError(error);
    return 0;
  }
  return 1;
}

extern "C" int YPlatformGetOverlappedResult(void* hDevice, YPlatformOverlapped* pOverlapped, uint32_t* pTransferred,
                                            int wait) {
  (void)hDevice;
  if (pOverlapped == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  bool pending;
  {
    std::lock_guard<std::mutex> guard(gLock);
    pending = pOverlapped->Internal == Y_PLATFORM_STATUS_PENDING;
  }
  if (pending) {
    if (!wait || pOverlapped->hEvent == nullptr) {
      YPlatformSetLastError(Y_PLATFORM_ERROR_IO_INCOMPLETE);
      return 0;
    }
    YPlatformWaitForSingleObject(pOverlapped->hEvent, Y_PLATFORM_INFINITE);
  }
  uint32_t error;
  {
    std::lock_guard<std::mutex> guard(gLock);
    if (pTransferred != nullptr) *pTransferred = static_cast<uint32_t>(pOverlapped->InternalHigh);
    error = static_cast<uint32_t>(pOverlapped->Internal);
  }
  if (error != 0) {
    YPlatformSetLastError(error);
    return 0;
  }
  return 1;
}

extern "C" int YPlatformCancelIoEx(void* hDevice, YPlatformOverlapped* pOverlapped) {
  std::list<Request*> cancelled;
  Device* pDevice = nullptr;
  {
    std::lock_guard<std::mutex> guard(gLock);
    pDevice = FindLocked(hDevice);
    for (auto it = gPending.begin(); pDevice != nullptr && it != gPending.end();) {
      Request* pRequest = *it++;
      if (pRequest->device != hDevice || (pOverlapped != nullptr && pRequest->overlapped != pOverlapped)) continue;
      // The record stays alive (done) until the device's late completion
      // drops it.
      FinishLocked(pRequest, Y_PLATFORM_ERROR_OPERATION_ABORTED, 0);
      cancelled.push_back(pRequest);
    }
  }
  if (pDevice == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return 0;
  }
  if (cancelled.empty()) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_FOUND);
    return 0;
  }
  for (Request* pRequest : cancelled) {
    if (pDevice->ops.cancel != nullptr) pDevice->ops.cancel(pDevice->model, pRequest);
  }
  return 1;
}

extern "C" int YPlatformGetDevicePowerState(void* hDevice, int* pOn) {
  if (hDevice == nullptr || pOn == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  *pOn = 1;
  return 1;
}
