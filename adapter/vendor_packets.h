// The vendor command protocol's two packets, laid out once for the adapter
// and the simulated sensor's firmware: the request (VendorCommandPacket) and
// the reply (VendorReplyPacket), as byte offsets into a buffer of the
// largest size each can have.  Multi-byte fields are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace yadapter {

// A request: the marker, the command code, two filler bytes and the
// packet's total length (header included), then the payload.
struct VendorCommandPacket {
  static constexpr size_t kMarkerAt = 0;
  static constexpr uint8_t kMarker = 0x80;  // marks a request
  static constexpr size_t kCommandAt = 1;
  static constexpr size_t kFillerAt = 2;  // two bytes
  static constexpr size_t kLengthAt = 4;  // uint32
  static constexpr size_t kPayloadAt = 8;
  uint8_t bytes[kPayloadAt + 257];
};

// A reply: four bytes nobody examines, the reply's length as the device
// states it, the status (0 = success), then the payload.  The status reply
// is 92 bytes; its status data begins at byte 52, and the status byte is
// byte 18 of that data.
struct VendorReplyPacket {
  static constexpr size_t kStatedLengthAt = 4;  // uint32
  static constexpr size_t kStatusAt = 8;        // uint32
  static constexpr size_t kPayloadAt = 12;
  static constexpr size_t kStatusReplyBytes = 92;
  static constexpr size_t kStatusDataAt = 52;
  static constexpr size_t kStatusByteAt = kStatusDataAt + 18;
  uint8_t bytes[kPayloadAt + 256];
};

}  // namespace yadapter
