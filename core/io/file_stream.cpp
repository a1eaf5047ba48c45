// YFileStream: the stream over a platform file handle, with one buffer that
// holds either read data or bytes waiting to be written.  It opens a file by
// path with a mode, an access and a sharing, or adopts a handle the caller
// has (standard handles, pipes); an exposed handle is checked for outside
// moves of its file pointer before the stream relies on it.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"
#include "platform/platform.h"

#include <cstdint>
#include <cstring>

namespace {

// Bits of the flags field.
constexpr YUInt32 kOwnsHandle = 1;  // the stream closes the handle at disposal
constexpr YUInt32 kExposed = 2;     // another party may move the file pointer
constexpr YUInt32 kIsPipe = 4;      // reads never ask the platform twice

// Used by the creation functions that take no size. The size is also a threshold: requests at
// least this large can bypass the buffer and go straight to the platform.
constexpr YSizeType kDefaultBufferSize = 4096;
// The buffer counters are 32-bit signed, so larger buffers are refused; and a
// single platform call carries a 32-bit count, so requests are cut into
// pieces of at most this size (a read delivers one piece: a short read).
constexpr YSizeType kMaxBufferSize = 0x7FFFFFFF;
// This is one more than kMaxBufferSize, so filling or writing out the whole buffer fits in a
// single platform call. Only direct transfers of the caller's memory are ever cut.
constexpr YSizeType kMaxPlatformCount = 0x80000000u;

}  // namespace

// The buffer serves one direction at a time: while writeCount is above 0, readPos and readCount
// are both 0. Read data keeps 0 <= readPos <= readCount <= bufferSize. Switching direction
// therefore means flushing the waiting bytes or dropping the unread ones first, and new code that
// touches the counters must keep to this.
struct YFileStream_ {
  // Must stay the first member: stream and object handles are cast straight to YFileStream_, which
  // works only while the base lies at offset 0.
  YStream_ base;
  // Disposal sets this to null. Whether the stream may close it is told by kOwnsHandle in flags,
  // not by the handle itself.
  void* handle;
  // Allocated once by YFileStreamInitBuffer with bufferSize bytes and freed by the disposal; it is
  // never resized.
  YUInt8* pBuffer;
  YSizeType bufferSize;
  YInt64 appendStart;   // Append: the length at opening; -1 for every other mode
  YInt64 filePosition;  // the platform file pointer as last set or seen
  YInt32 readCount;     // bytes in the buffer from the last fill
  YInt32 readPos;       // next unread byte of the buffer
  YInt32 writeCount;    // bytes waiting to be written
  // Ownership and the pipe bit are fixed at creation. kExposed may be added later by
  // YFileStreamGetHandle and is never taken away again.
  YUInt32 flags;
};

namespace {

using ycore::StreamAsObject;

// The file stream behind a handle already checked to be one.
YFileStream_* FileOfUnchecked(HYStream hStream) { return reinterpret_cast<YFileStream_*>(hStream); }

using ycore::ReportCannotRead;
using ycore::ReportCannotWrite;
// Called only after BufferSizeIsValid has said no, so a size other than 0 must be above the
// maximum.
YResult ReportBufferSize(YSizeType bufferSize) {
  if (bufferSize == 0) return ycore::ReportOutOfRange(u"bufferSize is less than one", u"bufferSize");
  return ycore::ReportOutOfRange(u"bufferSize is greater than 2147483647", u"bufferSize");
}
bool BufferSizeIsValid(YSizeType bufferSize) { return bufferSize >= 1 && bufferSize <= kMaxBufferSize; }

// For failures found before phStream itself has been checked: it clears the caller's handle when
// there is one and passes the result on unchanged.
YResult Fail(YResult result, HYStream* phStream) {
  if (phStream != nullptr) *phStream = nullptr;
  return result;
}

// A value other than begin or end becomes the current position, so an origin from outside must be
// validated before it gets here, as SeekUnchecked does.
YUInt32 PlatformOrigin(YSeekOrigin origin) {
  if (origin == ysoBegin) return Y_PLATFORM_FILE_BEGIN;
  if (origin == ysoEnd) return Y_PLATFORM_FILE_END;
  return Y_PLATFORM_FILE_CURRENT;
}

// The central place that moves the platform pointer, so that filePosition follows each move. It
// knows nothing of the buffer: callers settle waiting or unread bytes themselves. On failure
// filePosition keeps its old value.
YResult YFileStreamSeekFile(YFileStream_* pStream, YInt64 offset, YSeekOrigin origin, YInt64* pNewPosition = nullptr) {
  int64_t position = 0;
  if (!YPlatformSetFilePointer(pStream->handle, offset, PlatformOrigin(origin), &position)) {
    if (pNewPosition != nullptr) *pNewPosition = 0;
    return ycore::ReportPlatformError(u"   at SetFilePointer\r\n");
  }
  pStream->filePosition = position;
  if (pNewPosition != nullptr) *pNewPosition = position;
  return Y_OK;
}

// Adopts a file pointer that someone else moved; bytes waiting to be written
// then belong nowhere and are dropped with an error.
YResult YFileStreamCheckPosition(YFileStream_* pStream) {
  // An unexposed handle is moved by this stream alone, so the platform need not be asked. A stream
  // that cannot seek has no pointer to compare.
  if ((pStream->flags & kExposed) == 0 || !pStream->base.canSeek) return Y_OK;
  int64_t position = 0;
  // A move by 0 from the current place changes nothing and reports where the pointer stands.
  if (!YPlatformSetFilePointer(pStream->handle, 0, Y_PLATFORM_FILE_CURRENT, &position)) {
    return ycore::ReportPlatformError(u"   at SetFilePointer\r\n");
  }
  if (position == pStream->filePosition) return Y_OK;
  pStream->filePosition = position;
  // The buffered bytes were read from around the old place, so they no longer match the position
  // just adopted.
  pStream->readPos = 0;
  pStream->readCount = 0;
  if (pStream->writeCount > 0) {
    // The count is cleared before the error is returned, and filePosition already holds the new
    // place. The error thus appears once, and the next call works from the adopted position.
    pStream->writeCount = 0;
    return Y_REPORT(Y_E_IO_ERROR, u"Stream position has changed externally", nullptr);
  }
  return Y_OK;
}

// One platform read of at most kMaxPlatformCount bytes; a broken pipe is the
// end of the data.
YResult YFileStreamReadFile(YFileStream_* pStream, void* pBuffer, YSizeType count, YSizeType* pRead) {
  *pRead = 0;
  // Comes before the platform read because it may change filePosition, to which the bytes read are
  // then added.
  Y_CHECK(YFileStreamCheckPosition(pStream));
  if (count > kMaxPlatformCount) count = kMaxPlatformCount;
  uint32_t done = 0;
  if (!YPlatformReadFile(pStream->handle, pBuffer, static_cast<uint32_t>(count), &done)) {
    // The other end of the pipe was closed. *pRead is still 0, which callers take as the end of
    // the data.
    if (YPlatformGetLastError() == Y_PLATFORM_ERROR_BROKEN_PIPE) return Y_OK;
    return ycore::ReportPlatformError(u"   at ReadFile\r\n");
  }
  // Must match what the platform did to its pointer. Otherwise the next check on an exposed handle
  // would mistake the stream's own read for an outside move.
  pStream->filePosition += done;
  *pRead = done;
  return Y_OK;
}

// Writes all count bytes, in pieces of at most kMaxPlatformCount.
YResult YFileStreamWriteFile(YFileStream_* pStream, const void* pBuffer, YSizeType count) {
  Y_CHECK(YFileStreamCheckPosition(pStream));
  const YUInt8* p = static_cast<const YUInt8*>(pBuffer);
  // A count of 0x80000005 goes out as a piece of 0x80000000 and one of 5. The body runs at least
  // once, which suits both callers: the flush comes with writeCount above 0, and WriteUnchecked
  // with at least bufferSize bytes.
  do {
    YSizeType piece = count > kMaxPlatformCount ? kMaxPlatformCount : count;
    uint32_t done = 0;
    int ok = YPlatformWriteFile(pStream->handle, p, static_cast<uint32_t>(piece), &done);
    // Counted before the outcome is tested, so that bytes written by a call that then failed still
    // move filePosition along with the platform pointer.
    pStream->filePosition += done;
    if (!ok) return ycore::ReportPlatformError(u"   at WriteFile\r\n");
    // A successful call that took fewer bytes is reported as an error; the rest is not tried
    // again.
    if (done != piece) return Y_REPORT(Y_E_IO_ERROR, u"Not all bytes were written to the file", nullptr);
    p += piece;
    count -= piece;
  } while (count > 0);
  return Y_OK;
}

YResult YFileStreamFlushWriteBuffer(YFileStream_* pStream) {
  if (pStream->writeCount <= 0) return Y_OK;
  Y_CHECK(YFileStreamWriteFile(pStream, pStream->pBuffer, static_cast<YSizeType>(pStream->writeCount)));
  // Reached only after success. When the platform write fails the bytes still count as waiting;
  // when the position check fails it has already cleared the count.
  pStream->writeCount = 0;
  return Y_OK;
}

// Gives unread buffered bytes back: the platform pointer moves back over them.
YResult YFileStreamDropReadBuffer(YFileStream_* pStream) {
  if (pStream->readPos != pStream->readCount) {
    // With 4096 bytes read and 100 of them consumed, the platform pointer moves back by 3996, to
    // where the user of the stream believes it is. If the move fails, the counters stay as they
    // were.
    Y_CHECK(YFileStreamSeekFile(pStream, -static_cast<YInt64>(pStream->readCount - pStream->readPos), ysoCurrent));
  }
  pStream->readPos = 0;
  pStream->readCount = 0;
  return Y_OK;
}

// Makes the file end at value, keeping the position when it lies below value
// and moving it to the new end otherwise.
YResult YFileStreamSetLengthFile(YFileStream_* pStream, YInt64 value) {
  Y_CHECK(YFileStreamCheckPosition(pStream));
  // Saved before the next step, because the seek to value overwrites filePosition.
  YInt64 oldPosition = pStream->filePosition;
  // The platform cuts or extends the file at its current pointer, so the pointer has to stand at
  // value first.
  Y_CHECK(YFileStreamSeekFile(pStream, value, ysoBegin));
  if (!YPlatformSetEndOfFile(pStream->handle)) return ycore::ReportPlatformError(u"   at SetEndOfFile\r\n");
  // After a new length of 50, an old position of 20 is restored, while an old position of 80 no
  // longer lies inside the file and becomes 50.
  if (oldPosition < value) return YFileStreamSeekFile(pStream, oldPosition, ysoBegin);
  return YFileStreamSeekFile(pStream, 0, ysoEnd);
}

YResult YFileStreamGetHandleKind(void* handle, YBoolean* pCanSeek, YBoolean* pIsPipe) {
  Y_CHECK_ARG_NULL(pCanSeek);
  Y_CHECK_ARG_NULL(pIsPipe);
  uint32_t type = YPlatformGetFileType(handle);
  // An unknown type can be a valid answer, so the last error decides whether the call failed. A
  // handle that is neither disk nor pipe, such as a console, ends up with both outputs false.
  if (type == Y_PLATFORM_FILE_TYPE_UNKNOWN && YPlatformGetLastError() != 0) {
    return ycore::ReportPlatformError(u"   at GetFileType\r\n");
  }
  *pCanSeek = type == Y_PLATFORM_FILE_TYPE_DISK ? Y_TRUE : Y_FALSE;
  *pIsPipe = type == Y_PLATFORM_FILE_TYPE_PIPE ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// Needs the handle and the capabilities in place, since it seeks on the handle when canSeek is
// set. It also settles the starting position, which the later position arithmetic builds on.
YResult YFileStreamInitBuffer(YFileStream_* pStream, YFileMode mode, YSizeType bufferSize) {
  Y_CHECK_ARG_NULL_AS(pStream, hStream);
  if (!BufferSizeIsValid(bufferSize)) return ReportBufferSize(bufferSize);
  if (pStream->base.canSeek) {
    // For modes other than append, the move by 0 just learns where the pointer stands. An adopted
    // handle may already be in the middle of its file.
    Y_CHECK(mode == yfmAppend ? YFileStreamSeekFile(pStream, 0, ysoEnd) : YFileStreamSeekFile(pStream, 0, ysoCurrent));
    // Appending to a file of 300 bytes stores 300, and Seek and SetLength then refuse to go below
    // it. The -1 cannot be confused with a real start, since file positions are not negative.
    pStream->appendStart = mode == yfmAppend ? pStream->filePosition : -1;
  } else {
    pStream->filePosition = 0;
    pStream->appendStart = mode == yfmAppend ? 0 : -1;
  }
  pStream->bufferSize = bufferSize;
  // The narrowing cast is exact, because sizes above 0x7FFFFFFF were refused at the top.
  return YMemoryAllocateArray(1, static_cast<YInt32>(bufferSize), reinterpret_cast<void**>(&pStream->pBuffer));
}

// Closes a handle the stream never stored; a failed close replaces result.
YResult CloseUnstored(void* handle, YResult result) {
  if (YPlatformCloseHandle(handle)) return result;
  return ycore::ReportPlatformError(u"   at CloseHandle\r\n");
}

// Makes the stream object around an open handle.  On failure the handle is
// closed by the object's disposal when it was stored there with ownership,
// by the caller otherwise (*pStored tells which).
YResult CreateOverHandle(void* handle, YUInt32 flags, YFileMode mode, YFileAccess access, YSizeType bufferSize,
                         bool* pStored, HYStream* phStream) {
  *pStored = false;
  YBoolean canSeek = Y_FALSE;
  YBoolean isPipe = Y_FALSE;
  // Asked before the object exists, so a handle the platform rejects costs no allocation and is
  // left with the caller.
  Y_CHECK(YFileStreamGetHandleKind(handle, &canSeek, &isPipe));
  HYObject hObject = nullptr;
  Y_CHECK(YObjectCreate(YFileStreamTypeOf, &hObject));
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YFileStream_* pStream = reinterpret_cast<YFileStream_*>(hObject);
  // The access bits are tested one by one, so yfaReadWrite gives both capabilities. Seeking
  // depends on the handle alone, not on what the caller asked for.
  YResult result = YStreamSetCapabilities(&pStream->base, (access & yfaRead) != 0 ? Y_TRUE : Y_FALSE,
                                          (access & yfaWrite) != 0 ? Y_TRUE : Y_FALSE, canSeek);
  if (Y_SUCCEEDED(result)) {
    pStream->handle = handle;
    // The handle and its flags are stored before the step that can still fail. From here on the
    // disposal closes an owned handle, and *pStored tells the caller not to close it a second
    // time.
    pStream->flags = flags | (isPipe ? kIsPipe : 0);
    *pStored = (flags & kOwnsHandle) != 0;
    result = YFileStreamInitBuffer(pStream, mode, bufferSize);
  }
  if (Y_FAILED(result)) {
    // Releasing the half-built object runs the disposal, which copes with this state because its
    // write count is still 0.
    YObjectUnrefKeepError(hObject);
    return result;
  }
  *phStream = &pStream->base;
  return Y_OK;
}

// Checks a handle argument and that the stream may do what is asked.
YResult Check(HYStream hStream) {
  Y_CHECK_ARG_KIND(hStream, YFileStream);
  return Y_OK;
}

// The Windows name of a path for the platform: its wide form.
YResult WidePath(HYString hPath, const YWChar** pszPath) {
  YInt32 length = 0;
  return YStringGetBufferW(hPath, &length, pszPath);
}

// The stream's slots: the type's record dispatches to them only for an
// instance of this (sealed) type, so they do not check the kind again; the
// public functions of the same names check it first.
YResult FlushUnchecked(HYStream hStream) noexcept;
YResult GetLengthUnchecked(HYStream hStream, YInt64* pValue) noexcept;
YResult SetLengthUnchecked(HYStream hStream, YInt64 value) noexcept;
YResult GetPositionUnchecked(HYStream hStream, YInt64* pValue) noexcept;
YResult SetPositionUnchecked(HYStream hStream, YInt64 value) noexcept;
YResult SeekUnchecked(HYStream hStream, YInt64 offset, YSeekOrigin origin) noexcept;
YResult ReadByteUnchecked(HYStream hStream, YInt32* pValue) noexcept;
YResult ReadUnchecked(HYStream hStream, void* pBuffer, YSizeType bufferSize, YSizeType* pSizeRead) noexcept;
YResult WriteByteUnchecked(HYStream hStream, YUInt8 value) noexcept;
YResult WriteUnchecked(HYStream hStream, const void* pBuffer, YSizeType bufferSize) noexcept;

constexpr YStreamTypeRecord kFileStreamRecord = {
    .object = ycore::ObjectPart<YStreamTypeRecord>(YCoreModuleOf, {
        .name = u"YFileStream",
        .baseTypeOf = YStreamTypeOf,
        .baseInstanceSize = sizeof(YStream_),
        .instanceSize = sizeof(YFileStream_),
        .isSealed = Y_TRUE,
        .dispose = YFileStreamDisposeInstance,
    }),
    .Flush = FlushUnchecked,
    .GetLength = GetLengthUnchecked,
    .SetLength = SetLengthUnchecked,
    .GetPosition = GetPositionUnchecked,
    .SetPosition = SetPositionUnchecked,
    .Seek = SeekUnchecked,
    .ReadByte = ReadByteUnchecked,
    .Read = ReadUnchecked,
    .WriteByte = WriteByteUnchecked,
    .Write = WriteUnchecked,
};

}  // namespace

// ---- The type ------------------------------------------------------------------------

Y_DEFINE_TYPE_FUNCTIONS(YFileStream, kFileStreamRecord);

// Disposal writes what waits, frees the buffer and closes an owned handle in
// every case, and returns the first failure it met.
extern "C" YResult YFileStreamDisposeInstance(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YFileStream);
  YFileStream_* pStream = reinterpret_cast<YFileStream_*>(hObject);
  YResult result = Y_OK;
  // Has to come first: writing needs both the buffer and the handle, and the steps below give them
  // up.
  if (pStream->writeCount > 0 && pStream->handle != nullptr) result = YFileStreamFlushWriteBuffer(pStream);
  // If the flush failed, the waiting bytes are lost here, and only the returned result tells of
  // it.
  pStream->writeCount = 0;
  YMemoryFree(pStream->pBuffer);
  pStream->pBuffer = nullptr;
  void* handle = pStream->handle;
  // Cleared before the close, so that the object does not keep a handle that is no longer valid.
  pStream->handle = nullptr;
  // A handle that was adopted without ownership is left open for its owner; the stream merely
  // forgets it.
  if ((pStream->flags & kOwnsHandle) != 0 && handle != nullptr && handle != Y_PLATFORM_INVALID_HANDLE_VALUE) {
    if (!YPlatformCloseHandle(handle)) {
      YResult closeResult = ycore::ReportPlatformError(u"   at CloseHandle\r\n");
      // A failed close counts only when the flush succeeded, so an earlier write error is not
      // hidden by it.
      if (Y_SUCCEEDED(result)) result = closeResult;
    }
  }
  return Y_FAILED(result) ? result : Y_OK;
}

// ---- Creation ------------------------------------------------------------------------

namespace {

// Writes what waits (to the disk too when asked) or drops what was read ahead.
YResult FlushExUnchecked(HYStream hStream, YBoolean flushToDisk) noexcept {
  YFileStream_* pStream = FileOfUnchecked(hStream);
  if (pStream->writeCount > 0) {
    // On failure the function stops here, and the bytes that could not be written are not treated
    // as flushed.
    Y_CHECK(YFileStreamFlushWriteBuffer(pStream));
    if (flushToDisk && !YPlatformFlushFileBuffers(pStream->handle)) {
      return ycore::ReportPlatformError(u"   at FlushFileBuffers\r\n");
    }
  } else if (pStream->readPos != pStream->readCount && pStream->base.canSeek) {
    // Moving the platform pointer back lets a later operation start at the stream's own position
    // instead of behind the bytes read ahead.
    Y_CHECK(YFileStreamDropReadBuffer(pStream));
  }
  pStream->readPos = 0;
  pStream->readCount = 0;
  return Y_OK;
}

// The general stream slot has no disk argument, so a flush through it hands the bytes to the
// platform and does not ask for them to be forced to disk.
YResult FlushUnchecked(HYStream hStream) noexcept { return FlushExUnchecked(hStream, Y_FALSE); }

}  // namespace

namespace ycore {

YResult YFileStreamCheckModeAccess(YFileMode mode, YFileAccess access, YFileShare share) noexcept {
  // The three values are checked before they are combined. YFileStreamCreateEx relies on this,
  // because it uses mode as an index into its disposition table.
  Y_CHECK_ARG_ENUM(YFileModeIsValid(mode), mode);
  Y_CHECK_ARG_ENUM(YFileAccessIsValid(access), access);
  Y_CHECK_ARG_ENUM(YFileShareIsValid(share), share);
  if (mode == yfmCreateNew && access == yfaRead) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"file mode yfmCreateNew is not compatible with access mode yfaRead",
                    nullptr);
  }
  // Truncating changes the file, so the write bit is required; yfaReadWrite passes as well.
  if (mode == yfmTruncate && (access & yfaWrite) == 0) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"mode yfmTruncate specified with access other than yfaWrite", nullptr);
  }
  // Stricter than the truncate rule: the access must be exactly yfaWrite, so yfaReadWrite is
  // refused too.
  if (mode == yfmAppend && access != yfaWrite) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"mode yfmAppend can only be specified with access yfaWrite", nullptr);
  }
  return Y_OK;
}

YResult YFileStreamFlushEx(HYStream hStream, YBoolean flushToDisk) noexcept {
  Y_CHECK(Check(hStream));
  return FlushExUnchecked(hStream, flushToDisk);
}

}  // namespace ycore

extern "C" YResult YFileStreamCreateEx(HYString hPath, YFileMode mode, YFileAccess access, YFileShare share,
                                       YSizeType bufferSize, HYStream* phStream) noexcept {
  // The path is judged before phStream, so a bad path is the error returned even when phStream is
  // null. That is why this exit goes through Fail, which tolerates a null phStream.
  YResult result = YPathValidate(hPath);
  if (Y_FAILED(result)) return Fail(result, phStream);
  Y_CHECK_ARG_NULL(phStream);
  *phStream = nullptr;
  // This check and the next must come before the platform call, because yfmCreate and yfmTruncate
  // destroy the old content as soon as the file is opened.
  if (!BufferSizeIsValid(bufferSize)) return ReportBufferSize(bufferSize);
  Y_CHECK(ycore::YFileStreamCheckModeAccess(mode, access, share));
  const YWChar* szPath = nullptr;
  Y_CHECK(WidePath(hPath, &szPath));

  static const uint32_t kDisposition[] = {
      0,                             // (no mode 0)
      Y_PLATFORM_CREATE_NEW,         // yfmCreateNew
      Y_PLATFORM_CREATE_ALWAYS,      // yfmCreate
      Y_PLATFORM_OPEN_EXISTING,      // yfmOpen
      Y_PLATFORM_OPEN_ALWAYS,        // yfmOpenOrCreate
      Y_PLATFORM_TRUNCATE_EXISTING,  // yfmTruncate
      Y_PLATFORM_OPEN_ALWAYS,        // yfmAppend: then positioned at the end
  };
  // The table is indexed directly by mode, so a new mode without an entry must stop the build
  // rather than read past the end.
  static_assert(sizeof kDisposition / sizeof kDisposition[0] == yfmAppend + 1, "one disposition per mode");
  // The access bits are translated one by one: yfaReadWrite asks the platform for generic read and
  // generic write together. The sharing below works the same way, and yfsNone gives 0, which lets
  // nobody else in.
  uint32_t desiredAccess = ((access & yfaRead) != 0 ? Y_PLATFORM_GENERIC_READ : 0u) |
                           ((access & yfaWrite) != 0 ? Y_PLATFORM_GENERIC_WRITE : 0u);
  uint32_t shareMode = ((share & yfsRead) != 0 ? Y_PLATFORM_FILE_SHARE_READ : 0u) |
                       ((share & yfsWrite) != 0 ? Y_PLATFORM_FILE_SHARE_WRITE : 0u);
  void* handle = YPlatformCreateFileW(szPath, desiredAccess, shareMode, kDisposition[mode]);
  if (handle == Y_PLATFORM_INVALID_HANDLE_VALUE) return ycore::ReportPlatformError(u"   at CreateFileW\r\n", hPath);

  bool stored = false;
  result = CreateOverHandle(handle, kOwnsHandle, mode, access, bufferSize, &stored, phStream);
  // Exactly one party closes the handle after a failure: the disposal when it was stored, this
  // line when it was not. Closing in both cases could hit a handle the system has meanwhile given
  // out again.
  if (Y_FAILED(result) && !stored) result = CloseUnstored(handle, result);
  if (Y_FAILED(result)) *phStream = nullptr;
  return result;
}

extern "C" YResult YFileStreamCreateWithShare(HYString hPath, YFileMode mode, YFileAccess access, YFileShare share,
                                              HYStream* phStream) noexcept {
  return YFileStreamCreateEx(hPath, mode, access, share, kDefaultBufferSize, phStream);
}

extern "C" YResult YFileStreamCreateWithAccess(HYString hPath, YFileMode mode, YFileAccess access,
                                               HYStream* phStream) noexcept {
  // A pure writer keeps others out, while an access that includes reading lets others read at the
  // same time.
  return YFileStreamCreateEx(hPath, mode, access, access == yfaWrite ? yfsNone : yfsRead, kDefaultBufferSize,
                             phStream);
}

extern "C" YResult YFileStreamCreate(HYString hPath, YFileMode mode, HYStream* phStream) noexcept {
  // Append accepts only write access and yfmOpen must work on files that may not be changed, so
  // these two get the narrower access. The remaining modes get both directions.
  YFileAccess access = mode == yfmAppend ? yfaWrite : mode == yfmOpen ? yfaRead : yfaReadWrite;
  return YFileStreamCreateEx(hPath, mode, access, yfsRead, kDefaultBufferSize, phStream);
}

using ycore::WithPath;

// The A and W forms from here on differ from their HYString functions only in how the path
// arrives: WithPath makes the string and passes the other arguments through unchanged.
extern "C" YResult YFileStreamCreateExA(const YAChar* szPath, YFileMode mode, YFileAccess access, YFileShare share,
                                        YSizeType bufferSize, HYStream* phStream) noexcept {
  return WithPath(szPath, YFileStreamCreateEx, mode, access, share, bufferSize, phStream);
}
extern "C" YResult YFileStreamCreateExW(const YWChar* szPath, YFileMode mode, YFileAccess access, YFileShare share,
                                        YSizeType bufferSize, HYStream* phStream) noexcept {
  return WithPath(szPath, YFileStreamCreateEx, mode, access, share, bufferSize, phStream);
}
extern "C" YResult YFileStreamCreateWithShareA(const YAChar* szPath, YFileMode mode, YFileAccess access,
                                               YFileShare share, HYStream* phStream) noexcept {
  return WithPath(szPath, YFileStreamCreateWithShare, mode, access, share, phStream);
}
extern "C" YResult YFileStreamCreateWithShareW(const YWChar* szPath, YFileMode mode, YFileAccess access,
                                               YFileShare share, HYStream* phStream) noexcept {
  return WithPath(szPath, YFileStreamCreateWithShare, mode, access, share, phStream);
}
extern "C" YResult YFileStreamCreateWithAccessA(const YAChar* szPath, YFileMode mode, YFileAccess access,
                                                HYStream* phStream) noexcept {
  return WithPath(szPath, YFileStreamCreateWithAccess, mode, access, phStream);
}
extern "C" YResult YFileStreamCreateWithAccessW(const YWChar* szPath, YFileMode mode, YFileAccess access,
                                                HYStream* phStream) noexcept {
  return WithPath(szPath, YFileStreamCreateWithAccess, mode, access, phStream);
}
extern "C" YResult YFileStreamCreateA(const YAChar* szPath, YFileMode mode, HYStream* phStream) noexcept {
  return WithPath(szPath, YFileStreamCreate, mode, phStream);
}
extern "C" YResult YFileStreamCreateW(const YWChar* szPath, YFileMode mode, HYStream* phStream) noexcept {
  return WithPath(szPath, YFileStreamCreate, mode, phStream);
}

extern "C" YResult YFileStreamCreateFromHandleEx(void* handle, YBoolean ownsHandle, YFileAccess access,
                                                 YSizeType bufferSize, HYStream* phStream) noexcept {
  // Access and size are checked before phStream, so these exits use Fail, which clears *phStream
  // only when the pointer is there.
  if (!YFileAccessIsValid(access)) {
    return Fail(Y_REPORT_INVALID_ENUM(access), phStream);
  }
  if (!BufferSizeIsValid(bufferSize)) return Fail(ReportBufferSize(bufferSize), phStream);
  Y_CHECK_ARG_NULL(phStream);
  *phStream = nullptr;
  Y_CHECK_ARG_NULL(handle);
  if (handle == Y_PLATFORM_INVALID_HANDLE_VALUE) return Y_REPORT_INVALID_ARG(handle);
  // Only the lowest bit of ownsHandle counts, so 1 means owned and 2 does not. The stream starts
  // out exposed because the caller still has the handle and may move its pointer at any time.
  YUInt32 flags = kExposed | ((static_cast<YUInt32>(ownsHandle) & 1u) != 0 ? kOwnsHandle : 0u);
  bool stored = false;
  // yfmOpen opens nothing here. It only keeps the append rules off, so the stream begins where the
  // handle's pointer stands.
  YResult result = CreateOverHandle(handle, flags, yfmOpen, access, bufferSize, &stored, phStream);
  if (Y_FAILED(result)) *phStream = nullptr;
  return result;
}

extern "C" YResult YFileStreamCreateFromHandle(void* handle, YBoolean ownsHandle, YFileAccess access,
                                               HYStream* phStream) noexcept {
  return YFileStreamCreateFromHandleEx(handle, ownsHandle, access, kDefaultBufferSize, phStream);
}

extern "C" YResult YFileStreamGetHandle(HYStream hFileStream, void** phValue) noexcept {
  Y_CHECK_ARG_KIND(hFileStream, YFileStream);
  Y_CHECK_ARG_NULL(phValue);
  YFileStream_* pStream = FileOfUnchecked(hFileStream);
  // From now on each platform read or write first checks for outside moves. Nothing is flushed, so
  // the platform pointer may differ from the stream's position by the buffered bytes. The handle
  // still belongs to whoever owned it before.
  pStream->flags |= kExposed;
  *phValue = pStream->handle;
  return Y_OK;
}

// ---- The slots ------------------------------------------------------------------------

extern "C" YResult YFileStreamFlush(HYStream hStream) noexcept { return ycore::YFileStreamFlushEx(hStream, Y_FALSE); }

namespace {

YResult GetLengthUnchecked(HYStream hStream, YInt64* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  YFileStream_* pStream = FileOfUnchecked(hStream);
  if (!pStream->base.canSeek) return ycore::ReportCannotSeek();
  int64_t size = 0;
  if (!YPlatformGetFileSize(pStream->handle, &size)) return ycore::ReportPlatformError(u"   at GetFileSize\r\n");
  // Waiting bytes may reach past the end the platform knows. With a size of 100, a position of 95
  // and 10 bytes waiting, the length is 105; from position 20 the same bytes fall inside and it
  // stays 100.
  if (pStream->writeCount > 0 && pStream->filePosition + pStream->writeCount > size) {
    size = pStream->filePosition + pStream->writeCount;
  }
  *pValue = size;
  return Y_OK;
}

}  // namespace

extern "C" YResult YFileStreamGetLength(HYStream hStream, YInt64* pValue) noexcept {
  Y_CHECK_ARG_KIND(hStream, YFileStream);
  return GetLengthUnchecked(hStream, pValue);
}

namespace {

YResult SetLengthUnchecked(HYStream hStream, YInt64 value) noexcept {
  Y_CHECK_ARG_NOT_NEGATIVE(value);
  YFileStream_* pStream = FileOfUnchecked(hStream);
  if (!pStream->base.canSeek) return ycore::ReportCannotSeek();
  if (!pStream->base.canWrite) return ReportCannotWrite();
  // Buffered bytes are settled before the length changes. Waiting bytes written after a cut could
  // make the file grow again, and unread ones might lie beyond the new end.
  Y_CHECK(pStream->writeCount > 0 ? YFileStreamFlushWriteBuffer(pStream) : YFileStreamDropReadBuffer(pStream));
  pStream->readPos = 0;
  pStream->readCount = 0;
  // In append mode the content present at opening is protected: with a start of 300, a length of
  // 200 is refused. The flush above has already happened by then, so waiting bytes are written
  // even when the call is refused.
  if (pStream->appendStart != -1 && value < pStream->appendStart) {
    return Y_REPORT(Y_E_IO_ERROR, u"New length lower than append position", nullptr);
  }
  return YFileStreamSetLengthFile(pStream, value);
}

}  // namespace

extern "C" YResult YFileStreamSetLength(HYStream hStream, YInt64 value) noexcept {
  Y_CHECK_ARG_KIND(hStream, YFileStream);
  return SetLengthUnchecked(hStream, value);
}

namespace {

YResult GetPositionUnchecked(HYStream hStream, YInt64* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  YFileStream_* pStream = FileOfUnchecked(hStream);
  if (!pStream->base.canSeek) return ycore::ReportCannotSeek();
  // Must run before the sum below, since an outside move changes filePosition and empties the read
  // buffer. After a fill of 4096 bytes with 10 consumed the sum is 4096 + 10 - 4096 = 10; with a
  // pointer at 100 and 5 bytes waiting it is 105.
  Y_CHECK(YFileStreamCheckPosition(pStream));
  *pValue = pStream->filePosition + pStream->readPos - pStream->readCount + pStream->writeCount;
  return Y_OK;
}

}  // namespace

extern "C" YResult YFileStreamGetPosition(HYStream hStream, YInt64* pValue) noexcept {
  Y_CHECK_ARG_KIND(hStream, YFileStream);
  return GetPositionUnchecked(hStream, pValue);
}

namespace {

YResult SetPositionUnchecked(HYStream hStream, YInt64 value) noexcept {
  Y_CHECK_ARG_NOT_NEGATIVE(value);
  YFileStream_* pStream = FileOfUnchecked(hStream);
  if (!pStream->base.canSeek) return ycore::ReportCannotSeek();
  // The waiting bytes belong at the old position, so they have to be written before the pointer
  // moves. If that fails, the position is left alone.
  Y_CHECK(YFileStreamFlushWriteBuffer(pStream));
  // The seek from the beginning makes the platform pointer's place irrelevant.
  pStream->readPos = 0;
  pStream->readCount = 0;
  return YFileStreamSeekFile(pStream, value, ysoBegin);
}

}  // namespace

extern "C" YResult YFileStreamSetPosition(HYStream hStream, YInt64 value) noexcept {
  Y_CHECK_ARG_KIND(hStream, YFileStream);
  return SetPositionUnchecked(hStream, value);
}

namespace {

YResult SeekUnchecked(HYStream hStream, YInt64 offset, YSeekOrigin origin) noexcept {
  YFileStream_* pStream = FileOfUnchecked(hStream);
  if (!pStream->base.canSeek) return ycore::ReportCannotSeek();
  Y_CHECK_ARG_VALID(YSeekOriginIsValid(origin), origin);
  YResult result = Y_OK;
  if (pStream->writeCount > 0) {
    // Written before the move for the same reason as in SetPositionUnchecked. It also lets the
    // arithmetic below leave writeCount out.
    Y_CHECK(YFileStreamFlushWriteBuffer(pStream));
  }
  // An outside move is adopted before the offset is taken relative to the
  // unread bytes (the check drops them when the pointer moved).
  Y_CHECK(YFileStreamCheckPosition(pStream));
  // The platform pointer is ahead of the stream's position by the unread bytes.
  if (origin == ysoCurrent) offset -= pStream->readCount - pStream->readPos;
  // With the pointer at 4096 and 100 of 4096 bytes consumed, the old position is 100. A seek by 10
  // from there has become 10 - 3996 = -3986 from the pointer and lands on 110.
  YInt64 oldPosition = pStream->filePosition + pStream->readPos - pStream->readCount;
  YInt64 newPosition = 0;
  result = YFileStreamSeekFile(pStream, offset, origin, &newPosition);
  pStream->readPos = 0;
  pStream->readCount = 0;
  if (Y_FAILED(result)) return result;
  // The target of a seek from the end or the current place is known only after the platform has
  // moved, so the append limit is tested afterwards and a refused move is undone.
  if (pStream->appendStart != -1 && newPosition < pStream->appendStart) {
    Y_CHECK(YFileStreamSeekFile(pStream, oldPosition, ysoBegin));
    return Y_REPORT(Y_E_IO_ERROR, u"Seek to position before append starting point", nullptr);
  }
  return Y_OK;
}

}  // namespace

extern "C" YResult YFileStreamSeek(HYStream hStream, YInt64 offset, YSeekOrigin origin) noexcept {
  Y_CHECK_ARG_KIND(hStream, YFileStream);
  return SeekUnchecked(hStream, offset, origin);
}

namespace {

YResult ReadByteUnchecked(HYStream hStream, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  YFileStream_* pStream = FileOfUnchecked(hStream);
  // Waiting writes imply that both read counters are 0, so a switch from writing to reading lands
  // in this branch and is flushed below. While unread bytes remain, neither the capability nor the
  // platform is asked.
  if (pStream->readPos == pStream->readCount) {
    if (!pStream->base.canRead) return ReportCannotRead();
    Y_CHECK(YFileStreamFlushWriteBuffer(pStream));
    YSizeType done = 0;
    // The counters are cleared before the read, so a failure leaves an empty buffer rather than
    // old bytes that look unread.
    pStream->readPos = 0;
    pStream->readCount = 0;
    Y_CHECK(YFileStreamReadFile(pStream, pStream->pBuffer, pStream->bufferSize, &done));
    pStream->readCount = static_cast<YInt32>(done);
    // An empty fill is the end of the data and gives -1, which no byte can be mistaken for, as
    // bytes give 0 to 255.
    if (done == 0) {
      *pValue = -1;
      return Y_OK;
    }
  }
  *pValue = pStream->pBuffer[pStream->readPos++];
  return Y_OK;
}

}  // namespace

extern "C" YResult YFileStreamReadByte(HYStream hStream, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hStream, YFileStream);
  return ReadByteUnchecked(hStream, pValue);
}

namespace {

YResult ReadUnchecked(HYStream hStream, void* pBuffer, YSizeType bufferSize, YSizeType* pSizeRead) noexcept {
  // Cleared ahead of the argument checks, so a caller who ignores the result still sees 0 bytes
  // after a refused call.
  if (pSizeRead != nullptr) *pSizeRead = 0;
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBuffer, bufferSize);
  Y_CHECK_ARG_NULL(pSizeRead);
  YFileStream_* pStream = FileOfUnchecked(hStream);
  YUInt8* pOut = static_cast<YUInt8*>(pBuffer);
  bool shortFill = false;
  YResult result = Y_OK;
  if (pStream->readPos == pStream->readCount) {
    if (!pStream->base.canRead) return ReportCannotRead();
    // Waiting bytes go out first, because the buffer is about to be reused and the read must start
    // behind them.
    Y_CHECK(YFileStreamFlushWriteBuffer(pStream));
    pStream->readPos = 0;
    pStream->readCount = 0;
    YSizeType done = 0;
    // A request at least as large as the buffer gains nothing from a detour through it. A stream
    // that cannot seek is read directly as well, since bytes read ahead could not be given back.
    if (!pStream->base.canSeek || bufferSize >= pStream->bufferSize) {
      Y_CHECK(YFileStreamReadFile(pStream, pOut, bufferSize, &done));
      *pSizeRead = done;
      return Y_OK;
    }
    Y_CHECK(YFileStreamReadFile(pStream, pStream->pBuffer, pStream->bufferSize, &done));
    pStream->readCount = static_cast<YInt32>(done);
    if (done == 0) return Y_OK;
    // A fill below bufferSize is taken to have reached the end for now, so the rest of the request
    // is not asked for again below.
    shortFill = done < pStream->bufferSize;
  }
  YSizeType available = static_cast<YSizeType>(pStream->readCount - pStream->readPos);
  // Never more than the caller's block or the unread bytes, whichever is smaller, so the copy
  // stays inside both.
  YSizeType copied = bufferSize < available ? bufferSize : available;
  if (copied > 0) std::memcpy(pOut, pStream->pBuffer + pStream->readPos, copied);
  pStream->readPos += static_cast<YInt32>(copied);
  YSizeType total = copied;
  // With 96 unread bytes and a request of 1000, 96 are copied and the other 904 are read straight
  // into the caller's block. A pipe returns the 96 alone, because a second read could block until
  // the other side writes.
  if ((pStream->flags & kIsPipe) == 0 && copied < bufferSize && !shortFill) {
    YSizeType done = 0;
    result = YFileStreamReadFile(pStream, pOut + copied, bufferSize - copied, &done);
    // Bytes already taken from the buffer are delivered even when the read
    // of the rest fails; the failure then shows on the next read.
    if (Y_FAILED(result) && copied == 0) return result;
    // The old buffer was used up by the copy, and the direct read has moved the pointer past it,
    // so the counters start again from 0.
    pStream->readPos = 0;
    pStream->readCount = 0;
    total += done;
  }
  *pSizeRead = total;
  return Y_OK;
}

}  // namespace

extern "C" YResult YFileStreamRead(HYStream hStream, void* pBuffer, YSizeType bufferSize,
                                   YSizeType* pSizeRead) noexcept {
  Y_CHECK_ARG_KIND(hStream, YFileStream);
  return ReadUnchecked(hStream, pBuffer, bufferSize, pSizeRead);
}

namespace {

YResult WriteByteUnchecked(HYStream hStream, YUInt8 value) noexcept {
  YFileStream_* pStream = FileOfUnchecked(hStream);
  // Only the first byte of a run needs the capability check and the removal of read-ahead data; a
  // writeCount above 0 proves that both were done.
  if (pStream->writeCount == 0) {
    if (!pStream->base.canWrite) return ReportCannotWrite();
    Y_CHECK(YFileStreamDropReadBuffer(pStream));
  }
  // The buffer is written out when the next byte finds it full, not when it fills up. A full
  // buffer can therefore stay waiting until another write, a flush or the disposal.
  if (static_cast<YSizeType>(pStream->writeCount) == pStream->bufferSize) {
    Y_CHECK(YFileStreamFlushWriteBuffer(pStream));
  }
  pStream->pBuffer[pStream->writeCount++] = value;
  return Y_OK;
}

}  // namespace

extern "C" YResult YFileStreamWriteByte(HYStream hStream, YUInt8 value) noexcept {
  Y_CHECK_ARG_KIND(hStream, YFileStream);
  return WriteByteUnchecked(hStream, value);
}

namespace {

YResult WriteUnchecked(HYStream hStream, const void* pBuffer, YSizeType bufferSize) noexcept {
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBuffer, bufferSize);
  YFileStream_* pStream = FileOfUnchecked(hStream);
  const YUInt8* pIn = static_cast<const YUInt8*>(pBuffer);
  if (pStream->writeCount == 0) {
    if (!pStream->base.canWrite) return ReportCannotWrite();
    Y_CHECK(YFileStreamDropReadBuffer(pStream));
  } else {
    // Bytes already waiting come earlier in the file, so the new block tops up the buffer behind
    // them before anything is written; this keeps the order. With 4000 of 4096 used the room is
    // 96.
    YSizeType room = pStream->bufferSize - static_cast<YSizeType>(pStream->writeCount);
    if (room > 0) {
      YSizeType piece = bufferSize < room ? bufferSize : room;
      std::memcpy(pStream->pBuffer + pStream->writeCount, pIn, piece);
      pStream->writeCount += static_cast<YInt32>(piece);
      pIn += piece;
      bufferSize -= piece;
      // The whole block fitted. Even when it filled the buffer exactly, the writing out is left to
      // a later call.
      if (bufferSize == 0) return Y_OK;
    }
    // The buffer is full here and must be emptied before the remainder is placed at its start or
    // written past it.
    Y_CHECK(YFileStreamFlushWriteBuffer(pStream));
  }
  // In the example above, a block of 5000 has 4904 bytes left, at least a full buffer, and they go
  // directly to the platform. A block of 200 has 104 left, which are kept in the buffer.
  if (bufferSize >= pStream->bufferSize) return YFileStreamWriteFile(pStream, pIn, bufferSize);
  if (bufferSize > 0) std::memcpy(pStream->pBuffer, pIn, bufferSize);
  // The buffer is empty at this point, so the count is set rather than added to. A remainder of 0
  // leaves nothing waiting.
  pStream->writeCount = static_cast<YInt32>(bufferSize);
  return Y_OK;
}

}  // namespace

// The public form checks the handle's kind and then shares the slot's code, so direct calls and
// calls through the type record behave alike.
extern "C" YResult YFileStreamWrite(HYStream hStream, const void* pBuffer, YSizeType bufferSize) noexcept {
  Y_CHECK_ARG_KIND(hStream, YFileStream);
  return WriteUnchecked(hStream, pBuffer, bufferSize);
}
