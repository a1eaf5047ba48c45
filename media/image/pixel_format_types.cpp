// The type records of the format codes and of the pixel type, extra
// channel and channel format enumerations.  Every record names the media
// module, which registers on the first use of one of them.
#include "media/image/image_private.h"

#include <iterator>

namespace {

constexpr YEnumConstant kPixelTypeValues[] = {
    {u"Undefined", yptUndefined},  // 0: channels without a meaning
    {u"Grayscale", yptGrayscale},  // 1: one gray channel
    {u"Rgb", yptRgb},              // 3: red, green, blue (there is no 2)
};
static_assert(std::size(kPixelTypeValues) == 3, "3 pixel type names");

constexpr YEnumConstant kExtraChannelValues[] = {
    {u"None", yecNone},      // 0: no extra channel
    {u"Alpha", yecAlpha},    // 1: straight alpha
    {u"PAlpha", yecPAlpha},  // 2: premultiplied alpha
};
static_assert(std::size(kExtraChannelValues) == 3, "3 extra channel names");

constexpr YEnumConstant kChannelFormatValues[] = {
    {u"UnsignedInteger", ycfUnsignedInteger},  // 0
    {u"SignedInteger", ycfSignedInteger},      // 1
    {u"FloatingPoint", ycfFloatingPoint},      // 2
};
static_assert(std::size(kChannelFormatValues) == 3, "3 channel format names");

constexpr YEnumTypeRecord kPixelTypeRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"YPixelType", u"YPT", Y_FALSE, kPixelTypeValues);
constexpr YEnumTypeRecord kExtraChannelRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"YExtraChannel", u"YEC", Y_FALSE, kExtraChannelValues);
constexpr YEnumTypeRecord kChannelFormatRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"YChannelFormat", u"YCF", Y_FALSE, kChannelFormatValues);

// A sample format is a YUInt32 with a meaning: abstract, and its values
// compare, hash, print and parse as the number.  Basic records do not inherit
// value slots, so the number's slots are named here.
constexpr YBasicTypeRecord kSampleFormatRecord = ycore::BasicRecord(YMediaModuleOf, {
    .name = u"YSampleFormat",
    .baseTypeOf = YUInt32TypeOf,
    .baseInstanceSize = sizeof(YSampleFormat),
    .instanceSize = sizeof(YSampleFormat),
    .kind = Y_TYPE_KIND_BASIC | Y_TYPE_KIND_PUBLIC | Y_TYPE_KIND_ABSTRACT,
    .isEquatable = Y_TRUE,
    .isComparable = Y_TRUE,
    .isParsable = Y_TRUE,
    .valueSlots = {
        .CompareValues = YUInt32CompareValues,
        .GetValueHashCode = YUInt32GetValueHashCode,
        .ValueToString = YUInt32ValueToString,
        .ParseValue = YUInt32ParseValue,
    },
    .baseRecordSize = sizeof(YBasicTypeRecord),
}, Y_TRUE);

// A pixel format hashes as its code and prints as its text form; it orders
// and parses as the number.
constexpr YBasicTypeRecord kPixelFormatRecord = ycore::BasicRecord(YMediaModuleOf, {
    .name = u"YPixelFormat",
    .baseTypeOf = YSampleFormatTypeOf,
    .baseInstanceSize = sizeof(YPixelFormat),
    .instanceSize = sizeof(YPixelFormat),
    .isEquatable = Y_TRUE,
    .isComparable = Y_TRUE,
    .isParsable = Y_TRUE,
    .valueSlots = {
        .CompareValues = YUInt32CompareValues,
        .GetValueHashCode = YPixelFormatGetValueHashCode,
        .ValueToString = YPixelFormatValueToString,
        .ParseValue = YUInt32ParseValue,
    },
    .baseRecordSize = sizeof(YBasicTypeRecord),
}, Y_TRUE);

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YPixelType, kPixelTypeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YExtraChannel, kExtraChannelRecord);
Y_DEFINE_TYPE_FUNCTIONS(YChannelFormat, kChannelFormatRecord);
Y_DEFINE_TYPE_FUNCTIONS(YSampleFormat, kSampleFormatRecord);
Y_DEFINE_TYPE_FUNCTIONS(YPixelFormat, kPixelFormatRecord);
