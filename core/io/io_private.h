// What the I/O files share inside the library: the path operations over an
// explicit rule set, so that both the Windows and the POSIX rules can be used
// (and tested) on every host; the public functions use the host's rules.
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

// The YStream part of a stream type's record.
inline const YStreamTypeRecord* StreamRecord(HYType hType) noexcept {
  return reinterpret_cast<const YStreamTypeRecord*>(hType);
}

// A non-negative result of a slot is success.
inline YResult SlotResult(YResult result) noexcept { return Y_FAILED(result) ? result : Y_OK; }

}  // namespace ycore
