// The streams and files behind tracing and the console: the stream writers
// of text-writer listeners and log files, the stream reader and file of the
// configuration reader, and the console's reader and writers over the
// standard handles.  This build has no file streams yet: what needs them
// fails with -6 (the console's default reader and writers too; the host may
// set its own), and no configuration file is found.
#include "core/runtime/trace_private.h"

#include "core/io.h"
#include "core/runtime/runtime_private.h"

namespace ycore {

namespace {

YResult NotSupported(HYObject* phValue) {
  *phValue = nullptr;
  return Y_REPORT_CODE(Y_E_NOT_SUPPORTED);
}

}  // namespace

YResult TraceStreamWriterCreate(HYObject, HYObject* phWriter) noexcept { return NotSupported(phWriter); }

YResult TraceOpenLogWriter(HYString, YEncoding, YInt32, HYObject* phWriter) noexcept { return NotSupported(phWriter); }

YResult ConfigStreamReaderCreate(HYObject, HYObject* phReader) noexcept { return NotSupported(phReader); }

YResult ConfigFileStreamOpen(HYString, HYStream* phStream) noexcept {
  *phStream = nullptr;
  return Y_REPORT_CODE(Y_E_NOT_SUPPORTED);
}

YResult TraceFileExists(HYString, YBoolean* pValue) noexcept {
  *pValue = Y_FALSE;
  return Y_OK;
}

YResult ConsoleMakeIn(HYObject* phValue) noexcept { return NotSupported(phValue); }

YResult ConsoleMakeWriter(YUInt32, HYObject* phValue) noexcept { return NotSupported(phValue); }

}  // namespace ycore
