// YSyncTextWriter: a sealed text writer that holds a reference to another
// writer and runs every one of the 43 class slots on it, through the public
// operation of the same slot, inside a critical section of its own; and
// YTextWriterSynchronized, which wraps a writer unless it is a wrapper.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

namespace {

using SyncTextWriter = ycore::SyncText<YTextWriter_>;
using Record = YTextWriterTypeRecord;

// Passed to SyncTextSlot as a template argument, so that the shared slot code reports a NULL
// handle under the writer's parameter name; the text reader's wrapper supplies its own check in
// the same way.
YResult CheckWriter(HYObject hWriter) {
  Y_CHECK_ARG_NULL(hWriter);
  return Y_OK;
}

// Each slot is the public operation of the same slot on the inner writer,
// under the wrapper's lock (its own NewLine is never used); a NULL wrapper
// is "hWriter is NULL".
template <auto Operation>
using Synchronized = ycore::SyncTextSlot<SyncTextWriter, CheckWriter, Operation>;

// A WriteLine slot is forwarded whole, so WriteLineInt32 puts out the number and its line end in
// one turn of the lock, while WriteInt32 followed by WriteLine takes two, and another thread's
// text may land between them. SetNewLine changes the inner writer, so code that uses that writer
// directly sees the new line end too. Keep each slot paired with the operation of the same name,
// since a swap such as WriteInt32 for WriteLineInt32 may well compile.
constexpr Record kSyncTextWriterRecord = {
    .object = ycore::ObjectPart<YTextWriterTypeRecord>(YCoreModuleOf, {
        .name = u"YSyncTextWriter",
        .baseTypeOf = YTextWriterTypeOf,
        .baseInstanceSize = sizeof(YTextWriter_),
        .instanceSize = sizeof(SyncTextWriter),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
        .isSealed = Y_TRUE,
        .dispose = YSyncTextWriterDispose,
    }),
    .GetEncoding = Synchronized<YTextWriterGetEncoding>::Slot,
    .GetNewLine = Synchronized<YTextWriterGetNewLine>::Slot,
    .SetNewLine = Synchronized<YTextWriterSetNewLine>::Slot,
    .Flush = Synchronized<YTextWriterFlush>::Slot,
    .WriteCharA = Synchronized<YTextWriterWriteCharA>::Slot,
    .WriteCharW = Synchronized<YTextWriterWriteCharW>::Slot,
    .WriteCharsA = Synchronized<YTextWriterWriteCharsA>::Slot,
    .WriteCharsW = Synchronized<YTextWriterWriteCharsW>::Slot,
    .WriteUInt32 = Synchronized<YTextWriterWriteUInt32>::Slot,
    .WriteInt32 = Synchronized<YTextWriterWriteInt32>::Slot,
    .WriteUInt64 = Synchronized<YTextWriterWriteUInt64>::Slot,
    .WriteInt64 = Synchronized<YTextWriterWriteInt64>::Slot,
    .WriteSingle = Synchronized<YTextWriterWriteSingle>::Slot,
    .WriteDouble = Synchronized<YTextWriterWriteDouble>::Slot,
    .WriteBoolean = Synchronized<YTextWriterWriteBoolean>::Slot,
    .WriteSizeType = Synchronized<YTextWriterWriteSizeType>::Slot,
    .WriteSSizeType = Synchronized<YTextWriterWriteSSizeType>::Slot,
    .WritePointer = Synchronized<YTextWriterWritePointer>::Slot,
    .WriteResult = Synchronized<YTextWriterWriteResult>::Slot,
    .WriteValue = Synchronized<YTextWriterWriteValue>::Slot,
    .WriteObject = Synchronized<YTextWriterWriteObject>::Slot,
    .WriteString = Synchronized<YTextWriterWriteString>::Slot,
    .WriteFormatStringArgs = Synchronized<YTextWriterWriteFormatStringArgs>::Slot,
    .WriteLine = Synchronized<YTextWriterWriteLine>::Slot,
    .WriteLineCharA = Synchronized<YTextWriterWriteLineCharA>::Slot,
    .WriteLineCharW = Synchronized<YTextWriterWriteLineCharW>::Slot,
    .WriteLineCharsA = Synchronized<YTextWriterWriteLineCharsA>::Slot,
    .WriteLineCharsW = Synchronized<YTextWriterWriteLineCharsW>::Slot,
    .WriteLineUInt32 = Synchronized<YTextWriterWriteLineUInt32>::Slot,
    .WriteLineInt32 = Synchronized<YTextWriterWriteLineInt32>::Slot,
    .WriteLineUInt64 = Synchronized<YTextWriterWriteLineUInt64>::Slot,
    .WriteLineInt64 = Synchronized<YTextWriterWriteLineInt64>::Slot,
    .WriteLineSingle = Synchronized<YTextWriterWriteLineSingle>::Slot,
    .WriteLineDouble = Synchronized<YTextWriterWriteLineDouble>::Slot,
    .WriteLineBoolean = Synchronized<YTextWriterWriteLineBoolean>::Slot,
    .WriteLineSizeType = Synchronized<YTextWriterWriteLineSizeType>::Slot,
    .WriteLineSSizeType = Synchronized<YTextWriterWriteLineSSizeType>::Slot,
    .WriteLinePointer = Synchronized<YTextWriterWriteLinePointer>::Slot,
    .WriteLineResult = Synchronized<YTextWriterWriteLineResult>::Slot,
    .WriteLineValue = Synchronized<YTextWriterWriteLineValue>::Slot,
    .WriteLineObject = Synchronized<YTextWriterWriteLineObject>::Slot,
    .WriteLineString = Synchronized<YTextWriterWriteLineString>::Slot,
    .WriteLineFormatStringArgs = Synchronized<YTextWriterWriteLineFormatStringArgs>::Slot,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YSyncTextWriter, kSyncTextWriterRecord);

extern "C" YResult YSyncTextWriterDispose(HYObject hObject) noexcept {
  // The kind check must come first, because the shared disposal takes a plain object handle and
  // treats it as a SyncTextWriter.
  Y_CHECK_ARG_KIND(hObject, YSyncTextWriter);
  return ycore::SyncTextDispose<SyncTextWriter>(hObject);
}

// Both arguments are checked before the output is cleared, so a rejected hWriter leaves
// *phSyncWriter untouched here; YTextWriterSynchronized clears it for its own callers.
extern "C" YResult YSyncTextWriterCreate(HYObject hWriter, HYObject* phSyncWriter) noexcept {
  Y_CHECK_ARG_KIND(hWriter, YTextWriter);
  Y_CHECK_ARG_NULL(phSyncWriter);
  *phSyncWriter = nullptr;
  // Owns the new wrapper until release() hands it to the caller, so an early return from a later
  // check drops the half-built object.
  ycore::Ref<HYObject> sync;
  Y_CHECK(YObjectCreate(YSyncTextWriterTypeOf, sync.out()));
  // Turns a creation that succeeds without giving an object into an error, before the handle is
  // dereferenced below.
  if (sync.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  auto* pSync = reinterpret_cast<SyncTextWriter*>(sync.get());
  // The lock is set up before the step that can fail, so a disposal caused by that failure finds
  // it initialised.
  YCriticalSectionInit(&pSync->lock);
  // Stores the wrapper's own reference to the writer, which the caller may then release
  // independently.
  Y_CHECK(YObjectSetVariable(hWriter, &pSync->inner));
  *phSyncWriter = sync.release();
  return Y_OK;
}

extern "C" YResult YTextWriterSynchronized(HYObject hWriter, HYObject* phSyncWriter) noexcept {
  ycore::Ref<HYType> type;
  YResult result = YSyncTextWriterTypeOf(type.out());
  if (Y_SUCCEEDED(result)) {
    YBoolean isSync = Y_FALSE;
    // The type is sealed, so a positive answer means exactly this wrapper and not something
    // derived from it.
    result = YTypeIsInstance(type.get(), hWriter, &isSync);
    if (Y_SUCCEEDED(result)) {
      // Either way the caller ends up owning one reference: a further one to the same wrapper, or
      // the first one to a new wrapper.
      result = isSync ? YObjectRefOut(hWriter, phSyncWriter) : YSyncTextWriterCreate(hWriter, phSyncWriter);
    }
    type.reset();
  }
  // Covers the failures that happen before either call above could touch the output, such as a
  // failed type lookup. The pointer is tested because a NULL phSyncWriter can itself be the error
  // being returned.
  if (Y_FAILED(result) && phSyncWriter != nullptr) *phSyncWriter = nullptr;
  return result;
}
