// What the I/O files share inside the library: the path operations over an
// explicit rule set, so that both the Windows and the POSIX rules can be used
// (and tested) on every host; the public functions use the host's rules; the
// class-slot dispatch of the text writers and readers and the wrapping of
// zero-terminated texts; the casts and record access of streams.
#pragma once

#include "core/io.h"

namespace ycore {

// A zero-terminated char or wide argument wrapped as a string in a header on
// the stack, without copying; result holds the wrapping's failure.
template <typename Char>
struct WrappedString;
template <>
struct WrappedString<YAChar> {
  YStringHeader header;
  HYString h = nullptr;
  YResult result;
  explicit WrappedString(const YAChar* sz) : header{}, result(YStringCreateInHeaderA(sz, -1, &header, &h)) {}
  ~WrappedString() { YStringUnref(h); }
  WrappedString(const WrappedString&) = delete;
  WrappedString& operator=(const WrappedString&) = delete;
};
template <>
struct WrappedString<YWChar> {
  YStringHeader header;
  HYString h = nullptr;
  YResult result;
  explicit WrappedString(const YWChar* sz) : header{}, result(YStringCreateInHeaderW(sz, -1, &header, &h)) {}
  ~WrappedString() { YStringUnref(h); }
  WrappedString(const WrappedString&) = delete;
  WrappedString& operator=(const WrappedString&) = delete;
};

// The file stream's check of a mode, an access and a sharing.
YResult YFileStreamCheckModeAccess(YFileMode mode, YFileAccess access, YFileShare share) noexcept;
// Flush that, when asked and bytes were waiting, also commits the file to the
// disk after writing them.
YResult YFileStreamFlushEx(HYStream hStream, YBoolean flushToDisk) noexcept;

// The whole-file text operations' shared steps: the lines of a text reader
// into a block of strings (-11 for a NULL out-parameter), and an array of
// strings, char strings or wide strings written back to back into a text
// writer (-11 for a NULL array with a count other than 0).
YResult YFileReadLinesFromReader(HYObject hReader, HYString** parhContent, YInt32* pContentLength) noexcept;
YResult YFileWriteStringsToWriter(HYObject hWriter, const HYString* arhContent, YInt32 count) noexcept;
YResult YFileWriteStringsToWriterA(HYObject hWriter, const YAChar* const* arszContent, YInt32 count) noexcept;
YResult YFileWriteStringsToWriterW(HYObject hWriter, const YWChar* const* arszContent, YInt32 count) noexcept;

enum class PathRules { Windows, Posix };

#ifdef _WIN32
constexpr PathRules kHostPathRules = PathRules::Windows;
#else
constexpr PathRules kHostPathRules = PathRules::Posix;
#endif

YResult PathIsRooted(PathRules rules, HYString hPath, YBoolean* pValue) noexcept;
YResult PathCombine(PathRules rules, HYString hPath1, HYString hPath2, HYString* phValue) noexcept;
YResult PathGetDirectoryName(PathRules rules, HYString hPath, HYString* phValue) noexcept;
YResult PathGetFileName(PathRules rules, HYString hPath, HYString* phValue) noexcept;
YResult PathGetFileNameWithoutExtension(PathRules rules, HYString hPath, HYString* phValue) noexcept;
YResult PathGetExtensionIndex(PathRules rules, HYString hPath, YInt32* pIndex) noexcept;
YResult PathGetExtension(PathRules rules, HYString hPath, HYString* phValue) noexcept;
YResult PathHasExtension(PathRules rules, HYString hPath, YBoolean* pValue) noexcept;
YResult PathChangeExtension(PathRules rules, HYString hPath, HYString hExtension, HYString* phValue) noexcept;

}  // namespace ycore

namespace ycore {

// The type record of an object for a class-slot call, without a reference.
// YObjectGetTypeNoRef reports a missing type (-3) or one that is no longer
// available (-7); the code is read back from the header because the report
// may be blocked from recording.
template <typename Record>
YResult SlotRecord(HYObject hObject, Record** ppRecord) noexcept {
  HYType hType = YObjectGetTypeNoRef(hObject);
  if (hType == nullptr) return hObject->type == nullptr ? Y_E_NULL_OBJECT_REFERENCE : Y_E_INVALID_OPERATION;
  *ppRecord = reinterpret_cast<Record*>(hType);
  return Y_OK;
}

// Calls a class slot of the object's own type, so that a derived type's
// override runs; a non-negative slot result is reported as Y_OK.  The caller
// has checked hObject.
template <typename Record, auto Slot, typename... Args>
YResult CallSlot(HYObject hObject, Args... args) noexcept {
  Record* pRecord = nullptr;
  YResult result = SlotRecord(hObject, &pRecord);
  if (Y_FAILED(result)) return result;
  result = (pRecord->*Slot)(hObject, args...);
  return Y_FAILED(result) ? result : Y_OK;
}

inline YResult WrapText(const YAChar* sz, YStringHeader* pHeader, HYString* phValue) noexcept {
  return YStringCreateInHeaderA(sz, -1, pHeader, phValue);
}
inline YResult WrapText(const YWChar* sz, YStringHeader* pHeader, HYString* phValue) noexcept {
  return YStringCreateInHeaderW(sz, -1, pHeader, phValue);
}

// Runs operation with a zero-terminated text wrapped in a string header on
// the stack, without copying (a NULL text is the NULL string); the wrapper
// is released in every case.
template <typename Char, typename Operation>
YResult WithWrappedText(const Char* sz, Operation operation) noexcept {
  YStringHeader header;
  HYString hText = nullptr;
  if (sz != nullptr) {
    YResult result = WrapText(sz, &header, &hText);
    if (Y_FAILED(result)) return result;
  }
  YResult result = operation(hText);
  if (hText != nullptr) YStringUnref(hText);
  return result;
}

// The object part of the type record of an I/O object type owned by YCore;
// its object slots are left unset (inherited from the base).
constexpr YObjectTypeRecord ObjectPart(YSizeType size, YTypeOfProc baseTypeOf, YSizeType baseSize,
                                       YSizeType baseInstanceSize, YSizeType instanceSize, YUInt32 kind,
                                       const YWChar* name, YBoolean isSealed, YResult (*staticInit)(void),
                                       YResult (*staticUninit)(void), YResult (*instanceInit)(HYObject),
                                       YResult (*dispose)(HYObject)) {
  YObjectTypeRecord record{};
  record.common.moduleOf = YCoreModuleOf;
  record.common.baseTypeOf = baseTypeOf;
  record.common.baseSize = baseSize;
  record.common.size = size;
  record.common.baseInstanceSize = baseInstanceSize;
  record.common.instanceSize = instanceSize;
  record.common.typeCode = ytcOther;
  record.common.kind = kind;
  record.common.name = name;
  record.isSealed = isSealed;
  record.staticInit = staticInit;
  record.staticUninit = staticUninit;
  record.instanceInit = instanceInit;
  record.dispose = dispose;
  return record;
}

}  // namespace ycore

// ---- Streams ----------------------------------------------------------------------

// Creates the one null stream, all three capabilities on; called only by the
// static initialisation of YStream.
YResult YNullStreamCreate(HYStream* phStream) noexcept;

namespace ycore {

inline HYObject StreamAsObject(HYStream hStream) noexcept { return reinterpret_cast<HYObject>(hStream); }
inline HYStream ObjectAsStream(HYObject hObject) noexcept { return reinterpret_cast<HYStream>(hObject); }

// The YStream part of a stream type's record.
inline const YStreamTypeRecord* StreamRecord(HYType hType) noexcept {
  return reinterpret_cast<const YStreamTypeRecord*>(hType);
}

// A non-negative result of a slot is success.
inline YResult SlotResult(YResult result) noexcept { return Y_FAILED(result) ? result : Y_OK; }

}  // namespace ycore
