// YSyncTextReader: a sealed text reader that holds a reference to another
// reader and runs each of the eight class slots on it, through the public
// operation of the same slot, inside a critical section of its own; and
// YTextReaderSynchronized, which wraps a reader unless it is a wrapper.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

namespace {

struct SyncTextReader {
  YTextReader_ base;
  HYObject inner;          // counted: the reader that does the work
  YCriticalSection lock;   // held around every call on inner
};

using Record = YTextReaderTypeRecord;

SyncTextReader* AsSync(HYObject hObject) { return reinterpret_cast<SyncTextReader*>(hObject); }

// One slot: the same public operation on the inner reader with the caller's
// arguments (so all of its checks apply), under the wrapper's lock.
template <auto Operation>
struct Synchronized;
template <typename... Args, YResult (*Operation)(HYObject, Args...) noexcept>
struct Synchronized<Operation> {
  static YResult Slot(HYObject hReader, Args... args) noexcept {
    Y_CHECK_ARG_NULL(hReader);
    SyncTextReader* pSync = AsSync(hReader);
    YCriticalSectionEnter(&pSync->lock);
    YResult result = Operation(pSync->inner, args...);
    YCriticalSectionLeave(&pSync->lock);
    return Y_FAILED(result) ? result : Y_OK;
  }
};

constexpr Record kSyncTextReaderRecord = {
    .object = ycore::ObjectPart<YTextReaderTypeRecord>(YCoreModuleOf, {
        .name = u"YSyncTextReader",
        .baseTypeOf = YTextReaderTypeOf,
        .baseInstanceSize = sizeof(YTextReader_),
        .instanceSize = sizeof(SyncTextReader),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
        .isSealed = Y_TRUE,
        .dispose = YSyncTextReaderDispose,
    }),
    .PeekCharA = Synchronized<YTextReaderPeekCharA>::Slot,
    .PeekCharW = Synchronized<YTextReaderPeekCharW>::Slot,
    .ReadCharA = Synchronized<YTextReaderReadCharA>::Slot,
    .ReadCharW = Synchronized<YTextReaderReadCharW>::Slot,
    .ReadCharsA = Synchronized<YTextReaderReadCharsA>::Slot,
    .ReadCharsW = Synchronized<YTextReaderReadCharsW>::Slot,
    .ReadLine = Synchronized<YTextReaderReadLine>::Slot,
    .ReadToEnd = Synchronized<YTextReaderReadToEnd>::Slot,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YSyncTextReader, kSyncTextReaderRecord);

// The inner reader is released and the lock deleted in every case; the
// release's failure is returned.
extern "C" YResult YSyncTextReaderDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  SyncTextReader* pSync = AsSync(hObject);
  YResult result = Y_OK;
  if (pSync->inner != nullptr) {
    result = YObjectUnref(pSync->inner);
    pSync->inner = nullptr;
  }
  YCriticalSectionDispose(&pSync->lock);
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YSyncTextReaderCreate(HYObject hReader, HYObject* phSyncReader) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(phSyncReader);
  *phSyncReader = nullptr;
  HYObject hSync = nullptr;
  YResult result = YObjectCreate(YSyncTextReaderTypeOf, &hSync);
  if (Y_FAILED(result)) return result;
  if (hSync == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YCriticalSectionInit(&AsSync(hSync)->lock);
  result = YObjectSetVariable(hReader, &AsSync(hSync)->inner);
  if (Y_FAILED(result)) {
    // The release's own failure is returned instead of the first one.
    YResult releaseResult = YObjectUnref(hSync);
    return Y_FAILED(releaseResult) ? releaseResult : result;
  }
  *phSyncReader = hSync;
  return Y_OK;
}

extern "C" YResult YTextReaderSynchronized(HYObject hReader, HYObject* phSyncReader) noexcept {
  HYType hType = nullptr;
  YResult result = YSyncTextReaderTypeOf(&hType);
  if (Y_SUCCEEDED(result)) {
    YBoolean isSync = Y_FALSE;
    result = YTypeIsInstance(hType, hReader, &isSync);
    if (Y_SUCCEEDED(result)) {
      result = isSync ? YObjectRefOut(hReader, phSyncReader) : YSyncTextReaderCreate(hReader, phSyncReader);
    }
    YResult releaseResult = YObjectUnref(ycore::TypeAsObject(hType));
    if (Y_FAILED(releaseResult)) {
      if (Y_SUCCEEDED(result) && phSyncReader != nullptr) YObjectUnrefKeepError(*phSyncReader);
      result = releaseResult;
    }
  }
  if (Y_FAILED(result) && phSyncReader != nullptr) *phSyncReader = nullptr;
  return Y_FAILED(result) ? result : Y_OK;
}
