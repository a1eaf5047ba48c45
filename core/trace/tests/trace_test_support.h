// Helpers shared by the tracing tests: a listener type that captures what it
// is given as UTF-16 text (with the base type's indentation contract), narrow
// views of that text, the calling thread's event cache, and decimal digits.
#pragma once

#include "core/runtime/tests/test_support.h"
#include "core/trace/trace_private.h"
#include "core/types/tests/test_types.h"

#include <string>

namespace ytest {

// A listener instance with the text it captured; flushes are marked "<F>".
struct CaptureListener {
  YTraceListener_ base;
  std::u16string* pText;
};

inline std::u16string& CapturedText(HYTraceListener h) { return *reinterpret_cast<CaptureListener*>(h)->pText; }

inline YResult CaptureIndent(HYTraceListener h) {
  if (!h->needIndent) return Y_OK;
  return ycore::ListenerSlotsUnchecked(h)->WriteIndent(h);
}

inline YResult CaptureAppend(HYTraceListener h, HYString hText) {
  const YWChar* sz = nullptr;
  YInt32 length = 0;
  YResult result = YStringGetBufferW(hText, &length, &sz);
  if (Y_FAILED(result)) return result;
  CapturedText(h).append(sz, static_cast<size_t>(length));
  return Y_OK;
}

inline YResult CaptureWrite(HYTraceListener h, HYString hText) noexcept {
  YResult result = CaptureIndent(h);
  if (Y_FAILED(result)) return result;
  return CaptureAppend(h, hText);
}

inline YResult CaptureWriteLine(HYTraceListener h, HYString hText) noexcept {
  YResult result = CaptureWrite(h, hText);
  if (Y_FAILED(result)) return result;
  CapturedText(h).append(u"\r\n");
  h->needIndent = Y_TRUE;
  return Y_OK;
}

inline YResult CaptureFlush(HYTraceListener h) noexcept {
  CapturedText(h).append(u"<F>");
  return Y_OK;
}

inline YResult CaptureDispose(HYObject hObject) noexcept {
  auto* p = reinterpret_cast<CaptureListener*>(hObject);
  delete p->pText;
  p->pText = nullptr;
  return Y_OK;
}

inline YTraceListenerTypeRecord CaptureRecord(const YWChar* name, bool withWrites) {
  YTraceListenerTypeRecord record{};
  record.object.common.moduleOf = YCoreModuleOf;
  record.object.common.baseTypeOf = YTraceListenerTypeOf;
  record.object.common.baseSize = sizeof(YTraceListenerTypeRecord);
  record.object.common.size = sizeof(YTraceListenerTypeRecord);
  record.object.common.baseInstanceSize = sizeof(YTraceListener_);
  record.object.common.instanceSize = sizeof(CaptureListener);
  record.object.common.typeCode = ytcOther;
  record.object.common.kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC;
  record.object.common.name = name;
  record.object.dispose = CaptureDispose;
  if (withWrites) {
    record.Write = CaptureWrite;
    record.WriteLine = CaptureWriteLine;
    record.Flush = CaptureFlush;
  }
  return record;
}

inline const YTraceListenerTypeRecord kCaptureRecord = CaptureRecord(u"YTestCaptureListener", true);
inline const YTraceListenerTypeRecord kBareRecord = CaptureRecord(u"YTestBareListener", false);

// A new capture listener (its own reference) with an optional name.
inline HYTraceListener NewCapture(const YWChar* szName = nullptr, YTypeOfProc pTypeOf = TestType<&kCaptureRecord>::TypeOf) {
  HYObject hObject = nullptr;
  if (Y_FAILED(YObjectCreate(pTypeOf, &hObject))) return nullptr;
  reinterpret_cast<CaptureListener*>(hObject)->pText = new std::u16string();
  auto h = reinterpret_cast<HYTraceListener>(hObject);
  if (szName != nullptr) YTraceListenerSetNameW(h, szName);
  return h;
}

// The calling thread's event cache for a direct listener call.
struct Cache {
  HYTraceEventCache h = nullptr;
  Cache() { YTraceEventCacheGetCurrent(&h); }
  ~Cache() { YObjectUnref(reinterpret_cast<HYObject>(h)); }
};

// The decimal digits of a value, as an event's footer lines write them.
inline std::u16string Digits(YUInt64 value) {
  std::u16string text;
  do {
    text.insert(text.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  return text;
}

inline void Release(HYTraceListener h) { YObjectUnref(reinterpret_cast<HYObject>(h)); }
inline void Release(HYTraceSource h) { YObjectUnref(reinterpret_cast<HYObject>(h)); }

}  // namespace ytest
