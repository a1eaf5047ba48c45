/** \file
 * YCore's tracing: the per-thread trace event cache, trace listeners and
 * their enums, trace sources, and the process-wide trace state (YTrace) with
 * its configuration file beside the host executable.  Plain C; every
 * function is extern "C", never throws, and returns a YResult unless said
 * otherwise. */
#ifndef Y_CORE_TRACE_H
#define Y_CORE_TRACE_H

#include "core.h"
#include "io.h"
#include "text.h"
#include "types.h"
#include "values.h"

#include <stdarg.h>

/* ---- Trace event cache ------------------------------------------------------- */

/** The context values of one trace event, taken on first request and shared
 * by every listener of the event; one cache per thread, reset per event. */
typedef struct YTraceEventCache_* HYTraceEventCache;

/** \ingroup tracing
 * Makes a fresh definition record of the trace event cache type for the
 * registry (YTypeRegister calls it through YTraceEventCacheTypeOf; a program
 * has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YTraceEventCacheDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup tracing
 * Hands out the trace event cache type, "YTraceEventCache", registered on
 * its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YTraceEventCacheTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup tracing
 * The cache type's static initialisation: reads the process id every cache
 * gives.  The type's first use runs it; a program does not.
 * @return Y_OK; a failure of YProcessGetCurrent. */
Y_API YResult YTraceEventCacheTypeInitStatic(void) Y_NOEXCEPT;
/** \ingroup tracing
 * The cache type's instance initialisation: takes the calling thread's id
 * and clears the values taken on request.  The object functions call it.
 * @param hObject The new cache.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; a failure of YThreadGetCurrent
 *         (-4); -10 "The object is not of the expected type" for an hObject
 *         that is not an event cache. */
Y_API YResult YTraceEventCacheInit(HYObject hObject) Y_NOEXCEPT;
/** \ingroup tracing
 * The cache type's disposal: releases its call-stack text.  The object
 * functions call it.
 * @param hObject The cache.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; -10 "The object is not of the
 *         expected type" for an hObject that is not an event cache. */
Y_API YResult YTraceEventCacheDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup tracing
 * Creates the thread-local slot of the threads' caches; the core's start
 * runs it, a program does not.
 * @return Y_OK; the failure of YTlsCreate. */
Y_API YResult YTraceEventCacheInitStatic(void) Y_NOEXCEPT;
/** \ingroup tracing
 * Frees the thread-local slot of the threads' caches; the core's stop runs
 * it, a program does not.
 * @return Y_OK; the failure of YTlsFree. */
Y_API YResult YTraceEventCacheUninitStatic(void) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the calling thread's cache, reset for a new event (made and kept in
 * the thread's slot on first use; without the slot, before the core's start
 * or after its stop, a new one each time).
 * @param[out] phValue Receives a new reference to the cache, which the
 *        caller releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phValue is NULL; a failure of the type's
 *         registration (-7 once the core's stop has begun, -4); the code a
 *         failure of the slot maps to. */
Y_API YResult YTraceEventCacheGetCurrent(HYTraceEventCache* phValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Creates a cache of the calling thread that is not kept in its slot.
 * @param[out] phValue Receives the cache, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -4 when memory runs out. */
Y_API YResult YTraceEventCacheCreate(HYTraceEventCache* phValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Resets a cache for the next event: the timestamp, the date and time and
 * the call stack are taken again on their next request.
 * @param hTraceEventCache The cache.  Not NULL.
 * @return Y_OK; -11 when hTraceEventCache is NULL; -10 "The object is not of
 *         the expected type" for an hTraceEventCache that is not an event
 *         cache. */
Y_API YResult YTraceEventCacheReset(HYTraceEventCache hTraceEventCache) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the id of the process, as the cache type read it once.
 * @param hTraceEventCache The cache.  Not NULL.
 * @param[out] pValue Receives the process id.  Not NULL.
 * @return Y_OK; -11 when hTraceEventCache or pValue is NULL; -10 "The object is
 *         not of the expected type" for an hTraceEventCache that is not an
 *         event cache. */
Y_API YResult YTraceEventCacheGetProcessId(HYTraceEventCache hTraceEventCache, YSizeType* pValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the id of the thread the cache was made on.
 * @param hTraceEventCache The cache.  Not NULL.
 * @param[out] pValue Receives the thread id.  Not NULL.
 * @return Y_OK; -11 when hTraceEventCache or pValue is NULL; -10 "The object is
 *         not of the expected type" for an hTraceEventCache that is not an
 *         event cache. */
Y_API YResult YTraceEventCacheGetThreadId(HYTraceEventCache hTraceEventCache, YSizeType* pValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the event's stopwatch timestamp, taken on the first request after a
 * reset and the same for every later one.
 * @param hTraceEventCache The cache.  Not NULL.
 * @param[out] pValue Receives the timestamp (YStopwatchGetTimestamp's
 *        units).  Not NULL.
 * @return Y_OK; -11 when hTraceEventCache or pValue is NULL; a failure of
 *         YStopwatchGetTimestamp; -10 "The object is not of the expected type"
 *         for an hTraceEventCache that is not an event cache. */
Y_API YResult YTraceEventCacheGetTimestamp(HYTraceEventCache hTraceEventCache, YInt64* pValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the event's date and time (UTC), taken on the first request after a
 * reset and the same for every later one.
 * @param hTraceEventCache The cache.  Not NULL.
 * @param[out] pValue Receives the date and time.  Not NULL.
 * @return Y_OK; -11 when hTraceEventCache or pValue is NULL; a failure of
 *         YDateTimeGetUtcNow; -10 "The object is not of the expected type" for
 *         an hTraceEventCache that is not an event cache. */
Y_API YResult YTraceEventCacheGetDateTime(HYTraceEventCache hTraceEventCache, YDateTime* pValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the event's call stack as text, starting at the getter's caller,
 * captured on the first request after a reset and the same for every later
 * one (empty when the call-stack symbols are not in use).
 * @param hTraceEventCache The cache.  Not NULL.
 * @param[out] phValue Receives a new reference to the text, which the
 *        caller releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 when hTraceEventCache or phValue is NULL (for phValue the
 *         message names phResultString); -4 when memory runs out; -10 "The
 *         object is not of the expected type" for an hTraceEventCache that is
 *         not an event cache. */
Y_API YResult YTraceEventCacheGetCallStack(HYTraceEventCache hTraceEventCache, HYString* phValue) Y_NOEXCEPT;

/* ---- Trace listeners ------------------------------------------------------------ */

/** The output options of a listener's footer (flags, prefix "YTO");
 * YTraceEventType (core/core.h) is a flags enum type of its own,
 * "YTraceEventType", prefix "YTET". */
typedef enum YTraceOptions_ Y_ENUM_BASE {
  ytoNone = 0,
  ytoDateTime = 2,
  ytoTimestamp = 4,
  ytoProcessId = 8,
  ytoThreadId = 16,
  ytoCallStack = 32
} YTraceOptions;

/** \ingroup tracing
 * Makes a fresh definition record of the flags enum type of the event types
 * for the registry (YTypeRegister calls it through YTraceEventTypeTypeOf; a
 * program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YTraceEventTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup tracing
 * Hands out the flags enum type of the event types, "YTraceEventType"
 * (prefix "YTET"), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YTraceEventTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup tracing
 * Makes a fresh definition record of the flags enum type of the output
 * options for the registry (YTypeRegister calls it through
 * YTraceOptionsTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YTraceOptionsDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup tracing
 * Hands out the flags enum type of the output options, "YTraceOptions"
 * (prefix "YTO"), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YTraceOptionsTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the constant name of an event type value.
 * @param eventType One of the type's names: ytetNone, the five single
 *        values or ytetAll.
 * @param[out] pszName Receives the static name ("None", "Critical", ...,
 *        "Verbose", "All"), never to be freed.  Not NULL.
 * @return Y_OK; -16 "eventType is an invalid enum value" for any other value
 *         (a combination of flags included); -11 when pszName is NULL. */
Y_API YResult YTraceEventTypeGetName(YTraceEventType eventType, const YWChar** pszName) Y_NOEXCEPT;
/** \ingroup tracing
 * Tells whether a value is a level: ytetNone or one of the five single
 * values (not a combination, not ytetAll).
 * @param value The value.
 * @return Y_TRUE for a level, else Y_FALSE. */
Y_API YBoolean YTraceLevelIsValid(YTraceEventType value) Y_NOEXCEPT;
/** \ingroup tracing
 * Tells whether a value is an event type: one of the five single values,
 * ytetCritical to ytetVerbose.
 * @param value The value.
 * @return Y_TRUE for an event type, else Y_FALSE. */
Y_API YBoolean YTraceEventTypeIsValid(YTraceEventType value) Y_NOEXCEPT;

/** A trace listener: an object that writes trace output; released with
 * YObjectUnref. Its properties are read without the lock and set under it. */
typedef struct YTraceListener_* HYTraceListener;

/** The instance fields of every listener, after the object header. */
struct YTraceListener_ {
  /** The object header. */
  struct YObject_ header;
  HYString hName;                 /**< NULL until set */
  YInt32 indentLevel;             /**< never negative */
  YInt32 indentSize;              /**< never negative */
  YBoolean needIndent;            /**< the next write starts a line */
  /** @{ */
  /** The footer's output options, the event types it writes, and the lock
   * its writes take. */
  YTraceOptions traceOutputOptions;
  YTraceEventType filterEventTypes;
  YCriticalSection lock;
  /** @} */
};

/** The record of a listener type: the object slots and 17 class slots, one
 * behind each YTraceListener function of the same name. */
typedef struct YTraceListenerTypeRecord_ {
  /** @{ */
  /** The object record and the class slots. */
  YObjectTypeRecord object;
  YResult (*GetName)(HYTraceListener hTraceListener, HYString* phValue);
  YResult (*SetName)(HYTraceListener hTraceListener, HYString hValue);
  YResult (*Flush)(HYTraceListener hTraceListener);
  YResult (*Write)(HYTraceListener hTraceListener, HYString hMessage);
  YResult (*WriteFormat)(HYTraceListener hTraceListener, HYString hFormat, va_list args);
  YResult (*WriteObject)(HYTraceListener hTraceListener, HYObject hObject);
  YResult (*WriteLine)(HYTraceListener hTraceListener, HYString hMessage);
  YResult (*WriteLineFormat)(HYTraceListener hTraceListener, HYString hFormat, va_list args);
  YResult (*WriteLineObject)(HYTraceListener hTraceListener, HYObject hObject);
  YResult (*WriteIndent)(HYTraceListener hTraceListener);
  YResult (*WriteHeader)(HYTraceListener hTraceListener, HYString hSourceName, YTraceEventType eventType, YInt32 id,
                         HYTraceEventCache hEventCache);
  YResult (*WriteFooter)(HYTraceListener hTraceListener, HYString hSourceName, YTraceEventType eventType, YInt32 id,
                         HYTraceEventCache hEventCache);
  YResult (*TraceEvent)(HYTraceListener hListener, HYTraceEventCache hEventCache, HYString hSourceName,
                        YTraceEventType eventType, YInt32 id, HYString hMessage);
  YResult (*TraceEventFormat)(HYTraceListener hListener, HYTraceEventCache hEventCache, HYString hSourceName,
                              YTraceEventType eventType, YInt32 id, HYString hFormat, va_list args);
  YResult (*TraceData)(HYTraceListener hListener, HYTraceEventCache hEventCache, HYString hSourceName,
                       YTraceEventType eventType, YInt32 id, HYString hMessage, HYObject hData);
  YResult (*TraceDataArray)(HYTraceListener hListener, HYTraceEventCache hEventCache, HYString hSourceName,
                            YTraceEventType eventType, YInt32 id, HYString hMessage, const HYObject* arhData,
                            YInt32 count);
  YResult (*TraceDataList)(HYTraceListener hListener, HYTraceEventCache hEventCache, HYString hSourceName,
                           YTraceEventType eventType, YInt32 id, HYString hMessage, YInt32 count, va_list args);
  /** @} */
} YTraceListenerTypeRecord;

/** \ingroup tracing
 * Makes a fresh definition record of the abstract trace listener type for
 * the registry (YTypeRegister calls it through YTraceListenerTypeOf; a
 * program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YTraceListenerDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup tracing
 * Hands out the abstract trace listener type, "YTraceListener", the base of
 * every listener type, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YTraceListenerTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup tracing
 * The listener type's instance initialisation: no name, indent level 0 and
 * size 4, no output options, every event type passing the filter, and the
 * listener's lock.  The object functions call it.
 * @param hObject The new listener.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; -10 "The object is not of the
 *         expected type" for an hObject that is not a trace listener. */
Y_API YResult YTraceListenerInit(HYObject hObject) Y_NOEXCEPT;
/** \ingroup tracing
 * The listener type's disposal: releases its name and disposes of its lock.
 * The object functions call it.
 * @param hObject The listener.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; -10 "The object is not of the
 *         expected type" for an hObject that is not a trace listener. */
Y_API YResult YTraceListenerDispose(HYObject hObject) Y_NOEXCEPT;

/** \ingroup tracing
 * The base GetName slot: the listener's name.
 * @param hTraceListener The listener.  Not NULL.
 * @param[out] phValue Receives a new reference to the name, which the caller
 *        releases with YStringUnref; NULL while it has none.  Not NULL.
 * @return Y_OK; -11 when hTraceListener or phValue is NULL; -10 "The object is
 *         not of the expected type" for an hTraceListener that is not a trace
 *         listener. */
Y_API YResult YTraceListenerBaseGetName(HYTraceListener hTraceListener, HYString* phValue) Y_NOEXCEPT;
/** \ingroup tracing
 * The base SetName slot: stores a new reference to the name and releases
 * the old one.
 * @param hTraceListener The listener.  Not NULL.
 * @param hValue The name; NULL clears it.
 * @return Y_OK; -11 when hTraceListener is NULL; -8 when the name has no
 *         reference left to give; -10 "The object is not of the expected type"
 *         for an hTraceListener that is not a trace listener. */
Y_API YResult YTraceListenerBaseSetName(HYTraceListener hTraceListener, HYString hValue) Y_NOEXCEPT;
/** \ingroup tracing
 * The base Flush slot: nothing to flush.
 * @param hTraceListener The listener.  Not NULL.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for an hTraceListener that is not a trace listener. */
Y_API YResult YTraceListenerBaseFlush(HYTraceListener hTraceListener) Y_NOEXCEPT;
/** \ingroup tracing
 * The base Write slot, which a listener type must override: it writes
 * nothing.
 * @param hTraceListener The listener.  Not NULL.
 * @param hMessage The text; not used.
 * @return -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for an hTraceListener that is not a trace listener;
 *         else -5, always. */
Y_API YResult YTraceListenerBaseWrite(HYTraceListener hTraceListener, HYString hMessage) Y_NOEXCEPT;
/** \ingroup tracing
 * The base WriteFormat slot: formats the text and writes it through the
 * listener type's Write slot.
 * @param hTraceListener The listener.  Not NULL.
 * @param hFormat The composite format; NULL for an empty text.
 * @param args The arguments of the format's items.
 * @return Y_OK; -11 when hTraceListener is NULL; a failure of the formatting
 *         (-13 for a malformed format); the failure of the Write slot; -10 "The
 *         object is not of the expected type" for an hTraceListener that is not
 *         a trace listener. */
Y_API YResult YTraceListenerBaseWriteFormat(HYTraceListener hTraceListener, HYString hFormat, va_list args) Y_NOEXCEPT;
/** \ingroup tracing
 * The base WriteObject slot: writes an object's text (YObjectToString)
 * through the listener type's Write slot.
 * @param hTraceListener The listener.  Not NULL.
 * @param hObject The object; NULL writes nothing.
 * @return Y_OK; -11 when hTraceListener is NULL; the failure of the object's
 *         text or of the Write slot; -10 "The object is not of the expected
 *         type" for an hTraceListener that is not a trace listener. */
Y_API YResult YTraceListenerBaseWriteObject(HYTraceListener hTraceListener, HYObject hObject) Y_NOEXCEPT;
/** \ingroup tracing
 * The base WriteLine slot, which a listener type must override: it writes
 * nothing.
 * @param hTraceListener The listener.  Not NULL.
 * @param hMessage The text; not used.
 * @return -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for an hTraceListener that is not a trace listener;
 *         else -5, always. */
Y_API YResult YTraceListenerBaseWriteLine(HYTraceListener hTraceListener, HYString hMessage) Y_NOEXCEPT;
/** \ingroup tracing
 * The base WriteLineFormat slot: formats the text and writes it through the
 * listener type's WriteLine slot.
 * @param hTraceListener The listener.  Not NULL.
 * @param hFormat The composite format; NULL for an empty text.
 * @param args The arguments of the format's items.
 * @return Y_OK; -11 when hTraceListener is NULL; a failure of the formatting
 *         (-13 for a malformed format); the failure of the WriteLine slot; -10
 *         "The object is not of the expected type" for an hTraceListener that
 *         is not a trace listener. */
Y_API YResult YTraceListenerBaseWriteLineFormat(HYTraceListener hTraceListener, HYString hFormat,
                                                va_list args) Y_NOEXCEPT;
/** \ingroup tracing
 * The base WriteLineObject slot: writes an object's text (YObjectToString)
 * through the listener type's WriteLine slot.
 * @param hTraceListener The listener.  Not NULL.
 * @param hObject The object; NULL writes nothing.
 * @return Y_OK; -11 when hTraceListener is NULL; the failure of the object's
 *         text or of the WriteLine slot; -10 "The object is not of the expected
 *         type" for an hTraceListener that is not a trace listener. */
Y_API YResult YTraceListenerBaseWriteLineObject(HYTraceListener hTraceListener, HYObject hObject) Y_NOEXCEPT;
/** \ingroup tracing
 * The base WriteIndent slot: writes indent size times indent level spaces
 * (at most the library's limit) through the Write slot, and marks the line
 * as begun.
 * @param hTraceListener The listener.  Not NULL.
 * @return Y_OK; -11 when hTraceListener is NULL; the failure of the Write
 *         slot; -10 "The object is not of the expected type" for an
 *         hTraceListener that is not a trace listener. */
Y_API YResult YTraceListenerBaseWriteIndent(HYTraceListener hTraceListener) Y_NOEXCEPT;
/** \ingroup tracing
 * The base WriteHeader slot: writes "<source> <EventType>: <id> : " before an
 * event's text.
 * @param hTraceListener The listener.  Not NULL.
 * @param hSourceName The source's name; NULL for an empty one.
 * @param eventType The event's type, one of YTraceEventType's names.
 * @param id The event's id.
 * @param hEventCache The event's cache; not used.
 * @return Y_OK; -11 when hTraceListener is NULL; -16 "eventType is an invalid
 *         enum value"; the failure of writing; -10 "The object is not of the
 *         expected type" for an hEventCache that is not an event cache or an
 *         hTraceListener that is not a trace listener. */
Y_API YResult YTraceListenerBaseWriteHeader(HYTraceListener hTraceListener, HYString hSourceName,
                                            YTraceEventType eventType, YInt32 id,
                                            HYTraceEventCache hEventCache) Y_NOEXCEPT;
/** \ingroup tracing
 * The base WriteFooter slot: for each output option set, a line one indent
 * level deeper with the event's "ProcessId=", "ThreadId=", "DateTime=",
 * "Timestamp=" or "CallStack=" from its cache; nothing without options.
 * @param hTraceListener The listener.  Not NULL.
 * @param hSourceName The source's name; not used.
 * @param eventType The event's type; not used.
 * @param id The event's id; not used.
 * @param hEventCache The event's cache; not NULL when an option is set.
 * @return Y_OK; -11 when hTraceListener is NULL, or hEventCache is NULL with
 *         an option set (the message names hTraceEventCache); the failure of
 *         a cache value or of writing; -10 "The object is not of the expected
 *         type" for an hEventCache that is not an event cache or an
 *         hTraceListener that is not a trace listener. */
Y_API YResult YTraceListenerBaseWriteFooter(HYTraceListener hTraceListener, HYString hSourceName,
                                            YTraceEventType eventType, YInt32 id,
                                            HYTraceEventCache hEventCache) Y_NOEXCEPT;
/** \ingroup tracing
 * The base TraceEvent slot: for an event type the listener's filter passes,
 * writes under the listener's lock the header, the message through the
 * WriteLine slot and the footer; any other event type writes nothing.
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer.
 * @param hSourceName The source's name.
 * @param eventType The event's type.
 * @param id The event's id.
 * @param hMessage The message; NULL for an empty one.
 * @return Y_OK; -11 when hListener is NULL; the failures of the header, the
 *         WriteLine slot and the footer; -10 "The object is not of the expected
 *         type" for an hEventCache that is not an event cache or an hListener
 *         that is not a trace listener. */
Y_API YResult YTraceListenerBaseTraceEvent(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                           HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                           HYString hMessage) Y_NOEXCEPT;
/** \ingroup tracing
 * The base TraceEventFormat slot: as YTraceListenerBaseTraceEvent, the
 * message formatted through the WriteLineFormat slot.
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer.
 * @param hSourceName The source's name.
 * @param eventType The event's type.
 * @param id The event's id.
 * @param hFormat The composite format of the message.
 * @param args The arguments of the format's items (copied before use).
 * @return Y_OK; -11 when hListener is NULL; the failures of the header, the
 *         formatting (-13), the WriteLineFormat slot and the footer; -10 "The
 *         object is not of the expected type" for an hEventCache that is not an
 *         event cache or an hListener that is not a trace listener. */
Y_API YResult YTraceListenerBaseTraceEventFormat(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                 HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                                 HYString hFormat, va_list args) Y_NOEXCEPT;
/** \ingroup tracing
 * The base TraceData slot: as YTraceListenerBaseTraceEvent, the text
 * "<message>: " (when there is a message) followed by the object's line
 * through the WriteLineObject slot.
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer.
 * @param hSourceName The source's name.
 * @param eventType The event's type.
 * @param id The event's id.
 * @param hMessage The message; NULL or empty for none.
 * @param hData The object; NULL writes an empty line.
 * @return Y_OK; -11 when hListener is NULL; the failures of the header, the
 *         writes and the footer; -10 "The object is not of the expected type"
 *         for an hEventCache that is not an event cache or an hListener that is
 *         not a trace listener. */
Y_API YResult YTraceListenerBaseTraceData(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                          HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                          HYString hMessage, HYObject hData) Y_NOEXCEPT;
/** \ingroup tracing
 * The base TraceDataArray slot: as YTraceListenerBaseTraceEvent, a line
 * "<message>: " (when there is a message) and a line of the objects' texts
 * joined by ", " (a NULL object adds no text but keeps its separators).
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer.
 * @param hSourceName The source's name.
 * @param eventType The event's type.
 * @param id The event's id.
 * @param hMessage The message; NULL or empty for none.
 * @param[in] arhData The objects; NULL (or a count of 0 or less) writes no
 *        data line.
 * @param count The number of objects.
 * @return Y_OK; -11 when hListener is NULL; the failures of the header, the
 *         objects' texts, the writes and the footer; -10 "The object is not of
 *         the expected type" for an hEventCache that is not an event cache or
 *         an hListener that is not a trace listener. */
Y_API YResult YTraceListenerBaseTraceDataArray(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                               HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                               HYString hMessage, const HYObject* arhData, YInt32 count) Y_NOEXCEPT;
/** \ingroup tracing
 * The base TraceDataList slot: reads count objects (HYObject) from the
 * argument list and traces them as YTraceListenerBaseTraceDataArray does;
 * nothing for an event type the filter does not pass.
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer.
 * @param hSourceName The source's name.
 * @param eventType The event's type.
 * @param id The event's id.
 * @param hMessage The message; NULL or empty for none.
 * @param count The number of objects in the list.
 * @param args The objects (copied before use).
 * @return Y_OK; -11 when hListener is NULL; -4 when memory runs out; the
 *         failures of YTraceListenerBaseTraceDataArray; -10 "The object is not
 *         of the expected type" for an hEventCache that is not an event cache
 *         or an hListener that is not a trace listener. */
Y_API YResult YTraceListenerBaseTraceDataList(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                              HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                              HYString hMessage, YInt32 count, va_list args) Y_NOEXCEPT;

/** \ingroup tracing
 * Gives the listener's name through its type's GetName slot.
 * @param hTraceListener The listener.  Not NULL.
 * @param[out] phValue Receives a new reference to the name, which the caller
 *        releases with YStringUnref; NULL while it has none.  Not NULL.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot. */
Y_API YResult YTraceListenerGetName(HYTraceListener hTraceListener, HYString* phValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Sets the listener's name through its type's SetName slot.
 * @param hTraceListener The listener.  Not NULL.
 * @param hValue The name; NULL clears it.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot. */
Y_API YResult YTraceListenerSetName(HYTraceListener hTraceListener, HYString hValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Sets the listener's name through its type's SetName slot, the texts given as
 * char text (A) or UTF-16 text (W).
 * @param hTraceListener The listener.  Not NULL.
 * @param[in] szValue The NUL-terminated name; NULL clears it.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -4 when memory runs out. */
Y_API YResult YTraceListenerSetNameA(HYTraceListener hTraceListener, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YTraceListenerSetNameW(HYTraceListener hTraceListener, const YWChar* szValue) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Flushes the listener's output through its type's Flush slot.
 * @param hTraceListener The listener.  Not NULL.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot. */
Y_API YResult YTraceListenerFlush(HYTraceListener hTraceListener) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a text to the listener through its type's Write slot.
 * @param hTraceListener The listener.  Not NULL.
 * @param hMessage The text; NULL for an empty one.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot (-5 from the base slot). */
Y_API YResult YTraceListenerWrite(HYTraceListener hTraceListener, HYString hMessage) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Writes a text to the listener through its type's Write slot, the texts given
 * as char text (A) or UTF-16 text (W).
 * @param hTraceListener The listener.  Not NULL.
 * @param[in] szMessage The NUL-terminated text; NULL for an empty one.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot (-5 from the base slot); -4 when memory runs out. */
Y_API YResult YTraceListenerWriteA(HYTraceListener hTraceListener, const YAChar* szMessage) Y_NOEXCEPT;
Y_API YResult YTraceListenerWriteW(HYTraceListener hTraceListener, const YWChar* szMessage) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Writes the text of a composite format through the listener type's
 * WriteFormat slot.
 * @param hTraceListener The listener.  Not NULL.
 * @param hFormat The composite format; NULL for an empty text.
 * @param args The arguments of the format's items.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -13 for a malformed format. */
Y_API YResult YTraceListenerWriteFormatV(HYTraceListener hTraceListener, HYString hFormat, va_list args) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Writes the text of a composite format through the listener type's
 * WriteFormat slot, the texts given as char text (VA) or
 * UTF-16 text (VW).
 * @param hTraceListener The listener.  Not NULL.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param args The arguments of the format's items.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -13 for a malformed format; -4 when memory runs out. */
Y_API YResult YTraceListenerWriteFormatVA(HYTraceListener hTraceListener, const YAChar* szFormat,
                                          va_list args) Y_NOEXCEPT;
Y_API YResult YTraceListenerWriteFormatVW(HYTraceListener hTraceListener, const YWChar* szFormat,
                                          va_list args) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Writes the text of a composite format through the listener type's
 * WriteFormat slot, with the format's arguments following.
 * @param hTraceListener The listener.  Not NULL.
 * @param hFormat The composite format; NULL for an empty text.
 * @param ... The arguments of the format's items.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -13 for a malformed format. */
Y_API YResult YTraceListenerWriteFormat(HYTraceListener hTraceListener, HYString hFormat, ...) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Writes the text of a composite format through the listener type's
 * WriteFormat slot, the texts given as char text (A) or UTF-16
 * text (W), with the format's arguments following.
 * @param hTraceListener The listener.  Not NULL.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param ... The arguments of the format's items.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -13 for a malformed format; -4 when memory runs out. */
Y_API YResult YTraceListenerWriteFormatA(HYTraceListener hTraceListener, const YAChar* szFormat, ...) Y_NOEXCEPT;
Y_API YResult YTraceListenerWriteFormatW(HYTraceListener hTraceListener, const YWChar* szFormat, ...) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Writes an object's text through the listener type's WriteObject slot.
 * @param hTraceListener The listener.  Not NULL.
 * @param hObject The object; NULL writes nothing.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot. */
Y_API YResult YTraceListenerWriteObject(HYTraceListener hTraceListener, HYObject hObject) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a text and a line break through the listener type's WriteLine
 * slot.
 * @param hTraceListener The listener.  Not NULL.
 * @param hMessage The text; NULL for an empty one.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot (-5 from the base slot). */
Y_API YResult YTraceListenerWriteLine(HYTraceListener hTraceListener, HYString hMessage) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Writes a text and a line break through the listener type's WriteLine
 * slot, the texts given as char text (A) or UTF-16
 * text (W).
 * @param hTraceListener The listener.  Not NULL.
 * @param[in] szMessage The NUL-terminated text; NULL for an empty one.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot (-5 from the base slot); -4 when memory runs out. */
Y_API YResult YTraceListenerWriteLineA(HYTraceListener hTraceListener, const YAChar* szMessage) Y_NOEXCEPT;
Y_API YResult YTraceListenerWriteLineW(HYTraceListener hTraceListener, const YWChar* szMessage) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Writes the text of a composite format and a line break through the
 * listener type's WriteLineFormat slot.
 * @param hTraceListener The listener.  Not NULL.
 * @param hFormat The composite format; NULL for an empty text.
 * @param args The arguments of the format's items.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -13 for a malformed format. */
Y_API YResult YTraceListenerWriteLineFormatV(HYTraceListener hTraceListener, HYString hFormat,
                                             va_list args) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Writes the text of a composite format and a line break through the
 * listener type's WriteLineFormat slot, the texts given as char text (VA) or
 * UTF-16 text (VW).
 * @param hTraceListener The listener.  Not NULL.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param args The arguments of the format's items.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -13 for a malformed format; -4 when memory runs out. */
Y_API YResult YTraceListenerWriteLineFormatVA(HYTraceListener hTraceListener, const YAChar* szFormat,
                                              va_list args) Y_NOEXCEPT;
Y_API YResult YTraceListenerWriteLineFormatVW(HYTraceListener hTraceListener, const YWChar* szFormat,
                                              va_list args) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Writes the text of a composite format and a line break through the
 * listener type's WriteLineFormat slot, with the format's arguments following.
 * @param hTraceListener The listener.  Not NULL.
 * @param hFormat The composite format; NULL for an empty text.
 * @param ... The arguments of the format's items.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -13 for a malformed format. */
Y_API YResult YTraceListenerWriteLineFormat(HYTraceListener hTraceListener, HYString hFormat, ...) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Writes the text of a composite format and a line break through the listener
 * type's WriteLineFormat slot, the texts given as char text (A) or UTF-16 text
 * (W), with the format's arguments following.
 * @param hTraceListener The listener.  Not NULL.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param ... The arguments of the format's items.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -13 for a malformed format; -4 when memory runs out. */
Y_API YResult YTraceListenerWriteLineFormatA(HYTraceListener hTraceListener, const YAChar* szFormat,
                                             ...) Y_NOEXCEPT;
Y_API YResult YTraceListenerWriteLineFormatW(HYTraceListener hTraceListener, const YWChar* szFormat,
                                             ...) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Writes an object's text and a line break through the listener type's
 * WriteLineObject slot.
 * @param hTraceListener The listener.  Not NULL.
 * @param hObject The object; NULL writes nothing.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot. */
Y_API YResult YTraceListenerWriteLineObject(HYTraceListener hTraceListener, HYObject hObject) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes the listener's indent through its type's WriteIndent slot.
 * @param hTraceListener The listener.  Not NULL.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot. */
Y_API YResult YTraceListenerWriteIndent(HYTraceListener hTraceListener) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes an event's header through the listener type's WriteHeader slot.
 * @param hTraceListener The listener.  Not NULL.
 * @param hSourceName The source's name; NULL for an empty one.
 * @param eventType The event's type; nothing is written unless the listener's
 *        filter passes it (the header and footer slots write it as given).
 * @param id The event's id.
 * @param hEventCache The event's cache, for the footer's values; may be
 *        NULL without output options.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot (-16 for an
 *         eventType that is not a name). */
Y_API YResult YTraceListenerWriteHeader(HYTraceListener hTraceListener, HYString hSourceName,
                                        YTraceEventType eventType, YInt32 id,
                                        HYTraceEventCache hEventCache) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes an event's footer through the listener type's WriteFooter slot.
 * @param hTraceListener The listener.  Not NULL.
 * @param hSourceName The source's name; NULL for an empty one.
 * @param eventType The event's type; nothing is written unless the listener's
 *        filter passes it (the header and footer slots write it as given).
 * @param id The event's id.
 * @param hEventCache The event's cache, for the footer's values; may be
 *        NULL without output options.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot. */
Y_API YResult YTraceListenerWriteFooter(HYTraceListener hTraceListener, HYString hSourceName,
                                        YTraceEventType eventType, YInt32 id,
                                        HYTraceEventCache hEventCache) Y_NOEXCEPT;
/** \ingroup tracing
 * Traces an event with a message through the listener type's TraceEvent
 * slot.
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer's values; may be
 *        NULL without output options.
 * @param hSourceName The source's name; NULL for an empty one.
 * @param eventType The event's type; nothing is written unless the listener's
 *        filter passes it (the header and footer slots write it as given).
 * @param id The event's id.
 * @param hMessage The text; NULL for an empty one.
 * @return Y_OK; -11 when hListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot. */
Y_API YResult YTraceListenerTraceEvent(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                       HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                       HYString hMessage) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Traces an event with a message through the listener type's TraceEvent
 * slot, the texts given as char text (A) or UTF-16
 * text (W).
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer's values; may be
 *        NULL without output options.
 * @param[in] szSourceName The NUL-terminated source's name; NULL for an empty one.
 * @param eventType The event's type; nothing is written unless the listener's
 *        filter passes it (the header and footer slots write it as given).
 * @param id The event's id.
 * @param[in] szMessage The NUL-terminated text; NULL for an empty one.
 * @return Y_OK; -11 when hListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -4 when memory runs out. */
Y_API YResult YTraceListenerTraceEventA(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                        const YAChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                        const YAChar* szMessage) Y_NOEXCEPT;
Y_API YResult YTraceListenerTraceEventW(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                        const YWChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                        const YWChar* szMessage) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Traces an event with the text of a composite format through the
 * listener type's TraceEventFormat slot.
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer's values; may be
 *        NULL without output options.
 * @param hSourceName The source's name; NULL for an empty one.
 * @param eventType The event's type; nothing is written unless the listener's
 *        filter passes it (the header and footer slots write it as given).
 * @param id The event's id.
 * @param hFormat The composite format; NULL for an empty text.
 * @param args The arguments of the format's items.
 * @return Y_OK; -11 when hListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -13 for a malformed format. */
Y_API YResult YTraceListenerTraceEventFormatV(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                              HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                              HYString hFormat, va_list args) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Traces an event with the text of a composite format through the
 * listener type's TraceEventFormat slot, the texts given as char text (VA) or
 * UTF-16 text (VW).
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer's values; may be
 *        NULL without output options.
 * @param[in] szSourceName The NUL-terminated source's name; NULL for an empty one.
 * @param eventType The event's type; nothing is written unless the listener's
 *        filter passes it (the header and footer slots write it as given).
 * @param id The event's id.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param args The arguments of the format's items.
 * @return Y_OK; -11 when hListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -13 for a malformed format; -4 when memory runs out. */
Y_API YResult YTraceListenerTraceEventFormatVA(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                               const YAChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                               const YAChar* szFormat, va_list args) Y_NOEXCEPT;
Y_API YResult YTraceListenerTraceEventFormatVW(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                               const YWChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                               const YWChar* szFormat, va_list args) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Traces an event with the text of a composite format through the
 * listener type's TraceEventFormat slot, with the format's arguments following.
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer's values; may be
 *        NULL without output options.
 * @param hSourceName The source's name; NULL for an empty one.
 * @param eventType The event's type; nothing is written unless the listener's
 *        filter passes it (the header and footer slots write it as given).
 * @param id The event's id.
 * @param hFormat The composite format; NULL for an empty text.
 * @param ... The arguments of the format's items.
 * @return Y_OK; -11 when hListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -13 for a malformed format. */
Y_API YResult YTraceListenerTraceEventFormat(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                             HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                             HYString hFormat, ...) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Traces an event with the text of a composite format through the listener
 * type's TraceEventFormat slot, the texts given as char text (A) or UTF-16
 * text (W), with the format's arguments following.
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer's values; may be
 *        NULL without output options.
 * @param[in] szSourceName The NUL-terminated source's name; NULL for an empty one.
 * @param eventType The event's type; nothing is written unless the listener's
 *        filter passes it (the header and footer slots write it as given).
 * @param id The event's id.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param ... The arguments of the format's items.
 * @return Y_OK; -11 when hListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -13 for a malformed format; -4 when memory runs out. */
Y_API YResult YTraceListenerTraceEventFormatA(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                              const YAChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                              const YAChar* szFormat, ...) Y_NOEXCEPT;
Y_API YResult YTraceListenerTraceEventFormatW(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                              const YWChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                              const YWChar* szFormat, ...) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Traces an event with an object through the listener type's TraceData
 * slot.
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer's values; may be
 *        NULL without output options.
 * @param hSourceName The source's name; NULL for an empty one.
 * @param eventType The event's type; nothing is written unless the listener's
 *        filter passes it (the header and footer slots write it as given).
 * @param id The event's id.
 * @param hMessage The text; NULL for an empty one.
 * @param hData The object traced; NULL for an empty data line.
 * @return Y_OK; -11 when hListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot. */
Y_API YResult YTraceListenerTraceData(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                      HYString hSourceName, YTraceEventType eventType, YInt32 id, HYString hMessage,
                                      HYObject hData) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Traces an event with an object through the listener type's TraceData
 * slot, the texts given as char text (A) or UTF-16
 * text (W).
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer's values; may be
 *        NULL without output options.
 * @param[in] szSourceName The NUL-terminated source's name; NULL for an empty one.
 * @param eventType The event's type; nothing is written unless the listener's
 *        filter passes it (the header and footer slots write it as given).
 * @param id The event's id.
 * @param[in] szMessage The NUL-terminated text; NULL for an empty one.
 * @param hData The object traced; NULL for an empty data line.
 * @return Y_OK; -11 when hListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -4 when memory runs out. */
Y_API YResult YTraceListenerTraceDataA(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                       const YAChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                       const YAChar* szMessage, HYObject hData) Y_NOEXCEPT;
Y_API YResult YTraceListenerTraceDataW(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                       const YWChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                       const YWChar* szMessage, HYObject hData) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Traces an event with an array of objects through the listener type's
 * TraceDataArray slot.
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer's values; may be
 *        NULL without output options.
 * @param hSourceName The source's name; NULL for an empty one.
 * @param eventType The event's type; nothing is written unless the listener's
 *        filter passes it (the header and footer slots write it as given).
 * @param id The event's id.
 * @param hMessage The text; NULL for an empty one.
 * @param[in] arhData The objects; NULL (or a count of 0 or less) writes no data
 *        line.
 * @param count The number of objects.
 * @return Y_OK; -11 when hListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot. */
Y_API YResult YTraceListenerTraceDataArray(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                           HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                           HYString hMessage, const HYObject* arhData, YInt32 count) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Traces an event with an array of objects through the listener type's
 * TraceDataArray slot, the texts given as char text (A) or UTF-16
 * text (W).
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer's values; may be
 *        NULL without output options.
 * @param[in] szSourceName The NUL-terminated source's name; NULL for an empty one.
 * @param eventType The event's type; nothing is written unless the listener's
 *        filter passes it (the header and footer slots write it as given).
 * @param id The event's id.
 * @param[in] szMessage The NUL-terminated text; NULL for an empty one.
 * @param[in] arhData The objects; NULL (or a count of 0 or less) writes no data
 *        line.
 * @param count The number of objects.
 * @return Y_OK; -11 when hListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -4 when memory runs out. */
Y_API YResult YTraceListenerTraceDataArrayA(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                            const YAChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                            const YAChar* szMessage, const HYObject* arhData,
                                            YInt32 count) Y_NOEXCEPT;
Y_API YResult YTraceListenerTraceDataArrayW(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                            const YWChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                            const YWChar* szMessage, const HYObject* arhData,
                                            YInt32 count) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Traces an event with a list of objects through the listener type's
 * TraceDataList slot.
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer's values; may be
 *        NULL without output options.
 * @param hSourceName The source's name; NULL for an empty one.
 * @param eventType The event's type; nothing is written unless the listener's
 *        filter passes it (the header and footer slots write it as given).
 * @param id The event's id.
 * @param hMessage The text; NULL for an empty one.
 * @param count The number of objects.
 * @param args The count objects, each an HYObject.
 * @return Y_OK; -11 when hListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot. */
Y_API YResult YTraceListenerTraceDataListV(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                           HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                           HYString hMessage, YInt32 count, va_list args) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Traces an event with a list of objects through the listener type's
 * TraceDataList slot, the texts given as char text (VA) or
 * UTF-16 text (VW).
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer's values; may be
 *        NULL without output options.
 * @param[in] szSourceName The NUL-terminated source's name; NULL for an empty one.
 * @param eventType The event's type; nothing is written unless the listener's
 *        filter passes it (the header and footer slots write it as given).
 * @param id The event's id.
 * @param[in] szMessage The NUL-terminated text; NULL for an empty one.
 * @param count The number of objects.
 * @param args The count objects, each an HYObject.
 * @return Y_OK; -11 when hListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -4 when memory runs out. */
Y_API YResult YTraceListenerTraceDataListVA(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                            const YAChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                            const YAChar* szMessage, YInt32 count, va_list args) Y_NOEXCEPT;
Y_API YResult YTraceListenerTraceDataListVW(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                            const YWChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                            const YWChar* szMessage, YInt32 count, va_list args) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Traces an event with a list of objects through the listener type's
 * TraceDataList slot, with the objects following.
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer's values; may be
 *        NULL without output options.
 * @param hSourceName The source's name; NULL for an empty one.
 * @param eventType The event's type; nothing is written unless the listener's
 *        filter passes it (the header and footer slots write it as given).
 * @param id The event's id.
 * @param hMessage The text; NULL for an empty one.
 * @param count The number of objects.
 * @param ... The count objects, each an HYObject.
 * @return Y_OK; -11 when hListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot. */
Y_API YResult YTraceListenerTraceDataList(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                          HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                          HYString hMessage, YInt32 count, ...) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Traces an event with a list of objects through the listener type's
 * TraceDataList slot, the texts given as char text (A) or UTF-16
 * text (W), with the objects following.
 * @param hListener The listener.  Not NULL.
 * @param hEventCache The event's cache, for the footer's values; may be
 *        NULL without output options.
 * @param[in] szSourceName The NUL-terminated source's name; NULL for an empty one.
 * @param eventType The event's type; nothing is written unless the listener's
 *        filter passes it (the header and footer slots write it as given).
 * @param id The event's id.
 * @param[in] szMessage The NUL-terminated text; NULL for an empty one.
 * @param count The number of objects.
 * @param ... The count objects, each an HYObject.
 * @return Y_OK; -11 when hListener is NULL; -10 "The object is not of the
 *         expected type" for a handle that is no listener; the failure of the
 *         slot; -4 when memory runs out. */
Y_API YResult YTraceListenerTraceDataListA(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                           const YAChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                           const YAChar* szMessage, YInt32 count, ...) Y_NOEXCEPT;
Y_API YResult YTraceListenerTraceDataListW(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                           const YWChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                           const YWChar* szMessage, YInt32 count, ...) Y_NOEXCEPT;
/** @} */

/** \ingroup tracing
 * Gives the listener's indent level, read without its lock.
 * @param hTraceListener The listener.  Not NULL.
 * @param[out] pValue Receives the level, 0 or more.  Not NULL.
 * @return Y_OK; -11 when hTraceListener or pValue is NULL; -10 "The object is
 *         not of the expected type" for an hTraceListener that is not a trace
 *         listener. */
Y_API YResult YTraceListenerGetIndentLevel(HYTraceListener hTraceListener, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Sets the listener's indent level under its lock; a negative level is
 * stored as 0.
 * @param hTraceListener The listener.  Not NULL.
 * @param value The level.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for an hTraceListener that is not a trace listener. */
Y_API YResult YTraceListenerSetIndentLevel(HYTraceListener hTraceListener, YInt32 value) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the listener's indent size, the spaces of one level (4 at first),
 * read without its lock.
 * @param hTraceListener The listener.  Not NULL.
 * @param[out] pValue Receives the size.  Not NULL.
 * @return Y_OK; -11 when hTraceListener or pValue is NULL; -10 "The object is
 *         not of the expected type" for an hTraceListener that is not a trace
 *         listener. */
Y_API YResult YTraceListenerGetIndentSize(HYTraceListener hTraceListener, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Sets the listener's indent size under its lock.
 * @param hTraceListener The listener.  Not NULL.
 * @param value The spaces of one level; 0 or more.
 * @return Y_OK; -11 when hTraceListener is NULL; -12 "value is less than
 *         zero"; -10 "The object is not of the expected type" for an
 *         hTraceListener that is not a trace listener. */
Y_API YResult YTraceListenerSetIndentSize(HYTraceListener hTraceListener, YInt32 value) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the output options of the listener's footer, read without its lock.
 * @param hTraceListener The listener.  Not NULL.
 * @param[out] pValue Receives the options (ytoNone at first).  Not NULL.
 * @return Y_OK; -11 when hTraceListener or pValue is NULL; -10 "The object is
 *         not of the expected type" for an hTraceListener that is not a trace
 *         listener. */
Y_API YResult YTraceListenerGetTraceOutputOptions(HYTraceListener hTraceListener, YTraceOptions* pValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Sets the output options of the listener's footer under its lock.
 * @param hTraceListener The listener.  Not NULL.
 * @param value A combination of the YTraceOptions flags.
 * @return Y_OK; -11 when hTraceListener is NULL; -12 "value is out of range"
 *         for a bit that is none of the flags; -10 "The object is not of the
 *         expected type" for an hTraceListener that is not a trace listener. */
Y_API YResult YTraceListenerSetTraceOutputOptions(HYTraceListener hTraceListener, YTraceOptions value) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the event types the listener writes, read without its lock.
 * @param hTraceListener The listener.  Not NULL.
 * @param[out] pValue Receives the filter (ytetAll at first).  Not NULL.
 * @return Y_OK; -11 when hTraceListener or pValue is NULL; -10 "The object is
 *         not of the expected type" for an hTraceListener that is not a trace
 *         listener. */
Y_API YResult YTraceListenerGetFilterEventTypes(HYTraceListener hTraceListener,
                                                YTraceEventType* pValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Sets the event types the listener writes under its lock: an event is
 * written when all its bits are in the filter.
 * @param hTraceListener The listener.  Not NULL.
 * @param value The filter, any 32-bit combination.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for an hTraceListener that is not a trace listener. */
Y_API YResult YTraceListenerSetFilterEventTypes(HYTraceListener hTraceListener, YTraceEventType value) Y_NOEXCEPT;

/* ---- The default trace listener -------------------------------------------------- */

/** \ingroup tracing
 * Makes a fresh definition record of the default listener type for the
 * registry (YTypeRegister calls it through YDefaultTraceListenerTypeOf; a
 * program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YDefaultTraceListenerDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup tracing
 * Hands out the default listener type, a YTraceListener that writes every
 * text to the debug output and, with a log file, appends it there too;
 * registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YDefaultTraceListenerTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup tracing
 * The default listener type's disposal: releases its log file name and its
 * log writer.  The object functions call it.
 * @param hObject The listener.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; the failure of releasing the log
 *         writer; -10 "The object is not of the expected type" for an hObject
 *         that is not a default trace listener. */
Y_API YResult YDefaultTraceListenerDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup tracing
 * Creates a default listener named "Default", without a log file.
 * @param[out] phDefaultTraceListener Receives the listener, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phDefaultTraceListener is NULL; -4 when memory runs
 *         out. */
Y_API YResult YDefaultTraceListenerCreate(HYTraceListener* phDefaultTraceListener) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the default listener's log file name.
 * @param hDefaultTraceListener The default listener (a listener of another
 *        type is refused).  Not NULL.
 * @param[out] phValue Receives a new reference to the name, which the caller
 *        releases with YStringUnref; NULL when there is no log.  Not NULL.
 * @return Y_OK; -11 when hDefaultTraceListener or phValue is NULL; -10 "The
 *         object is not of the expected type" for a listener of another
 *         type. */
Y_API YResult YDefaultTraceListenerGetLogFileName(HYTraceListener hDefaultTraceListener,
                                                  HYString* phValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Opens a log file for the default listener under its lock: the name replaces
 * the old one, the old log is closed, and the file is opened for appending
 * UTF-16LE text (created when missing).
 * @param hDefaultTraceListener The default listener (a listener of another
 *        type is refused).  Not NULL.
 * @param hValue The file's name; NULL closes the log and then fails.
 * @return Y_OK; -11 when hDefaultTraceListener is NULL; -10 "The object is not
 *         of the expected type" for a listener of another type; -11 "hFileName
 *         is NULL" for a NULL hValue (the log closed, no new one); the code of
 *         opening the file (-19 for a folder that does not exist); -4 when
 *         memory runs out. */
Y_API YResult YDefaultTraceListenerSetLogFileName(HYTraceListener hDefaultTraceListener, HYString hValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Opens a log file named by a char text (A) or UTF-16 text (W) for the default
 * listener, as YDefaultTraceListenerSetLogFileName does.
 * @param hDefaultTraceListener The default listener (a listener of another
 *        type is refused).  Not NULL.
 * @param[in] szValue The NUL-terminated file name; NULL closes the log and
 *        then fails.
 * @return Y_OK; -11 when hDefaultTraceListener is NULL, or "hFileName is NULL"
 *         for a NULL szValue; -10 "The object is not of the expected type" for
 *         a listener of another type; the code of opening the file; -4 when
 *         memory runs out. */
Y_API YResult YDefaultTraceListenerSetLogFileNameA(HYTraceListener hDefaultTraceListener,
                                                   const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YDefaultTraceListenerSetLogFileNameW(HYTraceListener hDefaultTraceListener,
                                                   const YWChar* szValue) Y_NOEXCEPT;
/** @} */

/* ---- Trace sources ------------------------------------------------------------ */

/** A trace source: a named object with a level and its listeners, configured
 * from the trace configuration when created; released with YObjectUnref. */
typedef struct YTraceSource_* HYTraceSource;

/** \ingroup tracing
 * Makes a fresh definition record of the trace source type for the registry
 * (YTypeRegister calls it through YTraceSourceTypeOf; a program has no need
 * to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YTraceSourceDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup tracing
 * Hands out the trace source type, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YTraceSourceTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup tracing
 * The source type's disposal: releases its listeners and its name.  The
 * object functions call it.
 * @param hObject The source.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; the failure of releasing the
 *         listeners; -10 "The object is not of the expected type" for an
 *         hObject that is not a trace source. */
Y_API YResult YTraceSourceDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup tracing
 * Creates a trace source with a name and a level, then applies the trace
 * configuration's settings for that name (its level and listeners).
 * @param hName The source's name.  Not NULL, not empty.
 * @param traceLevel The level: events of a type above it are not traced;
 *        ytetNone or one of the five single values.
 * @param[out] phSource Receives the source, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -10 "hName is NULL or an empty string"; -16 "traceLevel is an
 *         invalid enum value"; -11 when phSource is NULL; -4 when memory runs
 *         out; a failure of applying the configuration. */
Y_API YResult YTraceSourceCreateEx(HYString hName, YTraceEventType traceLevel, HYTraceSource* phSource) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Creates a trace source named by a char text (A) or UTF-16 text (W), as
 * YTraceSourceCreateEx does.
 * @param[in] szName The NUL-terminated name.  Not NULL, not empty.
 * @param traceLevel The level; ytetNone or one of the five single values.
 * @param[out] phSource Receives the source, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -10 "hName is NULL or an empty string"; -16 "traceLevel is an
 *         invalid enum value"; -11 when phSource is NULL; -4 when memory runs
 *         out; a failure of applying the configuration. */
Y_API YResult YTraceSourceCreateExA(const YAChar* szName, YTraceEventType traceLevel,
                                    HYTraceSource* phSource) Y_NOEXCEPT;
Y_API YResult YTraceSourceCreateExW(const YWChar* szName, YTraceEventType traceLevel,
                                    HYTraceSource* phSource) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Creates a trace source at level ytetNone (tracing nothing until the
 * configuration or YTraceSourceSetLevel raises it), as YTraceSourceCreateEx
 * does.
 * @param hName The source's name.  Not NULL, not empty.
 * @param[out] phSource Receives the source, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -10 "hName is NULL or an empty string"; -11 when phSource is
 *         NULL; -4 when memory runs out; a failure of applying the
 *         configuration. */
Y_API YResult YTraceSourceCreate(HYString hName, HYTraceSource* phSource) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Creates a trace source at level ytetNone, named by a char text (A) or
 * UTF-16 text (W), as YTraceSourceCreate does.
 * @param[in] szName The NUL-terminated name.  Not NULL, not empty.
 * @param[out] phSource Receives the source, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -10 "hName is NULL or an empty string"; -11 when phSource is
 *         NULL; -4 when memory runs out; a failure of applying the
 *         configuration. */
Y_API YResult YTraceSourceCreateA(const YAChar* szName, HYTraceSource* phSource) Y_NOEXCEPT;
Y_API YResult YTraceSourceCreateW(const YWChar* szName, HYTraceSource* phSource) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Gives the source's name.
 * @param hSource The source.  Not NULL.
 * @param[out] phValue Receives a new reference to the name, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 when hSource or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hSource that is not a trace source. */
Y_API YResult YTraceSourceGetName(HYTraceSource hSource, HYString* phValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the source's level.
 * @param hSource The source.  Not NULL.
 * @param[out] pValue Receives the level.  Not NULL.
 * @return Y_OK; -11 when hSource or pValue is NULL; -10 "The object is not of
 *         the expected type" for an hSource that is not a trace source. */
Y_API YResult YTraceSourceGetLevel(HYTraceSource hSource, YTraceEventType* pValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Sets the source's level: events of a type above it are not traced.
 * Other threads may trace through the source meanwhile: each event is
 * measured against the level it read when it began.
 * @param hSource The source.  Not NULL.
 * @param value The level; ytetNone or one of the five single values.
 * @return Y_OK; -11 when hSource is NULL; -16 "value is an invalid enum
 *         value"; -10 "The object is not of the expected type" for an hSource
 *         that is not a trace source. */
Y_API YResult YTraceSourceSetLevel(HYTraceSource hSource, YTraceEventType value) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the number of the source's listeners.
 * @param hSource The source.  Not NULL.
 * @param[out] pValue Receives the count.  Not NULL.
 * @return Y_OK; -11 when hSource or pValue is NULL; -10 "The object is not of
 *         the expected type" for an hSource that is not a trace source. */
Y_API YResult YTraceSourceGetListenerCount(HYTraceSource hSource, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the capacity of the source's list of listeners.
 * @param hSource The source.  Not NULL.
 * @param[out] pValue Receives the capacity.  Not NULL.
 * @return Y_OK; -11 when hSource or pValue is NULL; -10 "The object is not of
 *         the expected type" for an hSource that is not a trace source. */
Y_API YResult YTraceSourceGetListenerCapacity(HYTraceSource hSource, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Sets the capacity of the source's list of listeners, as the list's own
 * capacity setter does.
 * Other threads may trace through the source and change its list
 * meanwhile: the list is changed under the global trace lock, and each
 * event goes to the listeners the list held when the event began.
 * @param hSource The source.  Not NULL.
 * @param value The capacity; not below the count.
 * @return Y_OK; -11 when hSource is NULL; -12 "value is less than zero" or
 *         "value is less than YList count"; -4 when memory runs out; -10 "The
 *         object is not of the expected type" for an hSource that is not a
 *         trace source. */
Y_API YResult YTraceSourceSetListenerCapacity(HYTraceSource hSource, YInt32 value) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the source's listener at an index.
 * @param hSource The source.  Not NULL.
 * @param index The index, 0 to the count less one.
 * @param[out] phValue Receives a new reference to the listener, which the
 *        caller releases with YObjectUnref.  Not NULL.
 * @return Y_OK; -11 when hSource or phValue is NULL; -12 "index is less than
 *         zero" or "index is greater than or equal to YList count"; -10 "The
 *         object is not of the expected type" for an hSource that is not a
 *         trace source. */
Y_API YResult YTraceSourceGetListener(HYTraceSource hSource, YInt32 index, HYTraceListener* phValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Replaces the source's listener at an index; the list keeps a reference to
 * the new one and releases the old one.
 * Other threads may trace through the source and change its list
 * meanwhile: the list is changed under the global trace lock, and each
 * event goes to the listeners the list held when the event began.
 * @param hSource The source.  Not NULL.
 * @param index The index, 0 to the count less one.
 * @param hValue The listener.  Not NULL.
 * @return Y_OK; -11 when hSource or hValue is NULL; -12 for an index outside
 *         the list; -10 "The object is not of the expected type" for an hSource
 *         that is not a trace source or an hValue that is not a trace
 *         listener. */
Y_API YResult YTraceSourceSetListener(HYTraceSource hSource, YInt32 index, HYTraceListener hValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Inserts a listener into the source's list at an index; the list keeps a
 * reference to it.
 * Other threads may trace through the source and change its list
 * meanwhile: the list is changed under the global trace lock, and each
 * event goes to the listeners the list held when the event began.
 * @param hSource The source.  Not NULL.
 * @param index The index, 0 to the count.
 * @param hValue The listener.  Not NULL.
 * @return Y_OK; -11 when hSource or hValue is NULL; -12 for an index outside
 *         0 to the count; -4 when memory runs out; -10 "The object is not of
 *         the expected type" for an hSource that is not a trace source or an
 *         hValue that is not a trace listener. */
Y_API YResult YTraceSourceInsertListener(HYTraceSource hSource, YInt32 index, HYTraceListener hValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Removes the source's listener at an index, releasing the list's
 * reference.
 * Other threads may trace through the source and change its list
 * meanwhile: the list is changed under the global trace lock, and each
 * event goes to the listeners the list held when the event began.
 * @param hSource The source.  Not NULL.
 * @param index The index, 0 to the count less one.
 * @return Y_OK; -11 when hSource is NULL; -12 for an index outside the
 *         list; -10 "The object is not of the expected type" for an hSource
 *         that is not a trace source. */
Y_API YResult YTraceSourceRemoveListenerAt(HYTraceSource hSource, YInt32 index) Y_NOEXCEPT;
/** \ingroup tracing
 * Adds a listener at the end of the source's list; the list keeps a
 * reference to it.
 * Other threads may trace through the source and change its list
 * meanwhile: the list is changed under the global trace lock, and each
 * event goes to the listeners the list held when the event began.
 * @param hSource The source.  Not NULL.
 * @param hListener The listener.  Not NULL.
 * @return Y_OK; -11 when hSource or hListener is NULL (the message names
 *         hValue); -4 when memory runs out; -10 "The object is not of the
 *         expected type" for an hListener that is not a trace listener or an
 *         hSource that is not a trace source. */
Y_API YResult YTraceSourceAddListener(HYTraceSource hSource, HYTraceListener hListener) Y_NOEXCEPT;
/** \ingroup tracing
 * Removes the first of the source's listeners with a name (compared with
 * case); a name no listener has removes nothing.
 * Other threads may trace through the source and change its list
 * meanwhile: the list is changed under the global trace lock, and each
 * event goes to the listeners the list held when the event began.
 * @param hSource The source.  Not NULL.
 * @param hName The listener's name.  Not NULL.
 * @return Y_OK; -11 when hSource or hName is NULL (the message names hValue);
 *         the failure of a listener's GetName slot; -10 "The object is not of
 *         the expected type" for an hSource that is not a trace source. */
Y_API YResult YTraceSourceRemoveListener(HYTraceSource hSource, HYString hName) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Removes the first of the source's listeners with a name given as char
 * text (A) or UTF-16 text (W), as YTraceSourceRemoveListener does.
 * Other threads may trace through the source and change its list
 * meanwhile: the list is changed under the global trace lock, and each
 * event goes to the listeners the list held when the event began.
 * @param hSource The source.  Not NULL.
 * @param[in] szName The NUL-terminated name.  Not NULL.
 * @return Y_OK; -11 when hSource or szName is NULL (the message names
 *         hValue); -4 when memory runs out; -10 "The object is not of the
 *         expected type" for an hSource that is not a trace source. */
Y_API YResult YTraceSourceRemoveListenerA(HYTraceSource hSource, const YAChar* szName) Y_NOEXCEPT;
Y_API YResult YTraceSourceRemoveListenerW(HYTraceSource hSource, const YWChar* szName) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Removes every listener of the source, releasing the list's references.
 * Other threads may trace through the source and change its list
 * meanwhile: the list is changed under the global trace lock, and each
 * event goes to the listeners the list held when the event began.
 * @param hSource The source.  Not NULL.
 * @return Y_OK; -11 when hSource is NULL; -10 "The object is not of the
 *         expected type" for an hSource that is not a trace source. */
Y_API YResult YTraceSourceClearListeners(HYTraceSource hSource) Y_NOEXCEPT;

/** \ingroup tracing
 * Traces an event with a message to each of the source's listeners in order
 * (YTraceListenerTraceEvent with the source's name); the first failure stops
 * it, and each listener is flushed after its event when the trace state's
 * auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param eventType The event's type, one of the five single values; an event of a
 *        type above the source's level is not traced.
 * @param id The event's id.
 * @param hMessage The message; NULL for an empty one.
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         -16 "eventType is an invalid enum value" for a type that is not one
 *         of the five single values;
 *         a failure of the thread's event cache (-4) or of a listener; -10 "The
 *         object is not of the expected type" for an hSource that is not a
 *         trace source. */
Y_API YResult YTraceSourceTraceEvent(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                     HYString hMessage) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Traces an event with a message to each of the source's listeners in order
 * (YTraceListenerTraceEvent with the source's name), the texts given as char
 * text (A) or UTF-16 text (W); the first failure stops it, and each listener
 * is flushed after its event when the trace state's auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param eventType The event's type, one of the five single values; an event of a
 *        type above the source's level is not traced.
 * @param id The event's id.
 * @param[in] szMessage The NUL-terminated message; NULL for an empty one.
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         -16 "eventType is an invalid enum value" for a type that is not one
 *         of the five single values;
 *         a failure of the thread's event cache (-4) or of a listener; -4 when memory
 *         runs out; -10 "The object is not of the expected type" for an hSource
 *         that is not a trace source. */
Y_API YResult YTraceSourceTraceEventA(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                      const YAChar* szMessage) Y_NOEXCEPT;
Y_API YResult YTraceSourceTraceEventW(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                      const YWChar* szMessage) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Traces an event with the text of a composite format to each of the source's
 * listeners in order (YTraceListenerTraceEventFormat); the first failure stops
 * it, and each listener is flushed after its event when the trace state's
 * auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param eventType The event's type, one of the five single values; an event of a
 *        type above the source's level is not traced.
 * @param id The event's id.
 * @param hFormat The composite format of the message; NULL for an empty one.
 * @param args The arguments of the format's items (copied for each listener).
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         -16 "eventType is an invalid enum value" for a type that is not one
 *         of the five single values;
 *         a failure of the thread's event cache (-4) or of a listener (-13
 *         for a malformed format); -10 "The object is not of the expected type"
 *         for an hSource that is not a trace source. */
Y_API YResult YTraceSourceTraceEventFormatV(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                            HYString hFormat, va_list args) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Traces an event with the text of a composite format to each of the source's
 * listeners in order (YTraceListenerTraceEventFormat), the texts given as char
 * text (VA) or UTF-16 text (VW); the first failure stops it, and each listener
 * is flushed after its event when the trace state's auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param eventType The event's type, one of the five single values; an event of a
 *        type above the source's level is not traced.
 * @param id The event's id.
 * @param[in] szFormat The NUL-terminated composite format of the message; NULL
 *        for an empty one.
 * @param args The arguments of the format's items (copied for each listener).
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         -16 "eventType is an invalid enum value" for a type that is not one
 *         of the five single values;
 *         a failure of the thread's event cache (-4) or of a listener (-13
 *         for a malformed format); -4 when memory
 *         runs out; -10 "The object is not of the expected type" for an hSource
 *         that is not a trace source. */
Y_API YResult YTraceSourceTraceEventFormatVA(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                             const YAChar* szFormat, va_list args) Y_NOEXCEPT;
Y_API YResult YTraceSourceTraceEventFormatVW(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                             const YWChar* szFormat, va_list args) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Traces an event with the text of a composite format to each of the source's
 * listeners in order (YTraceListenerTraceEventFormat), with the format's
 * arguments following; the first failure stops it, and each listener is
 * flushed after its event when the trace state's auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param eventType The event's type, one of the five single values; an event of a
 *        type above the source's level is not traced.
 * @param id The event's id.
 * @param hFormat The composite format of the message; NULL for an empty one.
 * @param ... The arguments of the format's items.
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         -16 "eventType is an invalid enum value" for a type that is not one
 *         of the five single values;
 *         a failure of the thread's event cache (-4) or of a listener (-13
 *         for a malformed format); -10 "The object is not of the expected type"
 *         for an hSource that is not a trace source. */
Y_API YResult YTraceSourceTraceEventFormat(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                           HYString hFormat, ...) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Traces an event with the text of a composite format to each of the source's
 * listeners in order (YTraceListenerTraceEventFormat), the texts given as char
 * text (A) or UTF-16 text (W), with the format's arguments following; the
 * first failure stops it, and each listener is flushed after its event when
 * the trace state's auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param eventType The event's type, one of the five single values; an event of a
 *        type above the source's level is not traced.
 * @param id The event's id.
 * @param[in] szFormat The NUL-terminated composite format of the message; NULL
 *        for an empty one.
 * @param ... The arguments of the format's items.
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         -16 "eventType is an invalid enum value" for a type that is not one
 *         of the five single values;
 *         a failure of the thread's event cache (-4) or of a listener (-13
 *         for a malformed format); -4 when memory
 *         runs out; -10 "The object is not of the expected type" for an hSource
 *         that is not a trace source. */
Y_API YResult YTraceSourceTraceEventFormatA(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                            const YAChar* szFormat, ...) Y_NOEXCEPT;
Y_API YResult YTraceSourceTraceEventFormatW(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                            const YWChar* szFormat, ...) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Traces an event with an object to each of the source's listeners in order
 * (YTraceListenerTraceData); the first failure stops it, and each listener is
 * flushed after its event when the trace state's auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param eventType The event's type, one of the five single values; an event of a
 *        type above the source's level is not traced.
 * @param id The event's id.
 * @param hMessage The message; NULL for an empty one.
 * @param hData The object traced; may be NULL.
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         -16 "eventType is an invalid enum value" for a type that is not one
 *         of the five single values;
 *         a failure of the thread's event cache (-4) or of a listener; -10 "The
 *         object is not of the expected type" for an hSource that is not a
 *         trace source. */
Y_API YResult YTraceSourceTraceData(HYTraceSource hSource, YTraceEventType eventType, YInt32 id, HYString hMessage,
                                    HYObject hData) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Traces an event with an object to each of the source's listeners in order
 * (YTraceListenerTraceData), the texts given as char text (A) or UTF-16 text
 * (W); the first failure stops it, and each listener is flushed after its
 * event when the trace state's auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param eventType The event's type, one of the five single values; an event of a
 *        type above the source's level is not traced.
 * @param id The event's id.
 * @param[in] szMessage The NUL-terminated message; NULL for an empty one.
 * @param hData The object traced; may be NULL.
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         -16 "eventType is an invalid enum value" for a type that is not one
 *         of the five single values;
 *         a failure of the thread's event cache (-4) or of a listener; -4 when memory
 *         runs out; -10 "The object is not of the expected type" for an hSource
 *         that is not a trace source. */
Y_API YResult YTraceSourceTraceDataA(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                     const YAChar* szMessage, HYObject hData) Y_NOEXCEPT;
Y_API YResult YTraceSourceTraceDataW(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                     const YWChar* szMessage, HYObject hData) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Traces an event with an array of objects to each of the source's listeners
 * in order (YTraceListenerTraceDataArray); the first failure stops it, and
 * each listener is flushed after its event when the trace state's auto-flush
 * is on.
 * @param hSource The source.  Not NULL.
 * @param eventType The event's type, one of the five single values; an event of a
 *        type above the source's level is not traced.
 * @param id The event's id.
 * @param hMessage The message; NULL for an empty one.
 * @param[in] arhData The objects; NULL (or a count of 0 or less) traces no data.
 * @param count The number of objects.
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         -16 "eventType is an invalid enum value" for a type that is not one
 *         of the five single values;
 *         a failure of the thread's event cache (-4) or of a listener; -10 "The
 *         object is not of the expected type" for an hSource that is not a
 *         trace source. */
Y_API YResult YTraceSourceTraceDataArray(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                         HYString hMessage, const HYObject* arhData, YInt32 count) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Traces an event with an array of objects to each of the source's listeners
 * in order (YTraceListenerTraceDataArray), the texts given as char text (A) or
 * UTF-16 text (W); the first failure stops it, and each listener is flushed
 * after its event when the trace state's auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param eventType The event's type, one of the five single values; an event of a
 *        type above the source's level is not traced.
 * @param id The event's id.
 * @param[in] szMessage The NUL-terminated message; NULL for an empty one.
 * @param[in] arhData The objects; NULL (or a count of 0 or less) traces no data.
 * @param count The number of objects.
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         -16 "eventType is an invalid enum value" for a type that is not one
 *         of the five single values;
 *         a failure of the thread's event cache (-4) or of a listener; -4 when memory
 *         runs out; -10 "The object is not of the expected type" for an hSource
 *         that is not a trace source. */
Y_API YResult YTraceSourceTraceDataArrayA(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                          const YAChar* szMessage, const HYObject* arhData, YInt32 count) Y_NOEXCEPT;
Y_API YResult YTraceSourceTraceDataArrayW(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                          const YWChar* szMessage, const HYObject* arhData, YInt32 count) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Traces an event with a list of objects to each of the source's listeners in
 * order (YTraceListenerTraceDataList); the first failure stops it, and each
 * listener is flushed after its event when the trace state's auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param eventType The event's type, one of the five single values; an event of a
 *        type above the source's level is not traced.
 * @param id The event's id.
 * @param hMessage The message; NULL for an empty one.
 * @param count The number of objects.
 * @param args The count objects, each an HYObject (copied for each listener).
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         -16 "eventType is an invalid enum value" for a type that is not one
 *         of the five single values;
 *         a failure of the thread's event cache (-4) or of a listener; -10 "The
 *         object is not of the expected type" for an hSource that is not a
 *         trace source. */
Y_API YResult YTraceSourceTraceDataListV(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                         HYString hMessage, YInt32 count, va_list args) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Traces an event with a list of objects to each of the source's listeners in
 * order (YTraceListenerTraceDataList), the texts given as char text (VA) or
 * UTF-16 text (VW); the first failure stops it, and each listener is flushed
 * after its event when the trace state's auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param eventType The event's type, one of the five single values; an event of a
 *        type above the source's level is not traced.
 * @param id The event's id.
 * @param[in] szMessage The NUL-terminated message; NULL for an empty one.
 * @param count The number of objects.
 * @param args The count objects, each an HYObject (copied for each listener).
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         -16 "eventType is an invalid enum value" for a type that is not one
 *         of the five single values;
 *         a failure of the thread's event cache (-4) or of a listener; -4 when memory
 *         runs out; -10 "The object is not of the expected type" for an hSource
 *         that is not a trace source. */
Y_API YResult YTraceSourceTraceDataListVA(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                          const YAChar* szMessage, YInt32 count, va_list args) Y_NOEXCEPT;
Y_API YResult YTraceSourceTraceDataListVW(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                          const YWChar* szMessage, YInt32 count, va_list args) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Traces an event with a list of objects to each of the source's listeners in
 * order (YTraceListenerTraceDataList), with the objects following; the first
 * failure stops it, and each listener is flushed after its event when the
 * trace state's auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param eventType The event's type, one of the five single values; an event of a
 *        type above the source's level is not traced.
 * @param id The event's id.
 * @param hMessage The message; NULL for an empty one.
 * @param count The number of objects.
 * @param ... The count objects, each an HYObject.
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         -16 "eventType is an invalid enum value" for a type that is not one
 *         of the five single values;
 *         a failure of the thread's event cache (-4) or of a listener; -10 "The
 *         object is not of the expected type" for an hSource that is not a
 *         trace source. */
Y_API YResult YTraceSourceTraceDataList(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                        HYString hMessage, YInt32 count, ...) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Traces an event with a list of objects to each of the source's listeners in
 * order (YTraceListenerTraceDataList), the texts given as char text (A) or
 * UTF-16 text (W), with the objects following; the first failure stops it, and
 * each listener is flushed after its event when the trace state's auto-flush
 * is on.
 * @param hSource The source.  Not NULL.
 * @param eventType The event's type, one of the five single values; an event of a
 *        type above the source's level is not traced.
 * @param id The event's id.
 * @param[in] szMessage The NUL-terminated message; NULL for an empty one.
 * @param count The number of objects.
 * @param ... The count objects, each an HYObject.
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         -16 "eventType is an invalid enum value" for a type that is not one
 *         of the five single values;
 *         a failure of the thread's event cache (-4) or of a listener; -4 when memory
 *         runs out; -10 "The object is not of the expected type" for an hSource
 *         that is not a trace source. */
Y_API YResult YTraceSourceTraceDataListA(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                         const YAChar* szMessage, YInt32 count, ...) Y_NOEXCEPT;
Y_API YResult YTraceSourceTraceDataListW(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                         const YWChar* szMessage, YInt32 count, ...) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Traces an information event (ytetInformation, id 0) with a message to each
 * of the source's listeners, as YTraceSourceTraceEvent does; the first failure
 * stops it, and each listener is flushed after its event when the trace
 * state's auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param hMessage The message; NULL for an empty one.
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         a failure of the thread's event cache (-4) or of a listener; -10 "The
 *         object is not of the expected type" for an hSource that is not a
 *         trace source. */
Y_API YResult YTraceSourceTraceInformation(HYTraceSource hSource, HYString hMessage) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Traces an information event (ytetInformation, id 0) with a message to each
 * of the source's listeners, as YTraceSourceTraceEvent does, the texts given
 * as char text (A) or UTF-16 text (W); the first failure stops it, and each
 * listener is flushed after its event when the trace state's auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param[in] szMessage The NUL-terminated message; NULL for an empty one.
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         a failure of the thread's event cache (-4) or of a listener; -4 when memory
 *         runs out; -10 "The object is not of the expected type" for an hSource
 *         that is not a trace source. */
Y_API YResult YTraceSourceTraceInformationA(HYTraceSource hSource, const YAChar* szMessage) Y_NOEXCEPT;
Y_API YResult YTraceSourceTraceInformationW(HYTraceSource hSource, const YWChar* szMessage) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Traces an information event (ytetInformation, id 0) with the text of a
 * composite format, as YTraceSourceTraceEventFormat does; the first failure
 * stops it, and each listener is flushed after its event when the trace
 * state's auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param hFormat The composite format of the message; NULL for an empty one.
 * @param args The arguments of the format's items (copied for each listener).
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         a failure of the thread's event cache (-4) or of a listener (-13
 *         for a malformed format); -10 "The object is not of the expected type"
 *         for an hSource that is not a trace source. */
Y_API YResult YTraceSourceTraceInformationFormatV(HYTraceSource hSource, HYString hFormat, va_list args) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Traces an information event (ytetInformation, id 0) with the text of a
 * composite format, as YTraceSourceTraceEventFormat does, the texts given as
 * char text (VA) or UTF-16 text (VW); the first failure stops it, and each
 * listener is flushed after its event when the trace state's auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param[in] szFormat The NUL-terminated composite format of the message; NULL
 *        for an empty one.
 * @param args The arguments of the format's items (copied for each listener).
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         a failure of the thread's event cache (-4) or of a listener (-13
 *         for a malformed format); -4 when memory
 *         runs out; -10 "The object is not of the expected type" for an hSource
 *         that is not a trace source. */
Y_API YResult YTraceSourceTraceInformationFormatVA(HYTraceSource hSource, const YAChar* szFormat,
                                                   va_list args) Y_NOEXCEPT;
Y_API YResult YTraceSourceTraceInformationFormatVW(HYTraceSource hSource, const YWChar* szFormat,
                                                   va_list args) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Traces an information event (ytetInformation, id 0) with the text of a
 * composite format, as YTraceSourceTraceEventFormat does, with the format's
 * arguments following; the first failure stops it, and each listener is
 * flushed after its event when the trace state's auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param hFormat The composite format of the message; NULL for an empty one.
 * @param ... The arguments of the format's items.
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         a failure of the thread's event cache (-4) or of a listener (-13
 *         for a malformed format); -10 "The object is not of the expected type"
 *         for an hSource that is not a trace source. */
Y_API YResult YTraceSourceTraceInformationFormat(HYTraceSource hSource, HYString hFormat, ...) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Traces an information event (ytetInformation, id 0) with the text of a
 * composite format, as YTraceSourceTraceEventFormat does, the texts given as
 * char text (A) or UTF-16 text (W), with the format's arguments following; the
 * first failure stops it, and each listener is flushed after its event when
 * the trace state's auto-flush is on.
 * @param hSource The source.  Not NULL.
 * @param[in] szFormat The NUL-terminated composite format of the message; NULL
 *        for an empty one.
 * @param ... The arguments of the format's items.
 * @return Y_OK (also for an event above the level); -11 when hSource is NULL;
 *         a failure of the thread's event cache (-4) or of a listener (-13
 *         for a malformed format); -4 when memory
 *         runs out; -10 "The object is not of the expected type" for an hSource
 *         that is not a trace source. */
Y_API YResult YTraceSourceTraceInformationFormatA(HYTraceSource hSource, const YAChar* szFormat, ...) Y_NOEXCEPT;
Y_API YResult YTraceSourceTraceInformationFormatW(HYTraceSource hSource, const YWChar* szFormat, ...) Y_NOEXCEPT;
/** @} */

/* ---- The process-wide trace state ------------------------------------------------ */

/** The settings of one listener section of the configuration file: the
 * operation (1 add, 2 edit, 3 remove), the listener's type and name, its
 * filter and output options when given, and a file name. */
typedef struct YTraceListenerConfig_ {
  YInt32 operation; /**< 1 add, 2 edit, 3 remove */
  /** @{ */
  /** The listener's type and name, the filter and output options with
   * whether each was given, and the file name. */
  HYString hType;
  HYString hName;
  YBoolean hasFilterEventTypes;
  YTraceEventType filterEventTypes;
  YBoolean hasTraceOutputOptions;
  YTraceOptions traceOutputOptions;
  HYString hFileName;
  /** @} */
} YTraceListenerConfig;

/** One listener operation of a source section. */
typedef struct YTraceSourceOperation_ {
  YInt32 kind; /**< 1 AddListener, 3 RemoveListener, 4 ClearListeners */
  /** The listener the operation names. */
  HYString hListenerName;
} YTraceSourceOperation;

/** The settings of one source section. */
typedef struct YTraceSourceConfig_ {
  HYString hName; /**< a name, or a prefix when it ends in "*" */
  /** @{ */
  /** The level, whether it was given, and whether the operations are set up. */
  YBoolean hasLevel;
  YTraceEventType level;
  YBoolean operationsInitialized;
  /** @} */
  YList operations; /**< YTraceSourceOperation records */
} YTraceSourceConfig;

/** \ingroup tracing
 * Makes a fresh definition record of the static type YTrace, the
 * process-wide trace state, for the registry (YTypeRegister calls it through
 * YTraceTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YTraceDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup tracing
 * Hands out the static type YTrace, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YTraceTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup tracing
 * The static initialisation of YTrace: its lock, the list of global
 * listeners and the list of source configurations.  The type's first use
 * runs it; a program does not.
 * @return Y_OK; -4 when memory runs out. */
Y_API YResult YTraceInitStatic(void) Y_NOEXCEPT;
/** \ingroup tracing
 * The static uninitialisation of YTrace: releases the global listeners and
 * the source configurations.  The core's stop runs it; a program does not.
 * @return Y_OK; the first failure of a release. */
Y_API YResult YTraceUninitStatic(void) Y_NOEXCEPT;
/** \ingroup tracing
 * Tells whether each listener is flushed after every event a source traces
 * to it (off unless the configuration file sets it); the configuration is
 * read first when it has not been.
 * @param[out] pValue Receives Y_TRUE or Y_FALSE.  Not NULL.
 * @return Y_OK; -11 when pValue is NULL; a failure of YTraceEnsureConfigured. */
Y_API YResult YTraceGetAutoFlush(YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Sets whether each listener is flushed after every event a source traces to
 * it; the configuration is read first when it has not been.
 * @param value Non-zero to flush after every event (stored as Y_TRUE).
 * @return Y_OK; a failure of YTraceEnsureConfigured. */
Y_API YResult YTraceSetAutoFlush(YBoolean value) Y_NOEXCEPT;
/** \ingroup tracing
 * Tells whether the sources deliver their events under one global lock (on
 * unless the configuration file turns it off); the configuration is read
 * first when it has not been.
 * @param[out] pValue Receives Y_TRUE or Y_FALSE.  Not NULL.
 * @return Y_OK; -11 when pValue is NULL; a failure of YTraceEnsureConfigured. */
Y_API YResult YTraceGetUseGlobalLock(YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Sets whether the sources deliver their events under one global lock; the
 * configuration is read first when it has not been.
 * @param value Non-zero for the global lock (stored as Y_TRUE).
 * @return Y_OK; a failure of YTraceEnsureConfigured. */
Y_API YResult YTraceSetUseGlobalLock(YBoolean value) Y_NOEXCEPT;
/** \ingroup tracing
 * Flushes every global listener, in order, under the global trace lock; the
 * configuration is read first when it has not been.
 * @return Y_OK; a failure of YTraceEnsureConfigured; the first failure of a
 *         listener's Flush slot, which ends the walk. */
Y_API YResult YTraceFlush(void) Y_NOEXCEPT;
/** \ingroup tracing
 * Finds the first global listener with a name (compared exactly), under the
 * global trace lock.
 * @param hName The name.  Not NULL.
 * @param[out] pIndex Receives the listener's index, -1 when none has the
 *        name; may be NULL.
 * @param[out] phTraceListener Receives a new reference to the listener, which
 *        the caller releases with YObjectUnref; NULL when none has the name.
 *        Not NULL.
 * @return Y_OK (also when none has the name); -11 when hName (the message
 *         names szName) or phTraceListener is NULL; a failure of the type's
 *         registration; the failure of a listener's GetName slot. */
Y_API YResult YTraceFindListener(HYString hName, YInt32* pIndex, HYTraceListener* phTraceListener) Y_NOEXCEPT;
/** \ingroup tracing
 * Finds the first global listener with a name given as UTF-16 text, as
 * YTraceFindListener does.
 * @param[in] szName The NUL-terminated name.  Not NULL.
 * @param[out] pIndex Receives the listener's index, -1 when none has the
 *        name; may be NULL.
 * @param[out] phTraceListener Receives a new reference to the listener, which
 *        the caller releases with YObjectUnref; NULL when none has the name.
 *        Not NULL.
 * @return Y_OK (also when none has the name); -11 when szName or
 *         phTraceListener is NULL; -4 when memory runs out; the failures of
 *         YTraceFindListener. */
Y_API YResult YTraceFindListenerW(const YWChar* szName, YInt32* pIndex, HYTraceListener* phTraceListener) Y_NOEXCEPT;
/** \ingroup tracing
 * Runs the configuration step once per process: adds the global listener
 * "Default" (a YDefaultTraceListener) and reads the configuration file
 * beside the host executable (its main module's name with the extension
 * ".y.ini"); a problem with the file goes to YErrorSuppressed and the
 * defaults hold.
 * @return Y_OK (also when the file cannot be used); a failure of the type's
 *         registration, of creating the "Default" listener or of adding it
 *         (-4), the step then tried again on the next call. */
Y_API YResult YTraceEnsureConfigured(void) Y_NOEXCEPT;
/** \ingroup tracing
 * Configures a new source: adds the global "Default" listener, then applies
 * the first source section whose name matches the source's (exactly, or as
 * a prefix for a section name ending in '*'): its level and its listener
 * operations (add a global listener by name, remove by name, clear).
 * YTraceSourceCreateEx calls it.
 * @param hSource The source.  Not NULL.
 * @return Y_OK; -11 when hSource is NULL; a failure of
 *         YTraceEnsureConfigured; the first failure of an operation on the
 *         source's listeners (-4); -10 "The object is not of the expected type"
 *         for an hSource that is not a trace source. */
Y_API YResult YTraceConfigureSource(HYTraceSource hSource) Y_NOEXCEPT;
/** \ingroup tracing
 * Reads a configuration file into the trace state: its switches, its
 * listener sections (applied as YTraceApplyListenerConfig does) and its
 * source sections (kept for YTraceConfigureSource).  A missing file changes
 * nothing; a file that is not owned by the user or by root, or that others
 * may write, is not read.
 * @param hPath The file's path.
 * @return Y_OK (also for a missing file); -24 "The trace configuration file
 *         is ignored: it is not owned by the user or by root, or others may
 *         write it"; the failures of reading the file (YConfigReaderRead) or
 *         of applying a section (-4). */
Y_API YResult YTraceReadConfigFile(HYString hPath) Y_NOEXCEPT;
/** \ingroup tracing
 * Disposes of a listener section's record: releases its type, name and file
 * name and sets them to NULL.
 * @param[in,out] pConfig The record.  Not NULL.
 * @return Y_OK; -11 when pConfig is NULL. */
Y_API YResult YTraceListenerConfigDispose(YTraceListenerConfig* pConfig) Y_NOEXCEPT;
/** \ingroup tracing
 * Disposes of a source section's listener operation: releases its listener
 * name and sets it to NULL.
 * @param[in,out] pOperation The operation.  Not NULL.
 * @return Y_OK; -11 when pOperation is NULL. */
Y_API YResult YTraceSourceOperationDispose(YTraceSourceOperation* pOperation) Y_NOEXCEPT;
/** \ingroup tracing
 * Disposes of a source section's record: its operations (when set up) and
 * its name.
 * @param[in,out] pConfig The record.  Not NULL.
 * @return Y_OK; -11 when pConfig is NULL; the failure of disposing of the
 *         operations' list. */
Y_API YResult YTraceSourceConfigDispose(YTraceSourceConfig* pConfig) Y_NOEXCEPT;
/** \ingroup tracing
 * Adds a source section's record to the trace state, under the global trace
 * lock; the record's bytes are taken over and it becomes the trace state's
 * (disposed of at the core's stop).
 * @param[in] pConfig The record.  Not NULL.
 * @return Y_OK; -11 when pConfig is NULL; a failure of the type's
 *         registration; -4 when memory runs out. */
Y_API YResult YTraceAddSourceConfig(YTraceSourceConfig* pConfig) Y_NOEXCEPT;
/** \ingroup tracing
 * Finds the first source section whose name matches a source name: the same
 * name (compared with case), or a prefix of it for a section name ending in
 * '*'.
 * @param hName The source's name.  Not NULL, not empty.
 * @param[out] ppConfig Receives the record, which stays the trace state's;
 *        NULL when no section matches.  Not NULL.
 * @return Y_OK (also when none matches); -10 "hName is NULL or an empty
 *         string"; -11 when ppConfig is NULL; a failure of the type's
 *         registration. */
Y_API YResult YTraceFindSourceConfig(HYString hName, const YTraceSourceConfig** ppConfig) Y_NOEXCEPT;
/** \ingroup tracing
 * Creates the listener a listener section adds: Type "YDefaultTraceListener"
 * (with FileName, its log file), "YTextWriterTraceListener" (with FileName,
 * over that file appended as UTF-8; else without a writer) or
 * "YConsoleTraceListenerCreate" (standard output), compared exactly; then
 * its name, filter and output options when the section gives them.
 * @param[in] pConfig The section's record, its operation 1 (add).  Not NULL.
 * @param[out] phListener Receives the listener, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when pConfig or phListener is NULL, or "pConfig->hType is
 *         NULL"; -16 "pConfig->operation is an invalid enum value" for an
 *         operation other than add; -1 "Unknown trace listener type specified
 *         in configuration"; the failures of creating the listener, of its
 *         log file (-19 for a folder that does not exist) or of its settings
 *         (-12 for output options outside the flags); -4 when memory runs
 *         out. */
Y_API YResult YTraceCreateListenerFromConfig(const YTraceListenerConfig* pConfig,
                                             HYTraceListener* phListener) Y_NOEXCEPT;
/** \ingroup tracing
 * Applies an edit section to a listener: its filter and output options when
 * given, and with FileName a new log file for a default listener or a new
 * writer (the file appended as UTF-16LE) for a text-writer listener; other
 * listeners ignore FileName.
 * @param[in] pConfig The section's record.  Not NULL.
 * @param hListener The listener.  Not NULL.
 * @return Y_OK; -11 when pConfig or hListener is NULL; -12 for output options
 *         outside the flags; the failure of opening the file (-19 for a
 *         folder that does not exist); -4 when memory runs out; -10 "The object
 *         is not of the expected type" for an hListener that is not a trace
 *         listener. */
Y_API YResult YTraceEditListenerFromConfig(const YTraceListenerConfig* pConfig,
                                           HYTraceListener hListener) Y_NOEXCEPT;
/** \ingroup tracing
 * Applies a listener section to the global listeners: add creates the
 * listener and adds it (a failure to create it goes to YErrorSuppressed and
 * adds nothing); edit edits the global listener of the section's name (its
 * failure goes to YErrorSuppressed); remove removes it; a section without a
 * name or with another operation changes nothing.
 * @param[in] pConfig The section's record.  Not NULL.
 * @return Y_OK; -11 when pConfig is NULL; the failure of adding, finding or
 *         removing the global listener (-4). */
Y_API YResult YTraceApplyListenerConfig(const YTraceListenerConfig* pConfig) Y_NOEXCEPT;

/* ---- The text-writer and console trace listeners ------------------------------------ */

/** \ingroup tracing
 * Makes a fresh definition record of the text-writer listener type for the
 * registry (YTypeRegister calls it through YTextWriterTraceListenerTypeOf; a
 * program has no need to).  Text writers and readers are the YTextWriter and
 * YTextReader objects of core/io.h, passed as HYObject.
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YTextWriterTraceListenerDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup tracing
 * Hands out the text-writer listener type, a YTraceListener that writes its
 * texts to a text writer, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YTextWriterTraceListenerTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup tracing
 * The text-writer listener type's disposal: releases its writer.  The object
 * functions call it.
 * @param hObject The listener.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; the failure of releasing the
 *         writer; -10 "The object is not of the expected type" for an hObject
 *         that is not a text-writer listener. */
Y_API YResult YTextWriterTraceListenerDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup tracing
 * Creates a text-writer listener without a writer and without a name: it
 * writes nothing until a writer is set.
 * @param[out] phTraceListener Receives the listener, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phTraceListener is NULL; -4 when memory runs out. */
Y_API YResult YTextWriterTraceListenerCreate(HYTraceListener* phTraceListener) Y_NOEXCEPT;
/** \ingroup tracing
 * Creates a text-writer listener with a name over a new stream writer on a
 * stream (UTF-8, a buffer of 1,024); the listener holds the writer's only
 * reference.
 * @param hStream The stream.  Not NULL.
 * @param hName The listener's name; NULL for none.
 * @param[out] phTraceListener Receives the listener, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hStream or phTraceListener is NULL; a failure of
 *         making the writer; -4 when memory runs out; -10 "The object is not of
 *         the expected type" for an hStream that is not a stream. */
Y_API YResult YTextWriterTraceListenerCreateFromStreamEx(HYStream hStream, HYString hName,
                                                         HYTraceListener* phTraceListener) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Creates a text-writer listener over a stream with a name given as char
 * text (A) or UTF-16 text (W), as YTextWriterTraceListenerCreateFromStreamEx
 * does.
 * @param hStream The stream.  Not NULL.
 * @param[in] szName The NUL-terminated name; NULL for none.
 * @param[out] phTraceListener Receives the listener, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hStream or phTraceListener is NULL; a failure of
 *         making the writer; -4 when memory runs out; -10 "The object is not of
 *         the expected type" for an hStream that is not a stream. */
Y_API YResult YTextWriterTraceListenerCreateFromStreamExA(HYStream hStream, const YAChar* szName,
                                                          HYTraceListener* phTraceListener) Y_NOEXCEPT;
Y_API YResult YTextWriterTraceListenerCreateFromStreamExW(HYStream hStream, const YWChar* szName,
                                                          HYTraceListener* phTraceListener) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Creates a text-writer listener without a name over a stream, as
 * YTextWriterTraceListenerCreateFromStreamEx does.
 * @param hStream The stream.  Not NULL.
 * @param[out] phTraceListener Receives the listener, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hStream or phTraceListener is NULL; a failure of
 *         making the writer; -4 when memory runs out; -10 "The object is not of
 *         the expected type" for an hStream that is not a stream. */
Y_API YResult YTextWriterTraceListenerCreateFromStream(HYStream hStream,
                                                       HYTraceListener* phTraceListener) Y_NOEXCEPT;
/** \ingroup tracing
 * Creates a text-writer listener with a name over a text writer, which the
 * listener keeps a reference to.
 * @param hWriter The text writer.  Not NULL.
 * @param hName The listener's name; NULL for none.
 * @param[out] phTraceListener Receives the listener, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hWriter or phTraceListener is NULL; -4 when memory
 *         runs out; -10 "The object is not of the expected type" for an hWriter
 *         that is not a text writer. */
Y_API YResult YTextWriterTraceListenerCreateFromWriterEx(HYObject hWriter, HYString hName,
                                                         HYTraceListener* phTraceListener) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Creates a text-writer listener over a text writer with a name given as
 * char text (A) or UTF-16 text (W), as
 * YTextWriterTraceListenerCreateFromWriterEx does.
 * @param hWriter The text writer.  Not NULL.
 * @param[in] szName The NUL-terminated name; NULL for none.
 * @param[out] phTraceListener Receives the listener, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hWriter or phTraceListener is NULL; -4 when memory
 *         runs out; -10 "The object is not of the expected type" for an hWriter
 *         that is not a text writer. */
Y_API YResult YTextWriterTraceListenerCreateFromWriterExA(HYObject hWriter, const YAChar* szName,
                                                          HYTraceListener* phTraceListener) Y_NOEXCEPT;
Y_API YResult YTextWriterTraceListenerCreateFromWriterExW(HYObject hWriter, const YWChar* szName,
                                                          HYTraceListener* phTraceListener) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Creates a text-writer listener without a name over a text writer, as
 * YTextWriterTraceListenerCreateFromWriterEx does.
 * @param hWriter The text writer.  Not NULL.
 * @param[out] phTraceListener Receives the listener, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hWriter or phTraceListener is NULL; -4 when memory
 *         runs out; -10 "The object is not of the expected type" for an hWriter
 *         that is not a text writer. */
Y_API YResult YTextWriterTraceListenerCreateFromWriter(HYObject hWriter,
                                                       HYTraceListener* phTraceListener) Y_NOEXCEPT;
/** \ingroup tracing
 * Creates a text-writer listener with a name over a file, appended as UTF-8
 * with a buffer of 4,096 (created when missing; see \ref tracing_page for how it is
 * opened).
 * @param hFileName The file's name.  Not NULL.
 * @param hName The listener's name; NULL for none.
 * @param[out] phTraceListener Receives the listener, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hFileName or phTraceListener is NULL; -10 "The
 *         specified path is NULL, empty string or white space" or "The
 *         specified path has embedded NULL characters"; the code of opening
 *         the file (-19 for a folder that does not exist); -4 when memory
 *         runs out. */
Y_API YResult YTextWriterTraceListenerCreateFromFileEx(HYString hFileName, HYString hName,
                                                       HYTraceListener* phTraceListener) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Creates a text-writer listener over a file with the file's name and the
 * listener's name given as char text (A) or UTF-16 text (W), as
 * YTextWriterTraceListenerCreateFromFileEx does.
 * @param[in] szFileName The NUL-terminated file name.  Not NULL.
 * @param[in] szName The NUL-terminated listener name; NULL for none.
 * @param[out] phTraceListener Receives the listener, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when szFileName (the message names hFileName) or
 *         phTraceListener is NULL; -10 for an empty or white-space path; the
 *         code of opening the file (-19 for a folder that does not exist); -4
 *         when memory runs out. */
Y_API YResult YTextWriterTraceListenerCreateFromFileExA(const YAChar* szFileName, const YAChar* szName,
                                                        HYTraceListener* phTraceListener) Y_NOEXCEPT;
Y_API YResult YTextWriterTraceListenerCreateFromFileExW(const YWChar* szFileName, const YWChar* szName,
                                                        HYTraceListener* phTraceListener) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Creates a text-writer listener without a name over a file, as
 * YTextWriterTraceListenerCreateFromFileEx does.
 * @param hFileName The file's name.  Not NULL.
 * @param[out] phTraceListener Receives the listener, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hFileName or phTraceListener is NULL; -10 for an
 *         empty or white-space path or one with embedded NULs; the code of
 *         opening the file (-19 for a folder that does not exist); -4 when
 *         memory runs out. */
Y_API YResult YTextWriterTraceListenerCreateFromFile(HYString hFileName, HYTraceListener* phTraceListener) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Creates a text-writer listener without a name over a file named by char
 * text (A) or UTF-16 text (W), as YTextWriterTraceListenerCreateFromFileEx
 * does.
 * @param[in] szFileName The NUL-terminated file name.  Not NULL.
 * @param[out] phTraceListener Receives the listener, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when szFileName (the message names hFileName) or
 *         phTraceListener is NULL; -10 for an empty or white-space path; the
 *         code of opening the file (-19 for a folder that does not exist); -4
 *         when memory runs out. */
Y_API YResult YTextWriterTraceListenerCreateFromFileA(const YAChar* szFileName,
                                                      HYTraceListener* phTraceListener) Y_NOEXCEPT;
Y_API YResult YTextWriterTraceListenerCreateFromFileW(const YWChar* szFileName,
                                                      HYTraceListener* phTraceListener) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Gives the text-writer listener's writer.
 * @param hTraceListener The text-writer listener (a listener of another type
 *        is refused).  Not NULL.
 * @param[out] phValue Receives a new reference to the writer, which the caller
 *        releases with YObjectUnref; NULL while it has none.  Not NULL.
 * @return Y_OK; -11 when hTraceListener or phValue is NULL; -10 "The object is
 *         not of the expected type" for a listener of another type. */
Y_API YResult YTextWriterTraceListenerGetWriter(HYTraceListener hTraceListener, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Replaces the text-writer listener's writer under its lock; the listener
 * keeps a reference to the new one and releases the old one.
 * @param hTraceListener The text-writer listener (a listener of another type
 *        is refused).  Not NULL.
 * @param hValue The text writer; NULL leaves the listener without one.
 * @return Y_OK; -11 when hTraceListener is NULL; -10 "The object is not of the
 *         expected type" for a listener of another type; the failure of
 *         releasing the old writer. */
Y_API YResult YTextWriterTraceListenerSetWriter(HYTraceListener hTraceListener, HYObject hValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Makes a fresh definition record of the console listener type for the
 * registry (YTypeRegister calls it through YConsoleTraceListenerTypeOf; a
 * program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YConsoleTraceListenerDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup tracing
 * Hands out the console listener type, a text-writer listener over one of
 * the console's shared writers, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YConsoleTraceListenerTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup tracing
 * Creates a console listener, without a name, over the console's shared
 * standard error or standard output writer.
 * @param useStandardError Non-zero for standard error, else standard output.
 * @param[out] phTraceListener Receives the listener, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phTraceListener is NULL; a failure of getting the
 *         console's writer; -4 when memory runs out. */
Y_API YResult YConsoleTraceListenerCreateEx(YBoolean useStandardError, HYTraceListener* phTraceListener) Y_NOEXCEPT;
/** \ingroup tracing
 * Creates a console listener over the console's standard output, as
 * YConsoleTraceListenerCreateEx does.
 * @param[out] phTraceListener Receives the listener, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phTraceListener is NULL; a failure of getting the
 *         console's writer; -4 when memory runs out. */
Y_API YResult YConsoleTraceListenerCreate(HYTraceListener* phTraceListener) Y_NOEXCEPT;

/* ---- The console ------------------------------------------------------------------------ */

/** \ingroup tracing
 * Makes a fresh definition record of the static type YConsole for the
 * registry (YTypeRegister calls it through YConsoleTypeOf; a program has no
 * need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YConsoleDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup tracing
 * Hands out the static type YConsole, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YConsoleTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup tracing
 * Releases the console's shared reader and writers; the core's stop runs
 * it, a program does not.
 * @return Y_OK; the failure of releasing one. */
Y_API YResult YConsoleUninitStatic(void) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the shared synchronised text reader of standard input, made on first
 * use.
 * @param[out] phValue Receives a new reference to it, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phValue is NULL; a failure of the console type's
 *         registration or of making it (-4). */
Y_API YResult YConsoleGetIn(HYObject* phValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the shared synchronised text writer of standard output, made on first
 * use.
 * @param[out] phValue Receives a new reference to it, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phValue is NULL; a failure of the console type's
 *         registration or of making it (-4). */
Y_API YResult YConsoleGetOut(HYObject* phValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the shared synchronised text writer of standard error, made on first
 * use.
 * @param[out] phValue Receives a new reference to it, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phValue is NULL; a failure of the console type's
 *         registration or of making it (-4). */
Y_API YResult YConsoleGetError(HYObject* phValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Replaces standard input's shared reader: a synchronised reader over a text
 * reader (the one held before is released).
 * @param hValue The text reader, which the console keeps through its
 *        synchronised wrapper.  Not NULL.
 * @return Y_OK; -11 when hValue is NULL; a failure of the console type's
 *         registration or of making the wrapper (-4); -10 "The object is not of
 *         the expected type" for an hValue that is not a text reader. */
Y_API YResult YConsoleSetIn(HYObject hValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Replaces standard output's shared writer: a synchronised writer over a text
 * writer (the one held before is released).
 * @param hValue The text writer, which the console keeps through its
 *        synchronised wrapper.  Not NULL.
 * @return Y_OK; -11 when hValue is NULL; a failure of the console type's
 *         registration or of making the wrapper (-4); -10 "The object is not of
 *         the expected type" for an hValue that is not a text writer. */
Y_API YResult YConsoleSetOut(HYObject hValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Replaces standard error's shared writer: a synchronised writer over a text
 * writer (the one held before is released).
 * @param hValue The text writer, which the console keeps through its
 *        synchronised wrapper.  Not NULL.
 * @return Y_OK; -11 when hValue is NULL; a failure of the console type's
 *         registration or of making the wrapper (-4); -10 "The object is not of
 *         the expected type" for an hValue that is not a text writer. */
Y_API YResult YConsoleSetError(HYObject hValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Reads one char from the console's In, in the ANSI code page.
 * @param[out] pValue Receives the char, -1 at the end of the input.  Not
 *        NULL.
 * @return Y_OK; a failure of getting In (-4); the codes of
 *         YTextReaderReadCharA (-11 for a NULL pValue, -7 once In was read in
 *         the other form). */
Y_API YResult YConsoleReadCharA(YInt32* pValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Reads one UTF-16 unit from the console's In.
 * @param[out] pValue Receives the char, -1 at the end of the input.  Not
 *        NULL.
 * @return Y_OK; a failure of getting In (-4); the codes of
 *         YTextReaderReadCharW (-11 for a NULL pValue, -7 once In was read in
 *         the other form). */
Y_API YResult YConsoleReadCharW(YInt32* pValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Reads a line from the console's In, without its line break.
 * @param[out] phValue Receives the line, which the caller releases with
 *        YStringUnref; NULL at the end of the input.  Not NULL.
 * @return Y_OK; a failure of getting In (-4); the codes of
 *         YTextReaderReadLine (-11 for a NULL phValue). */
Y_API YResult YConsoleReadLine(HYString* phValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a line break to the console's Out.
 * @return Y_OK; a failure of getting Out (-4); the failure of the writer. */
Y_API YResult YConsoleWriteLine(void) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a char (in the ANSI code page) to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteCharA. */
Y_API YResult YConsoleWriteCharA(YAChar value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a char (in the ANSI code page) and a line break, under one lock of
 * the writer, to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineCharA. */
Y_API YResult YConsoleWriteLineCharA(YAChar value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a UTF-16 unit to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteCharW. */
Y_API YResult YConsoleWriteCharW(YWChar value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a UTF-16 unit and a line break, under one lock of the writer, to the
 * console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineCharW. */
Y_API YResult YConsoleWriteLineCharW(YWChar value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes valueLength chars of an array to the console's Out.
 * @param[in] arValue The array.  Not NULL unless valueLength is 0.
 * @param valueLength The number of elements written; 0 or more.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteCharsA (-11, -12 for a NULL or negative array). */
Y_API YResult YConsoleWriteCharsA(const YAChar* arValue, YInt32 valueLength) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes valueLength chars of an array and a line break, under one lock of the
 * writer, to the console's Out.
 * @param[in] arValue The array.  Not NULL unless valueLength is 0.
 * @param valueLength The number of elements written; 0 or more.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineCharsA (-11, -12 for a NULL or negative array). */
Y_API YResult YConsoleWriteLineCharsA(const YAChar* arValue, YInt32 valueLength) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes valueLength UTF-16 units of an array to the console's Out.
 * @param[in] arValue The array.  Not NULL unless valueLength is 0.
 * @param valueLength The number of elements written; 0 or more.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteCharsW (-11, -12 for a NULL or negative array). */
Y_API YResult YConsoleWriteCharsW(const YWChar* arValue, YInt32 valueLength) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes valueLength UTF-16 units of an array and a line break, under one lock
 * of the writer, to the console's Out.
 * @param[in] arValue The array.  Not NULL unless valueLength is 0.
 * @param valueLength The number of elements written; 0 or more.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineCharsW (-11, -12 for a NULL or negative array). */
Y_API YResult YConsoleWriteLineCharsW(const YWChar* arValue, YInt32 valueLength) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YUInt32 as decimal text to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteUInt32. */
Y_API YResult YConsoleWriteUInt32(YUInt32 value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YUInt32 as decimal text and a line break, under one lock of the
 * writer, to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineUInt32. */
Y_API YResult YConsoleWriteLineUInt32(YUInt32 value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YInt32 as decimal text to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteInt32. */
Y_API YResult YConsoleWriteInt32(YInt32 value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YInt32 as decimal text and a line break, under one lock of the
 * writer, to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineInt32. */
Y_API YResult YConsoleWriteLineInt32(YInt32 value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YUInt64 as decimal text to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteUInt64. */
Y_API YResult YConsoleWriteUInt64(YUInt64 value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YUInt64 as decimal text and a line break, under one lock of the
 * writer, to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineUInt64. */
Y_API YResult YConsoleWriteLineUInt64(YUInt64 value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YInt64 as decimal text to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteInt64. */
Y_API YResult YConsoleWriteInt64(YInt64 value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YInt64 as decimal text and a line break, under one lock of the
 * writer, to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineInt64. */
Y_API YResult YConsoleWriteLineInt64(YInt64 value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YSingle as the writer's number text to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteSingle. */
Y_API YResult YConsoleWriteSingle(YSingle value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YSingle as the writer's number text and a line break, under one
 * lock of the writer, to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineSingle. */
Y_API YResult YConsoleWriteLineSingle(YSingle value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YDouble as the writer's number text to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteDouble. */
Y_API YResult YConsoleWriteDouble(YDouble value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YDouble as the writer's number text and a line break, under one
 * lock of the writer, to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineDouble. */
Y_API YResult YConsoleWriteLineDouble(YDouble value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YBoolean as the writer's text of it to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteBoolean. */
Y_API YResult YConsoleWriteBoolean(YBoolean value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YBoolean as the writer's text of it and a line break, under one
 * lock of the writer, to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineBoolean. */
Y_API YResult YConsoleWriteLineBoolean(YBoolean value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YSizeType as decimal text to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteSizeType. */
Y_API YResult YConsoleWriteSizeType(YSizeType value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YSizeType as decimal text and a line break, under one lock of the
 * writer, to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineSizeType. */
Y_API YResult YConsoleWriteLineSizeType(YSizeType value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YSSizeType as decimal text to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteSSizeType. */
Y_API YResult YConsoleWriteSSizeType(YSSizeType value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YSSizeType as decimal text and a line break, under one lock of the
 * writer, to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineSSizeType. */
Y_API YResult YConsoleWriteLineSSizeType(YSSizeType value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a pointer as the writer's text of it to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWritePointer. */
Y_API YResult YConsoleWritePointer(void* value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a pointer as the writer's text of it and a line break, under one lock
 * of the writer, to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLinePointer. */
Y_API YResult YConsoleWriteLinePointer(void* value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YResult as the writer's text of it to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteResult. */
Y_API YResult YConsoleWriteResult(YResult value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a YResult as the writer's text of it and a line break, under one lock
 * of the writer, to the console's Out.
 * @param value The value written.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineResult. */
Y_API YResult YConsoleWriteLineResult(YResult value) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes an object's text (YObjectToString) to the console's Out.
 * @param hObject The object; NULL writes nothing.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteObject. */
Y_API YResult YConsoleWriteObject(HYObject hObject) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes an object's text (YObjectToString) and a line break, under one lock
 * of the writer, to the console's Out.
 * @param hObject The object; NULL writes nothing.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineObject. */
Y_API YResult YConsoleWriteLineObject(HYObject hObject) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a value of a type, given by its address and size, as its type's text
 * to the console's Out.
 * @param hType The value's type.  Not NULL.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The value's size in bytes; the type's size.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteValue (-11, -10 for a size other than the type's);
 *         -10 "The object is not of the expected type" for an hType that is not
 *         a type. */
Y_API YResult YConsoleWriteValue(HYType hType, const void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a value of a type, given by its address and size, as its type's text
 * and a line break, under one lock of the writer, to the console's Out.
 * @param hType The value's type.  Not NULL.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The value's size in bytes; the type's size.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineValue (-11, -10 for a size other than the
 *         type's); -10 "The object is not of the expected type" for an hType
 *         that is not a type. */
Y_API YResult YConsoleWriteLineValue(HYType hType, const void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a value of the type a type function gives, by its address and size,
 * as its type's text to the console's Out.
 * @param pTypeOf The type function of the value's type.  Not NULL.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The value's size in bytes; the type's size.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteValueByTypeOf (-11, -10 for a size other than the type's). */
Y_API YResult YConsoleWriteValueByTypeOf(YTypeOfProc pTypeOf, const void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a value of the type a type function gives, by its address and size,
 * as its type's text and a line break, under one lock of the writer, to the
 * console's Out.
 * @param pTypeOf The type function of the value's type.  Not NULL.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The value's size in bytes; the type's size.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineValueByTypeOf (-11, -10 for a size other than the type's). */
Y_API YResult YConsoleWriteLineValueByTypeOf(YTypeOfProc pTypeOf, const void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a string to the console's Out.
 * @param hValue The string; NULL writes nothing.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteString. */
Y_API YResult YConsoleWriteString(HYString hValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a string and a line break, under one lock of the writer, to the
 * console's Out.
 * @param hValue The string; NULL writes nothing.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineString. */
Y_API YResult YConsoleWriteLineString(HYString hValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a NUL-terminated char text to the console's Out.
 * @param[in] szValue The NUL-terminated text; NULL writes nothing.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteString; -4 when memory runs out. */
Y_API YResult YConsoleWriteSzA(const YAChar* szValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a NUL-terminated char text and a line break, under one lock of the
 * writer, to the console's Out.
 * @param[in] szValue The NUL-terminated text; NULL writes nothing.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineString; -4 when memory runs out. */
Y_API YResult YConsoleWriteLineSzA(const YAChar* szValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a NUL-terminated UTF-16 text to the console's Out.
 * @param[in] szValue The NUL-terminated text; NULL writes nothing.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteString; -4 when memory runs out. */
Y_API YResult YConsoleWriteSzW(const YWChar* szValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes a NUL-terminated UTF-16 text and a line break, under one lock of the
 * writer, to the console's Out.
 * @param[in] szValue The NUL-terminated text; NULL writes nothing.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineString; -4 when memory runs out. */
Y_API YResult YConsoleWriteLineSzW(const YWChar* szValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes the text of a composite format with an argument list to the console's
 * Out.
 * @param hFormat The composite format; NULL for an empty text.
 * @param args The arguments of the format's items.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteFormatStringArgs (-13 for a malformed format). */
Y_API YResult YConsoleWriteFormatStringArgs(HYString hFormat, va_list args) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes the text of a composite format with an argument list and a line
 * break, under one lock of the writer, to the console's Out.
 * @param hFormat The composite format; NULL for an empty text.
 * @param args The arguments of the format's items.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineFormatStringArgs (-13 for a malformed format). */
Y_API YResult YConsoleWriteLineFormatStringArgs(HYString hFormat, va_list args) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes the text of a composite format, given as char text, with an argument
 * list to the console's Out.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param args The arguments of the format's items.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteFormatStringArgs (-13 for a malformed format); -4 when memory runs out. */
Y_API YResult YConsoleWriteFormatArgsA(const YAChar* szFormat, va_list args) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes the text of a composite format, given as char text, with an argument
 * list and a line break, under one lock of the writer, to the console's Out.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param args The arguments of the format's items.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineFormatStringArgs (-13 for a malformed format); -4 when memory runs out. */
Y_API YResult YConsoleWriteLineFormatArgsA(const YAChar* szFormat, va_list args) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes the text of a composite format, given as UTF-16 text, with an
 * argument list to the console's Out.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param args The arguments of the format's items.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteFormatStringArgs (-13 for a malformed format); -4 when memory runs out. */
Y_API YResult YConsoleWriteFormatArgsW(const YWChar* szFormat, va_list args) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes the text of a composite format, given as UTF-16 text, with an
 * argument list and a line break, under one lock of the writer, to the
 * console's Out.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param args The arguments of the format's items.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineFormatStringArgs (-13 for a malformed format); -4 when memory runs out. */
Y_API YResult YConsoleWriteLineFormatArgsW(const YWChar* szFormat, va_list args) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes the text of a composite format with its arguments following to the
 * console's Out.
 * @param hFormat The composite format; NULL for an empty text.
 * @param ... The arguments of the format's items.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteFormatStringArgs (-13 for a malformed format). */
Y_API YResult YConsoleWriteFormatString(HYString hFormat, ...) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes the text of a composite format with its arguments following and a
 * line break, under one lock of the writer, to the console's Out.
 * @param hFormat The composite format; NULL for an empty text.
 * @param ... The arguments of the format's items.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineFormatStringArgs (-13 for a malformed format). */
Y_API YResult YConsoleWriteLineFormatString(HYString hFormat, ...) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes the text of a composite format, given as char text, with its
 * arguments following to the console's Out.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param ... The arguments of the format's items.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteFormatStringArgs (-13 for a malformed format); -4 when memory runs out. */
Y_API YResult YConsoleWriteFormatA(const YAChar* szFormat, ...) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes the text of a composite format, given as char text, with its
 * arguments following and a line break, under one lock of the writer, to the
 * console's Out.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param ... The arguments of the format's items.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineFormatStringArgs (-13 for a malformed format); -4 when memory runs out. */
Y_API YResult YConsoleWriteLineFormatA(const YAChar* szFormat, ...) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes the text of a composite format, given as UTF-16 text, with its
 * arguments following to the console's Out.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param ... The arguments of the format's items.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteFormatStringArgs (-13 for a malformed format); -4 when memory runs out. */
Y_API YResult YConsoleWriteFormatW(const YWChar* szFormat, ...) Y_NOEXCEPT;
/** \ingroup tracing
 * Writes the text of a composite format, given as UTF-16 text, with its
 * arguments following and a line break, under one lock of the writer, to the
 * console's Out.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param ... The arguments of the format's items.
 * @return Y_OK; a failure of getting Out (-4); the codes of
 *         YTextWriterWriteLineFormatStringArgs (-13 for a malformed format); -4 when memory runs out. */
Y_API YResult YConsoleWriteLineFormatW(const YWChar* szFormat, ...) Y_NOEXCEPT;

/* ---- The configuration reader ---------------------------------------------------------- */

/** What the configuration reader's last read found. */
typedef enum YConfigReaderState_ Y_ENUM_BASE {
  ycrsNone = 0,
  ycrsKeyValuePair = 1,
  ycrsSectionStart = 2,
  ycrsSectionEnd = 3,
  ycrsEndOfFile = 4
} YConfigReaderState;

/** A pull reader of INI-style text: sections "[name]", pairs "key=value",
 * comments from "#" or ";" to the end of the line. Released with
 * YObjectUnref. */
typedef struct YConfigReader_* HYConfigReader;

/** \ingroup tracing
 * Makes a fresh definition record of the enum type of the reader's states
 * for the registry (YTypeRegister calls it through YConfigReaderStateTypeOf;
 * a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YConfigReaderStateDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup tracing
 * Hands out the enum type of the reader's states, registered on its first
 * use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YConfigReaderStateTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup tracing
 * Makes a fresh definition record of the configuration reader type for the
 * registry (YTypeRegister calls it through YConfigReaderTypeOf; a program
 * has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YConfigReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup tracing
 * Hands out the configuration reader type, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YConfigReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup tracing
 * The reader type's disposal: releases its line, its sections and its text
 * reader.  The object functions call it.
 * @param hObject The reader.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; the failure of releasing the text
 *         reader; -10 "The object is not of the expected type" for an hObject
 *         that is not a config reader. */
Y_API YResult YConfigReaderDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup tracing
 * Creates a configuration reader over a stream, read as UTF-8 unless a
 * byte-order mark says otherwise.
 * @param hStream The stream, read from its position.  Not NULL.
 * @param[out] phConfigReader Receives the reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hStream or phConfigReader is NULL; a failure of
 *         making the text reader; -4 when memory runs out; -10 "The object is
 *         not of the expected type" for an hStream that is not a stream. */
Y_API YResult YConfigReaderCreate(HYStream hStream, HYConfigReader* phConfigReader) Y_NOEXCEPT;
/** \ingroup tracing
 * Creates a configuration reader over a file opened for reading, as
 * YConfigReaderCreate does.
 * @param hFileName The file's name.
 * @param[out] phReader Receives the reader, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phReader is NULL; the codes of opening the file
 *         (-10 for a NULL or empty name, -21 for a missing file, -19 for a
 *         missing folder); -4 when memory runs out. */
Y_API YResult YConfigReaderCreateFromFile(HYString hFileName, HYConfigReader* phReader) Y_NOEXCEPT;
/** @{ */
/** \ingroup tracing
 * Creates a configuration reader over a file named by char text (A) or
 * UTF-16 text (W), as YConfigReaderCreateFromFile does.
 * @param[in] szFileName The NUL-terminated file name.
 * @param[out] phReader Receives the reader, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phReader is NULL; the codes of opening the file
 *         (-10 for a NULL or empty name, -21 for a missing file, -19 for a
 *         missing folder); -4 when memory runs out. */
Y_API YResult YConfigReaderCreateFromFileA(const YAChar* szFileName, HYConfigReader* phReader) Y_NOEXCEPT;
Y_API YResult YConfigReaderCreateFromFileW(const YWChar* szFileName, HYConfigReader* phReader) Y_NOEXCEPT;
/** @} */
/** \ingroup tracing
 * Moves to the next item of the text: a section's start "[name]" or end, a
 * pair "key=value", or the end of the text; comments run from "#" or ";" to
 * the end of the line.
 * @param hReader The reader.  Not NULL.
 * @param[out] pState Receives what was found (ycrsNone on failure).  Not
 *        NULL.
 * @return Y_OK; -11 when hReader or pState is NULL; a failure of the text
 *         reader; -4 when memory runs out; -10 "The object is not of the
 *         expected type" for an hReader that is not a config reader. */
Y_API YResult YConfigReaderRead(HYConfigReader hReader, YConfigReaderState* pState) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the current section's name.
 * @param hReader The reader.  Not NULL.
 * @param[out] phValue Receives a new reference to the name, which the caller
 *        releases with YStringUnref; NULL before the first section and at
 *        the end.  Not NULL.
 * @return Y_OK; -11 when hReader or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hReader that is not a config reader. */
Y_API YResult YConfigReaderGetSection(HYConfigReader hReader, HYString* phValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the current pair's key, trimmed, as a new string.
 * @param hReader The reader.  Not NULL.
 * @param[out] phValue Receives the key, which the caller releases with
 *        YStringUnref.  Not NULL.
 * @return Y_OK; -11 when hReader or phValue is NULL; -4 when memory runs
 *         out; -10 "The object is not of the expected type" for an hReader that
 *         is not a config reader. */
Y_API YResult YConfigReaderGetKey(HYConfigReader hReader, HYString* phValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Gives the current pair's value, trimmed, as a new string.
 * @param hReader The reader.  Not NULL.
 * @param[out] phValue Receives the value, which the caller releases with
 *        YStringUnref.  Not NULL.
 * @return Y_OK; -11 when hReader or phValue is NULL; -4 when memory runs
 *         out; -10 "The object is not of the expected type" for an hReader that
 *         is not a config reader. */
Y_API YResult YConfigReaderGetValue(HYConfigReader hReader, HYString* phValue) Y_NOEXCEPT;
/** \ingroup tracing
 * Trims white space from both ends of the part [startIndex, endIndex) of a
 * line.
 * @param[in] szLine The line.  Not NULL.
 * @param startIndex The part's first index; 0 or more.
 * @param endIndex The index after the part; not below startIndex.
 * @param[out] pszValue Receives a pointer to the first unit kept.  Not NULL.
 * @return The trimmed part's length (0 or more); -11 when szLine or pszValue
 *         is NULL; -12 "startIndex is less than zero" or "endIndex is less
 *         than zero"; -10 for a startIndex above endIndex. */
Y_API YResult YConfigReaderTrim(const YWChar* szLine, YInt32 startIndex, YInt32 endIndex,
                                const YWChar** pszValue) Y_NOEXCEPT;

/* ---- Tracing of reported errors ---------------------------------------------------- */

/** \ingroup tracing
 * The trace step of error reporting, under the error functions' guard (it
 * records no last error): the error's text (hError, when its code is code)
 * or else the code's default message goes to hSource as an Error event when
 * the source's level is Error or above; otherwise, with useDebugOutput, one
 * debug line "[TID: <thread>] ..." under szSourceName with the error's text,
 * or the bare arguments and the current call stack.  Nothing happens when
 * neither applies.
 * @param code The reported code.
 * @param hMessage The message; NULL or empty for the code's default one.
 * @param hParamName The parameter's name; may be NULL.
 * @param externalError The outside error number, 0 for none.
 * @param hExternalCallStack A call stack from outside; may be NULL.
 * @param hError The recorded error; may be NULL.
 * @param hSource The trace source; may be NULL (then only the debug line).
 * @param[in] szSourceName The NUL-terminated name the debug line is written
 *        under.
 * @param skipFrames The frames above the caller to leave out of the captured
 *        stack; below 0 as 0.
 * @param useDebugOutput Non-zero to write the debug line when the source does
 *        not take the event.
 * @return Y_OK; the failure of making the text, of the source's listeners or
 *         of the debug output (-4); -10 "The object is not of the expected
 *         type" for an hError that is not an error or an hSource that is not a
 *         trace source. */
Y_API YResult YErrorTraceInternal(YResult code, HYString hMessage, HYString hParamName, YInt32 externalError,
                                  HYString hExternalCallStack, HYError hError, HYTraceSource hSource,
                                  const YWChar* szSourceName, YInt32 skipFrames, YBoolean useDebugOutput) Y_NOEXCEPT;

#endif
