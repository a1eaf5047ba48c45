// The vendor command protocol: request packets with their filler bytes, the
// transaction rules over the driver's vendor control code, the reset and
// probe requests and the mapping of Windows error numbers to the service's
// result codes.  Synchronous requests run on a request-local overlapped
// record and event, since the device handle is opened for overlapped I/O.
#include "adapter/adapter_private.h"

#include "core/kit/byte_cursor.h"
#include "platform/platform.h"

#include <cstring>

namespace yadapter {

// Transact stores the status byte of a status reply here. Each half has its own variable, so a
// status request through the engine-side copy leaves the sensor half's value as it was.
std::atomic<int32_t> LastStatusByte{0};
std::atomic<int32_t> LastStatusByteEngineSide{0};

namespace {

constexpr uint32_t kMaxTransactBytes = 256;
using Request = VendorCommandPacket;
using Reply = VendorReplyPacket;
constexpr uint32_t kMaxStatusBytes = Reply::kStatusReplyBytes - Reply::kStatusDataAt;  // 40
// Transact lets the device write up to n + 12 bytes into a Reply on its stack, 268 at most.
// Raising the limit without growing the packet would overrun it, so this stops the build.
static_assert(sizeof(Reply) == Reply::kPayloadAt + kMaxTransactBytes);

using ycore::LoadUInt32LE;
using ycore::StoreUInt32LE;

// Writes the packet and returns its total length. Nothing checks the buffer's size: the caller
// must provide room for the header and body. A byte-argument command with 256 payload bytes takes
// 8 + 1 + 256 = 265, exactly a full VendorCommandPacket.
int32_t Build(uint8_t* pPacket, uint8_t command, uint32_t value, const uint8_t* pPayload, uint32_t payloadLength) {
  uint32_t length = payloadLength + Request::kPayloadAt;
  if (command == SensorCmdByteArgument) length += 1;
  // This command's body is just the two value bytes after the header; a payload passed with it is
  // ignored.
  if (command == SensorCmdRelease) length = 10;
  pPacket[Request::kMarkerAt] = Request::kMarker;
  pPacket[Request::kCommandAt] = command;
  uint8_t* pFiller = pPacket + Request::kFillerAt;
  if (command == SensorCmdProbe) {
    pFiller[0] = 0;
    pFiller[1] = 0;
  } else {
    // The low two bits of r choose the shifts, 1 to 4 and 11 to 14. For r = 0x12345678 they are 1
    // and 11, giving the bytes 0x3C and 0x8A.
    uint32_t r = RandomNextUInt32();
    pFiller[0] = static_cast<uint8_t>(r >> ((r % 4) + 1));
    pFiller[1] = static_cast<uint8_t>(r >> ((r % 4) + 11));
  }
  StoreUInt32LE(pPacket + Request::kLengthAt, length);
  uint8_t* pBody = pPacket + Request::kPayloadAt;
  if (command == SensorCmdByteArgument) {
    pBody[0] = static_cast<uint8_t>(value);
    if (payloadLength > 0) std::memcpy(pBody + 1, pPayload, payloadLength);
  } else if (command == SensorCmdRelease) {
    pBody[0] = static_cast<uint8_t>(value);
    pBody[1] = static_cast<uint8_t>(value >> 8);
  } else if (payloadLength > 0) {
    std::memcpy(pBody, pPayload, payloadLength);
  }
  return static_cast<int32_t>(length);
}

// Returns 0 or -1. The request's size is read from its own length field, so the packet must come
// from Build. pStatusByte is used only by the status command.
int32_t Transact(void* hDevice, const uint8_t* pRequest, uint8_t* pData, uint32_t n, std::atomic<int32_t>* pStatusByte,
                 bool* pDeviceCallOk) {
  if (pDeviceCallOk != nullptr) *pDeviceCallOk = false;
  uint8_t command = pRequest[Request::kCommandAt];
  if (n > kMaxTransactBytes) return -1;
  // Status data starts at byte 52 of a 92-byte reply, so a larger n would copy past what the
  // device was asked for.
  if (command == SensorCmdGetStatus && n > kMaxStatusBytes) return -1;
  // Serves both as the output size offered to the device and as the least length the reply must
  // state. Reading 32 bytes expects 44; reading none expects 16.
  uint32_t expected = command == SensorCmdGetStatus ? static_cast<uint32_t>(Reply::kStatusReplyBytes)
                      : command == SensorCmdByteArgument ? 16u
                      : n != 0 ? n + static_cast<uint32_t>(Reply::kPayloadAt) : 16u;
  Reply packet;
  uint8_t* reply = packet.bytes;
  // If the device leaves the length field unwritten, it reads as zero and fails the length check
  // below.
  std::memset(reply, 0, sizeof packet.bytes);
  if (DeviceControlWait(hDevice, IOCTL_BIOMETRIC_VENDOR, pRequest, LoadUInt32LE(pRequest + Request::kLengthAt), reply, expected,
                        nullptr) != 0) {
    // The device may have written part of its reply (key bytes among them).
    YPlatformSecureZero(reply, sizeof packet.bytes);
    return -1;
  }
  // Set before the reply is judged, so a caller can tell a failed control call from a reply that
  // reports failure.
  if (pDeviceCallOk != nullptr) *pDeviceCallOk = true;
  if (command == SensorCmdGetStatus) {
    if (n > 0) std::memcpy(pData, reply + Reply::kStatusDataAt, n);
    pStatusByte->store(reply[Reply::kStatusByteAt]);
  } else if (n > 0) {
    std::memcpy(pData, reply + Reply::kPayloadAt, n);
  }
  // The data has already been copied by now, so pData may be filled even when the result is -1.
  int32_t result =
      (LoadUInt32LE(reply + Reply::kStatusAt) != 0 || LoadUInt32LE(reply + Reply::kStatedLengthAt) < expected) ? -1
                                                                                                             : 0;
  YPlatformSecureZero(reply, sizeof packet.bytes);
  return result;
}

}  // namespace

int32_t DeviceControlWait(void* hDevice, uint32_t code, const void* pInput, uint32_t inputLength, void* pOutput,
                          uint32_t outputLength, uint32_t* pReturned) {
  YPlatformOverlapped overlapped{};
  // An event for this call alone keeps other requests on the same handle from ending its wait.
  overlapped.hEvent = YPlatformEventCreate(1, 0);
  if (overlapped.hEvent == nullptr) return -1;
  uint32_t returned = 0;
  int ok = YPlatformDeviceIoControl(hDevice, code, pInput, inputLength, pOutput, outputLength, &returned, &overlapped);
  // Pending means the request was accepted. The wait has no timeout and must finish before
  // returning, because the driver still uses the overlapped record and the caller's buffers.
  if (!ok && YPlatformGetLastError() == Y_PLATFORM_ERROR_IO_PENDING) {
    ok = YPlatformGetOverlappedResult(hDevice, &overlapped, &returned, 1);
  }
  // Closing the event may change the last error, so it is saved first and restored afterwards for
  // the caller to read.
  uint32_t error = YPlatformGetLastError();
  YPlatformCloseHandle(overlapped.hEvent);
  YPlatformSetLastError(ok ? 0 : error);
  if (pReturned != nullptr) *pReturned = returned;
  return ok ? 0 : -1;
}

int32_t VendorCommandBuild(uint8_t* pPacket, uint8_t command, uint32_t value, const uint8_t* pPayload,
                           uint32_t payloadLength) {
  return Build(pPacket, command, value, pPayload, payloadLength);
}

// Hands back the raw reply: checking its status and wiping it are left to the caller.
int32_t VendorCommandSend(void* hDevice, const uint8_t* pRequest, uint32_t requestLength, uint8_t* pReply,
                          uint32_t replyLength) {
  return DeviceControlWait(hDevice, IOCTL_BIOMETRIC_VENDOR, pRequest, requestLength, pReply, replyLength, nullptr);
}

int32_t DeviceControlCall(void* hDevice, uint32_t code, const void* pInput, uint32_t inputLength, void* pOutput,
                          uint32_t outputLength) {
  return DeviceControlWait(hDevice, code, pInput, inputLength, pOutput, outputLength, nullptr);
}

int32_t VendorCommandTransact(void* hDevice, const uint8_t* pRequest, uint8_t* pData, uint32_t n) {
  return Transact(hDevice, pRequest, pData, n, &LastStatusByte, nullptr);
}

// On -1, a false flag means the size was refused or the control call failed; true means the device
// answered with a nonzero status or too short a stated length.
int32_t VendorCommandTransactChecked(void* hDevice, const uint8_t* pRequest, uint8_t* pData, uint32_t n,
                                     bool* pDeviceCallOk) {
  return Transact(hDevice, pRequest, pData, n, &LastStatusByte, pDeviceCallOk);
}

int32_t SensorResetDevice(void* hDevice) {
  uint8_t output[8] = {};
  return DeviceControlCall(hDevice, IOCTL_BIOMETRIC_RESET, nullptr, 0, output, sizeof output);
}

// Returns 1 with the value set, or 0 with *pValue untouched when the request fails or the reply is
// under 14 bytes.
int32_t SensorReadProbeValue(void* hDevice, uint16_t* pValue, SensorContext* pContext) {
  if (pValue == nullptr) return Y_HR_E_INVALIDARG;
  uint8_t request[8];
  Build(request, SensorCmdProbe, 0, nullptr, 0);
  uint8_t reply[16] = {};
  // Runs on the context's overlapped record, which must have no other request outstanding.
  auto* pOverlapped = reinterpret_cast<YPlatformOverlapped*>(&pContext->Overlapped);
  uint32_t returned = 0;
  int ok = YPlatformDeviceIoControl(hDevice, IOCTL_BIOMETRIC_VENDOR, request, sizeof request, reply, sizeof reply,
                                    &returned, pOverlapped);
  if (ok || YPlatformGetLastError() == Y_PLATFORM_ERROR_IO_PENDING) {
    ok = YPlatformGetOverlappedResult(hDevice, pOverlapped, &returned, 1);
  }
  // The value is the reply's first two payload bytes: a shorter reply carries none.
  if (!ok || returned < Reply::kPayloadAt + 2) return 0;
  *pValue = ycore::LoadUInt16LE(reply + Reply::kPayloadAt);
  return 1;
}

// Zero also falls to the default, so call this only after a failure.
YHResult Win32ErrorToWinBioResult(uint32_t win32Error) {
  switch (win32Error) {
    case Y_ERROR_SEM_TIMEOUT:
    case Y_ERROR_OPERATION_ABORTED:
    case Y_ERROR_CANCELLED: return WINBIO_E_CANCELED;
    case Y_ERROR_IO_INCOMPLETE:
    case 1291u: return WINBIO_E_INVALID_DEVICE_STATE;
    default: return WINBIO_E_DEVICE_FAILURE;
  }
}

// The engine half's copies; nothing in the engine half sends commands.
int32_t VendorCommandBuildEngineSide(uint8_t* pPacket, uint8_t command, uint32_t value, const uint8_t* pPayload,
                                     uint32_t payloadLength) {
  return Build(pPacket, command, value, pPayload, payloadLength);
}
int32_t VendorCommandSendEngineSide(void* hDevice, const uint8_t* pRequest, uint32_t requestLength, uint8_t* pReply,
                                    uint32_t replyLength) {
  return VendorCommandSend(hDevice, pRequest, requestLength, pReply, replyLength);
}
int32_t VendorCommandTransactEngineSide(void* hDevice, const uint8_t* pRequest, uint8_t* pData, uint32_t n) {
  return Transact(hDevice, pRequest, pData, n, &LastStatusByteEngineSide, nullptr);
}
int32_t DeviceControlCallEngineSide(void* hDevice, uint32_t code, const void* pInput, uint32_t inputLength,
                                    void* pOutput, uint32_t outputLength) {
  return DeviceControlCall(hDevice, code, pInput, inputLength, pOutput, outputLength);
}

}  // namespace yadapter
