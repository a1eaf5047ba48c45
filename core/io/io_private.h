// What the I/O files share inside the library: the path operations over an
// explicit rule set, so that both the Windows and the POSIX rules can be used
// (and tested) on every host; the public functions use the host's rules; the
// casts between streams and objects.  Records, class-slot calls and wrapped
// texts come from the module kit.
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
