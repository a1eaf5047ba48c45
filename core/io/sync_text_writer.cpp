// YSyncTextWriter: a sealed text writer that holds a reference to another
// writer and runs every one of the 43 class slots on it, through the public
// operation of the same slot, inside a critical section of its own; and
// YTextWriterSynchronized, which wraps a writer unless it is a wrapper.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

namespace {

struct SyncTextWriter {
  YTextWriter_ base;
  HYObject inner;          // counted: the writer that does the work
  YCriticalSection lock;   // held around every call on inner
};

using Record = YTextWriterTypeRecord;

HYType gSyncTextWriterType = nullptr;

SyncTextWriter* AsSync(HYObject hObject) { return reinterpret_cast<SyncTextWriter*>(hObject); }

// One slot: the same public operation on the inner writer, with the
// caller's arguments (a format's argument list passed on unchanged), under
// the wrapper's lock.  Its own NewLine is never used.
template <auto Operation>
struct Synchronized;
template <typename... Args, YResult (*Operation)(HYObject, Args...) noexcept>
struct Synchronized<Operation> {
  static YResult Slot(HYObject hWriter, Args... args) noexcept {
    Y_CHECK_ARG_NULL(hWriter);
    SyncTextWriter* pSync = AsSync(hWriter);
    YCriticalSectionEnter(&pSync->lock);
    YResult result = Operation(pSync->inner, args...);
    YCriticalSectionLeave(&pSync->lock);
    return Y_FAILED(result) ? result : Y_OK;
  }
};

const Record kSyncTextWriterRecord = {
    ycore::ObjectPart(sizeof(Record), YTextWriterTypeOf, sizeof(Record), sizeof(YTextWriter_), sizeof(SyncTextWriter),
                      Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT, u"YSyncTextWriter", Y_TRUE, nullptr, nullptr, nullptr,
                      YSyncTextWriterDispose),
    Synchronized<YTextWriterGetEncoding>::Slot,                    // GetEncoding
    Synchronized<YTextWriterGetNewLine>::Slot,                     // GetNewLine
    Synchronized<YTextWriterSetNewLine>::Slot,                     // SetNewLine
    Synchronized<YTextWriterFlush>::Slot,                          // Flush
    Synchronized<YTextWriterWriteCharA>::Slot,                     // WriteCharA
    Synchronized<YTextWriterWriteCharW>::Slot,                     // WriteCharW
    Synchronized<YTextWriterWriteCharsA>::Slot,                    // WriteCharsA
    Synchronized<YTextWriterWriteCharsW>::Slot,                    // WriteCharsW
    Synchronized<YTextWriterWriteUInt32>::Slot,                    // WriteUInt32
    Synchronized<YTextWriterWriteInt32>::Slot,                     // WriteInt32
    Synchronized<YTextWriterWriteUInt64>::Slot,                    // WriteUInt64
    Synchronized<YTextWriterWriteInt64>::Slot,                     // WriteInt64
    Synchronized<YTextWriterWriteSingle>::Slot,                    // WriteSingle
    Synchronized<YTextWriterWriteDouble>::Slot,                    // WriteDouble
    Synchronized<YTextWriterWriteBoolean>::Slot,                   // WriteBoolean
    Synchronized<YTextWriterWriteSizeType>::Slot,                  // WriteSizeType
    Synchronized<YTextWriterWriteSSizeType>::Slot,                 // WriteSSizeType
    Synchronized<YTextWriterWritePointer>::Slot,                   // WritePointer
    Synchronized<YTextWriterWriteResult>::Slot,                    // WriteResult
    Synchronized<YTextWriterWriteValue>::Slot,                     // WriteValue
    Synchronized<YTextWriterWriteObject>::Slot,                    // WriteObject
    Synchronized<YTextWriterWriteString>::Slot,                    // WriteString
    Synchronized<YTextWriterWriteFormatStringArgs>::Slot,          // WriteFormatStringArgs
    Synchronized<YTextWriterWriteLine>::Slot,                      // WriteLine
    Synchronized<YTextWriterWriteLineCharA>::Slot,                 // WriteLineCharA
    Synchronized<YTextWriterWriteLineCharW>::Slot,                 // WriteLineCharW
    Synchronized<YTextWriterWriteLineCharsA>::Slot,                // WriteLineCharsA
    Synchronized<YTextWriterWriteLineCharsW>::Slot,                // WriteLineCharsW
    Synchronized<YTextWriterWriteLineUInt32>::Slot,                // WriteLineUInt32
    Synchronized<YTextWriterWriteLineInt32>::Slot,                 // WriteLineInt32
    Synchronized<YTextWriterWriteLineUInt64>::Slot,                // WriteLineUInt64
    Synchronized<YTextWriterWriteLineInt64>::Slot,                 // WriteLineInt64
    Synchronized<YTextWriterWriteLineSingle>::Slot,                // WriteLineSingle
    Synchronized<YTextWriterWriteLineDouble>::Slot,                // WriteLineDouble
    Synchronized<YTextWriterWriteLineBoolean>::Slot,               // WriteLineBoolean
    Synchronized<YTextWriterWriteLineSizeType>::Slot,              // WriteLineSizeType
    Synchronized<YTextWriterWriteLineSSizeType>::Slot,             // WriteLineSSizeType
    Synchronized<YTextWriterWriteLinePointer>::Slot,               // WriteLinePointer
    Synchronized<YTextWriterWriteLineResult>::Slot,                // WriteLineResult
    Synchronized<YTextWriterWriteLineValue>::Slot,                 // WriteLineValue
    Synchronized<YTextWriterWriteLineObject>::Slot,                // WriteLineObject
    Synchronized<YTextWriterWriteLineString>::Slot,                // WriteLineString
    Synchronized<YTextWriterWriteLineFormatStringArgs>::Slot,      // WriteLineFormatStringArgs
};

}  // namespace

extern "C" YResult YSyncTextWriterDefineType(HYType* ppType) noexcept {
  Y_CHECK_ARG_NULL(ppType);
  return ycore::TypeDefineFrom(&kSyncTextWriterRecord, sizeof kSyncTextWriterRecord, ppType);
}

extern "C" YResult YSyncTextWriterTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YSyncTextWriterDefineType, &gSyncTextWriterType, phType);
}

// The inner writer is released and the lock deleted in every case; the
// release's failure is returned.
extern "C" YResult YSyncTextWriterDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  SyncTextWriter* pSync = AsSync(hObject);
  YResult result = Y_OK;
  if (pSync->inner != nullptr) {
    result = YObjectUnref(pSync->inner);
    pSync->inner = nullptr;
  }
  YCriticalSectionDispose(&pSync->lock);
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YSyncTextWriterCreate(HYObject hWriter, HYObject* phSyncWriter) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(phSyncWriter);
  *phSyncWriter = nullptr;
  HYObject hSync = nullptr;
  YResult result = YObjectCreate(YSyncTextWriterTypeOf, &hSync);
  if (Y_FAILED(result)) return result;
  if (hSync == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YCriticalSectionInit(&AsSync(hSync)->lock);
  result = YObjectSetVariable(hWriter, &AsSync(hSync)->inner);
  if (Y_FAILED(result)) {
    YObjectUnrefKeepError(hSync);
    return result;
  }
  *phSyncWriter = hSync;
  return Y_OK;
}

extern "C" YResult YTextWriterSynchronized(HYObject hWriter, HYObject* phSyncWriter) noexcept {
  HYType hType = nullptr;
  YResult result = YSyncTextWriterTypeOf(&hType);
  if (Y_SUCCEEDED(result)) {
    YBoolean isSync = Y_FALSE;
    result = YTypeIsInstance(hType, hWriter, &isSync);
    if (Y_SUCCEEDED(result)) {
      result = isSync ? YObjectRefOut(hWriter, phSyncWriter) : YSyncTextWriterCreate(hWriter, phSyncWriter);
    }
    YObjectUnrefKeepError(ycore::TypeAsObject(hType));
  }
  if (Y_FAILED(result) && phSyncWriter != nullptr) *phSyncWriter = nullptr;
  return result;
}
