// What the I/O files share inside the library: the path operations over an
// explicit rule set, so that both the Windows and the POSIX rules can be used
// (and tested) on every host; the public functions use the host's rules; the
// casts between streams and objects.  Records, class-slot calls and wrapped
// texts come from the module kit.  Also the synchronised text reader's and
// writer's shared shape: the wrapped object, its lock, the slots that run the
// public operations under it and the dispose.
#pragma once

#include "core/io.h"
#include "core/module_kit.h"

namespace ycore {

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

// The file operations' shared steps: an object out-parameter cleared after a
// failure; the char and wide path forms, the path wrapped in a header on the
// stack for the call; and the release of an object the operation made, whose
// failure replaces a success.
template <typename Out>
YResult ClearOnFailure(YResult result, Out** ppOut) noexcept {
  if (Y_FAILED(result) && ppOut != nullptr) *ppOut = nullptr;
  return result;
}
template <typename Char, typename... Args>
YResult WithPath(const Char* szPath, YResult (*pProc)(HYString, Args...), Args... args) noexcept {
  return WithWrappedText(szPath, [&](HYString hPath) { return pProc(hPath, args...); });
}
inline YResult UnrefAfter(HYObject hObject, YResult result) noexcept {
  if (hObject == nullptr) return result;
  YResult released = YObjectUnref(hObject);
  return Y_SUCCEEDED(result) && Y_FAILED(released) ? released : result;
}

// A new reference to the shared null object of a reader or writer type,
// which the type's static initialisation makes (run here when it has not
// run yet): *phShared is NULL only once the core has shut down (-3).  On
// failure *phValue, when given, is NULL.
inline YResult SharedNullOut(YTypeOfProc pTypeOf, HYObject* phShared, HYObject* phValue) noexcept {
  YResult result = YTypeInitializeByTypeOf(pTypeOf);
  if (Y_SUCCEEDED(result) && *phShared == nullptr) result = Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  if (Y_SUCCEEDED(result)) result = YObjectRefOut(*phShared, phValue);
  if (Y_FAILED(result) && phValue != nullptr) *phValue = nullptr;
  return result;
}

// Creates a null reader or writer of the type into *phObject (checked by the
// caller); a creation that succeeds without an object is -3.
inline YResult NullObjectCreate(YTypeOfProc pTypeOf, HYObject* phObject) noexcept {
  Y_CHECK(YObjectCreate(pTypeOf, phObject));
  if (*phObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  return Y_OK;
}

// The capacity of a JSON reader's character buffer, in UTF-16 units.
YResult JsonReaderGetBufferCapacity(HYObject hReader, YInt32* pValue) noexcept;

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

// ---- Streams ----------------------------------------------------------------------

// Creates the one null stream, all three capabilities on; called only by the
// static initialisation of YStream.
YResult YNullStreamCreate(HYStream* phStream) noexcept;

namespace ycore {

inline HYObject StreamAsObject(HYStream hStream) noexcept { return reinterpret_cast<HYObject>(hStream); }
inline HYStream ObjectAsStream(HYObject hObject) noexcept { return reinterpret_cast<HYStream>(hObject); }

}  // namespace ycore

// ---- Synchronised text readers and writers ----------------------------------------

namespace ycore {

// A sealed text reader or writer (Base is its instance header) that holds a
// reference to another one and runs every operation on it under a critical
// section of its own.
template <typename Base>
struct SyncText {
  Base base;
  HYObject inner;          // counted: the reader or writer that does the work
  YCriticalSection lock;   // held around every call on inner
};

// One slot of a wrapper: CheckHandle refuses a NULL wrapper under the name
// of the slot's own handle; then the same public operation runs on the inner
// object with the caller's arguments (so all of its checks apply, and a
// format's argument list is passed on unchanged), under the wrapper's lock.
template <typename Wrapper, YResult (*CheckHandle)(HYObject), auto Operation>
struct SyncTextSlot;
template <typename Wrapper, YResult (*CheckHandle)(HYObject), typename... Args,
          YResult (*Operation)(HYObject, Args...) noexcept>
struct SyncTextSlot<Wrapper, CheckHandle, Operation> {
  static YResult Slot(HYObject hObject, Args... args) noexcept {
    Y_CHECK(CheckHandle(hObject));
    Wrapper* pSync = reinterpret_cast<Wrapper*>(hObject);
    YCriticalSectionEnter(&pSync->lock);
    YResult result = Operation(pSync->inner, args...);
    YCriticalSectionLeave(&pSync->lock);
    return SlotResult(result);
  }
};

// The inner object is released and the lock deleted in every case; the
// release's failure is returned.
template <typename Wrapper>
YResult SyncTextDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Wrapper* pSync = reinterpret_cast<Wrapper*>(hObject);
  YResult result = Y_OK;
  if (pSync->inner != nullptr) {
    result = YObjectUnref(pSync->inner);
    pSync->inner = nullptr;
  }
  YCriticalSectionDispose(&pSync->lock);
  return SlotResult(result);
}

}  // namespace ycore
