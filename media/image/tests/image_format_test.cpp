// Tests of the format descriptors and their registry: the seven built-in
// formats in order with their fields, the per-format getters, the choice of
// a format by file name and by media type, the descriptor's constructor and
// getters, the info made for an image, and the refusals of the formats whose
// coding is not built yet.
#include "media/image/tests/image_file_support.h"
#include "testing/shared.h"

#include <string>
#include <vector>

namespace {

using ytest::ErrorCase;
using ytest::ExpectErrors;
using ytest::FormatName;
using ytest::Narrow;
using ytest::Ref;
using ytest::Text;

// What the registry is expected to say about one format. A null writerType stands for a format
// that has no writer.
struct BuiltIn {
  const char* name;
  const char* extension;
  const char* mediaType;
  const char* filter;
  bool canRead, canWrite, multiImage;
  YInt32 signatureCount;
  const char* infoType;
  const char* readerType;
  const char* writerType;
};

// The position in this table is the format's registry index, and other tests here use the numbers
// directly: 0 is TIFF and 5 is BMP. The type names follow no single pattern and are compared
// letter by letter.
const BuiltIn kBuiltIns[] = {
    {"TIFF", "tif", "image/tiff", "*.tif;*.tiff", true, false, true, 2, "TIFF_Info", "TIFF_Reader", nullptr},
    {"JPEG", "jpg", "image/jpeg", "*.jpg;*.jpeg;*.jpe;*.jif;*.jfif;*.jfi;*.jpb;*.jpl", true, true, false, 1,
     "JPEG_Info", "JpegReader", "JpegWriter"},
    {"PNG", "png", "image/png", "*.png", true, true, false, 1, "PNG_Info", "PngReader", "PngWriter"},
    {"WSQ", "wsq", "application/octet-stream", "*.wsq", true, true, false, 1, "WSQ_Info", "WSQ_Reader",
     "WSQ_Writer"},
    {"JPEG 2000", "jp2", "image/jp2", "*.jp2;*.j2k", true, true, false, 2, "JPEG_2K_Info", "JPEG_2K_Reader",
     "JPEG_2K_Writer"},
    {"BMP", "bmp", "image/bmp", "*.bmp;*.dib", true, true, false, 2, "BMP_Info", "BMP_Reader", "BMP_Writer"},
    {"NIST IHead", "pct", "application/octet-stream", "*.pct", true, true, false, 1, "I|Head_Info", "IHeadReader",
     "IHeadWriter"},
};

std::string TypeName(HYType hType) { return hType == nullptr ? "<none>" : Narrow(Text(hType->name)); }

std::string GetString(YResult (*get)(HYObject, HYString*), HYObject hFormat) {
  HYString h = nullptr;
  Y_EXPECT_OK(get(hFormat, &h));
  // Copied before the release below, since the getter hands over a counted string.
  std::string s = Narrow(ytest::ShownTextW(h));
  YStringUnref(h);
  return s;
}

TEST(ImageFormatRegistry, HoldsTheSevenFormatsInOrder) {
  YInt32 count = 0;
  Y_ASSERT_OK(YImageFormatGetCount(&count));
  // Stops the test on another count, because the loop indexes kBuiltIns, which has seven entries.
  ASSERT_EQ(7, count);
  for (YInt32 i = 0; i < count; ++i) {
    const BuiltIn& expected = kBuiltIns[i];
    SCOPED_TRACE(expected.name);
    HYObject hFormat = nullptr;
    // This handle is borrowed and must not be released; the counted one further down is released
    // by its Ref.
    Y_ASSERT_OK(YImageFormatGetNoRef(i, &hFormat));
    EXPECT_EQ(expected.name, GetString(YImageFormatGetName, hFormat));
    EXPECT_EQ(expected.extension, GetString(YImageFormatGetDefaultFileExtension, hFormat));
    EXPECT_EQ(expected.mediaType, GetString(YImageFormatGetDefaultInternetMediaType, hFormat));
    EXPECT_EQ(expected.filter, GetString(YImageFormatGetFileFilter, hFormat));
    // canWriteMultiple starts as true because false is expected, so the getter has to have written
    // it.
    YBoolean canRead = Y_FALSE, canWrite = Y_FALSE, canWriteMultiple = Y_TRUE;
    Y_EXPECT_OK(YImageFormatCanRead(hFormat, &canRead));
    Y_EXPECT_OK(YImageFormatCanWrite(hFormat, &canWrite));
    Y_EXPECT_OK(YImageFormatCanWriteMultiple(hFormat, &canWriteMultiple));
    EXPECT_EQ(expected.canRead, canRead != Y_FALSE);
    EXPECT_EQ(expected.canWrite, canWrite != Y_FALSE);
    EXPECT_FALSE(canWriteMultiple);  // the one multi-image format, TIFF, cannot write
    const ymedia::ImageFormat* pFormat = ymedia::ImageFormatOfUnchecked(hFormat);
    EXPECT_EQ(expected.multiImage, pFormat->IsMultiImage != Y_FALSE);
    EXPECT_EQ(expected.signatureCount, pFormat->SignatureCount);
    EXPECT_EQ(expected.infoType, TypeName(pFormat->InfoType));
    EXPECT_EQ(expected.readerType, TypeName(pFormat->ReaderType));
    EXPECT_EQ(expected.writerType == nullptr ? "<none>" : expected.writerType, TypeName(pFormat->WriterType));
    // The counted form is the same descriptor; ToString gives the name.
    Ref counted;
    Y_ASSERT_OK(YImageFormatGet(i, counted.out()));
    EXPECT_EQ(hFormat, counted.get());
  }
}

TEST(ImageFormatRegistry, PerFormatGettersGiveTheRegisteredDescriptors) {
  using Getter = YResult (*)(HYObject*) noexcept;
  // Both lists must keep the registry's order, because the loop uses one index for them and for
  // YImageFormatGetNoRef.
  const Getter borrowed[] = {YImageFormatGetTiff, YImageFormatGetJpeg,   YImageFormatGetPng,  YImageFormatGetWsq,
                             YImageFormatGetJpeg2K, YImageFormatGetBmp, YImageFormatGetIHead};
  const Getter counted[] = {YImageFormatGetTiffRef,   YImageFormatGetJpegRef, YImageFormatGetPngRef,
                            YImageFormatGetWsqRef,    YImageFormatGetJpeg2KRef, YImageFormatGetBmpRef,
                            YImageFormatGetIHeadRef};
  for (YInt32 i = 0; i < 7; ++i) {
    HYObject hRegistered = nullptr, hBorrowed = nullptr;
    Y_ASSERT_OK(YImageFormatGetNoRef(i, &hRegistered));
    Y_ASSERT_OK(borrowed[i](&hBorrowed));
    Ref ref;
    Y_ASSERT_OK(counted[i](ref.out()));
    EXPECT_EQ(hRegistered, hBorrowed);
    EXPECT_EQ(hRegistered, ref.get());
  }
  HYString hText = nullptr;
  HYObject hBmp = nullptr;
  Y_ASSERT_OK(YImageFormatGetBmp(&hBmp));
  Y_ASSERT_OK(YObjectToString(hBmp, nullptr, &hText));
  EXPECT_EQ("BMP", Narrow(ytest::ShownTextW(hText)));
  YStringUnref(hText);
}

TEST(ImageFormatRegistry, CharAndWideGettersCopyTheTextAndReturnItsLength) {
  HYObject hFormat = nullptr;
  Y_ASSERT_OK(YImageFormatGetJpeg2K(&hFormat));
  YAChar a[16] = {};
  YWChar w[16] = {};
  // The length leaves out the terminating zero: "JPEG 2000" has 9 characters.
  EXPECT_EQ(9, YImageFormatGetNameA(hFormat, a, 16));
  EXPECT_STREQ("JPEG 2000", a);
  EXPECT_EQ(9, YImageFormatGetNameW(hFormat, w, 16));
  EXPECT_EQ(u"JPEG 2000", std::u16string(w));
  // "*.jp2;*.j2k" is 5 + 1 + 5 = 11 characters long, so a caller can ask for the length first and
  // then size its buffer.
  EXPECT_EQ(11, YImageFormatGetFileFilterA(hFormat, nullptr, 0));  // NULL buffer: only the length
  HYObject hWsq = nullptr;
  Y_ASSERT_OK(YImageFormatGetWsq(&hWsq));
  // w still holds the name from above; the empty result must overwrite it, not just return 0.
  EXPECT_EQ(0, YImageFormatGetInternetMediaTypesW(hWsq, w, 16));  // no media-type list
  EXPECT_EQ(u"", std::u16string(w));
  EXPECT_LT(YImageFormatGetNameA(hFormat, a, 4), 0);  // too small: the string copy's failure
  // The failure above leaves an error behind, which is cleared so that later checks do not find
  // it.
  ycore::ErrorClearLast();
}

struct FileNameCase {
  const char16_t* name;
  YFileAccess access;
  const char* expected;
};

TEST(ImageFormatChoice, ByFileName) {
  // The ending is compared without regard to case, and the format must support the whole access
  // asked for: reading and writing TIFF together fails because writing does. "png" has no dot and
  // "x.tif.bak" has the pattern in the middle, so neither matches.
  const FileNameCase cases[] = {
      {u"scan.TIF", yfaRead, "TIFF"},
      {u"scan.tif", yfaWrite, "<none>"},  // TIFF cannot write
      {u"scan.tif", yfaReadWrite, "<none>"},
      {u"photo.jfif", yfaRead, "JPEG"},
      {u"/data/prints/finger.wsq", yfaWrite, "WSQ"},
      {u"a.dib", yfaRead, "BMP"},
      {u"A.BMP", yfaReadWrite, "BMP"},
      {u".png", yfaWrite, "PNG"},  // the suffix may be the whole name
      {u"x.j2k", yfaRead, "JPEG 2000"},
      {u"card.pct", yfaRead, "NIST IHead"},
      {u"png", yfaRead, "<none>"},
      {u"scan", yfaRead, "<none>"},
      {u"x.tif.bak", yfaRead, "<none>"},
  };
  for (const FileNameCase& c : cases) {
    SCOPED_TRACE(Narrow(c.name));
    Ref format;
    Y_ASSERT_OK(YImageFormatSelectByFileNameW(c.name, c.access, format.out()));
    EXPECT_EQ(c.expected, FormatName(format.get()));
    HYObject hBorrowed = nullptr;
    // The borrowed form must choose the very same descriptor, not an equal copy.
    Y_ASSERT_OK(YImageFormatSelectByFileNameNoRefW(c.name, c.access, &hBorrowed));
    EXPECT_EQ(format.get(), hBorrowed);
  }
  Ref format;
  // This is the narrow-character form, with an ending that is not JPEG's default one.
  Y_ASSERT_OK(YImageFormatSelectByFileNameA("Photo.JPEG", yfaRead, format.out()));
  EXPECT_EQ("JPEG", FormatName(format.get()));
}

struct MediaTypeCase {
  const char16_t* mediaType;
  YFileAccess access;
  const char* expected;
};

TEST(ImageFormatChoice, ByInternetMediaType) {
  // The choice goes by a format's list of media types, not by its default one. WSQ declares
  // application/octet-stream as its default but has no list, so asking for that type finds
  // nothing.
  const MediaTypeCase cases[] = {
      {u"IMAGE/PNG", yfaRead, "PNG"},
      {u"image/png ", yfaRead, "<none>"},  // nothing is trimmed
      {u"application/octet-stream", yfaRead, "<none>"},  // only WSQ's and IHead's default
      {u"image/x-tif", yfaRead, "TIFF"},
      {u"image/x-tif", yfaWrite, "<none>"},
      {u"image/x-ms-bmp", yfaWrite, "BMP"},
      {u"image/j2k", yfaReadWrite, "JPEG 2000"},
      {u"image/pjpeg", yfaRead, "JPEG"},
  };
  for (const MediaTypeCase& c : cases) {
    SCOPED_TRACE(Narrow(c.mediaType));
    Ref format;
    Y_ASSERT_OK(YImageFormatSelectByInternetMediaTypeW(c.mediaType, c.access, format.out()));
    EXPECT_EQ(c.expected, FormatName(format.get()));
  }
}

TEST(ImageFormatChoice, RefusedArguments) {
  HYObject h = nullptr;
  // The "media access" case is wrong twice, with an empty type and an access of 7, and expects the
  // access error: the enum is checked before the text. The two empty texts are refused with
  // different messages, and the file name's refusal names no argument.
  ExpectErrors({
      {"empty name", [&] { return YImageFormatSelectByFileNameW(u"", yfaRead, &h); }, Y_E_INVALID_ARGUMENT,
       u"The specified path is NULL, empty string or white space", nullptr},
      {"no output", [&] { return YImageFormatSelectByFileNameW(u"a.bmp", yfaRead, nullptr); }, Y_E_ARGUMENT_NULL,
       u"phImageFormat is NULL", u"phImageFormat"},
      {"access 0", [&] { return YImageFormatSelectByFileNameW(u"a.bmp", static_cast<YFileAccess>(0), &h); },
       Y_E_ARGUMENT_ENUM, u"fileAccess is an invalid enum value", u"fileAccess"},
      {"access 4", [&] { return YImageFormatSelectByFileNameNoRefW(u"a.bmp", static_cast<YFileAccess>(4), &h); },
       Y_E_ARGUMENT_ENUM, u"fileAccess is an invalid enum value", u"fileAccess"},
      {"media output", [&] { return YImageFormatSelectByInternetMediaTypeW(u"image/png", yfaRead, nullptr); },
       Y_E_ARGUMENT_NULL, u"phImageFormat is NULL", u"phImageFormat"},
      {"media access", [&] { return YImageFormatSelectByInternetMediaTypeW(u"", static_cast<YFileAccess>(7), &h); },
       Y_E_ARGUMENT_ENUM, u"fileAccess is an invalid enum value", u"fileAccess"},
      {"empty media type", [&] { return YImageFormatSelectByInternetMediaTypeW(u"", yfaRead, &h); },
       Y_E_INVALID_ARGUMENT, u"hInternetMediaType is NULL or an empty string", u"hInternetMediaType"},
  });
}

struct FilterCase {
  const char16_t* name;
  const char16_t* filter;
  bool expected;
};

TEST(ImageFormatChoice, FileFilterMatcher) {
  // The filter is split at semicolons and empty parts are passed over, so ";;*.bmp" matches. What
  // follows the asterisk is compared literally with the end of the name, ignoring case: "*.*"
  // would need a name that ends in ".*".
  const FilterCase cases[] = {
      {u"a.bmp", u"*.bmp", true},
      {u"a.bmp", u"*.dib;*.BMP", true},
      {u"a.bmp", u"", false},
      {u"a.bmp", u"*", true},       // a lone asterisk matches every name
      {u"a.bmp", u"*.b?p", false},  // only the leading asterisk is a wildcard
      {u"a.bmp", u"*.*", false},
      {u"a.bmp", u".bmp", false},   // a pattern must start with '*'
      {u"bmp", u"*.bmp", false},    // longer than the name
      {u"c:\\x\\a.bmp", u";;*.bmp", true},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(Narrow(c.name) + " " + Narrow(c.filter));
    ycore::TextArg name(c.name), filter(c.filter);
    YBoolean result = Y_FALSE;
    Y_ASSERT_OK(ymedia::YImageFormatMatchesFileName(name.get(), filter.get(), &result));
    EXPECT_EQ(c.expected, result != Y_FALSE);
  }
  // An empty name is an error, while an empty filter in the table above is merely no match. Both
  // are empty here and the name is the one blamed.
  ycore::TextArg empty(u"");
  YBoolean result = Y_TRUE;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, ymedia::YImageFormatMatchesFileName(empty.get(), empty.get(), &result));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"hFileName is NULL or an empty string", u"hFileName");
}

TEST(ImageFormatChoice, MediaTypeMatcherComparesWholeElements) {
  // The empty element between the semicolons is skipped and case is ignored. "image" and "a" are
  // parts of an element, and a part does not match.
  ycore::TextArg list(u"image/a;;IMAGE/B");
  // The first element spells out std::pair so that the list has a type; the plain braces after it
  // take that type.
  for (auto [type, expected] : {std::pair{u"image/b", true}, {u"image/a", true}, {u"image", false}, {u"a", false}}) {
    ycore::TextArg mediaType(type);
    YBoolean result = Y_FALSE;
    Y_ASSERT_OK(ymedia::YImageFormatMatchesInternetMediaType(mediaType.get(), list.get(), &result));
    EXPECT_EQ(expected, result != Y_FALSE) << Narrow(type);
  }
}

TEST(ImageFormatDescriptor, ConstructorKeepsItsArguments) {
  // Static because the descriptor keeps the pointer it is given, as the comparison of Signatures
  // below shows. Signatures passed to the constructor have to live as long as the format.
  static const YUInt8 kBytes[] = {1, 2};
  static const YImageFormatSignature kSignature[] = {{-2, kBytes, nullptr, 2}};
  Ref format;
  Y_ASSERT_OK(YImageFormatCreate(YImageInfoTypeOf, nullptr, nullptr, nullptr, u"x", nullptr, u"*.x", nullptr,
                                     kSignature, 1, Y_TRUE, format.out()));
  const ymedia::ImageFormat* pFormat = ymedia::ImageFormatOfUnchecked(format.get());
  EXPECT_EQ("", GetString(YImageFormatGetName, format.get()));  // NULL texts are empty strings
  EXPECT_EQ("x", GetString(YImageFormatGetDefaultFileExtension, format.get()));
  EXPECT_EQ(kSignature, pFormat->Signatures);
  EXPECT_EQ(1, pFormat->SignatureCount);
  EXPECT_EQ("YImageInfo", TypeName(pFormat->InfoType));
  // Starts as true so that a getter which writes nothing would fail the check.
  YBoolean value = Y_TRUE;
  Y_EXPECT_OK(YImageFormatCanRead(format.get(), &value));
  EXPECT_FALSE(value);
  Y_EXPECT_OK(YImageFormatCanWriteMultiple(format.get(), &value));
  EXPECT_FALSE(value);  // multi-image, but no writer
  HYObject h = nullptr;
  // The first case leaves nearly all arguments null, yet the missing info type is the one
  // reported.
  ExpectErrors({
      {"info type",
       [&] {
         return YImageFormatCreate(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                   Y_FALSE, &h);
       },
       Y_E_ARGUMENT_NULL, u"pInfoTypeOf is NULL", u"pInfoTypeOf"},
      {"output",
       [&] {
         return YImageFormatCreate(YImageInfoTypeOf, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, 0, Y_FALSE, nullptr);
       },
       Y_E_ARGUMENT_NULL, u"phImageFormat is NULL", u"phImageFormat"},
      {"getter", [&] { return YImageFormatCanRead(nullptr, &value); }, Y_E_ARGUMENT_NULL, u"hImageFormat is NULL",
       u"hImageFormat"},
      {"getter value", [&] { return YImageFormatCanWrite(format.get(), nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
      {"count", [&] { return YImageFormatGetCount(nullptr); }, Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue"},
      {"per format", [&] { return YImageFormatGetPng(nullptr); }, Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue"},
  });
  // With seven formats the indexes run from 0 to 6, so 7 is the first one past the end.
  EXPECT_LT(YImageFormatGet(7, &h), 0);  // the list's index check
  // h was also the output of the refused constructor call, and neither call may have set it.
  EXPECT_EQ(nullptr, h);
  ycore::ErrorClearLast();
}

TEST(ImageFormatInfo, CreateInfoForImage) {
  Ref image;
  Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, 4, 4, 0, 0, image.out()));
  HYObject hTiff = nullptr, hPng = nullptr, hInfo = nullptr;
  Y_ASSERT_OK(YImageFormatGetTiff(&hTiff));
  Y_ASSERT_OK(YImageFormatGetPng(&hPng));
  // TIFF has a reader but no writer, so it serves as the case of a format that cannot write. The
  // calls share hInfo, which must still be null afterwards.
  ExpectErrors({
      {"format", [&] { return YImageFormatCreateInfoForImage(nullptr, image.get(), 0, &hInfo); }, Y_E_ARGUMENT_NULL,
       u"hImageFormat is NULL", u"hImageFormat"},
      {"image", [&] { return YImageFormatCreateInfoForImage(hPng, nullptr, 0, &hInfo); }, Y_E_ARGUMENT_NULL,
       u"hImage is NULL", u"hImage"},
      {"no writer", [&] { return YImageFormatCreateInfoForImage(hTiff, image.get(), 0, &hInfo); }, Y_E_NOT_SUPPORTED,
       u"The image format does not support writing", nullptr},
      {"output", [&] { return YImageFormatCreateInfoForImage(hPng, image.get(), 0, nullptr); }, Y_E_ARGUMENT_NULL,
       u"phInfo is NULL", u"phInfo"},
  });
  EXPECT_EQ(nullptr, hInfo);
  // The format's PrepareForImage decides: PNG's placeholder refuses, the
  // real format gives its prepared info.
  if (ytest::IsPlaceholderFormat(hPng)) {
    // IsPlaceholderFormat looks at the reader's Read slot, so this branch takes it that PNG's
    // reader and writer are placeholders together.
    ExpectErrors({
        {"placeholder", [&] { return YImageFormatCreateInfoForImage(hPng, image.get(), 0, &hInfo); }, Y_E_NOT_SUPPORTED,
         u"Writing PNG images is not supported yet", nullptr},
    });
    EXPECT_EQ(nullptr, hInfo);
  } else {
    Ref pngInfo;
    Y_ASSERT_OK(YImageFormatCreateInfoForImage(hPng, image.get(), 0, pngInfo.out()));
    EXPECT_EQ("PNG_Info", ytest::Narrow(YObjectGetTypeNoRef(pngInfo.get())->name));
  }
  // The info of a format has the format's info type and names the format.
  Ref info;
  // TIFF gives a plain info although it was refused above: making an info without an image does
  // not need a writer.
  Y_ASSERT_OK(YImageFormatCreateInfo(hTiff, info.out()));
  EXPECT_EQ("TIFF_Info", ytest::Narrow(YObjectGetTypeNoRef(info.get())->name));
  HYObject hFormat = nullptr;
  Y_ASSERT_OK(YImageInfoGetFormatNoRef(info.get(), &hFormat));
  EXPECT_EQ(hTiff, hFormat);
}

// Every format whose coding is not built refuses to read and write with its
// own name in the message, so that such data is recognised instead of taken
// for another.
TEST(ImageFormatPlaceholders, RefuseWithTheFormatsName) {
  Ref image;
  Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, 4, 4, 0, 0, image.out()));
  // The placeholder check decides at run time which of these are really tested, so the list need
  // not change when a coding is added.
  for (YInt32 i : {0, 1, 2, 3, 4, 6}) {  // every format but BMP (5)
    HYObject hFormat = nullptr;
    Y_ASSERT_OK(YImageFormatGetNoRef(i, &hFormat));
    const std::string name = FormatName(hFormat);
    SCOPED_TRACE(name);
    if (!ytest::IsPlaceholderFormat(hFormat)) continue;  // its coding is built
    // The reader is asked for by format here, so the data need not carry its signature; four zero
    // bytes are enough.
    ytest::MemoryData data({0, 0, 0, 0});
    Ref reader;
    EXPECT_EQ(Y_E_NOT_SUPPORTED, YImageFormatCreateReader(hFormat, data.stream.h, 0, reader.out()));
    // The wording is relied on elsewhere: DetectedName cuts the format's name out from between
    // "Reading " and this ending, and would give "<error n>" if the text changed.
    EXPECT_EQ("Reading " + name + " images is not supported yet", Narrow(Text(ycore::ErrorPeekLast().message)));
    EXPECT_EQ(nullptr, reader.get());
    HYObject hInfo = nullptr;
    YResult result = YImageFormatCreateInfoForImage(hFormat, image.get(), 0, &hInfo);
    if (i == 0) {
      // The missing writer is found before the placeholder is reached, so TIFF's message differs
      // though the error code is the same.
      EXPECT_EQ(Y_E_NOT_SUPPORTED, result);  // TIFF has no writer
      EXPECT_EQ("The image format does not support writing", Narrow(Text(ycore::ErrorPeekLast().message)));
    } else {
      EXPECT_EQ(Y_E_NOT_SUPPORTED, result);
      EXPECT_EQ("Writing " + name + " images is not supported yet", Narrow(Text(ycore::ErrorPeekLast().message)));
    }
    // Cleared so that the next format's check does not read this one's message.
    ycore::ErrorClearLast();
  }
}

}  // namespace
