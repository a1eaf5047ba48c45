// What the tracing code shares inside the library: the instance fields of
// the trace event cache and of trace sources, the global trace lock, and the
// two error sources of the core module, which the error path traces through.
#pragma once

#include "core/module_kit.h"
#include "core/trace.h"

struct YTraceEventCache_ {
  YObject_ header;
  YSizeType threadId;  // the thread that created the cache
  YInt64 timestamp;    // -1: not taken yet
  YDateTime dateTime;  // 0: not taken yet
  HYString callStack;  // NULL: not taken yet
};

struct YTraceSource_ {
  YObject_ header;
  HYString hName;
  YList listeners;  // YTraceListener elements, one reference each
  YTraceEventType level;
};

// A text-writer listener (and a console listener, which adds nothing).
struct YTextWriterTraceListener_ {
  YTraceListener_ base;
  HYObject hWriter;  // the text writer, or NULL; one reference
};

namespace ycore {

// The indentation width of a listener: size times level in 64 bits, clamped
// to 1,024 units, so that neither the product nor the output can run away.
YInt64 TraceIndentWidth(HYTraceListener hTraceListener) noexcept;

// Releases the calling thread's trace event cache, when it has one: the
// library's own threads call it when they stop.
void TraceEventCacheReleaseCurrent() noexcept;

// The global trace lock, once YTrace is statically initialised; the guard
// locks nothing before that.
void TraceLockEnter() noexcept;
void TraceLockLeave() noexcept;

// The error sources "Core/Error" and "Core/ErrorSuppressed", NULL while the
// core module has not made them or after it released them.
HYTraceSource CoreErrorSource() noexcept;
HYTraceSource CoreErrorSuppressedSource() noexcept;

// The streams and files behind tracing and the console (trace_file.cpp):
// a UTF-8 stream writer with a 1,024 buffer on a stream; a log file opened
// for appending as a text writer of an encoding and buffer size; a UTF-8
// stream reader on a stream; a file opened for reading; whether a file
// exists; and the console's default reader and writers over the standard
// handles.
YResult TraceStreamWriterCreate(HYStream hStream, HYObject* phWriter) noexcept;
YResult TraceOpenLogWriter(HYString hFileName, YEncoding encoding, YInt32 bufferSize, HYObject* phWriter) noexcept;
YResult ConfigStreamReaderCreate(HYStream hStream, HYObject* phReader) noexcept;
YResult ConfigFileStreamOpen(HYString hFileName, HYStream* phStream) noexcept;
YResult TraceFileExists(HYString hPath, YBoolean* pValue) noexcept;
YResult ConsoleMakeIn(HYObject* phValue) noexcept;
YResult ConsoleMakeWriter(YUInt32 stdHandle, HYObject* phValue) noexcept;

// A configuration reader over a text reader it takes a reference to
// (config_reader.cpp).
YResult ConfigReaderCreateFromTextReader(HYObject hTextReader, HYConfigReader* phConfigReader) noexcept;

// The global listener list and the settings as the configuration file
// changes them (trace.cpp, for trace_config.cpp).
YResult TraceAddGlobalListener(HYTraceListener hListener) noexcept;
YResult TraceRemoveGlobalListenerAt(YInt32 index) noexcept;
YResult TraceClearGlobalListeners() noexcept;
void TraceSetAutoFlushFromFile(YBoolean value) noexcept;
void TraceSetUseGlobalLockFromFile(YBoolean value) noexcept;

inline HYObject ListenerAsObject(HYTraceListener hListener) noexcept { return reinterpret_cast<HYObject>(hListener); }
inline HYObject SourceAsObject(HYTraceSource hSource) noexcept { return reinterpret_cast<HYObject>(hSource); }

// The record of a listener's type for a call through its class slots, after
// checking that hListener is an instance of YTraceListener; the public
// function forms dispatch through it.
// It is the kit's ClassRecord for YTraceListener.
YResult ListenerRecord(HYTraceListener hListener, const YTraceListenerTypeRecord** ppRecord) noexcept;

// The same without the check, for the slot implementations: a slot runs on a
// listener its own type's record was found for, so the type is known there,
// and the write slots call one another per indentation step and line.
inline const YTraceListenerTypeRecord* ListenerSlotsUnchecked(HYTraceListener hListener) noexcept {
  return reinterpret_cast<const YTraceListenerTypeRecord*>(hListener->header.type);
}

// An event cache a caller gives (NULL is allowed: the footer then has no
// values) is checked to be one before a slot reads it.
inline YResult CheckEventCacheKind(HYTraceEventCache hEventCache) noexcept {
  return hEventCache == nullptr ? Y_OK : CheckKind<YTraceEventCacheTypeOf>(hEventCache, u"hEventCache");
}

}  // namespace ycore
