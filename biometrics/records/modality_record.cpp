// The shape the voice, iris and face records share, written once over a small
// description per record: creation from and reload into stored bytes, the
// checks, the buffer forms, the writer's frame and the GetSize and
// SaveToMemory slots, the stored version and the header getters with the
// header check they run.  The records' own files hold their fields and formats.
#include "biometrics/records/records_internal.h"

namespace {

// The order of a getter's two pointer checks, and whether a NULL buffer is
// reported with its message.
enum class Checks {
  kBufferFirst,                 // "pBuffer is NULL", then "pValue is NULL"
  kValueFirst,                  // "pValue is NULL", then "pBuffer is NULL"
  kValueFirstBareBuffer,        // "pValue is NULL", then -11 without a message
};

// One constexpr object of this type per record feeds Shape as a template argument, so its fields
// are compile-time constants there. That lets Shape pick the order of its checks with if
// constexpr.
template <typename Record>
struct ModalityDescription {
  YUInt8 magic[3];
  // Compared with the upper four bits of the byte at offset 3, so only values from 0 to 15 can
  // ever match.
  YUInt8 major;
  // Tested only after the magic. It covers the fields present in every minor version, but not the
  // later additions: the voice quality bytes at 19 and 20 and the face Attribute3 at 16 lie beyond
  // it.
  YSizeType minimalLength;  // the header check's short-buffer limit
  const YWChar* name;
  // The order also decides what a NULL pBuffer leaves behind: with true, *phRecord has already
  // been cleared; with false, it is not touched.
  bool recordBeforeBuffer;   // CreateFromMemory checks phRecord before pBuffer
  bool bareStoredVersionBuffer;  // GetStoredVersion reports a NULL pBuffer without a message
  YResult (*create)(YUInt32 flags, HYObject* phRecord);  // the record a read starts from
  // isLoad is Y_FALSE for a record just made by create and Y_TRUE when LoadFromMemory refills an
  // existing one. pSize may be NULL, as Check passes it.
  YResult (*read)(HYObject hRecord, const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YBoolean isLoad,
                  YSizeType* pSize);
  // The size is 64 bits wide on every platform, so that Write can notice a total that does not fit
  // in size_t before narrowing it.
  YResult (*measure)(const Record* pRecord, YUInt32 flags, YUInt64* pSize);
  // Has to produce exactly the size that measure gave for the same record and flags. Write
  // compares the two, so a field added to one must be added to the other.
  YResult (*emit)(const Record* pRecord, YUInt32 flags, YUInt64 size, ycore::ByteWriter* pWriter);
};

YResult CreateVoice(YUInt32 flags, HYObject* phRecord) { return YSRecordCreate(flags, phRecord); }
// YERecordCreate takes two more arguments than the other creators. Fixing both at 1 gives the
// wrapper the signature that the create pointer needs.
YResult CreateIris(YUInt32 flags, HYObject* phRecord) { return YERecordCreate(1, 1, flags, phRecord); }
YResult CreateFace(YUInt32 flags, HYObject* phRecord) { return YLRecordCreate(flags, phRecord); }

// With major 2, version bytes 0x20 to 0x2F are accepted; 0x21 reads as major 2, minor 1.
constexpr ModalityDescription<YSRecord_> kVoice = {
    {'Y', 'S', 'R'}, 2, 19, u"YSRecord", false, false, CreateVoice, YSRecordReadFromMemory, YSRecordMeasure, YSRecordEmit,
};
// The only record with both order flags set, which matches its getters: they too report a NULL
// buffer without a message.
constexpr ModalityDescription<YERecord_> kIris = {
    {'Y', 'E', 'R'}, 1, 16, u"YERecord", true, true, CreateIris, YERecordReadFromMemory, YERecordMeasure, YERecordEmit,
};
constexpr ModalityDescription<YLRecord_> kFace = {
    {'Y', 'L', 'R'}, 3, 15, u"YLRecord", false, false, CreateFace, YLRecordReadFromMemory, YLRecordMeasure, YLRecordEmit,
};

// The stored bytes a getter reads, after the header check.
struct Header {
  // Stands at the start of the buffer again after the check, so field offsets count from byte 0
  // and not from the version byte.
  ycore::ByteCursor cursor;
  // The low four bits of the version byte, 0 to 15. Getters use it to decide whether a field is
  // stored at all or gets a default.
  YUInt8 minor;
};

// Taking the description by reference makes each record a class of its own. There is no state: all
// functions are static, and what they share is kDesc.
template <typename Record, const ModalityDescription<Record>& kDesc>
struct Shape {
  // The header check of the getters and of GetStoredVersion; the codes carry
  // no message of their own.
  static YResult CheckHeader(const void* pBuffer, YSizeType bufferSize, Header* pHeader) noexcept {
    ycore::ByteCursor cursor(pBuffer, bufferSize);
    YUInt8 magic[3] = {};
    // Fewer than three bytes are reported as end of stream, whatever code the cursor itself gave.
    if (Y_FAILED(cursor.PeekBlock(magic, 3))) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
    // Comes before the length test on purpose: a 10-byte buffer starting with 'Y', 'E', 'R' given
    // to the voice check yields Y_E_FILE_FORMAT, not Y_E_END_OF_STREAM.
    if (magic[0] != kDesc.magic[0] || magic[1] != kDesc.magic[1] || magic[2] != kDesc.magic[2]) {
      return Y_REPORT_CODE(Y_E_FILE_FORMAT);
    }
    if (bufferSize < kDesc.minimalLength) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
    YUInt8 version = 0;
    Y_CHECK(cursor.Seek(3));
    Y_CHECK(cursor.PeekUInt8(&version));
    // The minor version is not limited here, so a record with a higher minor than the getters know
    // still passes. For a face record 0x35 gives major 3 and is accepted, while 0x21 gives 2 and
    // is refused.
    if ((version >> 4) != kDesc.major) return Y_REPORT_CODE(Y_E_FILE_FORMAT);
    pHeader->cursor = ycore::ByteCursor(pBuffer, bufferSize);
    pHeader->minor = static_cast<YUInt8>(version & 0xF);
    return Y_OK;
  }

  // Runs the pointer checks in the order kChecks names, then the header check, then field, a
  // callable that reads one value. The order is visible to callers only when both pointers are
  // NULL: it decides which one is reported.
  template <Checks kChecks, typename Type, typename Field>
  static YResult Get(const void* pBuffer, YSizeType bufferSize, Type* pValue, Field field) noexcept {
    if constexpr (kChecks == Checks::kBufferFirst) {
      Y_CHECK_ARG_NULL(pBuffer);
      Y_CHECK_ARG_NULL(pValue);
    } else {
      Y_CHECK_ARG_NULL(pValue);
      if constexpr (kChecks == Checks::kValueFirst) {
        Y_CHECK_ARG_NULL(pBuffer);
      } else if (pBuffer == nullptr) {
        return Y_REPORT_CODE(Y_E_ARGUMENT_NULL);
      }
    }
    Header header{};
    Y_CHECK(CheckHeader(pBuffer, bufferSize, &header));
    // The field is read into a local and copied out only on success, so *pValue keeps its old
    // content on any failure.
    Type value{};
    Y_CHECK(field(&header, &value));
    *pValue = value;
    return Y_OK;
  }

  // Both outputs are optional; with both NULL the call is just a header check. The major version
  // can come from kDesc because CheckHeader has already proved the stored one equal to it.
  static YResult GetStoredVersion(const void* pBuffer, YSizeType bufferSize, YUInt8* pMajor, YUInt8* pMinor) noexcept {
    if constexpr (kDesc.bareStoredVersionBuffer) {
      if (pBuffer == nullptr) return Y_REPORT_CODE(Y_E_ARGUMENT_NULL);
    } else {
      Y_CHECK_ARG_NULL(pBuffer);
    }
    Header header{};
    Y_CHECK(CheckHeader(pBuffer, bufferSize, &header));
    if (pMajor != nullptr) *pMajor = kDesc.major;
    if (pMinor != nullptr) *pMinor = header.minor;
    return Y_OK;
  }

  // Makes an empty record with create, lets read fill it from the bytes, and hands it out only
  // when both succeed. The same flags go to both steps.
  static YResult CreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize,
                                  HYObject* phRecord) noexcept {
    // Cleared ahead of the pointer checks, so a refused NULL argument still leaves a size of 0.
    if (pSize != nullptr) *pSize = 0;
    if constexpr (kDesc.recordBeforeBuffer) {
      Y_CHECK_ARG_NULL(phRecord);
      *phRecord = nullptr;
      Y_CHECK_ARG_NULL(pBuffer);
    } else {
      Y_CHECK_ARG_NULL(pBuffer);
      Y_CHECK_ARG_NULL(phRecord);
      *phRecord = nullptr;
    }
    // Holds the record until release below. If read fails halfway, the partly filled record is
    // dropped here and the caller's handle stays NULL.
    ycore::Ref<HYObject> record;
    Y_CHECK(kDesc.create(flags, record.out()));
    Y_CHECK(kDesc.read(record.get(), pBuffer, bufferSize, flags, Y_FALSE, pSize));
    *phRecord = record.release();
    return Y_OK;
  }

  // Refills a record the caller already has, keeping the same handle. Unlike creation, it does not
  // clear *pSize first, so after a refused argument or state the caller's old value is still
  // there.
  static YResult LoadFromMemory(HYObject hRecord, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                YSizeType* pSize) noexcept {
    Y_CHECK_ARG_NULL(hRecord);
    Y_CHECK_ARG_NULL(pBuffer);
    // Only a record created with YMR_REUSABLE may change its content this way; others are refused
    // before a byte is read.
    if ((hRecord->flags & YMR_REUSABLE) == 0) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
    return kDesc.read(hRecord, pBuffer, bufferSize, flags, Y_TRUE, pSize);
  }

  // Validates by doing the whole read into a temporary record that is thrown away on return. The
  // verdict therefore cannot drift from what CreateFromMemory accepts with flags 0, at the price
  // of building the record.
  static YResult Check(const void* pBuffer, YSizeType bufferSize) noexcept {
    ycore::Ref<HYObject> record;
    return CreateFromMemory(pBuffer, bufferSize, 0, nullptr, record.out());
  }

  // Turns a buffer handle into a pointer and a size and returns what operation makes of them. The
  // buffer forms go through here, so each memory form stays the single place for its own checks.
  template <typename Operation>
  static YResult OverBuffer(HYObject hBuffer, Operation operation) noexcept {
    Y_CHECK_ARG_KIND(hBuffer, YBuffer);
    void* p = nullptr;
    YSizeType size = 0;
    Y_CHECK(YBufferGetPtr(hBuffer, &p));
    Y_CHECK(YBufferGetSize(hBuffer, &size));
    return operation(p, size);
  }

  static YResult CreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize, HYObject* phRecord) noexcept {
    // CreateFromMemory clears this too, but it is not reached when the buffer handle is refused.
    if (pSize != nullptr) *pSize = 0;
    return OverBuffer(hBuffer, [&](const void* p, YSizeType size) {
      return CreateFromMemory(p, size, flags, pSize, phRecord);
    });
  }

  static YResult CheckBuffer(HYObject hBuffer) noexcept {
    return OverBuffer(hBuffer, [](const void* p, YSizeType size) { return Check(p, size); });
  }

  // Serves both GetSize and SaveToMemory: measure, optionally stop there, then emit and compare.
  // It tests hRecord for NULL but not for its kind, so a direct caller must pass a record of the
  // matching type, because the cast below relies on it.
  static YResult Write(HYObject hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags, YBoolean sizeOnly,
                       YSizeType* pSize) noexcept {
    Y_CHECK_ARG_NULL(hRecord);
    // A NULL buffer is fine with size 0, which is how GetSize calls in.
    Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBuffer, bufferSize);
    Y_CHECK_ARG_NULL(pSize);
    const Record* pRecord = reinterpret_cast<const Record*>(hRecord);
    YUInt64 size = 0;
    Y_CHECK(kDesc.measure(pRecord, flags, &size));
    // Matters where size_t has 32 bits: a total of 4294967296 would become 0 in the casts below.
    // With a 64-bit size_t the condition cannot hold.
    if (size > SIZE_MAX) return ycore::ReportOverflow();
    // Has to come before the bufferSize test, since a size query passes 0.
    if (sizeOnly) {
      *pSize = static_cast<YSizeType>(size);
      return Y_OK;
    }
    if (bufferSize < size) return ycore::ReportInvalidArgument(u"bufferSize is insufficient", u"bufferSize");
    // The writer gets the measured size, not the caller's bufferSize, so a larger buffer does not
    // widen the room given to emit.
    ycore::ByteWriter writer(pBuffer, static_cast<YSizeType>(size));
    Y_CHECK(kDesc.emit(pRecord, flags, size, &writer));
    // Catches measure and emit disagreeing. *pSize is then left unset, though the buffer may
    // already hold output.
    if (writer.Written() != size) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
    *pSize = static_cast<YSizeType>(size);
    return Y_OK;
  }
};

using Voice = Shape<YSRecord_, kVoice>;
using Iris = Shape<YERecord_, kIris>;
using Face = Shape<YLRecord_, kFace>;

// Fixed-offset fields of the stored header, read through the cursor.
template <typename Type>
YResult FieldAt(Header* pHeader, YSizeType offset, Type* pValue) {
  Y_CHECK(pHeader->cursor.Seek(offset));
  // The width read follows from the size of Type, and the unsigned value is then converted. Bytes
  // FF FF read as YInt16 become 65535 and then -1.
  if constexpr (sizeof(Type) == 1) {
    YUInt8 v = 0;
    Y_CHECK(pHeader->cursor.PeekUInt8(&v));
    *pValue = static_cast<Type>(v);
  } else if constexpr (sizeof(Type) == 2) {
    YUInt16 v = 0;
    Y_CHECK(pHeader->cursor.PeekUInt16LE(&v));
    *pValue = static_cast<Type>(v);
  } else {
    // Any type that is neither one nor two bytes wide lands here and reads four bytes, even if
    // Type itself is wider.
    YUInt32 v = 0;
    Y_CHECK(pHeader->cursor.PeekUInt32LE(&v));
    *pValue = static_cast<Type>(v);
  }
  return Y_OK;
}

}  // namespace

// Makes a bare object of the given type and stores its creation flags. phRecord must not be NULL,
// as it is written without a test.
YResult YModalityRecordCreateObject(YTypeOfProc pTypeOf, YUInt32 flags, HYObject* phRecord) noexcept {
  *phRecord = nullptr;
  HYObject hObject = nullptr;
  Y_CHECK(YObjectCreate(pTypeOf, &hObject));
  // Creation can report success and still give no object, so that case is turned into an error
  // before the flags are written through the handle.
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  // Bits outside the mask are dropped silently, not refused. LoadFromMemory tests YMR_REUSABLE in
  // this same field.
  hObject->flags = flags & kYModalityRecordCreationFlagsMask;
  *phRecord = hObject;
  return Y_OK;
}

// The shared operations of one record type, by name.
#define Y_MODALITY_RECORD_FUNCTIONS_(Prefix, Shape)                                                                  \
  extern "C" YResult Prefix##CreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags,             \
                                              YSizeType* pSize, HYObject* phRecord) noexcept {                      \
    return Shape::CreateFromMemory(pBuffer, bufferSize, flags, pSize, phRecord);                                    \
  }                                                                                                                 \
  extern "C" YResult Prefix##CreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize,                    \
                                              HYObject* phRecord) noexcept {                                        \
    return Shape::CreateFromBuffer(hBuffer, flags, pSize, phRecord);                                                \
  }                                                                                                                 \
  extern "C" YResult Prefix##LoadFromMemory(HYObject hRecord, const void* pBuffer, YSizeType bufferSize,            \
                                            YUInt32 flags, YSizeType* pSize) noexcept {                             \
    Y_CHECK_ARG_KIND(hRecord, Prefix);                                                                              \
    return Shape::LoadFromMemory(hRecord, pBuffer, bufferSize, flags, pSize);                                       \
  }                                                                                                                 \
  extern "C" YResult Prefix##Check(const void* pBuffer, YSizeType bufferSize) noexcept {                            \
    return Shape::Check(pBuffer, bufferSize);                                                                       \
  }                                                                                                                 \
  extern "C" YResult Prefix##CheckBuffer(HYObject hBuffer) noexcept { return Shape::CheckBuffer(hBuffer); }         \
  extern "C" YResult Prefix##GetStoredVersion(const void* pBuffer, YSizeType bufferSize, YUInt8* pMajor,            \
                                              YUInt8* pMinor) noexcept {                                            \
    return Shape::GetStoredVersion(pBuffer, bufferSize, pMajor, pMinor);                                            \
  }                                                                                                                 \
  YResult Prefix##Write(HYObject hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags, YBoolean sizeOnly,    \
                        YSizeType* pSize) noexcept {                                                                \
    return Shape::Write(hRecord, pBuffer, bufferSize, flags, sizeOnly, pSize);                                      \
  }                                                                                                                 \
  extern "C" YResult Prefix##GetSize(HYObject hRecord, YUInt32 flags, YSizeType* pSize) noexcept {                  \
    Y_CHECK_ARG_KIND(hRecord, Prefix);                                                                              \
    return Shape::Write(hRecord, nullptr, 0, flags, Y_TRUE, pSize);                                                 \
  }                                                                                                                 \
  extern "C" YResult Prefix##SaveToMemory(HYObject hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags,     \
                                          YSizeType* pSize) noexcept {                                              \
    Y_CHECK_ARG_KIND(hRecord, Prefix);                                                                              \
    return Shape::Write(hRecord, pBuffer, bufferSize, flags, Y_FALSE, pSize);                                       \
  }                                                                                                                 \
  static_assert(true, "")

// The first argument names the functions and the kind that handles are checked against; the second
// picks the class. Inside the macro, Shape is the parameter, so Shape::Write means Voice::Write
// here and not the template.
Y_MODALITY_RECORD_FUNCTIONS_(YSRecord, Voice);
Y_MODALITY_RECORD_FUNCTIONS_(YERecord, Iris);
Y_MODALITY_RECORD_FUNCTIONS_(YLRecord, Face);
#undef Y_MODALITY_RECORD_FUNCTIONS_

// A header getter and its buffer form; field(Header*, Type*) reads the value.
#define Y_MODALITY_GETTER_(Prefix, Shape, Name, Type, kChecks, ...)                                               \
  extern "C" YResult Prefix##Get##Name##FromMemory(const void* pBuffer, YSizeType bufferSize, Type* pValue) noexcept { \
    return Shape::Get<kChecks>(pBuffer, bufferSize, pValue, __VA_ARGS__);                                           \
  }                                                                                                               \
  extern "C" YResult Prefix##Get##Name##FromBuffer(HYObject hBuffer, Type* pValue) noexcept {                     \
    return Shape::OverBuffer(hBuffer, [pValue](const void* p, YSizeType size) {                                   \
      return Prefix##Get##Name##FromMemory(p, size, pValue);                                                      \
    });                                                                                                           \
  }                                                                                                               \
  static_assert(true, "")

// A field at a fixed offset.
#define Y_AT_(Type, offset) [](Header* h, Type* v) { return FieldAt(h, offset, v); }

// Voice: quality bytes exist from minor version 1 on; 254 (unknown) before.
Y_MODALITY_GETTER_(YSRecord, Voice, Size, YSizeType, Checks::kValueFirst, [](Header* h, YSizeType* v) {
  // Four stored bytes at offset 4, widened to YSizeType: 13 00 00 00 gives 19. Y_CHECK returns
  // from the lambda, and Get passes the code on.
  YUInt32 size = 0;
  Y_CHECK(FieldAt(h, 4, &size));
  *v = size;
  return Y_OK;
});
// Occupies bytes 13 and 14, inside the 19 that the header check guarantees.
Y_MODALITY_GETTER_(YSRecord, Voice, Attribute, YInt16, Checks::kBufferFirst, Y_AT_(YInt16, 13));
Y_MODALITY_GETTER_(YSRecord, Voice, PhraseId, YInt32, Checks::kBufferFirst, Y_AT_(YInt32, 9));
// Byte 19 is the first one past the 19 guaranteed bytes. A buffer cut off there passes the header
// check, so the failure has to come from the cursor calls in FieldAt.
Y_MODALITY_GETTER_(YSRecord, Voice, Quality1, YUInt8, Checks::kBufferFirst, [](Header* h, YUInt8* v) {
  if (h->minor == 0) {
    *v = 254;
    return Y_OK;
  }
  return FieldAt(h, 19, v);
});
Y_MODALITY_GETTER_(YSRecord, Voice, Quality2, YUInt8, Checks::kBufferFirst, [](Header* h, YUInt8* v) {
  if (h->minor == 0) {
    *v = 254;
    return Y_OK;
  }
  // Needs at least 21 bytes, so on a 20-byte buffer Quality1 can be read while this one cannot.
  return FieldAt(h, 20, v);
});

// Iris: every getter checks pValue first and reports a NULL buffer bare.
Y_MODALITY_GETTER_(YERecord, Iris, Size, YSizeType, Checks::kValueFirstBareBuffer, [](Header* h, YSizeType* v) {
  // The iris size takes two bytes, unlike the four of voice and face, so it cannot exceed 65535.
  // Reading it as YUInt32 would mix in the bytes at 6 and 7.
  YUInt16 size = 0;
  Y_CHECK(FieldAt(h, 4, &size));
  *v = size;
  return Y_OK;
});
Y_MODALITY_GETTER_(YERecord, Iris, Width, YInt16, Checks::kValueFirstBareBuffer, Y_AT_(YInt16, 7));
Y_MODALITY_GETTER_(YERecord, Iris, Height, YInt16, Checks::kValueFirstBareBuffer, Y_AT_(YInt16, 9));
Y_MODALITY_GETTER_(YERecord, Iris, Position, YEPosition, Checks::kValueFirstBareBuffer, [](Header* h, YEPosition* v) {
  // Read as one byte and then converted. FieldAt takes its width from the type, so passing a
  // YEPosition directly would tie the number of bytes read to the size of that type.
  YUInt8 position = 0;
  Y_CHECK(FieldAt(h, 11, &position));
  *v = position;
  return Y_OK;
});
Y_MODALITY_GETTER_(YERecord, Iris, Attribute, YUInt8, Checks::kValueFirstBareBuffer, Y_AT_(YUInt8, 12));
// Bytes 13 and 14, still inside the minimal iris length of 16, so no iris getter needs a test on
// the minor version.
Y_MODALITY_GETTER_(YERecord, Iris, Generation, YInt16, Checks::kValueFirstBareBuffer, Y_AT_(YInt16, 13));

// Face: Attribute1 is 255 in minor version 0, Attribute3 exists from minor 2 on.
Y_MODALITY_GETTER_(YLRecord, Face, Size, YSizeType, Checks::kValueFirst, [](Header* h, YSizeType* v) {
  YUInt32 size = 0;
  Y_CHECK(FieldAt(h, 4, &size));
  *v = size;
  return Y_OK;
});
Y_MODALITY_GETTER_(YLRecord, Face, Attribute1, YUInt8, Checks::kBufferFirst, [](Header* h, YUInt8* v) {
  // The byte at offset 9 is not looked at in minor version 0, whatever it holds.
  if (h->minor == 0) {
    *v = 255;
    return Y_OK;
  }
  return FieldAt(h, 9, v);
});
Y_MODALITY_GETTER_(YLRecord, Face, Attribute3, YInt16, Checks::kBufferFirst, [](Header* h, YInt16* v) {
  // Version bytes 0x30 and 0x31 give 0 here; from 0x32 on the value comes from bytes 16 and 17.
  // Those lie past the minimal length of 15, so a short buffer fails in FieldAt.
  if (h->minor < 2) {
    *v = 0;
    return Y_OK;
  }
  return FieldAt(h, 16, v);
});
#undef Y_AT_
#undef Y_MODALITY_GETTER_
