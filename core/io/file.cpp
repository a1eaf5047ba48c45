// YFile: the static type of whole-file operations (existence, attributes,
// deletion, opening as a file stream in the usual combinations, reading and
// writing whole content as bytes), and the YFileAttributes flags enum.
// Each is a thin composition of the file stream and the binary reader.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"
#include "core/values.h"
#include "platform/platform.h"

#include <iterator>

namespace {

using ycore::ClearOnFailure;
using ycore::UnrefAfter;
using ycore::WithPath;

// The table pairs each attribute name with its value for the enum's type record. A new attribute
// needs a row here, and YFileAttributesFromWin32 must learn to produce it, since that function
// alone decides which platform bits survive.
constexpr YEnumConstant kFileAttributesValues[] = {
    {u"None", yfatNone},            // 0
    {u"Directory", yfatDirectory},  // the path names a directory
};
// Adding or removing a row fails to compile until the count here is changed too, so the table
// cannot change size unnoticed.
static_assert(std::size(kFileAttributesValues) == 2, "2 file attribute names");

constexpr YEnumTypeRecord kFileAttributesRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YFileAttributes", u"YFAT", Y_TRUE, kFileAttributesValues);

constexpr YObjectTypeRecord kFileRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YFile",
    .isStatic = Y_TRUE,
});

// Gives the zero-terminated wide text the platform calls take, or nullptr when the string cannot
// supply it. The length is dropped, so a zero inside the text would end the name early; callers
// must rule that out first. No caller frees the pointer.
const YWChar* WidePath(HYString hPath) {
  const YWChar* sz = nullptr;
  YInt32 length = 0;
  return Y_SUCCEEDED(YStringGetBufferW(hPath, &length, &sz)) ? sz : nullptr;
}

}  // namespace

// ---- The types -------------------------------------------------------------------------

Y_DEFINE_TYPE_FUNCTIONS(YFileAttributes, kFileAttributesRecord);

Y_DEFINE_TYPE_FUNCTIONS(YFile, kFileRecord);

// Keeps the directory bit and drops the rest: the Win32 value 0x11 (read-only directory) gives
// yfatDirectory, and 0x20 (archive) gives yfatNone. The invalid marker must be filtered out before
// the call, because in Win32 it has all bits set and would pass for a directory.
extern "C" YFileAttributes YFileAttributesFromWin32(YUInt32 attributes) noexcept {
  return (attributes & Y_PLATFORM_FILE_ATTRIBUTE_DIRECTORY) != 0 ? yfatDirectory : yfatNone;
}

// ---- Attributes, existence and deletion ------------------------------------------------

extern "C" YResult YFileGetAttributes(HYString hPath, YFileAttributes* pValue) noexcept {
  // The path is checked before pValue, so when both are bad the path's error is the one returned.
  // *pValue is written only on success; on failure the caller's variable keeps its old content.
  Y_CHECK(YPathValidate(hPath));
  Y_CHECK_ARG_NULL(pValue);
  const YWChar* szPath = WidePath(hPath);
  YUInt32 attributes = szPath == nullptr ? Y_PLATFORM_INVALID_FILE_ATTRIBUTES : YPlatformGetFileAttributesW(szPath);
  if (attributes == Y_PLATFORM_INVALID_FILE_ATTRIBUTES) {
    // The error code is fetched before anything else runs, because a later platform call could
    // replace it.
    YUInt32 error = YPlatformGetLastError();
    return YErrorSetLastWin32CallStackW(error, nullptr, hPath, u"   at GetFileAttributesW\r\n", 0);
  }
  *pValue = YFileAttributesFromWin32(attributes);
  return Y_OK;
}

// The A and W forms turn the text into a string through WithPath and forward to the HYString
// function, so the checks live in one place.
extern "C" YResult YFileGetAttributesA(const YAChar* szPath, YFileAttributes* pValue) noexcept {
  return WithPath(szPath, YFileGetAttributes, pValue);
}
extern "C" YResult YFileGetAttributesW(const YWChar* szPath, YFileAttributes* pValue) noexcept {
  return WithPath(szPath, YFileGetAttributes, pValue);
}

// A path that cannot name a file (NULL, empty, embedded zero, missing,
// unreachable, a directory) simply gives false: nothing is reported.
extern "C" YResult YFileExists(HYString hPath, YBoolean* pValue) noexcept {
  // A null pValue is the one thing this function reports. The failures after it end in Y_OK with
  // the false already stored.
  Y_CHECK_ARG_NULL(pValue);
  *pValue = Y_FALSE;
  YBoolean hasNull = Y_FALSE;
  // The string helpers are tested by hand instead of with Y_CHECK, which would return their
  // failure to the caller. A path with an embedded zero must stop here, since the platform would
  // see only the part before the zero and might find a different file.
  if (Y_FAILED(YStringHasEmbeddedNull(hPath, &hasNull)) || hasNull) return Y_OK;
  const YWChar* szPath = WidePath(hPath);
  if (szPath == nullptr || szPath[0] == 0) return Y_OK;
  // The invalid marker has to be tested before the directory bit, and both must pass: a directory
  // exists but is no file, so it gives false.
  YUInt32 attributes = YPlatformGetFileAttributesW(szPath);
  *pValue = attributes != Y_PLATFORM_INVALID_FILE_ATTRIBUTES &&
                    (attributes & Y_PLATFORM_FILE_ATTRIBUTE_DIRECTORY) == 0
                ? Y_TRUE
                : Y_FALSE;
  return Y_OK;
}

// WithPath is not used here because it would hand a failed text conversion back as an error.
// TextArg exposes its result, so a text that cannot become a string gives false, as other unusable
// paths do in YFileExists.
extern "C" YResult YFileExistsA(const YAChar* szPath, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = Y_FALSE;
  ycore::TextArg path(szPath);
  if (Y_FAILED(path.result())) return Y_OK;
  return YFileExists(path.get(), pValue);
}
extern "C" YResult YFileExistsW(const YWChar* szPath, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = Y_FALSE;
  ycore::TextArg path(szPath);
  if (Y_FAILED(path.result())) return Y_OK;
  return YFileExists(path.get(), pValue);
}

// A failed platform deletion is returned as an error, whatever its cause, in contrast to
// YFileExists, which turns failure into an answer. Callers that accept a file being absent have to
// handle that error themselves.
extern "C" YResult YFileDelete(HYString hPath) noexcept {
  Y_CHECK(YPathValidate(hPath));
  const YWChar* szPath = WidePath(hPath);
  if (szPath == nullptr || !YPlatformDeleteFileW(szPath)) {
    YUInt32 error = YPlatformGetLastError();
    return YErrorSetLastWin32CallStackW(error, nullptr, hPath, u"   at YFileDeleteW\r\n", 0);
  }
  return Y_OK;
}

extern "C" YResult YFileDeleteA(const YAChar* szPath) noexcept { return WithPath(szPath, YFileDelete); }
extern "C" YResult YFileDeleteW(const YWChar* szPath) noexcept { return WithPath(szPath, YFileDelete); }

// ---- Opening file streams --------------------------------------------------------------

extern "C" YResult YFileOpen(HYString hPath, YFileMode mode, HYStream* phStream) noexcept {
  // No access is given, so YFileStreamCreate derives it from the mode: write for yfmAppend, read
  // for yfmOpen, and both for the other modes. Others may read the file meanwhile.
  return YFileStreamCreate(hPath, mode, phStream);
}
extern "C" YResult YFileOpenA(const YAChar* szPath, YFileMode mode, HYStream* phStream) noexcept {
  return YFileStreamCreateA(szPath, mode, phStream);
}
extern "C" YResult YFileOpenW(const YWChar* szPath, YFileMode mode, HYStream* phStream) noexcept {
  return YFileStreamCreateW(szPath, mode, phStream);
}

extern "C" YResult YFileOpenWithAccess(HYString hPath, YFileMode mode, YFileAccess access,
                                       HYStream* phStream) noexcept {
  // The sharing follows from the access: yfaWrite alone shares nothing, while yfaRead and
  // yfaReadWrite let others read.
  return YFileStreamCreateWithAccess(hPath, mode, access, phStream);
}
extern "C" YResult YFileOpenWithAccessA(const YAChar* szPath, YFileMode mode, YFileAccess access,
                                        HYStream* phStream) noexcept {
  return YFileStreamCreateWithAccessA(szPath, mode, access, phStream);
}
extern "C" YResult YFileOpenWithAccessW(const YWChar* szPath, YFileMode mode, YFileAccess access,
                                        HYStream* phStream) noexcept {
  return YFileStreamCreateWithAccessW(szPath, mode, access, phStream);
}

extern "C" YResult YFileOpenWithShare(HYString hPath, YFileMode mode, YFileAccess access, YFileShare share,
                                      HYStream* phStream) noexcept {
  // Here the caller decides the sharing too; only the buffer size is left at the stream's default.
  return YFileStreamCreateWithShare(hPath, mode, access, share, phStream);
}
extern "C" YResult YFileOpenWithShareA(const YAChar* szPath, YFileMode mode, YFileAccess access, YFileShare share,
                                       HYStream* phStream) noexcept {
  return YFileStreamCreateWithShareA(szPath, mode, access, share, phStream);
}
extern "C" YResult YFileOpenWithShareW(const YWChar* szPath, YFileMode mode, YFileAccess access, YFileShare share,
                                       HYStream* phStream) noexcept {
  return YFileStreamCreateWithShareW(szPath, mode, access, share, phStream);
}

// yfmCreate replaces an existing file, so its old content is gone as soon as this succeeds. The
// stream can read and write, and others may open the file for reading, which
// YFileCreateWithBufferSize does not allow.
extern "C" YResult YFileCreate(HYString hPath, HYStream* phStream) noexcept {
  return YFileStreamCreate(hPath, yfmCreate, phStream);
}
extern "C" YResult YFileCreateA(const YAChar* szPath, HYStream* phStream) noexcept {
  return YFileStreamCreateA(szPath, yfmCreate, phStream);
}
extern "C" YResult YFileCreateW(const YWChar* szPath, HYStream* phStream) noexcept {
  return YFileStreamCreateW(szPath, yfmCreate, phStream);
}

// The size must lie between 1 and 2147483647. It is checked before the file is opened, so a
// refused size does not empty an existing file. The sharing is yfsNone.
extern "C" YResult YFileCreateWithBufferSize(HYString hPath, YSizeType bufferSize, HYStream* phStream) noexcept {
  return YFileStreamCreateEx(hPath, yfmCreate, yfaReadWrite, yfsNone, bufferSize, phStream);
}
extern "C" YResult YFileCreateWithBufferSizeA(const YAChar* szPath, YSizeType bufferSize,
                                              HYStream* phStream) noexcept {
  return YFileStreamCreateExA(szPath, yfmCreate, yfaReadWrite, yfsNone, bufferSize, phStream);
}
extern "C" YResult YFileCreateWithBufferSizeW(const YWChar* szPath, YSizeType bufferSize,
                                              HYStream* phStream) noexcept {
  return YFileStreamCreateExW(szPath, yfmCreate, yfaReadWrite, yfsNone, bufferSize, phStream);
}

// With yfmOpen the derived access is read only and the file must already exist; nothing is
// created.
extern "C" YResult YFileOpenRead(HYString hPath, HYStream* phStream) noexcept {
  return YFileStreamCreate(hPath, yfmOpen, phStream);
}
extern "C" YResult YFileOpenReadA(const YAChar* szPath, HYStream* phStream) noexcept {
  return YFileStreamCreateA(szPath, yfmOpen, phStream);
}
extern "C" YResult YFileOpenReadW(const YWChar* szPath, HYStream* phStream) noexcept {
  return YFileStreamCreateW(szPath, yfmOpen, phStream);
}

// Write access alone shares nothing.
extern "C" YResult YFileOpenWrite(HYString hPath, HYStream* phStream) noexcept {
  // An existing file is opened at its start and is not shortened. Writing 3 bytes to a file of 10
  // replaces the first 3 and leaves the other 7, so a full replacement needs YFileCreate or
  // YFileWriteAllBytes.
  return YFileStreamCreateWithAccess(hPath, yfmOpenOrCreate, yfaWrite, phStream);
}
extern "C" YResult YFileOpenWriteA(const YAChar* szPath, HYStream* phStream) noexcept {
  return YFileStreamCreateWithAccessA(szPath, yfmOpenOrCreate, yfaWrite, phStream);
}
extern "C" YResult YFileOpenWriteW(const YWChar* szPath, HYStream* phStream) noexcept {
  return YFileStreamCreateWithAccessW(szPath, yfmOpenOrCreate, yfaWrite, phStream);
}

// ---- Whole content as bytes ------------------------------------------------------------

extern "C" YResult YFileReadAllBytes(HYString hPath, HYObject* phContent) noexcept {
  Y_CHECK_ARG_NULL(phContent);
  *phContent = nullptr;
  HYStream hStream = nullptr;
  Y_CHECK(YFileStreamCreate(hPath, yfmOpen, &hStream));
  YInt64 length = 0;
  HYBinaryReader hReader = nullptr;
  HYObject hContent = nullptr;
  YResult result = YStreamGetLength(hStream, &length);
  // A buffer size is a YSizeType, which may be narrower than the 64-bit length. Where SIZE_MAX is
  // 4294967295, a file of 5000000000 bytes is refused here instead of being cut by the cast below.
  if (Y_SUCCEEDED(result) && static_cast<YUInt64>(length) > static_cast<YUInt64>(SIZE_MAX)) {
    result = ycore::ReportOverflow();
  }
  if (Y_SUCCEEDED(result)) result = YBinaryReaderCreate(hStream, YByteOrderGetMachine(), &hReader);
  // A file that delivers fewer bytes than its length is -15.
  if (Y_SUCCEEDED(result)) {
    result = YBinaryReaderReadNewBuffer(hReader, static_cast<YSizeType>(length), Y_TRUE, &hContent);
  }
  // From the opening on, failures are carried in result instead of returned, so that control
  // reaches these two releases. The reader goes before the stream it reads from.
  result = UnrefAfter(reinterpret_cast<HYObject>(hReader), result);
  result = UnrefAfter(ycore::StreamAsObject(hStream), result);
  if (Y_FAILED(result)) {
    // The content may be complete while the release of the reader or the stream failed. It is then
    // given up, because the caller receives an error and a null *phContent and could never release
    // it.
    if (hContent != nullptr) YObjectUnrefKeepError(hContent);
    return result;
  }
  *phContent = hContent;
  return Y_OK;
}

// YFileReadAllBytes clears *phContent itself, but only once it runs. ClearOnFailure covers a path
// text that fails in WithPath before that point.
extern "C" YResult YFileReadAllBytesA(const YAChar* szPath, HYObject* phContent) noexcept {
  return ClearOnFailure(WithPath(szPath, YFileReadAllBytes, phContent), phContent);
}
extern "C" YResult YFileReadAllBytesW(const YWChar* szPath, HYObject* phContent) noexcept {
  return ClearOnFailure(WithPath(szPath, YFileReadAllBytes, phContent), phContent);
}

// The block is checked before the file is opened, so a refused block leaves
// an existing file untouched.
extern "C" YResult YFileWriteAllBytes(HYString hPath, const void* pBuffer, YSizeType bufferSize) noexcept {
  Y_CHECK(YPathValidate(hPath));
  // A null pBuffer is accepted together with a size of 0, which leaves an empty file.
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBuffer, bufferSize);
  HYStream hStream = nullptr;
  Y_CHECK(YFileStreamCreate(hPath, yfmCreate, &hStream));
  YResult result = YStreamWrite(hStream, pBuffer, bufferSize);
  // A block smaller than the default buffer of 4096 bytes, say 10, is still waiting in the stream
  // after YStreamWrite. The disposal brought on by this release writes it, so the release must
  // happen before success can be told.
  return UnrefAfter(ycore::StreamAsObject(hStream), result);
}

extern "C" YResult YFileWriteAllBytesA(const YAChar* szPath, const void* pBuffer, YSizeType bufferSize) noexcept {
  return WithPath(szPath, YFileWriteAllBytes, pBuffer, bufferSize);
}
extern "C" YResult YFileWriteAllBytesW(const YWChar* szPath, const void* pBuffer, YSizeType bufferSize) noexcept {
  return WithPath(szPath, YFileWriteAllBytes, pBuffer, bufferSize);
}

extern "C" YResult YFileWriteAllBytesFromBuffer(HYString hPath, HYObject hBuffer) noexcept {
  // YFileWriteAllBytes validates the path again, but checking it here first makes a bad path win
  // over a bad hBuffer. Both are refused before the file is opened.
  Y_CHECK(YPathValidate(hPath));
  Y_CHECK_ARG_KIND(hBuffer, YBuffer);
  void* pData = nullptr;
  YSizeType size = 0;
  // The pointer is the buffer's own memory, not a copy, so the buffer must stay alive and
  // unchanged until the write returns.
  YResult result = YBufferGetPtr(hBuffer, &pData);
  if (Y_SUCCEEDED(result)) result = YBufferGetSize(hBuffer, &size);
  if (Y_FAILED(result)) return result;
  return YFileWriteAllBytes(hPath, pData, size);
}

extern "C" YResult YFileWriteAllBytesFromBufferA(const YAChar* szPath, HYObject hBuffer) noexcept {
  return WithPath(szPath, YFileWriteAllBytesFromBuffer, hBuffer);
}
extern "C" YResult YFileWriteAllBytesFromBufferW(const YWChar* szPath, HYObject hBuffer) noexcept {
  return WithPath(szPath, YFileWriteAllBytesFromBuffer, hBuffer);
}
