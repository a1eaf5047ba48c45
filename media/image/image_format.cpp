// The image format descriptor YImageFormat: its type record, whose static
// initialisation builds the registry of the seven built-in formats, the
// constructor the format creators call, the field getters, the registry
// operations and the choice of a format by file name or internet media type.
#include "media/image/image_private.h"

#include <cstddef>

namespace {

using ymedia::ImageFormatOfUnchecked;
using ymedia::ImageFormat;

// ---- The type ------------------------------------------------------------------------------

YResult FormatToString(HYObject hObject, HYString, HYString* phValue) {
  // The unnamed second parameter is ignored: a format has one text form, its name, and the caller
  // receives a clone of it.
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_ARG_NULL(phValue);
  return YStringClone(ImageFormatOfUnchecked(hObject)->Name, phValue);
}

// Clears the three type handles and the five texts that YImageFormatCreate fills. Create also
// relies on this when it fails half way, because the unfinished object is then given up with some
// fields set. Signatures is left alone, since the format only points to that array.
YResult FormatDispose(HYObject hObject) {
  Y_CHECK_ARG_NULL(hObject);
  ImageFormat* pFormat = ImageFormatOfUnchecked(hObject);
  ycore::ClearHandle(&pFormat->InfoType);
  ycore::ClearHandle(&pFormat->ReaderType);
  ycore::ClearHandle(&pFormat->WriterType);
  for (HYString* phText : {&pFormat->Name, &pFormat->DefaultFileExtension, &pFormat->DefaultInternetMediaType,
                           &pFormat->FileFilter, &pFormat->InternetMediaTypes}) {
    ycore::ClearHandle(phText);
  }
  return Y_OK;
}

// Called through the type record when YImageFormat is initialised, so the registry is built as a
// side effect of initialising the type and an error from a creator becomes an error of that
// initialisation.
YResult FormatInitStatic() { return ymedia::YImageFormatRegisterAll(); }
YResult FormatUninitStatic() { return ymedia::YImageFormatUnregisterAll(); }

constexpr YObjectTypeRecord kFormatRecord = ycore::ObjectRecord(YMediaModuleOf, {
    .name = u"YImageFormat",
    .instanceSize = sizeof(ImageFormat),
    .isSealed = Y_TRUE,
    .staticInit = FormatInitStatic,
    .staticUninit = FormatUninitStatic,
    .dispose = FormatDispose,
    .slots = {
        .ToString = FormatToString,
    },
});

// ---- The registry --------------------------------------------------------------------------

// The registry list and one handle variable per built-in format, in registry order.
YList gRegistry = {};
// Set once YListInitByTypeOf has succeeded, so that YImageFormatUnregisterAll knows whether there
// is a list to dispose of, even after a registration that stopped half way.
bool gRegistryInitialised = false;

// The values index both gBuiltIn and kCreators and also fix the registry order, so a new format
// needs its enumerator and its creator at the same position, before kBuiltInCount.
enum BuiltInFormat : YInt32 { kTiff, kJpeg, kPng, kWsq, kJpeg2K, kBmp, kIHead, kBuiltInCount };

// These variables keep the references the creators return. The getters without a Ref suffix hand
// out the same handles, which are borrowed and must not be released by the caller.
HYObject gBuiltIn[kBuiltInCount] = {};

using CreatorProc = YResult (*)(HYObject* phImageFormat) noexcept;

constexpr CreatorProc kCreators[] = {
    YImageFormatCreateTiff,    // TIFF
    YImageFormatCreateJpeg,    // JPEG
    YImageFormatCreatePng,     // PNG
    YImageFormatCreateWsq,     // WSQ
    YImageFormatCreateJpeg2K,  // JPEG 2000
    YImageFormatCreateBmp,     // BMP
    YImageFormatCreateIHead,   // NIST IHead
};
// This compares only the number of entries. Two creators swapped in the table would still compile,
// and YImageFormatGetPng, for example, could then return another format.
static_assert(sizeof kCreators / sizeof kCreators[0] == kBuiltInCount, "one creator per built-in format");

// Code that reads gRegistry or gBuiltIn on behalf of a caller goes through here first, as both are
// empty until the type is initialised. YImageFormatRegister does not, because
// YImageFormatRegisterAll calls it from inside that very initialisation.
YResult EnsureRegistry() { return YTypeInitializeByTypeOf(YImageFormatTypeOf); }

// The borrowed handle of a built-in format, after building the registry.
YResult GetBuiltIn(BuiltInFormat index, HYObject* phValue) {
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  Y_CHECK(EnsureRegistry());
  *phValue = gBuiltIn[index];
  return Y_OK;
}

// Same lookup as GetBuiltIn, but the handle goes out through YObjectRefOut, so the caller has a
// reference of its own to release.
YResult GetBuiltInRef(BuiltInFormat index, HYObject* phValue) {
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  Y_CHECK(EnsureRegistry());
  return YObjectRefOut(gBuiltIn[index], phValue);
}

// ---- Getters -------------------------------------------------------------------------------

YResult GetText(HYObject hImageFormat, HYString ImageFormat::*field, HYString* phValue) {
  // The member pointer picks the text, which lets one function serve the five string fields. The
  // kind check must come first, because the cast that follows does not verify the handle.
  Y_CHECK_ARG_KIND(hImageFormat, YImageFormat);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  return YStringClone(ImageFormatOfUnchecked(hImageFormat)->*field, phValue);
}

// Copies the text into the caller's buffer instead of returning a string object. The buffer and
// its size are passed on unexamined, so their handling is that of YStringCopyToA.
YResult GetTextA(HYObject hImageFormat, HYString ImageFormat::*field, YAChar* szValue, YInt32 valueSize) {
  Y_CHECK_ARG_KIND(hImageFormat, YImageFormat);
  return YStringCopyToA(ImageFormatOfUnchecked(hImageFormat)->*field, szValue, valueSize);
}

YResult GetTextW(HYObject hImageFormat, HYString ImageFormat::*field, YWChar* szValue, YInt32 valueSize) {
  Y_CHECK_ARG_KIND(hImageFormat, YImageFormat);
  return YStringCopyToW(ImageFormatOfUnchecked(hImageFormat)->*field, szValue, valueSize);
}

// The tests are lambdas without captures, which convert to this plain function pointer. The result
// is normalised to Y_TRUE or Y_FALSE.
YResult GetFlag(HYObject hImageFormat, YBoolean* pValue, bool (*test)(const ImageFormat&)) {
  Y_CHECK_ARG_KIND(hImageFormat, YImageFormat);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = test(*ImageFormatOfUnchecked(hImageFormat)) ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// ---- Choice --------------------------------------------------------------------------------

// Access values arrive as integers: a caller may pass any value, which the
// enum type cannot hold.
YResult CheckFileAccess(YInt32 fileAccess) {
  // Exactly three values pass. This matters for SelectFormat, which only looks at the read and
  // write bits: a value with neither bit would skip both of its tests and let a format through
  // whatever it can do.
  if (fileAccess != yfaRead && fileAccess != yfaWrite && fileAccess != yfaReadWrite) {
    return Y_REPORT_INVALID_ENUM(fileAccess);
  }
  return Y_OK;
}

// Walks the registry for the first format with the access asked for whose
// list (field) the matcher accepts; *phImageFormat is borrowed.
template <typename Matcher>
YResult SelectFormat(YInt32 fileAccess, HYString ImageFormat::*field, Matcher matches,
                     HYObject* phImageFormat) {
  Y_CHECK(EnsureRegistry());
  // Registry order decides between several matches: a file name accepted by the filters of both
  // the first and the third format gives the first.
  for (YInt32 i = 0; i < gRegistry.count; ++i) {
    HYObject hFormat = static_cast<HYObject*>(gRegistry.items)[i];
    if (hFormat == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    const ImageFormat* pFormat = ImageFormatOfUnchecked(hFormat);
    // Each requested bit adds a condition. With both bits set a format needs a reader type and a
    // writer type, so a read-only format is passed over even if its list matches.
    if ((fileAccess & yfaRead) != 0 && pFormat->ReaderType == nullptr) continue;
    if ((fileAccess & yfaWrite) != 0 && pFormat->WriterType == nullptr) continue;
    YBoolean match = Y_FALSE;
    // An error from the matcher ends the walk at once instead of counting as a mismatch.
    Y_CHECK(matches(pFormat->*field, &match));
    if (match) {
      *phImageFormat = hFormat;
      return Y_OK;
    }
  }
  // Finding nothing is not an error, and *phImageFormat is not written in that case. Callers
  // therefore start with a NULL handle and see it unchanged.
  return Y_OK;
}

YResult SelectByFileName(HYString hFileName, YInt32 fileAccess, bool addRef, HYObject* phImageFormat) {
  // The path is validated before the output pointer is looked at, so an invalid name returns with
  // *phImageFormat untouched, whereas a bad access value leaves it NULL.
  Y_CHECK(YPathValidate(hFileName));
  Y_CHECK_ARG_NULL(phImageFormat);
  *phImageFormat = nullptr;
  Y_CHECK(CheckFileAccess(fileAccess));
  HYObject hFound = nullptr;
  Y_CHECK(SelectFormat(
      fileAccess, &ImageFormat::FileFilter,
      [hFileName](HYString hFilter, YBoolean* pMatch) {
        return ymedia::YImageFormatMatchesFileName(hFileName, hFilter, pMatch);
      },
      &hFound));
  // Without addRef the comma expression stores the borrowed handle and yields Y_OK, so "no format
  // found" reaches the caller as NULL together with success.
  return addRef ? YObjectRefOut(hFound, phImageFormat) : (*phImageFormat = hFound, Y_OK);
}

// The text itself is not checked here. A NULL or empty media type is refused by the matcher, as
// soon as the walk reaches the first format that has the access asked for.
YResult SelectByMediaType(HYString hMediaType, YInt32 fileAccess, HYObject* phImageFormat) {
  Y_CHECK_ARG_NULL(phImageFormat);
  *phImageFormat = nullptr;
  Y_CHECK(CheckFileAccess(fileAccess));
  HYObject hFound = nullptr;
  Y_CHECK(SelectFormat(
      fileAccess, &ImageFormat::InternetMediaTypes,
      [hMediaType](HYString hList, YBoolean* pMatch) {
        return ymedia::YImageFormatMatchesInternetMediaType(hMediaType, hList, pMatch);
      },
      &hFound));
  return YObjectRefOut(hFound, phImageFormat);
}

// The A and W forms of the two selections: the text is wrapped for the call.
template <typename Char>
YResult SelectByWrappedFileName(const Char* szFileName, YInt32 fileAccess, bool addRef, HYObject* phImageFormat) {
  // Char is YAChar or YWChar. The string object exists only during the callback, which is enough
  // because the selection returns a format handle and keeps nothing of the name.
  return ycore::WithWrappedText(szFileName,
                                [&](HYString h) { return SelectByFileName(h, fileAccess, addRef, phImageFormat); });
}

template <typename Char>
YResult SelectByWrappedMediaType(const Char* szMediaType, YInt32 fileAccess, HYObject* phImageFormat) {
  return ycore::WithWrappedText(szMediaType, [&](HYString h) { return SelectByMediaType(h, fileAccess, phImageFormat); });
}

// One element [begin, end) of a ';'-separated list.
struct Element {
  // Points into the text of the list itself, so an element has no terminator of its own and must
  // be read by its length.
  const YWChar* begin;
  YInt32 length;
};

// Calls visit for each element of the list, empty ones included; stops when
// visit returns true and gives that answer.
template <typename Visit>
bool ForEachElement(const YWChar* pText, YInt32 length, Visit visit) {
  YInt32 start = 0;
  // The loop runs one step past the last character so that the end of the text closes the final
  // element as a ';' would. For "*.a;*.b", length 7, the visits are start 0 length 3 at i = 3, and
  // start 4 length 3 at i = 7. An empty list still gives one visit, with length 0.
  for (YInt32 i = 0; i <= length; ++i) {
    // The order of the two tests matters: at i == length the first one is true and pText[i], which
    // lies outside the given length, is not read.
    if (i == length || pText[i] == u';') {
      if (visit(Element{pText + start, i - start})) return true;
      start = i + 1;
    }
  }
  return false;
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YImageFormat, kFormatRecord);

// ---- The registry's inside -------------------------------------------------------------------

namespace ymedia {

// Makes YImageFormatRegisterAll fail on purpose at one position. The initial -1 equals no index,
// so nothing fails; with 2, TIFF and JPEG are registered and the call returns an error before PNG
// is created.
std::atomic<YInt32> gFailFormatCreator{-1};

// Gives direct access to the registry's own array, not a copy. The handles in it are borrowed, and
// the pointer is of no use after YImageFormatUnregisterAll has disposed of the list. On failure
// the caller sees NULL and 0.
YResult GetRegisteredFormats(const HYObject** parFormats, YInt32* pCount) noexcept {
  *parFormats = nullptr;
  *pCount = 0;
  Y_CHECK(EnsureRegistry());
  *parFormats = static_cast<const HYObject*>(gRegistry.items);
  *pCount = gRegistry.count;
  return Y_OK;
}

// Appends one format at the end of the list, which also gives it the lowest priority in
// SelectFormat. The list must have been initialised before, and duplicates are not looked for
// here.
YResult YImageFormatRegister(HYObject hImageFormat) noexcept {
  HYType hType = nullptr;
  Y_CHECK(YImageFormatTypeOf(&hType));
  ycore::Ref<HYType> typeRef(hType);
  return YListAdd(&gRegistry, hType, &hImageFormat, sizeof hImageFormat);
}

// Builds the list and then creates and adds the formats one at a time. An error stops it and
// leaves what was done so far in place; YImageFormatUnregisterAll can clear such a partial state.
YResult YImageFormatRegisterAll() noexcept {
  Y_CHECK(YListInitByTypeOf(&gRegistry, sizeof(HYObject), YImageFormatTypeOf));
  // Must be set before the loop, not after it: if a creator fails, the list already exists and
  // still has to be disposed of.
  gRegistryInitialised = true;
  for (YInt32 i = 0; i < kBuiltInCount; ++i) {
    if (gFailFormatCreator.load() == i) return Y_REPORT(Y_E_OPERATION_FAILED, u"Format creator failed", nullptr);
    // The creator writes directly into gBuiltIn, so if the registration on the next line fails,
    // the reference is still recorded there and is dropped by YImageFormatUnregisterAll.
    Y_CHECK(kCreators[i](&gBuiltIn[i]));
    Y_CHECK(YImageFormatRegister(gBuiltIn[i]));
  }
  return Y_OK;
}

// Undoes YImageFormatRegisterAll from any point it reached. It first drops the references in
// gBuiltIn, then the list, and returns at the first failure.
YResult YImageFormatUnregisterAll() noexcept {
  for (HYObject& hFormat : gBuiltIn) {
    // Empty entries occur when registration stopped early or when a previous call already released
    // them.
    if (hFormat == nullptr) continue;
    Y_CHECK(YObjectUnref(hFormat));
    // Cleared only after the release succeeded, so a repeated call carries on with the entry that
    // failed and does not release earlier ones a second time.
    hFormat = nullptr;
  }
  // Reached with no list when its initialisation failed or when it has been disposed of already;
  // calling again is then a harmless success.
  if (!gRegistryInitialised) return Y_OK;
  Y_CHECK(YListDispose(&gRegistry));
  // Puts the list back to its initial blank state, so that a later YImageFormatRegisterAll starts
  // as it did the first time.
  gRegistry = YList{};
  gRegistryInitialised = false;
  return Y_OK;
}

YResult YImageFormatMatchesFileName(HYString hFileName, HYString hFileFilter, YBoolean* pResult) noexcept {
  if (YStringIsNullOrEmpty(hFileName)) {
    return ycore::ReportInvalidArgument(u"hFileName is NULL or an empty string", u"hFileName");
  }
  Y_CHECK_ARG_NULL(pResult);
  *pResult = Y_FALSE;
  // A format without a filter matches no file name. This is a plain "no", not an error, so
  // SelectFormat goes on to the next format.
  if (YStringIsNullOrEmpty(hFileFilter)) return Y_OK;
  const YWChar* pName = nullptr;
  const YWChar* pFilter = nullptr;
  YInt32 nameLength = 0, filterLength = 0;
  Y_CHECK(YStringGetBufferW(hFileName, &nameLength, &pName));
  Y_CHECK(YStringGetBufferW(hFileFilter, &filterLength, &pFilter));
  // Each pattern is "*suffix"; the suffix is compared backwards with the end
  // of the whole name, and a wildcard inside it never matches.
  bool found = ForEachElement(pFilter, filterLength, [&](Element e) {
    // Empty elements and patterns without a leading '*' are skipped. The last test keeps the index
    // into the name from going below 0: "*.tiff" has a suffix of 5 characters and cannot match a
    // name of 4. A lone "*" has an empty suffix, so the loop below does not run and any name
    // matches.
    if (e.length < 1 || e.begin[0] != u'*' || e.length - 1 > nameLength) return false;
    // For "scan.tif" (8) and "*.tif" (5), k runs from 1 to 4 and compares pattern index 4 with
    // name index 7, down to pattern index 1 with name index 4, the two dots. The '*' at index 0 is
    // never compared.
    for (YInt32 k = 1; k < e.length; ++k) {
      YWChar p = e.begin[e.length - k];
      if (p == u'*' || p == u'?') return false;
      // Both sides are converted to upper case, so "SCAN.TIF" matches "*.tif" as well.
      if (YWCharToUpper(p) != YWCharToUpper(pName[nameLength - k])) return false;
    }
    return true;
  });
  *pResult = found ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

YResult YImageFormatMatchesInternetMediaType(HYString hInternetMediaType, HYString hInternetMediaTypes,
                                             YBoolean* pResult) noexcept {
  if (YStringIsNullOrEmpty(hInternetMediaType)) {
    return ycore::ReportInvalidArgument(u"hInternetMediaType is NULL or an empty string", u"hInternetMediaType");
  }
  Y_CHECK_ARG_NULL(pResult);
  *pResult = Y_FALSE;
  // A format without media types matches nothing, and the search continues with the next one.
  if (YStringIsNullOrEmpty(hInternetMediaTypes)) return Y_OK;
  const YWChar* pList = nullptr;
  YInt32 listLength = 0;
  Y_CHECK(YStringGetBufferW(hInternetMediaTypes, &listLength, &pList));
  // The visitor can only answer true or false, so an error from the comparison is carried out of
  // the lambda in this variable.
  YResult failure = Y_OK;
  bool found = ForEachElement(pList, listLength, [&](Element e) {
    YBoolean equal = Y_FALSE;
    // The media type is compared with the whole element, unlike the suffix match for file names.
    // Spaces around a ';' are not trimmed here and belong to the element.
    YResult result = YStringEqualsCharsW(hInternetMediaType, e.begin, e.length, Y_TRUE, &equal);
    if (Y_FAILED(result)) {
      failure = result;
      // True here only means "stop the walk"; it is not a match.
      return true;
    }
    return equal != Y_FALSE;
  });
  // Has to be tested before found is used, because found is also true after an error. *pResult
  // then keeps the Y_FALSE set above.
  if (Y_FAILED(failure)) return failure;
  *pResult = found ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

}  // namespace ymedia

// ---- The constructor ----------------------------------------------------------------------------

namespace {

// The type pTypeOf gives into *phType, refused (-10, szMessage naming
// szParameter) unless it is pFamilyTypeOf's type or one derived from it: the
// format makes and reads its infos, readers and writers as those.
YResult FamilyType(YTypeOfProc pTypeOf, YTypeOfProc pFamilyTypeOf, const YWChar* szMessage,
                   const YWChar* szParameter, HYType* phType) noexcept {
  // The type is written to *phType before it is checked. Called from YImageFormatCreate, that is a
  // field of the new format, so a refused type is cleared with the format in FormatDispose.
  Y_CHECK(pTypeOf(phType));
  ycore::Ref<HYType> family;
  Y_CHECK(pFamilyTypeOf(family.out()));
  YBoolean isOfFamily = Y_FALSE;
  // If the function succeeds but gives no type, the comparison is skipped, isOfFamily stays
  // Y_FALSE and the argument is refused like one of the wrong family.
  if (*phType != nullptr) Y_CHECK(YTypeIsAssignableFrom(family.get(), *phType, &isOfFamily));
  if (!isOfFamily) return ycore::ReportInvalidArgument(szMessage, szParameter);
  return Y_OK;
}

}  // namespace

extern "C" YResult YImageFormatCreate(YTypeOfProc pInfoTypeOf, YTypeOfProc pReaderTypeOf, YTypeOfProc pWriterTypeOf,
                                      const YWChar* szName, const YWChar* szDefaultFileExtension,
                                      const YWChar* szDefaultInternetMediaType, const YWChar* szFileFilter,
                                      const YWChar* szInternetMediaTypes, const YImageFormatSignature* arSignatures,
                                      YInt32 signatureCount, YBoolean isMultiImage,
                                      HYObject* phImageFormat) noexcept {
  // The info type is required, while the reader and writer functions may be NULL for a format that
  // lacks that ability.
  Y_CHECK_ARG_NULL(pInfoTypeOf);
  Y_CHECK_ARG_NULL(phImageFormat);
  *phImageFormat = nullptr;
  // Owns the format until the end of the function. Any early return gives the object up, and
  // *phImageFormat stays NULL.
  ycore::Ref<HYObject> format;
  Y_CHECK(YObjectCreate(YImageFormatTypeOf, format.out()));
  if (format.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  ImageFormat* pFormat = ImageFormatOfUnchecked(format.get());
  const struct {
    const YWChar* text;
    HYString* phField;
  } texts[] = {
      {szName, &pFormat->Name},
      {szDefaultFileExtension, &pFormat->DefaultFileExtension},
      {szDefaultInternetMediaType, &pFormat->DefaultInternetMediaType},
      {szFileFilter, &pFormat->FileFilter},
      {szInternetMediaTypes, &pFormat->InternetMediaTypes},
  };
  // The length is passed as -1 because the texts come without one. Each string goes into its field
  // at once, so if the third fails, the first two are already where FormatDispose finds them.
  for (const auto& text : texts) Y_CHECK(YStringCreateW(text.text, -1, text.phField));
  // Only the pointer is stored, so the signature array must outlive the format. The count is taken
  // as given and has to agree with the array.
  pFormat->Signatures = arSignatures;
  pFormat->SignatureCount = signatureCount;
  pFormat->IsMultiImage = isMultiImage;
  Y_CHECK(FamilyType(pInfoTypeOf, YImageInfoTypeOf, u"pInfoTypeOf does not give an image info type",
                     u"pInfoTypeOf", &pFormat->InfoType));
  // Without a reader function ReaderType is not set. A NULL there is what YImageFormatCanRead and
  // SelectFormat take to mean that the format cannot be read.
  if (pReaderTypeOf != nullptr) {
    Y_CHECK(FamilyType(pReaderTypeOf, YImageReaderTypeOf, u"pReaderTypeOf does not give an image reader type",
                       u"pReaderTypeOf", &pFormat->ReaderType));
  }
  // The same rule for writing: the presence of WriterType decides YImageFormatCanWrite and is also
  // needed for YImageFormatCanWriteMultiple.
  if (pWriterTypeOf != nullptr) {
    Y_CHECK(FamilyType(pWriterTypeOf, YImageWriterTypeOf, u"pWriterTypeOf does not give an image writer type",
                       u"pWriterTypeOf", &pFormat->WriterType));
  }
  *phImageFormat = format.release();
  return Y_OK;
}

// ---- Getters ---------------------------------------------------------------------------------

#define Y_FORMAT_TEXT_GETTERS(Field)                                                                          \
  extern "C" YResult YImageFormatGet##Field(HYObject hImageFormat, HYString* phValue) noexcept {             \
    return GetText(hImageFormat, &ImageFormat::Field, phValue);                                              \
  }                                                                                                          \
  extern "C" YResult YImageFormatGet##Field##A(HYObject hImageFormat, YAChar* szValue, YInt32 valueSize) noexcept { \
    return GetTextA(hImageFormat, &ImageFormat::Field, szValue, valueSize);                                  \
  }                                                                                                          \
  extern "C" YResult YImageFormatGet##Field##W(HYObject hImageFormat, YWChar* szValue, YInt32 valueSize) noexcept { \
    return GetTextW(hImageFormat, &ImageFormat::Field, szValue, valueSize);                                  \
  }                                                                                                          \
  static_assert(true, "")

// Each use defines three functions, here YImageFormatGetName, YImageFormatGetNameA and
// YImageFormatGetNameW. The first returns a string clone, the other two fill a buffer. The
// argument must be the exact name of an ImageFormat field, and the static_assert closing the macro
// takes the semicolon.
Y_FORMAT_TEXT_GETTERS(Name);
Y_FORMAT_TEXT_GETTERS(DefaultFileExtension);
Y_FORMAT_TEXT_GETTERS(DefaultInternetMediaType);
Y_FORMAT_TEXT_GETTERS(FileFilter);
Y_FORMAT_TEXT_GETTERS(InternetMediaTypes);

extern "C" YResult YImageFormatCanRead(HYObject hImageFormat, YBoolean* pValue) noexcept {
  return GetFlag(hImageFormat, pValue, [](const ImageFormat& f) { return f.ReaderType != nullptr; });
}

extern "C" YResult YImageFormatCanWrite(HYObject hImageFormat, YBoolean* pValue) noexcept {
  return GetFlag(hImageFormat, pValue, [](const ImageFormat& f) { return f.WriterType != nullptr; });
}

// Needs both conditions: a format marked as multi-image but without a writer type answers Y_FALSE.
extern "C" YResult YImageFormatCanWriteMultiple(HYObject hImageFormat, YBoolean* pValue) noexcept {
  return GetFlag(hImageFormat, pValue,
                 [](const ImageFormat& f) { return f.WriterType != nullptr && f.IsMultiImage != Y_FALSE; });
}

// ---- Registry operations ---------------------------------------------------------------------

extern "C" YResult YImageFormatGetCount(YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = 0;
  Y_CHECK(EnsureRegistry());
  // The count comes from the list, not from kBuiltInCount, so it includes formats added through
  // YImageFormatRegister.
  return YListGetCount(&gRegistry, pValue);
}

extern "C" YResult YImageFormatGetNoRef(YInt32 index, HYObject* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  Y_CHECK(EnsureRegistry());
  void* pSlot = nullptr;
  // The index is passed on without a test of its own, and a failure leaves *phValue NULL. The slot
  // pointer leads into the list, so the handle is copied out of it and the pointer is not kept.
  Y_CHECK(YListGetPtr(&gRegistry, index, sizeof(HYObject), nullptr, &pSlot));
  *phValue = *static_cast<HYObject*>(pSlot);
  return Y_OK;
}

// Looks the handle up as borrowed and then adds the caller's reference. If the lookup fails,
// *phValue is not written.
extern "C" YResult YImageFormatGet(YInt32 index, HYObject* phValue) noexcept {
  HYObject hFormat = nullptr;
  Y_CHECK(YImageFormatGetNoRef(index, &hFormat));
  return YObjectRefOut(hFormat, phValue);
}

// Mind the naming: these getters without a suffix return borrowed handles, whereas YImageFormatGet
// returns a reference and marks its borrowed form with NoRef.
extern "C" YResult YImageFormatGetTiff(HYObject* phValue) noexcept { return GetBuiltIn(kTiff, phValue); }
extern "C" YResult YImageFormatGetJpeg(HYObject* phValue) noexcept { return GetBuiltIn(kJpeg, phValue); }
extern "C" YResult YImageFormatGetPng(HYObject* phValue) noexcept { return GetBuiltIn(kPng, phValue); }
extern "C" YResult YImageFormatGetWsq(HYObject* phValue) noexcept { return GetBuiltIn(kWsq, phValue); }
extern "C" YResult YImageFormatGetJpeg2K(HYObject* phValue) noexcept { return GetBuiltIn(kJpeg2K, phValue); }
extern "C" YResult YImageFormatGetBmp(HYObject* phValue) noexcept { return GetBuiltIn(kBmp, phValue); }
extern "C" YResult YImageFormatGetIHead(HYObject* phValue) noexcept { return GetBuiltIn(kIHead, phValue); }
// The Ref forms give the caller a reference to release.
extern "C" YResult YImageFormatGetTiffRef(HYObject* phValue) noexcept { return GetBuiltInRef(kTiff, phValue); }
extern "C" YResult YImageFormatGetJpegRef(HYObject* phValue) noexcept { return GetBuiltInRef(kJpeg, phValue); }
extern "C" YResult YImageFormatGetPngRef(HYObject* phValue) noexcept { return GetBuiltInRef(kPng, phValue); }
extern "C" YResult YImageFormatGetWsqRef(HYObject* phValue) noexcept { return GetBuiltInRef(kWsq, phValue); }
extern "C" YResult YImageFormatGetJpeg2KRef(HYObject* phValue) noexcept { return GetBuiltInRef(kJpeg2K, phValue); }
extern "C" YResult YImageFormatGetBmpRef(HYObject* phValue) noexcept { return GetBuiltInRef(kBmp, phValue); }
extern "C" YResult YImageFormatGetIHeadRef(HYObject* phValue) noexcept { return GetBuiltInRef(kIHead, phValue); }

// ---- Choice ------------------------------------------------------------------------------------

extern "C" YResult YImageFormatSelectByFileName(HYString hFileName, YFileAccess fileAccess,
                                                HYObject* phImageFormat) noexcept {
  // The unsuffixed selection returns a reference. The enum value becomes an integer here and is
  // checked by CheckFileAccess further down.
  return SelectByFileName(hFileName, fileAccess, true, phImageFormat);
}

extern "C" YResult YImageFormatSelectByFileNameA(const YAChar* szFileName, YFileAccess fileAccess,
                                                 HYObject* phImageFormat) noexcept {
  return SelectByWrappedFileName(szFileName, fileAccess, true, phImageFormat);
}

extern "C" YResult YImageFormatSelectByFileNameW(const YWChar* szFileName, YFileAccess fileAccess,
                                                 HYObject* phImageFormat) noexcept {
  return SelectByWrappedFileName(szFileName, fileAccess, true, phImageFormat);
}

extern "C" YResult YImageFormatSelectByFileNameNoRef(HYString hFileName, YFileAccess fileAccess,
                                                     HYObject* phImageFormat) noexcept {
  // The handle stays owned by the registry, so the caller must not release it and may use it only
  // while the format is registered.
  return SelectByFileName(hFileName, fileAccess, false, phImageFormat);
}

extern "C" YResult YImageFormatSelectByFileNameNoRefA(const YAChar* szFileName, YFileAccess fileAccess,
                                                      HYObject* phImageFormat) noexcept {
  return SelectByWrappedFileName(szFileName, fileAccess, false, phImageFormat);
}

extern "C" YResult YImageFormatSelectByFileNameNoRefW(const YWChar* szFileName, YFileAccess fileAccess,
                                                      HYObject* phImageFormat) noexcept {
  return SelectByWrappedFileName(szFileName, fileAccess, false, phImageFormat);
}

extern "C" YResult YImageFormatSelectByInternetMediaType(HYString hInternetMediaType, YFileAccess fileAccess,
                                                         HYObject* phImageFormat) noexcept {
  // Selection by media type comes only in the form that returns a reference; there is no NoRef
  // variant as there is for file names.
  return SelectByMediaType(hInternetMediaType, fileAccess, phImageFormat);
}

extern "C" YResult YImageFormatSelectByInternetMediaTypeA(const YAChar* szInternetMediaType, YFileAccess fileAccess,
                                                          HYObject* phImageFormat) noexcept {
  return SelectByWrappedMediaType(szInternetMediaType, fileAccess, phImageFormat);
}

extern "C" YResult YImageFormatSelectByInternetMediaTypeW(const YWChar* szInternetMediaType, YFileAccess fileAccess,
                                                          HYObject* phImageFormat) noexcept {
  return SelectByWrappedMediaType(szInternetMediaType, fileAccess, phImageFormat);
}
