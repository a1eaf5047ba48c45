// YSyncTextReader: a sealed text reader that holds a reference to another
// reader and runs each of the eight class slots on it, through the public
// operation of the same slot, inside a critical section of its own; and
// YTextReaderSynchronized, which wraps a reader unless it is a wrapper.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

namespace {

using SyncTextReader = ycore::SyncText<YTextReader_>;
using Record = YTextReaderTypeRecord;

YResult CheckReader(HYObject hReader) {
  Y_CHECK_ARG_NULL(hReader);
  return Y_OK;
}

// Each slot is the public operation of the same slot on the inner reader,
// under the wrapper's lock; a NULL wrapper is "hReader is NULL".
template <auto Operation>
using Synchronized = ycore::SyncTextSlot<SyncTextReader, CheckReader, Operation>;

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

extern "C" YResult YSyncTextReaderDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YSyncTextReader);
  return ycore::SyncTextDispose<SyncTextReader>(hObject);
}

extern "C" YResult YSyncTextReaderCreate(HYObject hReader, HYObject* phSyncReader) noexcept {
  Y_CHECK_ARG_KIND(hReader, YTextReader);
  Y_CHECK_ARG_NULL(phSyncReader);
  *phSyncReader = nullptr;
  HYObject hSync = nullptr;
  Y_CHECK(YObjectCreate(YSyncTextReaderTypeOf, &hSync));
  if (hSync == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  auto* pSync = reinterpret_cast<SyncTextReader*>(hSync);
  YCriticalSectionInit(&pSync->lock);
  YResult result = YObjectSetVariable(hReader, &pSync->inner);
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
