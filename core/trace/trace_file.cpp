// The streams and files behind tracing and the console: the stream writers
// of text-writer listeners and log files, the stream reader and file of the
// configuration reader, and the console's reader and writers over the
// platform's standard handles.
#include "core/trace/trace_private.h"

#include "core/io.h"
#include "core/runtime/runtime_private.h"
#include "platform/platform.h"

namespace ycore {

namespace {

HYObject StreamObject(HYStream hStream) { return reinterpret_cast<HYObject>(hStream); }

}  // namespace

YResult TraceStreamWriterCreate(HYStream hStream, HYObject* phWriter) noexcept {
  return YStreamWriterCreate(hStream, phWriter);
}

// Log files are named by the configuration file, which may make the host
// (a privileged service) write anywhere: the file is opened by the platform
// without following a symbolic link in its last component, close-on-exec,
// and private to its owner when created (YPlatformCreateLogFileW).  The
// stream owns the handle and starts at the file's end.
YResult TraceOpenLogWriter(HYString hFileName, YEncoding encoding, YInt32 bufferSize, HYObject* phWriter) noexcept {
  *phWriter = nullptr;
  Y_CHECK_ARG_NULL(hFileName);
  Y_CHECK(YPathValidate(hFileName));
  const YWChar* szPath = nullptr;
  Y_CHECK(YStringGetBufferW(hFileName, nullptr, &szPath));
  void* handle = YPlatformCreateLogFileW(szPath);
  if (handle == Y_PLATFORM_INVALID_HANDLE_VALUE) return ycore::ReportPlatformError(u"   at CreateFileW\r\n");
  HYStream hStream = nullptr;
  YResult result = YFileStreamCreateFromHandle(handle, Y_TRUE, yfaWrite, &hStream);
  if (Y_FAILED(result)) {
    YPlatformCloseHandle(handle);
    return result;
  }
  result = YStreamWriterCreateEx(hStream, encoding, static_cast<YSizeType>(bufferSize), phWriter);
  YObjectUnrefKeepError(StreamObject(hStream));
  return result;
}

YResult ConfigStreamReaderCreate(HYStream hStream, HYObject* phReader) noexcept {
  return YStreamReaderCreate(hStream, phReader);
}

YResult ConfigFileStreamOpen(HYString hFileName, HYStream* phStream) noexcept {
  return YFileStreamCreate(hFileName, yfmOpen, phStream);
}

// A file exists when the path names something that is not a directory; a
// missing file is no failure.
YResult TraceFileExists(HYString hPath, YBoolean* pValue) noexcept {
  *pValue = Y_FALSE;
  const YWChar* szPath = nullptr;
  Y_CHECK(YStringGetBufferW(hPath, nullptr, &szPath));
  uint32_t attributes = YPlatformGetFileAttributesW(szPath);
  if (attributes == Y_PLATFORM_INVALID_FILE_ATTRIBUTES) return Y_OK;
  *pValue = (attributes & Y_PLATFORM_FILE_ATTRIBUTE_DIRECTORY) == 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// The default In: the shared Null reader without standard input, else a
// synchronised UTF-8 reader over a file stream that does not own the handle.
YResult ConsoleMakeIn(HYObject* phValue) noexcept {
  *phValue = nullptr;
  void* handle = YPlatformGetStdHandle(Y_PLATFORM_STD_INPUT_HANDLE);
  if (handle == Y_PLATFORM_INVALID_HANDLE_VALUE) return ycore::ReportPlatformError(u"   at GetStdHandle\r\n");
  if (handle == nullptr) return YStreamReaderGetNull(phValue);
  HYStream hStream = nullptr;
  Y_CHECK(YFileStreamCreateFromHandle(handle, Y_FALSE, yfaRead, &hStream));
  HYObject hReader = nullptr;
  YResult result = YStreamReaderCreate(hStream, &hReader);
  YObjectUnrefKeepError(StreamObject(hStream));
  if (Y_FAILED(result)) return result;
  result = YTextReaderSynchronized(hReader, phValue);
  YObjectUnrefKeepError(hReader);
  return result;
}

// The default Out and Error: a synchronised UTF-8 writer over a file stream
// that does not own the handle, without byte-order mark, flushing after
// every write; the Null writer without a handle.
YResult ConsoleMakeWriter(YUInt32 stdHandle, HYObject* phValue) noexcept {
  *phValue = nullptr;
  void* handle = YPlatformGetStdHandle(stdHandle);
  if (handle == Y_PLATFORM_INVALID_HANDLE_VALUE) return ycore::ReportPlatformError(u"   at GetStdHandle\r\n");
  HYObject hWriter = nullptr;
  YResult result = Y_OK;
  if (handle == nullptr) {
    result = YStreamWriterGetNull(&hWriter);
  } else {
    HYStream hStream = nullptr;
    Y_CHECK(YFileStreamCreateFromHandle(handle, Y_FALSE, yfaWrite, &hStream));
    result = YStreamWriterCreate(hStream, &hWriter);
    YObjectUnrefKeepError(StreamObject(hStream));
    if (Y_SUCCEEDED(result)) result = YStreamWriterSetPreambleWritten(hWriter, Y_TRUE);
    if (Y_SUCCEEDED(result)) result = YStreamWriterSetAutoFlush(hWriter, Y_TRUE);
  }
  if (Y_SUCCEEDED(result)) result = YTextWriterSynchronized(hWriter, phValue);
  if (hWriter != nullptr) YObjectUnrefKeepError(hWriter);
  return result;
}

}  // namespace ycore
