// YTextReader, the abstract base of the text readers: its eight class slots
// (which fail with Y_E_NOT_IMPLEMENTED until a derived type fills them), the
// public operations that check their arguments and dispatch to them, and
// YNullTextReader with the shared null text reader that the base type's
// static initialisation creates.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <cstddef>

// Instances are sized with sizeof(YTextReader_) in the records below, so a changed field or
// padding that alters the layout stops the build here.
static_assert(sizeof(YTextReader_) == 64, "text reader layout");
// The slots must start directly after the object part, with no padding between them.
static_assert(offsetof(YTextReaderTypeRecord, PeekCharA) == sizeof(YObjectTypeRecord), "text reader slots");
// Exactly eight pointers follow the object part. A new slot needs this count raised, and an entry
// in both records below.
static_assert(sizeof(YTextReaderTypeRecord) == sizeof(YObjectTypeRecord) + 8 * sizeof(void*), "text reader slots");

namespace {

using ycore::CallSlot;
using Record = YTextReaderTypeRecord;

// Owns one reference to the shared reader, taken in YTextReaderInitStatic and dropped in
// YTextReaderUninitStatic. It is null until the static initialisation has run.
HYObject gNullTextReader = nullptr;

// ---- Slots of the abstract base ------------------------------------------------------

YResult BaseChar(HYObject, YInt32*) noexcept { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }
// The narrow and wide block slots differ in buffer type and need a function each, while the four
// single-character slots share BaseChar because their signatures are the same. The out-parameters
// are left untouched.
YResult BaseCharsA(HYObject, YAChar*, YInt32, YInt32*) noexcept { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }
YResult BaseCharsW(HYObject, YWChar*, YInt32, YInt32*) noexcept { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }
YResult BaseString(HYObject, HYString*) noexcept { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }

// ---- The null text reader: always at the end of its text ------------------------------

YResult NullChar(HYObject, YInt32* pValue) noexcept {
  // Checked here as well as in the public functions, because a slot can also be called directly
  // through the type record.
  Y_CHECK_ARG_NULL(pValue);
  *pValue = -1;
  return Y_OK;
}

// Buffer and count are ignored, so the buffer keeps its contents and may even be null when the
// slot is called directly.
YResult NullCharsA(HYObject, YAChar*, YInt32, YInt32* pCharsRead) noexcept {
  Y_CHECK_ARG_NULL(pCharsRead);
  *pCharsRead = 0;
  return Y_OK;
}

YResult NullCharsW(HYObject, YWChar*, YInt32, YInt32* pCharsRead) noexcept {
  Y_CHECK_ARG_NULL(pCharsRead);
  *pCharsRead = 0;
  return Y_OK;
}

// The end is reported as a null handle with Y_OK. An empty string would instead look like an empty
// line.
YResult NullString(HYObject, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  return Y_OK;
}

// The static hooks sit on the base type, so the shared null reader exists once the base is
// initialised, whichever reader is used first. All slots are filled, which gives derived types a
// defined refusal for those they leave out.
constexpr Record kTextReaderRecord = {
    .object = ycore::ObjectPart<YTextReaderTypeRecord, YObjectTypeRecord>(YCoreModuleOf, {
        .name = u"YTextReader",
        .instanceSize = sizeof(YTextReader_),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC | Y_TYPE_KIND_ABSTRACT,
        .staticInit = YTextReaderInitStatic,
        .staticUninit = YTextReaderUninitStatic,
    }),
    .PeekCharA = BaseChar,
    .PeekCharW = BaseChar,
    .ReadCharA = BaseChar,
    .ReadCharW = BaseChar,
    .ReadCharsA = BaseCharsA,
    .ReadCharsW = BaseCharsW,
    .ReadLine = BaseString,
    .ReadToEnd = BaseString,
};

// Adds no fields, so its instance size equals the base's. It is sealed and lacks the public flag:
// callers get it through the two functions below.
constexpr Record kNullTextReaderRecord = {
    .object = ycore::ObjectPart<YTextReaderTypeRecord>(YCoreModuleOf, {
        .name = u"YNullTextReader",
        .baseTypeOf = YTextReaderTypeOf,
        .baseInstanceSize = sizeof(YTextReader_),
        .instanceSize = sizeof(YTextReader_),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
        .isSealed = Y_TRUE,
    }),
    .PeekCharA = NullChar,
    .PeekCharW = NullChar,
    .ReadCharA = NullChar,
    .ReadCharW = NullChar,
    .ReadCharsA = NullCharsA,
    .ReadCharsW = NullCharsW,
    .ReadLine = NullString,
    .ReadToEnd = NullString,
};

// Shared by both block reads; the order decides which error is reported. A null buffer comes
// first, even with count 0, then a negative count, then pCharsRead. Count -1 is refused here,
// while count 0 passes and goes on to the slot.
YResult CheckBlock(const void* szBuffer, YInt32 count, const YInt32* pCharsRead) {
  Y_CHECK_ARG_NULL(szBuffer);
  if (count < 0) return ycore::ReportOutOfRange(u"count is less than one", u"count");
  Y_CHECK_ARG_NULL(pCharsRead);
  return Y_OK;
}

}  // namespace

// ---- The types -------------------------------------------------------------------------

Y_DEFINE_TYPE_FUNCTIONS(YTextReader, kTextReaderRecord);

Y_DEFINE_TYPE_FUNCTIONS(YNullTextReader, kNullTextReaderRecord);

// The shared null reader is made on the first use of the type (any reader's
// creation or YTextReaderGetNull) and lives until the core's shut-down.
extern "C" YResult YTextReaderInitStatic(void) noexcept {
  // Created into a local first, so the global is set only after success. The new object's type
  // derives from YTextReader, the very type being initialised at this point, so this function must
  // not depend on that initialisation being complete.
  HYObject hReader = nullptr;
  Y_CHECK(YNullTextReaderCreate(&hReader));
  gNullTextReader = hReader;
  return Y_OK;
}

extern "C" YResult YTextReaderUninitStatic(void) noexcept {
  return ycore::UnrefVariable(&gNullTextReader);
}

extern "C" YResult YTextReaderGetNull(HYObject* phReader) noexcept {
  // Passes the address of the global, not its value: the variable may still be null at this point
  // and is filled when the static initialisation of YTextReader runs.
  return ycore::SharedNullOut(YTextReaderTypeOf, &gNullTextReader, phReader);
}

extern "C" YResult YNullTextReaderCreate(HYObject* phReader) noexcept {
  Y_CHECK_ARG_NULL(phReader);
  // Makes a separate object on each call, owned by the caller, unlike the shared one from
  // YTextReaderGetNull.
  return ycore::NullObjectCreate(YNullTextReaderTypeOf, phReader);
}

// ---- Public operations -----------------------------------------------------------------

extern "C" YResult YTextReaderPeekCharA(HYObject hReader, YInt32* pValue) noexcept {
  // The reader is checked before the other arguments in each of these operations, so a call with
  // several null arguments reports hReader.
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(pValue);
  // The member pointer selects the slot at compile time, and the function that runs comes from the
  // reader's own type. The slot's result is returned unchanged.
  return CallSlot<Record, &Record::PeekCharA>(hReader, YTextReaderTypeOf, pValue);
}

extern "C" YResult YTextReaderPeekCharW(HYObject hReader, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(pValue);
  return CallSlot<Record, &Record::PeekCharW>(hReader, YTextReaderTypeOf, pValue);
}

extern "C" YResult YTextReaderReadCharA(HYObject hReader, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(pValue);
  return CallSlot<Record, &Record::ReadCharA>(hReader, YTextReaderTypeOf, pValue);
}

extern "C" YResult YTextReaderReadCharW(HYObject hReader, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(pValue);
  return CallSlot<Record, &Record::ReadCharW>(hReader, YTextReaderTypeOf, pValue);
}

extern "C" YResult YTextReaderReadCharsA(HYObject hReader, YAChar* szBuffer, YInt32 count,
                                         YInt32* pCharsRead) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  // Runs after the reader check and before dispatch, so a slot reached this way gets a non-null
  // buffer, a count of zero or more and a valid place for the number read.
  Y_CHECK(CheckBlock(szBuffer, count, pCharsRead));
  return CallSlot<Record, &Record::ReadCharsA>(hReader, YTextReaderTypeOf, szBuffer, count, pCharsRead);
}

extern "C" YResult YTextReaderReadCharsW(HYObject hReader, YWChar* szBuffer, YInt32 count,
                                         YInt32* pCharsRead) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK(CheckBlock(szBuffer, count, pCharsRead));
  return CallSlot<Record, &Record::ReadCharsW>(hReader, YTextReaderTypeOf, szBuffer, count, pCharsRead);
}

extern "C" YResult YTextReaderReadLine(HYObject hReader, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(phValue);
  // Success doesn't guarantee a string: the null reader returns Y_OK with a null handle, so
  // callers must test the handle too.
  return CallSlot<Record, &Record::ReadLine>(hReader, YTextReaderTypeOf, phValue);
}

extern "C" YResult YTextReaderReadToEnd(HYObject hReader, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(phValue);
  return CallSlot<Record, &Record::ReadToEnd>(hReader, YTextReaderTypeOf, phValue);
}
