// Operations on path texts: validation, the rooted test, joining, and taking a
// path apart into directory name, file name and extension.  They work on the
// text alone (the two temporary-path operations excepted) and follow one of
// two rule sets: Windows ('\\', '/' and ':' end a directory part, drive
// letters) or POSIX ('/' alone); the public functions use the host's.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"
#include "platform/platform.h"

namespace {

using ycore::PathRules;

// A path's wide units; a NULL handle is the empty text.
struct Units {
  // GetUnits fills this with the string's own text, which nothing here frees, so a Units value
  // must not outlive its string. Read it only below length; the defaults describe an empty text.
  const YWChar* p = nullptr;
  YInt32 length = 0;
};

// The length counts 16-bit units, not characters. Scanning unit by unit is still correct, since
// the separators and '.' can not be half of a surrogate pair.
YResult GetUnits(HYString hPath, Units* pUnits) { return YStringGetBufferW(hPath, &pUnits->length, &pUnits->p); }

// Under POSIX rules '\\' and ':' are ordinary characters of a name. Under Windows rules "C:file"
// splits after the colon.
bool IsSeparator(PathRules rules, YWChar c) {
  if (rules == PathRules::Posix) return c == u'/';
  return c == u'\\' || c == u'/' || c == u':';
}

// Of the three Windows separators only '\\' is ever inserted; those already in a path are kept as
// they are.
YWChar JoinSeparator(PathRules rules) { return rules == PathRules::Posix ? u'/' : u'\\'; }

// Position of the last separator, -1 without one.
YInt32 LastSeparator(PathRules rules, const Units& units) {
  // An empty text starts the loop at -1, so it returns -1 without touching the pointer.
  for (YInt32 i = units.length - 1; i >= 0; --i) {
    if (IsSeparator(rules, units.p[i])) return i;
  }
  return -1;
}

// The length tests guard the indexing, so an empty text is not rooted. With Windows rules a letter
// and a colon are enough: "C:" and "C:file" are rooted, "1:x" is not.
bool IsRooted(PathRules rules, const Units& units) {
  if (rules == PathRules::Posix) return units.length >= 1 && units.p[0] == u'/';
  if (units.length >= 1 && units.p[0] == u'\\') return true;
  return units.length >= 2 && YWCharIsLetter(units.p[0]) && units.p[1] == u':';
}

// Position of the extension's '.' (the last '.' of the file name), -1 without one.
YInt32 ExtensionIndex(PathRules rules, const Units& units) {
  // The scan ends at the first separator from the right, so a '.' in a directory name does not
  // count: "a.b/c" gives -1. "name." gives 4 and ".profile" gives 0.
  for (YInt32 i = units.length - 1; i >= 0; --i) {
    if (units.p[i] == u'.') return i;
    if (IsSeparator(rules, units.p[i])) break;
  }
  return -1;
}

// A new string of the parts given, adopted without a further copy.  The
// total must stay below the largest 32-bit length.
YResult Concatenate(const YWChar* p1, YInt32 length1, YWChar middle, const YWChar* p2, YInt32 length2,
                    HYString* phValue) {
  // Summed in 64 bits, since two 32-bit lengths can overflow their own type. A middle of 0 means
  // that nothing goes between the parts.
  YInt64 total = static_cast<YInt64>(length1) + (middle != 0 ? 1 : 0) + length2;
  // The largest total accepted is 0x7FFFFFFE, so with the terminator the count is 0x7FFFFFFF, or
  // 0xFFFFFFFE bytes, which fits even a 32-bit size.
  if (total >= 0x7FFFFFFF) return ycore::ReportOverflow();
  YWChar* pBuffer = nullptr;
  Y_CHECK(YMemoryAllocate(static_cast<YSizeType>(total + 1) * sizeof(YWChar), reinterpret_cast<void**>(&pBuffer)));
  YWChar* pOut = pBuffer;
  for (YInt32 i = 0; i < length1; ++i) *pOut++ = p1[i];
  if (middle != 0) *pOut++ = middle;
  for (YInt32 i = 0; i < length2; ++i) *pOut++ = p2[i];
  *pOut = 0;
  YResult result = YStringAdoptBufferW(pBuffer, static_cast<YInt32>(total), ymmtDefault, phValue);
  // The string takes over the block only when adoption succeeds; after a failure it is still ours
  // to free.
  if (Y_FAILED(result)) YMemoryFree(pBuffer);
  return result;
}

// Stores NULL into a string out-parameter after a failure.
YResult Finish(YResult result, HYString* phValue) {
  // Callers check phValue for NULL before they come here. Any success value becomes Y_OK.
  if (Y_FAILED(result)) {
    *phValue = nullptr;
    return result;
  }
  return Y_OK;
}

}  // namespace

// ---- Operations over a rule set -------------------------------------------------

namespace ycore {

// Unlike the functions that return strings, a failure here leaves the output untouched.
YResult PathIsRooted(PathRules rules, HYString hPath, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  Units units;
  Y_CHECK(GetUnits(hPath, &units));
  *pValue = IsRooted(rules, units) ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

YResult PathCombine(PathRules rules, HYString hPath1, HYString hPath2, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  Units path1;
  Units path2;
  YResult result = GetUnits(hPath1, &path1);
  if (Y_SUCCEEDED(result)) result = GetUnits(hPath2, &path2);
  if (Y_FAILED(result)) return Finish(result, phValue);
  // A rooted second path replaces the first: "a" and "/b" give "/b" under POSIX rules. This test
  // also ensures that path1 is not empty when its last unit is read below.
  if (path1.length == 0 || IsRooted(rules, path2)) return Finish(YStringClone(hPath2, phValue), phValue);
  // Joining with nothing returns the first path unchanged, with no separator added at its end.
  if (path2.length == 0) return Finish(YStringClone(hPath1, phValue), phValue);
  // "a" and "b" give "a/b" under POSIX rules, and so do "a/" and "b". Under Windows rules "C:" and
  // "file" give "C:file", because the colon already counts as a separator.
  YWChar middle = IsSeparator(rules, path1.p[path1.length - 1]) ? YWChar(0) : JoinSeparator(rules);
  return Finish(Concatenate(path1.p, path1.length, middle, path2.p, path2.length, phValue), phValue);
}

YResult PathGetDirectoryName(PathRules rules, HYString hPath, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  Units units;
  YResult result = GetUnits(hPath, &units);
  if (Y_FAILED(result)) return Finish(result, phValue);
  // The result stops before the last separator: "a/b/c.txt" has it at 3 and gives "a/b". "/file"
  // has it at 0 and gives the empty text, the same as a path with no separator.
  YInt32 separator = LastSeparator(rules, units);
  if (separator < 0) return Finish(YStringGetEmpty(phValue), phValue);
  return Finish(YStringRemoveFromW(hPath, separator, phValue), phValue);
}

YResult PathGetFileName(PathRules rules, HYString hPath, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  Units units;
  YResult result = GetUnits(hPath, &units);
  if (Y_FAILED(result)) return Finish(result, phValue);
  YInt32 separator = LastSeparator(rules, units);
  if (separator < 0) return Finish(YStringClone(hPath, phValue), phValue);
  // A path that ends in a separator has an empty file name: for "a/b/" the substring starts right
  // at the end.
  return Finish(YStringSubstringFromW(hPath, separator + 1, phValue), phValue);
}

YResult PathGetFileNameWithoutExtension(PathRules rules, HYString hPath, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  Units units;
  YResult result = GetUnits(hPath, &units);
  if (Y_FAILED(result)) return Finish(result, phValue);
  // Scanning from the end, the '.' met last is the file name's first one.
  YInt32 start = 0;
  // One backward pass finds both ends of the stem: start moves behind the last separator, or stays
  // 0 without one, and firstDot is overwritten by each '.' further left.
  YInt32 firstDot = -1;
  for (YInt32 i = units.length - 1; i >= 0; --i) {
    if (IsSeparator(rules, units.p[i])) {
      start = i + 1;
      break;
    }
    if (units.p[i] == u'.') firstDot = i;
  }
  // Without a '.' the stem is the whole file name.
  if (firstDot < 0) return PathGetFileName(rules, hPath, phValue);
  // "dir/a.tar.gz" has start 4 and firstDot 5, so one unit, "a", is taken. PathGetExtension gives
  // ".gz" for the same path, so stem and extension need not add up to the file name. ".profile"
  // gives an empty stem.
  return Finish(YStringSubstringRangeW(hPath, start, firstDot - start, phValue), phValue);
}

// The index counts from the start of the whole path, not of the file name, and -1 with Y_OK means
// no extension.
YResult PathGetExtensionIndex(PathRules rules, HYString hPath, YInt32* pIndex) noexcept {
  Y_CHECK_ARG_NULL(pIndex);
  Units units;
  Y_CHECK(GetUnits(hPath, &units));
  *pIndex = ExtensionIndex(rules, units);
  return Y_OK;
}

YResult PathGetExtension(PathRules rules, HYString hPath, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  Units units;
  YResult result = GetUnits(hPath, &units);
  if (Y_FAILED(result)) return Finish(result, phValue);
  YInt32 index = ExtensionIndex(rules, units);
  if (index < 0) return Finish(YStringGetEmpty(phValue), phValue);
  // The '.' is part of the result: "a.txt" gives ".txt" and "name." gives ".".
  return Finish(YStringSubstringFromW(hPath, index, phValue), phValue);
}

YResult PathHasExtension(PathRules rules, HYString hPath, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  YInt32 index = -1;
  // A '.' at the very end counts, so "name." has an extension under this test.
  Y_CHECK(PathGetExtensionIndex(rules, hPath, &index));
  *pValue = index >= 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

YResult PathChangeExtension(PathRules rules, HYString hPath, HYString hExtension, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  Units path;
  Units extension;
  YResult result = GetUnits(hPath, &path);
  if (Y_SUCCEEDED(result)) result = GetUnits(hExtension, &extension);
  if (Y_FAILED(result)) return Finish(result, phValue);
  YInt32 index = ExtensionIndex(rules, path);
  // Only the last extension is replaced: "dir/a.tar.gz" has index 9, so "zip" gives
  // "dir/a.tar.zip". Without an extension the whole path is the stem and the new one is appended.
  YInt32 stemLength = index < 0 ? path.length : index;
  // "txt" and ".txt" both give "stem.txt"; the lone "." still gets a '.' before it.
  bool dot = extension.length != 0 && !(extension.length > 1 && extension.p[0] == u'.');
  // With an empty extension neither a '.' nor any text follows the stem, so "a.txt" becomes "a";
  // this is how an extension is removed.
  return Finish(Concatenate(path.p, stemLength, dot ? u'.' : YWChar(0), extension.p, extension.length, phValue),
                phValue);
}

}  // namespace ycore

// ---- Public operations (host rules) ---------------------------------------------

using ycore::kHostPathRules;

// Looks only at the text: it does not test for forbidden characters or whether the path exists.
extern "C" YResult YPathValidate(HYString hPath) noexcept {
  YBoolean blank = Y_FALSE;
  Y_CHECK(YStringIsNullOrWhiteSpace(hPath, &blank));
  if (blank) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified path is NULL, empty string or white space", nullptr);
  // Code that takes terminated text would stop at an embedded null and work on a shorter path than
  // the one given, so such a path is refused.
  YBoolean hasNull = Y_FALSE;
  Y_CHECK(YStringHasEmbeddedNull(hPath, &hasNull));
  if (hasNull) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified path has embedded NULL characters", nullptr);
  return Y_OK;
}

// The A and W forms wrap the raw text in a string handle for the callback and run the handle
// version, so rules and error reports stay in one place.
extern "C" YResult YPathValidateA(const YAChar* szPath) noexcept {
  return ycore::WithWrappedText(szPath, [&](HYString hPath) { return YPathValidate(hPath); });
}

extern "C" YResult YPathValidateW(const YWChar* szPath) noexcept {
  return ycore::WithWrappedText(szPath, [&](HYString hPath) { return YPathValidate(hPath); });
}

// The public functions add only the choice of rule set; change behaviour in the ycore function,
// which takes the rules as an argument.
extern "C" YResult YPathIsRooted(HYString hPath, YBoolean* pValue) noexcept {
  return ycore::PathIsRooted(kHostPathRules, hPath, pValue);
}
extern "C" YResult YPathIsRootedA(const YAChar* szPath, YBoolean* pValue) noexcept {
  return ycore::WithWrappedText(szPath, [&](HYString hPath) { return YPathIsRooted(hPath, pValue); });
}
extern "C" YResult YPathIsRootedW(const YWChar* szPath, YBoolean* pValue) noexcept {
  return ycore::WithWrappedText(szPath, [&](HYString hPath) { return YPathIsRooted(hPath, pValue); });
}

extern "C" YResult YPathCombine(HYString hPath1, HYString hPath2, HYString* phValue) noexcept {
  return ycore::PathCombine(kHostPathRules, hPath1, hPath2, phValue);
}
// The suffix tells which argument is raw text: WithA and WithW take a raw second path, AWithString
// and WWithString a raw first one, and plain A and W take both raw.
extern "C" YResult YPathCombineWithA(HYString hPath1, const YAChar* szPath2, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szPath2, [&](HYString hSecond) { return YPathCombine(hPath1, hSecond, phValue); });
}
extern "C" YResult YPathCombineWithW(HYString hPath1, const YWChar* szPath2, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szPath2, [&](HYString hSecond) { return YPathCombine(hPath1, hSecond, phValue); });
}
extern "C" YResult YPathCombineAWithString(const YAChar* szPath1, HYString hPath2, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szPath1, [&](HYString hFirst) { return YPathCombine(hFirst, hPath2, phValue); });
}
extern "C" YResult YPathCombineWWithString(const YWChar* szPath1, HYString hPath2, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szPath1, [&](HYString hFirst) { return YPathCombine(hFirst, hPath2, phValue); });
}
extern "C" YResult YPathCombineA(const YAChar* szPath1, const YAChar* szPath2, HYString* phValue) noexcept {
  // Both texts are wrapped before the callback runs, so it sees two string handles together.
  return ycore::WithWrappedText(szPath1, szPath2, [&](HYString hFirst, HYString hSecond) {
    return YPathCombine(hFirst, hSecond, phValue);
  });
}
extern "C" YResult YPathCombineW(const YWChar* szPath1, const YWChar* szPath2, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szPath1, szPath2, [&](HYString hFirst, HYString hSecond) {
    return YPathCombine(hFirst, hSecond, phValue);
  });
}

extern "C" YResult YPathGetDirectoryName(HYString hPath, HYString* phValue) noexcept {
  return ycore::PathGetDirectoryName(kHostPathRules, hPath, phValue);
}
extern "C" YResult YPathGetDirectoryNameA(const YAChar* szPath, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szPath, [&](HYString hPath) { return YPathGetDirectoryName(hPath, phValue); });
}
extern "C" YResult YPathGetDirectoryNameW(const YWChar* szPath, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szPath, [&](HYString hPath) { return YPathGetDirectoryName(hPath, phValue); });
}

extern "C" YResult YPathGetFileName(HYString hPath, HYString* phValue) noexcept {
  return ycore::PathGetFileName(kHostPathRules, hPath, phValue);
}
extern "C" YResult YPathGetFileNameA(const YAChar* szPath, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szPath, [&](HYString hPath) { return YPathGetFileName(hPath, phValue); });
}
extern "C" YResult YPathGetFileNameW(const YWChar* szPath, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szPath, [&](HYString hPath) { return YPathGetFileName(hPath, phValue); });
}

// Follows the first '.' of the file name, while the extension functions below follow the last one.
extern "C" YResult YPathGetFileNameWithoutExtension(HYString hPath, HYString* phValue) noexcept {
  return ycore::PathGetFileNameWithoutExtension(kHostPathRules, hPath, phValue);
}
extern "C" YResult YPathGetFileNameWithoutExtensionA(const YAChar* szPath, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szPath, [&](HYString hPath) {
    return YPathGetFileNameWithoutExtension(hPath, phValue);
  });
}
extern "C" YResult YPathGetFileNameWithoutExtensionW(const YWChar* szPath, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szPath, [&](HYString hPath) {
    return YPathGetFileNameWithoutExtension(hPath, phValue);
  });
}

extern "C" YResult YPathGetExtensionIndex(HYString hPath, YInt32* pIndex) noexcept {
  return ycore::PathGetExtensionIndex(kHostPathRules, hPath, pIndex);
}

extern "C" YResult YPathGetExtension(HYString hPath, HYString* phValue) noexcept {
  return ycore::PathGetExtension(kHostPathRules, hPath, phValue);
}
extern "C" YResult YPathGetExtensionA(const YAChar* szPath, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szPath, [&](HYString hPath) { return YPathGetExtension(hPath, phValue); });
}
extern "C" YResult YPathGetExtensionW(const YWChar* szPath, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szPath, [&](HYString hPath) { return YPathGetExtension(hPath, phValue); });
}

extern "C" YResult YPathHasExtension(HYString hPath, YBoolean* pValue) noexcept {
  return ycore::PathHasExtension(kHostPathRules, hPath, pValue);
}
extern "C" YResult YPathHasExtensionA(const YAChar* szPath, YBoolean* pValue) noexcept {
  return ycore::WithWrappedText(szPath, [&](HYString hPath) { return YPathHasExtension(hPath, pValue); });
}
extern "C" YResult YPathHasExtensionW(const YWChar* szPath, YBoolean* pValue) noexcept {
  return ycore::WithWrappedText(szPath, [&](HYString hPath) { return YPathHasExtension(hPath, pValue); });
}

extern "C" YResult YPathChangeExtension(HYString hPath, HYString hExtension, HYString* phValue) noexcept {
  return ycore::PathChangeExtension(kHostPathRules, hPath, hExtension, phValue);
}
// ToA and ToW take only the extension as raw text; the path is already a string handle.
extern "C" YResult YPathChangeExtensionToA(HYString hPath, const YAChar* szExtension, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szExtension, [&](HYString hSecond) {
    return YPathChangeExtension(hPath, hSecond, phValue);
  });
}
extern "C" YResult YPathChangeExtensionToW(HYString hPath, const YWChar* szExtension, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szExtension, [&](HYString hSecond) {
    return YPathChangeExtension(hPath, hSecond, phValue);
  });
}
extern "C" YResult YPathChangeExtensionA(const YAChar* szPath, const YAChar* szExtension, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szPath, szExtension, [&](HYString hFirst, HYString hSecond) {
    return YPathChangeExtension(hFirst, hSecond, phValue);
  });
}
extern "C" YResult YPathChangeExtensionW(const YWChar* szPath, const YWChar* szExtension, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szPath, szExtension, [&](HYString hFirst, HYString hSecond) {
    return YPathChangeExtension(hFirst, hSecond, phValue);
  });
}

// ---- Temporary directory and files ----------------------------------------------

namespace {

// Used for both buffers below. The file name call is not told its buffer's size, so the buffer
// must hold the longest path the platform may write.
constexpr YUInt32 kTempBufferUnits = Y_PLATFORM_MAX_PATH + 1;

// The temporary directory into a new buffer of kTempBufferUnits units.
YResult TempPath(YWChar** ppBuffer, YInt32* pLength) {
  // On success the block passes to the caller, who must free it or have a string adopt it; each
  // failure frees it here and leaves the outputs untouched.
  YWChar* pBuffer = nullptr;
  Y_CHECK(YMemoryAllocate(kTempBufferUnits * sizeof(YWChar), reinterpret_cast<void**>(&pBuffer)));
  YUInt32 length = YPlatformGetTempPathW(kTempBufferUnits, pBuffer);
  if (length == 0) {
    // The error code is read before YMemoryFree, which could overwrite it.
    YUInt32 error = YPlatformGetLastError();
    YMemoryFree(pBuffer);
    return YErrorSetLastWin32CallStackW(error, nullptr, nullptr, u"   at GetTempPathW\r\n", 0);
  }
  // A result above the buffer size is the size that would have been needed, not a length, so the
  // buffer holds no usable path.
  if (length > kTempBufferUnits) {
    YMemoryFree(pBuffer);
    return Y_REPORT(Y_E_OPERATION_FAILED, u"GetTempPath call failed, insufficient buffer", nullptr);
  }
  *ppBuffer = pBuffer;
  *pLength = static_cast<YInt32>(length);
  return Y_OK;
}

}  // namespace

extern "C" YResult YPathGetTempPath(HYString* phPath) noexcept {
  Y_CHECK_ARG_NULL(phPath);
  YWChar* pBuffer = nullptr;
  YInt32 length = 0;
  Y_CHECK(TempPath(&pBuffer, &length));
  HYString hPath = nullptr;
  // The string adopts TempPath's block without a copy; the block is freed here only if that fails.
  YResult result = YStringAdoptBufferW(pBuffer, length, ymmtDefault, &hPath);
  if (Y_FAILED(result)) {
    YMemoryFree(pBuffer);
    return result;
  }
  *phPath = hPath;
  return Y_OK;
}

extern "C" YResult YPathGetTempFileName(HYString* phFileName) noexcept {
  Y_CHECK_ARG_NULL(phFileName);
  *phFileName = nullptr;
  YWChar* pDirectory = nullptr;
  YInt32 directoryLength = 0;
  // The directory is only an input for the file name call, so its block is freed on each path out
  // of this function once that call is done.
  Y_CHECK(TempPath(&pDirectory, &directoryLength));
  YWChar* pBuffer = nullptr;
  YResult result = YMemoryAllocate(kTempBufferUnits * sizeof(YWChar), reinterpret_cast<void**>(&pBuffer));
  if (Y_FAILED(result)) {
    YMemoryFree(pDirectory);
    return result;
  }
  YUInt32 unique = YPlatformGetTempFileNameW(pDirectory, u"ytmp", 0, pBuffer);
  // Saved at once, since freeing the directory below could change the last error. It is used only
  // when unique is 0, the sign of failure.
  YUInt32 error = YPlatformGetLastError();
  YMemoryFree(pDirectory);
  if (unique == 0) {
    YMemoryFree(pBuffer);
    return YErrorSetLastWin32CallStackW(error, nullptr, nullptr, u"   at GetTempFileNameW\r\n", 0);
  }
  // The call reports no text length, so -1 has the string find it from the terminator.
  result = YStringAdoptBufferW(pBuffer, -1, ymmtDefault, phFileName);
  if (Y_FAILED(result)) {
    YMemoryFree(pBuffer);
    *phFileName = nullptr;
  }
  return result;
}

// ---- The YPath type ---------------------------------------------------------------

namespace {

// A static type: the record carries a name but no instance size and no dispose, as the path
// operations are plain functions over strings.
constexpr YObjectTypeRecord kPathRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YPath",
    .isStatic = Y_TRUE,
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YPath, kPathRecord);
