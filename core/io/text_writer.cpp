// YTextWriter, the abstract base of the text writers: its NewLine field, the
// default implementations of its 43 class slots, the public operations that
// dispatch to them, and YNullTextWriter with the shared null text writer that
// the base type's static initialisation creates.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"
#include "core/values.h"

#include <cstddef>

// Routes text output through a table of function slots, so that a concrete writer can override as
// little or as much as it needs. A public operation checks its arguments and calls the object's
// slot through CallSlot; a default slot turns its value into simpler pieces and hands them to
// another public operation, which dispatches again. Typed values, objects and formats become a
// string, a string becomes a run of wide characters, and a run becomes single WriteCharW calls,
// where the defaults end. Line forms add a WriteLine after the value. The state kept here is each
// writer's NewLine string and one shared writer that discards its output, which exists between the
// base type's static initialisation and its uninitialisation.
static_assert(offsetof(YTextWriter_, NewLine) == 64, "text writer layout");
// 64 + 8 = 72: NewLine is the last field and one 8-byte handle, so a new field or a 4-byte pointer
// stops the build here.
static_assert(sizeof(YTextWriter_) == 72, "text writer layout");
// The slots must start right after the object part and follow one another without gaps. Adding or
// removing a slot means changing the 43 in the next assertion as well as the record.
static_assert(offsetof(YTextWriterTypeRecord, GetEncoding) == sizeof(YObjectTypeRecord), "text writer slots");
static_assert(sizeof(YTextWriterTypeRecord) == sizeof(YObjectTypeRecord) + 43 * sizeof(void*), "text writer slots");

namespace {

using ycore::CallSlot;
using ycore::WithWrappedText;
using Record = YTextWriterTypeRecord;

// Holds the reference made by YTextWriterInitStatic until YTextWriterUninitStatic gives it up. It
// is NULL before that initialisation has succeeded.
HYObject gNullTextWriter = nullptr;

// Only a cast. The caller must already know that the object is a YTextWriter or derives from it,
// because nothing is tested here.
YTextWriter_* WriterOfUnchecked(HYObject hObject) { return reinterpret_cast<YTextWriter_*>(hObject); }

// Gives the caller a new two-character string to own; both callers store it in NewLine. The line
// end is CR LF on every platform.
YResult CreateCrLf(HYString* phValue) { return YStringCreateW(u"\r\n", -1, phValue); }

// ---- Default slots -------------------------------------------------------------------

YResult DefaultGetEncoding(HYObject, YEncoding*) noexcept { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }

// Hands out a clone, so the caller releases its own handle and the writer's NewLine stays in
// place. phValue is left for YStringClone to deal with.
YResult DefaultGetNewLine(HYObject hWriter, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return YStringClone(WriterOfUnchecked(hWriter)->NewLine, phValue);
}

// A NULL or empty value does not mean "no line end": it puts CR LF back. With NewLine at "\n",
// setting NULL gives "\r\n" again.
YResult DefaultSetNewLine(HYObject hWriter, HYString hValue) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  YTextWriter_* pWriter = WriterOfUnchecked(hWriter);
  // Setting the handle that is already stored changes nothing, so the string is neither released
  // nor replaced.
  if (hValue == pWriter->NewLine) return Y_OK;
  if (YStringIsNullOrEmpty(hValue)) {
    HYString hCrLf = nullptr;
    // The replacement is made before the old string is released. If making it fails, the writer
    // keeps its former NewLine and the field never holds a released handle.
    Y_CHECK(CreateCrLf(&hCrLf));
    YStringUnref(pWriter->NewLine);
    pWriter->NewLine = hCrLf;
    return Y_OK;
  }
  return YStringSetVariable(hValue, &pWriter->NewLine);
}

// The base holds no buffered output, so there is nothing to push out and success is the right
// answer. A type that buffers has to override this slot.
YResult DefaultFlush(HYObject) noexcept { return Y_OK; }

// No other default falls back on this slot except the line form of the same character, and it is
// not widened to WriteCharW. A type that overrides only WriteCharW therefore still reports "not
// implemented" for a single narrow character, although narrow runs work.
YResult DefaultWriteCharA(HYObject, YAChar) noexcept { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }
// The one slot a concrete type needs for strings, numbers, objects, formats and line ends to work,
// since those defaults all arrive here in the end.
YResult DefaultWriteCharW(HYObject, YWChar) noexcept { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }

// NULL is refused even with a length of 0, and a length of 0 with a valid pointer passes and
// writes nothing.
YResult CheckChars(const void* arValue, YInt32 valueLength) {
  Y_CHECK_ARG_NULL(arValue);
  Y_CHECK_ARG_NOT_NEGATIVE(valueLength);
  return Y_OK;
}

// Chars are widened as the char form of a string is: through the ANSI code
// page's table, so 0x80 to 0xFF become the characters that table names
// (0x80 the euro sign) and not the same numbers.
YResult DefaultWriteCharsA(HYObject hWriter, const YAChar* arValue, YInt32 valueLength) noexcept {
  // Checked again although the public function has done so, because the loop reads arValue
  // directly and a slot can be reached by other routes.
  Y_CHECK(CheckChars(arValue, valueLength));
  for (YInt32 i = 0; i < valueLength; ++i) {
    // The cast to an unsigned byte comes first because YAChar may be signed: byte 0xE9 has to
    // become 0x00E9, where sign extension would make it 0xFFE9 and the test against 0x80 would see
    // a different number.
    YWChar unit = static_cast<YUInt8>(arValue[i]);
    if (unit >= 0x80) {
      YSizeType used = 0;
      YInt32 produced = 0;
      // Decodes exactly one byte into room for exactly one unit, overwriting the provisional value
      // in unit. Bytes below 0x80 skip the call and keep their number, so 'A' goes out as 0x41.
      Y_CHECK(YEncodingDecodeW(yeDefault, &arValue[i], 1, Y_FALSE, &used, &unit, 1, &produced));
    }
    // Goes through the public function so that the derived type's WriteCharW is used. The first
    // failure ends the loop, and characters before it have already been written.
    Y_CHECK(YTextWriterWriteCharW(hWriter, unit));
  }
  return Y_OK;
}

// Passes on UTF-16 units, not whole characters: U+1F600 reaches WriteCharW as two calls, 0xD83D
// and then 0xDE00. An override that encodes its output has to remember the first half between
// calls. A failure part way leaves the earlier units written.
YResult DefaultWriteCharsW(HYObject hWriter, const YWChar* arValue, YInt32 valueLength) noexcept {
  Y_CHECK(CheckChars(arValue, valueLength));
  for (YInt32 i = 0; i < valueLength; ++i) {
    Y_CHECK(YTextWriterWriteCharW(hWriter, arValue[i]));
  }
  return Y_OK;
}

// Writes a text made for the purpose and releases it.
YResult WriteMadeText(HYObject hWriter, YResult makeResult, HYString hText) {
  // Nothing is released on this path, as a failed conversion is taken to have left no string
  // behind.
  if (Y_FAILED(makeResult)) return makeResult;
  // The result is kept rather than returned at once, so that the text is released whether or not
  // the write succeeded.
  YResult result = YTextWriterWriteString(hWriter, hText);
  YStringUnref(hText);
  return result;
}

// A typed write: the value's text by its wide to-text function, no format.
template <typename T, YResult (*ToString)(T, const YWChar*, HYString*) noexcept>
YResult DefaultWriteNumber(HYObject hWriter, T value) noexcept {
  HYString hText = nullptr;
  // The conversion needs a statement of its own. Written inside the WriteMadeText call, hText
  // could be read before the conversion had filled it, as C++ does not fix the order in which
  // arguments are evaluated. The other slots that make a text follow the same pattern.
  YResult result = ToString(value, nullptr, &hText);
  return WriteMadeText(hWriter, result, hText);
}

// The type decides the text; the value's address and size go to the conversion unchecked, and its
// error comes back as the result with nothing written.
YResult DefaultWriteValue(HYObject hWriter, HYType hType, const void* pValue, YSizeType valueSize) noexcept {
  HYString hText = nullptr;
  YResult result = YTypeValueToString(hType, pValue, valueSize, nullptr, &hText);
  return WriteMadeText(hWriter, result, hText);
}

YResult DefaultWriteObject(HYObject hWriter, HYObject hObject) noexcept {
  // A NULL object counts as empty text, not as an error, so its line form writes just the line
  // end.
  if (hObject == nullptr) return Y_OK;
  HYString hText = nullptr;
  YResult result = YObjectToString(hObject, nullptr, &hText);
  return WriteMadeText(hWriter, result, hText);
}

YResult DefaultWriteString(HYObject hWriter, HYString hValue) noexcept {
  // NULL is treated as an empty string. DefaultWriteLine relies on this too if NewLine is NULL.
  if (hValue == nullptr) return Y_OK;
  const YWChar* pUnits = nullptr;
  YInt32 length = 0;
  Y_CHECK(YStringGetBufferW(hValue, &length, &pUnits));
  // The length travels with the pointer, so a zero character inside the string is written like any
  // other and does not end the text.
  return YTextWriterWriteCharsW(hWriter, pUnits, length);
}

// Formats the whole text before writing any of it, so a bad format produces an error and no
// partial output. The argument list is consumed once and must not be read again by the caller.
YResult DefaultWriteFormatStringArgs(HYObject hWriter, HYString hFormat, va_list args) noexcept {
  HYString hText = nullptr;
  YResult result = YStringFormatArgs(&hText, hFormat, args);
  return WriteMadeText(hWriter, result, hText);
}

YResult DefaultWriteLine(HYObject hWriter) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  // Reads the field itself and not the GetNewLine slot. A type that overrides only GetNewLine
  // changes what callers are told, not what is written.
  return YTextWriterWriteString(hWriter, WriterOfUnchecked(hWriter)->NewLine);
}

// A line form: the public write of the value, then the public WriteLine;
// NewLine is not written when the value's write failed.
template <auto Write>
struct DefaultLine;
// Deduces the argument types from the function given, so one body yields a slot of the right
// signature for each line form; a function of another shape does not compile. Traced for
// WriteLineInt32 with 42 on a writer that overrides only WriteCharW: the public WriteInt32 makes
// "42", WriteString and WriteCharsW pass it on as '4' and '2', then WriteLine sends '\r' and '\n',
// four WriteCharW calls in all.
template <typename... Args, YResult (*Write)(HYObject, Args...) noexcept>
struct DefaultLine<Write> {
  static YResult Slot(HYObject hWriter, Args... args) noexcept {
    Y_CHECK(Write(hWriter, args...));
    return YTextWriterWriteLine(hWriter);
  }
};

// ---- The null text writer ------------------------------------------------------------

YResult NullGetEncoding(HYObject hWriter, YEncoding* pValue) noexcept {
  // Answers where the base slot reports "not implemented", so code that asks a writer for its
  // encoding also works with this one.
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = yeDefault;
  return Y_OK;
}

// These slots accept and drop their input without looking at it. Calls through the public
// functions still have a NULL writer, a NULL array or a negative length refused beforehand.
YResult NullWriteCharA(HYObject, YAChar) noexcept { return Y_OK; }
YResult NullWriteCharW(HYObject, YWChar) noexcept { return Y_OK; }
YResult NullWriteCharsA(HYObject, const YAChar*, YInt32) noexcept { return Y_OK; }
YResult NullWriteCharsW(HYObject, const YWChar*, YInt32) noexcept { return Y_OK; }
// Numbers, objects and formats use the inherited slots, so their text is still made before it is
// dropped here. A failing conversion or format is therefore reported by this writer too, and the
// work of conversion is not saved.
YResult NullWriteString(HYObject, HYString) noexcept { return Y_OK; }
YResult NullWriteLine(HYObject) noexcept { return Y_OK; }

// ---- Type records ---------------------------------------------------------------------

constexpr Record kTextWriterRecord = {
    .object = ycore::ObjectPart<YTextWriterTypeRecord, YObjectTypeRecord>(YCoreModuleOf, {
        .name = u"YTextWriter",
        .instanceSize = sizeof(YTextWriter_),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC | Y_TYPE_KIND_ABSTRACT,
        .staticInit = YTextWriterInitStatic,
        .staticUninit = YTextWriterUninitStatic,
        .instanceInit = YTextWriterInit,
        .dispose = YTextWriterDispose,
    }),
    .GetEncoding = DefaultGetEncoding,
    .GetNewLine = DefaultGetNewLine,
    .SetNewLine = DefaultSetNewLine,
    .Flush = DefaultFlush,
    .WriteCharA = DefaultWriteCharA,
    .WriteCharW = DefaultWriteCharW,
    .WriteCharsA = DefaultWriteCharsA,
    .WriteCharsW = DefaultWriteCharsW,
    .WriteUInt32 = DefaultWriteNumber<YUInt32, YUInt32ToStringW>,
    .WriteInt32 = DefaultWriteNumber<YInt32, YInt32ToStringW>,
    .WriteUInt64 = DefaultWriteNumber<YUInt64, YUInt64ToStringW>,
    .WriteInt64 = DefaultWriteNumber<YInt64, YInt64ToStringW>,
    .WriteSingle = DefaultWriteNumber<YSingle, YSingleToStringW>,
    .WriteDouble = DefaultWriteNumber<YDouble, YDoubleToStringW>,
    .WriteBoolean = DefaultWriteNumber<YBoolean, YBooleanToStringW>,
    .WriteSizeType = DefaultWriteNumber<YSizeType, YSizeTypeToStringW>,
    .WriteSSizeType = DefaultWriteNumber<YSSizeType, YSSizeTypeToStringW>,
    .WritePointer = DefaultWriteNumber<YPointer, YPointerToStringW>,
    .WriteResult = DefaultWriteNumber<YResult, YResultToStringW>,
    .WriteValue = DefaultWriteValue,
    .WriteObject = DefaultWriteObject,
    .WriteString = DefaultWriteString,
    .WriteFormatStringArgs = DefaultWriteFormatStringArgs,
    .WriteLine = DefaultWriteLine,
    .WriteLineCharA = DefaultLine<YTextWriterWriteCharA>::Slot,
    .WriteLineCharW = DefaultLine<YTextWriterWriteCharW>::Slot,
    .WriteLineCharsA = DefaultLine<YTextWriterWriteCharsA>::Slot,
    .WriteLineCharsW = DefaultLine<YTextWriterWriteCharsW>::Slot,
    .WriteLineUInt32 = DefaultLine<YTextWriterWriteUInt32>::Slot,
    .WriteLineInt32 = DefaultLine<YTextWriterWriteInt32>::Slot,
    .WriteLineUInt64 = DefaultLine<YTextWriterWriteUInt64>::Slot,
    .WriteLineInt64 = DefaultLine<YTextWriterWriteInt64>::Slot,
    .WriteLineSingle = DefaultLine<YTextWriterWriteSingle>::Slot,
    .WriteLineDouble = DefaultLine<YTextWriterWriteDouble>::Slot,
    .WriteLineBoolean = DefaultLine<YTextWriterWriteBoolean>::Slot,
    .WriteLineSizeType = DefaultLine<YTextWriterWriteSizeType>::Slot,
    .WriteLineSSizeType = DefaultLine<YTextWriterWriteSSizeType>::Slot,
    .WriteLinePointer = DefaultLine<YTextWriterWritePointer>::Slot,
    .WriteLineResult = DefaultLine<YTextWriterWriteResult>::Slot,
    .WriteLineValue = DefaultLine<YTextWriterWriteValue>::Slot,
    .WriteLineObject = DefaultLine<YTextWriterWriteObject>::Slot,
    .WriteLineString = DefaultLine<YTextWriterWriteString>::Slot,
    .WriteLineFormatStringArgs = DefaultLine<YTextWriterWriteFormatStringArgs>::Slot,
};

// Unset slots are inherited from YTextWriter.
constexpr Record kNullTextWriterRecord = {
    .object = ycore::ObjectPart<YTextWriterTypeRecord>(YCoreModuleOf, {
        .name = u"YNullTextWriter",
        .baseTypeOf = YTextWriterTypeOf,
        .baseInstanceSize = sizeof(YTextWriter_),
        .instanceSize = sizeof(YTextWriter_),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
        .isSealed = Y_TRUE,
    }),
    .GetEncoding = NullGetEncoding,
    .WriteCharA = NullWriteCharA,
    .WriteCharW = NullWriteCharW,
    .WriteCharsA = NullWriteCharsA,
    .WriteCharsW = NullWriteCharsW,
    .WriteString = NullWriteString,
    .WriteLine = NullWriteLine,
};

// Shared by the plain and the line form, which differ only in the function passed as write. The
// writer is not checked here but by that function, so a NULL pTypeOf is reported ahead of a bad
// writer.
YResult CheckTypeOfAndWrite(YTypeOfProc pTypeOf, HYObject hWriter, const void* pValue, YSizeType valueSize,
                            YResult (*write)(HYObject, HYType, const void*, YSizeType) noexcept) {
  Y_CHECK_ARG_NULL(pTypeOf);
  // The type handle is used only inside the callback, which is as long as it should be relied on.
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return write(hWriter, hType, pValue, valueSize); });
}

}  // namespace

// ---- The types -------------------------------------------------------------------------

Y_DEFINE_TYPE_FUNCTIONS(YTextWriter, kTextWriterRecord);

Y_DEFINE_TYPE_FUNCTIONS(YNullTextWriter, kNullTextWriterRecord);

extern "C" YResult YTextWriterInitStatic(void) noexcept {
  // A local takes the new object, so the shared variable is set only after creation has succeeded.
  HYObject hWriter = nullptr;
  Y_CHECK(YNullTextWriterCreate(&hWriter));
  gNullTextWriter = hWriter;
  return Y_OK;
}

extern "C" YResult YTextWriterUninitStatic(void) noexcept {
  return ycore::UnrefVariable(&gNullTextWriter);
}

// Gives each new instance its NewLine, including instances of derived types, so the default slots
// can count on the field. A failure to make the string becomes the failure of the initialisation.
extern "C" YResult YTextWriterInit(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YTextWriter);
  return CreateCrLf(&WriterOfUnchecked(hObject)->NewLine);
}

extern "C" YResult YTextWriterDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YTextWriter);
  YStringUnref(WriterOfUnchecked(hObject)->NewLine);
  // Clearing the field keeps a released handle from being used later: a WriteLine after this finds
  // NULL and, with the default WriteString, writes nothing.
  WriterOfUnchecked(hObject)->NewLine = nullptr;
  return Y_OK;
}

// Passes the variable's address along with the type function, because the variable is filled by
// that type's static initialisation; its value read at this point could still be NULL.
extern "C" YResult YTextWriterGetNull(HYObject* phWriter) noexcept {
  return ycore::SharedNullOut(YTextWriterTypeOf, &gNullTextWriter, phWriter);
}

// Must not go through YTextWriterGetNull or gNullTextWriter: YTextWriterInitStatic calls it to
// obtain the object for that variable, which is still NULL at that moment.
extern "C" YResult YNullTextWriterCreate(HYObject* phWriter) noexcept {
  Y_CHECK_ARG_NULL(phWriter);
  return ycore::NullObjectCreate(YNullTextWriterTypeOf, phWriter);
}

// ---- Public operations -----------------------------------------------------------------

extern "C" YResult YTextWriterGetEncoding(HYObject hWriter, YEncoding* pValue) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  // Refusing NULL before dispatch means that an overriding slot reached this way has a valid place
  // to store its answer.
  Y_CHECK_ARG_NULL(pValue);
  return CallSlot<Record, &Record::GetEncoding>(hWriter, YTextWriterTypeOf, pValue);
}

extern "C" YResult YTextWriterGetNewLine(HYObject hWriter, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::GetNewLine>(hWriter, YTextWriterTypeOf, phValue);
}

// hValue is deliberately not checked, since NULL is a valid request for the default line end.
extern "C" YResult YTextWriterSetNewLine(HYObject hWriter, HYString hValue) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::SetNewLine>(hWriter, YTextWriterTypeOf, hValue);
}

extern "C" YResult YTextWriterSetNewLineA(HYObject hWriter, const YAChar* szValue) noexcept {
  // The wrapped handle should be treated as lasting only for the callback, while NewLine lives on
  // with the writer. An overriding SetNewLine slot must therefore keep a clone and not the bare
  // handle.
  return WithWrappedText(szValue, [hWriter](HYString hValue) { return YTextWriterSetNewLine(hWriter, hValue); });
}

extern "C" YResult YTextWriterSetNewLineW(HYObject hWriter, const YWChar* szValue) noexcept {
  return WithWrappedText(szValue, [hWriter](HYString hValue) { return YTextWriterSetNewLine(hWriter, hValue); });
}

extern "C" YResult YTextWriterFlush(HYObject hWriter) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::Flush>(hWriter, YTextWriterTypeOf);
}

extern "C" YResult YTextWriterWriteCharA(HYObject hWriter, YAChar value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteCharA>(hWriter, YTextWriterTypeOf, value);
}

// An override must not call this function on the same writer, as it would be dispatched straight
// back to itself. The same holds for the other slots and their public functions.
extern "C" YResult YTextWriterWriteCharW(HYObject hWriter, YWChar value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteCharW>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteCharsA(HYObject hWriter, const YAChar* arValue, YInt32 valueLength) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  // Done before dispatch, so overriding slots reached this way get a non-NULL array and a length
  // of at least 0.
  Y_CHECK(CheckChars(arValue, valueLength));
  return CallSlot<Record, &Record::WriteCharsA>(hWriter, YTextWriterTypeOf, arValue, valueLength);
}

// Overriding this slot lets a type take strings in one block instead of unit by unit. It does not
// catch narrow runs, whose default goes to WriteCharW directly.
extern "C" YResult YTextWriterWriteCharsW(HYObject hWriter, const YWChar* arValue, YInt32 valueLength) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK(CheckChars(arValue, valueLength));
  return CallSlot<Record, &Record::WriteCharsW>(hWriter, YTextWriterTypeOf, arValue, valueLength);
}

// As with the other typed writes, an override here also serves the matching line form, whose
// default calls this public function and not the conversion.
extern "C" YResult YTextWriterWriteUInt32(HYObject hWriter, YUInt32 value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteUInt32>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteInt32(HYObject hWriter, YInt32 value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteInt32>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteUInt64(HYObject hWriter, YUInt64 value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteUInt64>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteInt64(HYObject hWriter, YInt64 value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteInt64>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteSingle(HYObject hWriter, YSingle value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteSingle>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteDouble(HYObject hWriter, YDouble value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteDouble>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteBoolean(HYObject hWriter, YBoolean value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteBoolean>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteSizeType(HYObject hWriter, YSizeType value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteSizeType>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteSSizeType(HYObject hWriter, YSSizeType value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteSSizeType>(hWriter, YTextWriterTypeOf, value);
}

// Only the writer is checked. A NULL value is data to be written as text, not an error.
extern "C" YResult YTextWriterWritePointer(HYObject hWriter, void* value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WritePointer>(hWriter, YTextWriterTypeOf, value);
}

// The value is data: writing a failure code puts its text in the output and does not make the call
// fail. The returned result speaks only of the write.
extern "C" YResult YTextWriterWriteResult(HYObject hWriter, YResult value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteResult>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteValue(HYObject hWriter, HYType hType, const void* pValue,
                                         YSizeType valueSize) noexcept {
  // The writer is tested first, so a wrong writer is reported before a wrong type.
  Y_CHECK_ARG_KIND(hWriter, YTextWriter);
  // A NULL type is the conversion's to refuse.
  if (hType != nullptr) Y_CHECK_KIND(hType, YType);
  return CallSlot<Record, &Record::WriteValue>(hWriter, YTextWriterTypeOf, hType, pValue, valueSize);
}

extern "C" YResult YTextWriterWriteValueByTypeOf(HYObject hWriter, YTypeOfProc pTypeOf, const void* pValue,
                                                 YSizeType valueSize) noexcept {
  // There is no slot for this form; it ends in YTextWriterWriteValue, so an override of WriteValue
  // covers it.
  return CheckTypeOfAndWrite(pTypeOf, hWriter, pValue, valueSize, YTextWriterWriteValue);
}

extern "C" YResult YTextWriterWriteObject(HYObject hWriter, HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteObject>(hWriter, YTextWriterTypeOf, hObject);
}

// The common meeting point of the defaults: made texts, formats and the line end all pass through
// it. Overriding WriteString therefore catches them, but not characters written singly or in runs.
extern "C" YResult YTextWriterWriteString(HYObject hWriter, HYString hValue) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteString>(hWriter, YTextWriterTypeOf, hValue);
}

extern "C" YResult YTextWriterWriteSzA(HYObject hWriter, const YAChar* szValue) noexcept {
  // The writer is checked inside the callback, by YTextWriterWriteString.
  return WithWrappedText(szValue, [hWriter](HYString hValue) { return YTextWriterWriteString(hWriter, hValue); });
}

extern "C" YResult YTextWriterWriteSzW(HYObject hWriter, const YWChar* szValue) noexcept {
  return WithWrappedText(szValue, [hWriter](HYString hValue) { return YTextWriterWriteString(hWriter, hValue); });
}

extern "C" YResult YTextWriterWriteFormatStringArgs(HYObject hWriter, HYString hFormat, va_list args) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteFormatStringArgs>(hWriter, YTextWriterTypeOf, hFormat, args);
}

extern "C" YResult YTextWriterWriteFormatArgsA(HYObject hWriter, const YAChar* szFormat, va_list args) noexcept {
  // Captures by reference so that the callback uses the caller's own argument list; a va_list may
  // only be duplicated with va_copy.
  return WithWrappedText(szFormat, [&](HYString hFormat) {
    return YTextWriterWriteFormatStringArgs(hWriter, hFormat, args);
  });
}

extern "C" YResult YTextWriterWriteFormatArgsW(HYObject hWriter, const YWChar* szFormat, va_list args) noexcept {
  return WithWrappedText(szFormat, [&](HYString hFormat) {
    return YTextWriterWriteFormatStringArgs(hWriter, hFormat, args);
  });
}

extern "C" YResult YTextWriterWriteFormatString(HYObject hWriter, HYString hFormat, ...) noexcept {
  // The macro provides args and the return. Its second argument has to be the last named
  // parameter, the one after which the variable arguments begin.
  Y_VARIADIC_FORM(YTextWriterWriteFormatStringArgs(hWriter, hFormat, args), hFormat);
}

extern "C" YResult YTextWriterWriteFormatA(HYObject hWriter, const YAChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YTextWriterWriteFormatArgsA(hWriter, szFormat, args), szFormat);
}

extern "C" YResult YTextWriterWriteFormatW(HYObject hWriter, const YWChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YTextWriterWriteFormatArgsW(hWriter, szFormat, args), szFormat);
}

// Has a slot apart from WriteString, so a type can treat the end of a line specially, for instance
// to flush there; the default line forms all finish here.
extern "C" YResult YTextWriterWriteLine(HYObject hWriter) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteLine>(hWriter, YTextWriterTypeOf);
}

// The default needs WriteCharA, so on a type without it the call fails and no line end is written.
extern "C" YResult YTextWriterWriteLineCharA(HYObject hWriter, YAChar value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteLineCharA>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteLineCharW(HYObject hWriter, YWChar value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteLineCharW>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteLineCharsA(HYObject hWriter, const YAChar* arValue, YInt32 valueLength) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  // A bad array or length is refused before anything is written, so it leaves neither characters
  // nor a line end.
  Y_CHECK(CheckChars(arValue, valueLength));
  return CallSlot<Record, &Record::WriteLineCharsA>(hWriter, YTextWriterTypeOf, arValue, valueLength);
}

extern "C" YResult YTextWriterWriteLineCharsW(HYObject hWriter, const YWChar* arValue, YInt32 valueLength) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK(CheckChars(arValue, valueLength));
  return CallSlot<Record, &Record::WriteLineCharsW>(hWriter, YTextWriterTypeOf, arValue, valueLength);
}

// The value and the line end are two separate writes. If the second fails, the value stays in the
// output without its line end.
extern "C" YResult YTextWriterWriteLineUInt32(HYObject hWriter, YUInt32 value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteLineUInt32>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteLineInt32(HYObject hWriter, YInt32 value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteLineInt32>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteLineUInt64(HYObject hWriter, YUInt64 value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteLineUInt64>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteLineInt64(HYObject hWriter, YInt64 value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteLineInt64>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteLineSingle(HYObject hWriter, YSingle value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteLineSingle>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteLineDouble(HYObject hWriter, YDouble value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteLineDouble>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteLineBoolean(HYObject hWriter, YBoolean value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteLineBoolean>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteLineSizeType(HYObject hWriter, YSizeType value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteLineSizeType>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteLineSSizeType(HYObject hWriter, YSSizeType value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteLineSSizeType>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteLinePointer(HYObject hWriter, void* value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteLinePointer>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteLineResult(HYObject hWriter, YResult value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteLineResult>(hWriter, YTextWriterTypeOf, value);
}

extern "C" YResult YTextWriterWriteLineValue(HYObject hWriter, HYType hType, const void* pValue,
                                             YSizeType valueSize) noexcept {
  // Kind checks, as in YTextWriterWriteValue, come before dispatch, so a wrong type handle leaves
  // no output.
  Y_CHECK_ARG_KIND(hWriter, YTextWriter);
  // A NULL type is the conversion's to refuse.
  if (hType != nullptr) Y_CHECK_KIND(hType, YType);
  return CallSlot<Record, &Record::WriteLineValue>(hWriter, YTextWriterTypeOf, hType, pValue, valueSize);
}

extern "C" YResult YTextWriterWriteLineValueByTypeOf(HYObject hWriter, YTypeOfProc pTypeOf, const void* pValue,
                                                     YSizeType valueSize) noexcept {
  // Passing the line function is the only difference from the plain form, so the line end follows
  // only a value that was converted and written.
  return CheckTypeOfAndWrite(pTypeOf, hWriter, pValue, valueSize, YTextWriterWriteLineValue);
}

extern "C" YResult YTextWriterWriteLineObject(HYObject hWriter, HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteLineObject>(hWriter, YTextWriterTypeOf, hObject);
}

// A NULL or empty string gives an empty line, not an error.
extern "C" YResult YTextWriterWriteLineString(HYObject hWriter, HYString hValue) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteLineString>(hWriter, YTextWriterTypeOf, hValue);
}

extern "C" YResult YTextWriterWriteLineSzA(HYObject hWriter, const YAChar* szValue) noexcept {
  return WithWrappedText(szValue, [hWriter](HYString hValue) { return YTextWriterWriteLineString(hWriter, hValue); });
}

extern "C" YResult YTextWriterWriteLineSzW(HYObject hWriter, const YWChar* szValue) noexcept {
  return WithWrappedText(szValue, [hWriter](HYString hValue) { return YTextWriterWriteLineString(hWriter, hValue); });
}

// Consumes args once, in the value's write; the WriteLine that follows takes no arguments. If
// formatting fails, neither text nor line end is written.
extern "C" YResult YTextWriterWriteLineFormatStringArgs(HYObject hWriter, HYString hFormat, va_list args) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  return CallSlot<Record, &Record::WriteLineFormatStringArgs>(hWriter, YTextWriterTypeOf, hFormat, args);
}

extern "C" YResult YTextWriterWriteLineFormatArgsA(HYObject hWriter, const YAChar* szFormat, va_list args) noexcept {
  // The format is wrapped just for this call, and args is again shared by reference, not copied.
  return WithWrappedText(szFormat, [&](HYString hFormat) {
    return YTextWriterWriteLineFormatStringArgs(hWriter, hFormat, args);
  });
}

extern "C" YResult YTextWriterWriteLineFormatArgsW(HYObject hWriter, const YWChar* szFormat, va_list args) noexcept {
  return WithWrappedText(szFormat, [&](HYString hFormat) {
    return YTextWriterWriteLineFormatStringArgs(hWriter, hFormat, args);
  });
}

extern "C" YResult YTextWriterWriteLineFormatString(HYObject hWriter, HYString hFormat, ...) noexcept {
  Y_VARIADIC_FORM(YTextWriterWriteLineFormatStringArgs(hWriter, hFormat, args), hFormat);
}

extern "C" YResult YTextWriterWriteLineFormatA(HYObject hWriter, const YAChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YTextWriterWriteLineFormatArgsA(hWriter, szFormat, args), szFormat);
}

extern "C" YResult YTextWriterWriteLineFormatW(HYObject hWriter, const YWChar* szFormat, ...) noexcept {
  // Starts the argument list once and passes it down through the ArgsW form, so the variadic and
  // va_list versions share one path to the slot.
  Y_VARIADIC_FORM(YTextWriterWriteLineFormatArgsW(hWriter, szFormat, args), szFormat);
}
