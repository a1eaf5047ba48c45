// The sealed image types of the three common formats, YGrayscaleImage,
// YMonochromeImage and Y_RGB_Image, and their byte-level accessors: single
// pixels by address arithmetic on plane 0, and the per-channel ranges as
// bytes, bits and colour triples.
#include "media/image/image_private.h"

#include <cstddef>

// Three bytes without padding, in the same red, green, blue order in which the RGB pixel accessors
// read and write p[0] to p[2].
static_assert(sizeof(YRgb) == 3 && offsetof(YRgb, Red) == 0 && offsetof(YRgb, Green) == 1 &&
                  offsetof(YRgb, Blue) == 2,
              "YRgb layout");

namespace {

using ymedia::ImageOfUnchecked;
using ymedia::Image;

// No state, members or procedures of their own: everything is YImage's.
constexpr YObjectTypeRecord SealedRecord(const YWChar* name) {
  return ycore::ObjectRecord(YMediaModuleOf, {
      .name = name,
      .baseTypeOf = YImageTypeOf,
      .baseInstanceSize = sizeof(Image),
      .instanceSize = sizeof(Image),
      .isSealed = Y_TRUE,
  });
}

constexpr YObjectTypeRecord kGrayscaleRecord = SealedRecord(u"YGrayscaleImage");
constexpr YObjectTypeRecord kMonochromeRecord = SealedRecord(u"YMonochromeImage");
// The type's name string has underscores, while its type functions and accessors are spelled
// YRgbImage.
constexpr YObjectTypeRecord kRgbRecord = SealedRecord(u"Y_RGB_Image");

// The pixel accessors address the subtype's layout, so they take only an
// image of exactly its format: another object, or an image of another
// format, is refused with the same message.
YResult CheckFormat(HYObject hImage, YPixelFormat format, const YWChar* szMessage) {
  // The kind test comes first, so PixelFormat is read only from an object known to be an image.
  // The test is for YImage and the format, not for the sealed subtype itself.
  if (!ycore::IsKind<YImageTypeOf>(hImage) || ImageOfUnchecked(hImage)->PixelFormat != format) {
    return ycore::ReportInvalidArgument(szMessage, u"hImage");
  }
  return Y_OK;
}

constexpr const YWChar* kNotGrayscale = u"hImage is not a YGrayscaleImage";
constexpr const YWChar* kNotMonochrome = u"hImage is not a YMonochromeImage";
constexpr const YWChar* kNotRgb = u"hImage is not a Y_RGB_Image";

// The row of pixel (x, y), once the position is checked against the image.
YResult PixelRow(HYObject hImage, YUInt32 x, YUInt32 y, YUInt8** ppRow) {
  // This is the one bounds check for the pixel accessors: they index the returned row by x without
  // testing it again, so it must come before any address is formed.
  Y_CHECK(ymedia::CheckPixelPosition(hImage, x, y));
  void* p = nullptr;
  // The row starts y strides into plane 0: with a stride of 16, row 3 begins at byte 48. The
  // stride is used rather than the width because rows may end in padding.
  Y_CHECK(YBufferGetPtr(ImageOfUnchecked(hImage)->Planes[0], &p));
  *ppRow = static_cast<YUInt8*>(p) + static_cast<YSizeType>(y) * ImageOfUnchecked(hImage)->Stride;
  return Y_OK;
}

// The first count elements as bytes; the gray and monochrome getters read
// element 0 of any image's range, the RGB getters all three elements.
YResult ReadRange(HYObject hArray, YUInt8* pValues, YInt32 count) {
  // A single value is fetched by index, so a range of {10, 20, 30} gives 10 here, while a count of
  // 3 gives all three.
  if (count == 1) return YArrayGetValueByTypeOf(hArray, 0, YUInt8TypeOf, 0, nullptr, pValues, 1);
  return YArrayGetUInt8Values(hArray, 0, nullptr, pValues, count);
}

// Stores a new YUInt8 array of the given bytes into the range variable.
YResult WriteRange(HYObject* phVariable, const YUInt8* pValues, YInt32 count) {
  HYObject hArray = nullptr;
  // A new array replaces the old one instead of being edited, so whoever still holds the earlier
  // range keeps its values. If creation fails, the image's range is unchanged.
  Y_CHECK(YArrayCreateUInt8(pValues, count, 0, &hArray));
  YResult result = YObjectSetVariable(hArray, phVariable);
  // The variable holds its own reference, so the local one is dropped whether or not the store
  // succeeded; returning early on a failed store would leak the array. A failed release takes
  // precedence in the result.
  YResult unrefResult = YObjectUnref(hArray);
  if (Y_FAILED(unrefResult)) result = unrefResult;
  return result;
}

YResult GetGrayRange(HYObject hImage, bool isMax, YUInt8* pValue) {
  // Only the kind is checked, not the pixel format, so unlike the pixel accessors the range
  // functions accept an image of any format.
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK_ARG_NULL(pValue);
  return ReadRange(isMax ? ImageOfUnchecked(hImage)->MaxValue : ImageOfUnchecked(hImage)->MinValue, pValue, 1);
}

YResult SetGrayRange(HYObject hImage, bool isMax, YUInt8 value) {
  Y_CHECK_ARG_KIND(hImage, YImage);
  // The stored range has exactly one element, whatever the length of the array it replaces.
  return WriteRange(isMax ? &ImageOfUnchecked(hImage)->MaxValue : &ImageOfUnchecked(hImage)->MinValue, &value, 1);
}

YResult GetBitRange(HYObject hImage, bool isMax, YBoolean* pValue) {
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK_ARG_NULL(pValue);
  // Read into a local byte first, because the range holds bytes and the caller wants a boolean: 0
  // gives Y_FALSE, while 1 or 255 gives Y_TRUE. On failure *pValue keeps its old content.
  YUInt8 value = 0;
  Y_CHECK(ReadRange(isMax ? ImageOfUnchecked(hImage)->MaxValue : ImageOfUnchecked(hImage)->MinValue, &value, 1));
  *pValue = value != 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

YResult SetBitRange(HYObject hImage, bool isMax, YBoolean value) {
  Y_CHECK_ARG_KIND(hImage, YImage);
  // Any nonzero boolean is stored as 1, so a caller passing 5 doesn't put 5 into the range.
  const YUInt8 bit = value != 0 ? 1 : 0;
  return WriteRange(isMax ? &ImageOfUnchecked(hImage)->MaxValue : &ImageOfUnchecked(hImage)->MinValue, &bit, 1);
}

YResult GetRgbRange(HYObject hImage, bool isMax, YRgb* pValue) {
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK_ARG_NULL(pValue);
  // All three channels are read before the output is assigned, so a failed read never leaves the
  // caller with a partly filled colour.
  YUInt8 values[3];
  Y_CHECK(ReadRange(isMax ? ImageOfUnchecked(hImage)->MaxValue : ImageOfUnchecked(hImage)->MinValue, values, 3));
  *pValue = YRgb{values[0], values[1], values[2]};
  return Y_OK;
}

YResult SetRgbRange(HYObject hImage, bool isMax, const YRgb* pValue) {
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK_ARG_NULL(pValue);
  // Element order is red, green, blue, the order GetRgbRange relies on when it rebuilds the
  // triple.
  const YUInt8 values[3] = {pValue->Red, pValue->Green, pValue->Blue};
  return WriteRange(isMax ? &ImageOfUnchecked(hImage)->MaxValue : &ImageOfUnchecked(hImage)->MinValue, values, 3);
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YGrayscaleImage, kGrayscaleRecord);
Y_DEFINE_TYPE_FUNCTIONS(YMonochromeImage, kMonochromeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YRgbImage, kRgbRecord);

// ---- YGrayscaleImage ----------------------------------------------------------------------

extern "C" YResult YGrayscaleImageGetMinValue(HYObject hImage, YUInt8* pValue) noexcept {
  // The flag picks the end of the range: false for MinValue, true for MaxValue, here and in the
  // monochrome and RGB wrappers.
  return GetGrayRange(hImage, false, pValue);
}
extern "C" YResult YGrayscaleImageSetMinValue(HYObject hImage, YUInt8 value) noexcept {
  return SetGrayRange(hImage, false, value);
}
extern "C" YResult YGrayscaleImageGetMaxValue(HYObject hImage, YUInt8* pValue) noexcept {
  return GetGrayRange(hImage, true, pValue);
}
extern "C" YResult YGrayscaleImageSetMaxValue(HYObject hImage, YUInt8 value) noexcept {
  return SetGrayRange(hImage, true, value);
}

extern "C" YResult YGrayscaleImageGetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YUInt8* pValue) noexcept {
  // A null handle gets its own argument error; CheckFormat then gives one shared message for a
  // wrong object and a wrong format.
  Y_CHECK_ARG_NULL(hImage);
  Y_CHECK(CheckFormat(hImage, ypfGrayscale8U, kNotGrayscale));
  Y_CHECK_ARG_NULL(pValue);
  YUInt8* pRow = nullptr;
  Y_CHECK(PixelRow(hImage, x, y, &pRow));
  *pValue = pRow[x];
  return Y_OK;
}

extern "C" YResult YGrayscaleImageSetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YUInt8 value) noexcept {
  Y_CHECK_ARG_NULL(hImage);
  Y_CHECK(CheckFormat(hImage, ypfGrayscale8U, kNotGrayscale));
  YUInt8* pRow = nullptr;
  Y_CHECK(PixelRow(hImage, x, y, &pRow));
  // One byte per pixel, so x is the byte offset. Writing a pixel does not adjust the image's
  // MinValue or MaxValue.
  pRow[x] = value;
  return Y_OK;
}

// ---- YMonochromeImage ---------------------------------------------------------------------

extern "C" YResult YMonochromeImageGetMinValue(HYObject hImage, YBoolean* pValue) noexcept {
  return GetBitRange(hImage, false, pValue);
}
extern "C" YResult YMonochromeImageSetMinValue(HYObject hImage, YBoolean value) noexcept {
  return SetBitRange(hImage, false, value);
}
extern "C" YResult YMonochromeImageGetMaxValue(HYObject hImage, YBoolean* pValue) noexcept {
  return GetBitRange(hImage, true, pValue);
}
extern "C" YResult YMonochromeImageSetMaxValue(HYObject hImage, YBoolean value) noexcept {
  return SetBitRange(hImage, true, value);
}

// Eight pixels share a byte, the leftmost in the highest bit. For x = 10 the byte is 10 / 8 = 1
// and the shift is 7 - 2 = 5, so the pixel is bit 0x20 of the second byte.
extern "C" YResult YMonochromeImageGetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_NULL(hImage);
  Y_CHECK(CheckFormat(hImage, ypfGrayscale1U, kNotMonochrome));
  Y_CHECK_ARG_NULL(pValue);
  YUInt8* pRow = nullptr;
  Y_CHECK(PixelRow(hImage, x, y, &pRow));
  *pValue = (pRow[x / 8] >> (7 - x % 8)) & 1;
  return Y_OK;
}

extern "C" YResult YMonochromeImageSetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YBoolean value) noexcept {
  Y_CHECK_ARG_NULL(hImage);
  Y_CHECK(CheckFormat(hImage, ypfGrayscale1U, kNotMonochrome));
  YUInt8* pRow = nullptr;
  Y_CHECK(PixelRow(hImage, x, y, &pRow));
  // The same bit order as in YMonochromeImageGetPixel, which must change together with this: x = 0
  // gives 0x80 and x = 7 gives 0x01.
  const YUInt8 bit = static_cast<YUInt8>(1u << (7 - x % 8));
  // The byte is read, changed and written back to keep its other seven pixels: with the mask 0x20,
  // setting turns 0x00 into 0x20 and clearing turns 0xFF into 0xDF. Threads writing pixels of the
  // same byte must therefore be serialised by the caller.
  pRow[x / 8] = static_cast<YUInt8>(value != 0 ? (pRow[x / 8] | bit) : (pRow[x / 8] & ~bit));
  return Y_OK;
}

// ---- Y_RGB_Image --------------------------------------------------------------------------

extern "C" YResult YRgbImageGetMinValue(HYObject hImage, YRgb* pValue) noexcept {
  return GetRgbRange(hImage, false, pValue);
}
extern "C" YResult YRgbImageSetMinValue(HYObject hImage, const YRgb* pValue) noexcept {
  return SetRgbRange(hImage, false, pValue);
}
extern "C" YResult YRgbImageGetMaxValue(HYObject hImage, YRgb* pValue) noexcept {
  return GetRgbRange(hImage, true, pValue);
}
extern "C" YResult YRgbImageSetMaxValue(HYObject hImage, const YRgb* pValue) noexcept {
  return SetRgbRange(hImage, true, pValue);
}

extern "C" YResult YRgbImageGetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YRgb* pValue) noexcept {
  Y_CHECK_ARG_NULL(hImage);
  Y_CHECK(CheckFormat(hImage, ypfRgb8U, kNotRgb));
  Y_CHECK_ARG_NULL(pValue);
  YUInt8* pRow = nullptr;
  Y_CHECK(PixelRow(hImage, x, y, &pRow));
  // Pixels are three bytes each, packed without gaps, so x = 4 starts at byte 12 of the row. The
  // cast widens x before the multiplication, so the product is formed in YSizeType.
  const YUInt8* p = pRow + 3 * static_cast<YSizeType>(x);
  *pValue = YRgb{p[0], p[1], p[2]};
  return Y_OK;
}

extern "C" YResult YRgbImageSetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YRgb value) noexcept {
  Y_CHECK_ARG_NULL(hImage);
  Y_CHECK(CheckFormat(hImage, ypfRgb8U, kNotRgb));
  YUInt8* pRow = nullptr;
  Y_CHECK(PixelRow(hImage, x, y, &pRow));
  YUInt8* p = pRow + 3 * static_cast<YSizeType>(x);
  // The three stores touch only this pixel's bytes, in the order YRgbImageGetPixel reads them; row
  // padding and neighbouring pixels stay as they were.
  p[0] = value.Red;
  p[1] = value.Green;
  p[2] = value.Blue;
  return Y_OK;
}
