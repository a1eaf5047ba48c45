// The JPEG 2000 vocabulary: the four enumerations and two structures of the
// JP2 header boxes, the info type JPEG_2K_Info with its header properties,
// its palette values and the encoding choice (Profile, Ratio).
#include "media/formats/formats_private.h"

#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

using ymedia::AsJpeg2KInfo;
using ymedia::Jpeg2KInfo;

// ---- Enumerations ---------------------------------------------------------------------

constexpr YEnumConstant kProfileValues[] = {
    {u"None", jpeg2kpNone},                                  // 0
    {u"Fingerprint_1000_PPI", jpeg2kpFingerprint_1000_PPI},  // 1000
    {u"FaceLossy", jpeg2kpFaceLossy},                        // 2000
    {u"FaceLossless", jpeg2kpFaceLossless},                  // 2001
};
static_assert(std::size(kProfileValues) == 4, "4 profiles");

constexpr YEnumConstant kColorspaceValues[] = {
    {u"Unknown", j2kcUnknown},      // 0
    {u"sRGB", j2kcsRGB},            // 16
    {u"Grayscale", j2kcGrayscale},  // 17
    {u"sYCC", j2kcsYCC},            // 18
};
static_assert(std::size(kColorspaceValues) == 4, "4 colour spaces");

constexpr YEnumConstant kMapTypeValues[] = {
    {u"DirectUse", j2kcmtDirectUse},            // 0
    {u"PaletteMapping", j2kcmtPaletteMapping},  // 1
};
static_assert(std::size(kMapTypeValues) == 2, "2 map types");

constexpr YEnumConstant kChannelTypeValues[] = {
    {u"Color", j2kctColor},                                  // 0
    {u"Opacity", j2kctOpacity},                              // 1
    {u"PremultipliedOpacity", j2kctPremultipliedOpacity},    // 2
    {u"Unspecified", j2kctUnspecified},                      // 65535
};
static_assert(std::size(kChannelTypeValues) == 4, "4 channel types");

constexpr YEnumTypeRecord kProfileRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"JPEG_2K_Profile", u"JPEG2KP", Y_FALSE, kProfileValues);
constexpr YEnumTypeRecord kColorspaceRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Internal, u"JPEG_2K_Colorspace", u"J2KC", Y_FALSE, kColorspaceValues);
constexpr YEnumTypeRecord kMapTypeRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Internal, u"JPEG_2K_Component_Map_Type", u"J2KCMT", Y_FALSE, kMapTypeValues);
constexpr YEnumTypeRecord kChannelTypeRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Internal, u"JPEG_2K_Channel_Type", u"J2KCT", Y_FALSE, kChannelTypeValues);

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YJpeg2KProfile, kProfileRecord);
Y_DEFINE_TYPE_FUNCTIONS(YJpeg2KColorspace, kColorspaceRecord);
Y_DEFINE_TYPE_FUNCTIONS(YJpeg2KComponentMapType, kMapTypeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YJpeg2KChannelType, kChannelTypeRecord);

// ---- Structures -------------------------------------------------------------------------

namespace {

YMemberInfo kMappingFields[] = {
    Y_MEMBER(Jpeg2KComponentMapping, Index, u"Index"),                                            // CMP
    Y_MEMBER_OF(Jpeg2KComponentMapping, MapType, u"MapType", YJpeg2KComponentMapTypeTypeOf),     // MTYP
    Y_MEMBER(Jpeg2KComponentMapping, PaletteColumn, u"PaletteColumn"),                            // PCOL
};
static_assert(std::size(kMappingFields) == 3, "3 mapping fields");

YMemberInfo kDefinitionFields[] = {
    Y_MEMBER(Jpeg2KChannelDefinition, Index, u"Index"),                                    // Cn
    Y_MEMBER_OF(Jpeg2KChannelDefinition, Type, u"Type", YJpeg2KChannelTypeTypeOf),         // Typ
    Y_MEMBER(Jpeg2KChannelDefinition, Association, u"Association"),                        // Asoc
};
static_assert(std::size(kDefinitionFields) == 3, "3 definition fields");

const YStructTypeRecord kMappingRecord =
    ycore::PublicStructRecord<Jpeg2KComponentMapping>(YMediaModuleOf, u"JPEG_2K_Component_Mapping", kMappingFields);
const YStructTypeRecord kDefinitionRecord = ycore::PublicStructRecord<Jpeg2KChannelDefinition>(
    YMediaModuleOf, u"JPEG_2K_Channel_Definition", kDefinitionFields);

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YJpeg2KComponentMapping, kMappingRecord);
Y_DEFINE_TYPE_FUNCTIONS(YJpeg2KChannelDefinition, kDefinitionRecord);

// ---- JPEG_2K_Info -------------------------------------------------------------------------

namespace {

#define J2K_FIELD(field) Y_MEMBER(Jpeg2KInfo, field, u"" #field).Public().ReadOnly()
#define J2K_ARRAY(field, typeOf) \
  Y_MEMBER_OF(Jpeg2KInfo, field, u"" #field, typeOf).Public().ReadOnly().Array(offsetof(Jpeg2KInfo, field##Length))

// Member tables are writable: their cached names are filled on use.
YMemberInfo kJpeg2KInfoMembers[] = {
    J2K_FIELD(Brand).Format(u"C^"),                                                         // 1
    J2K_FIELD(MinorVersion),                                                                // 2
    J2K_ARRAY(Compatibilities, YUInt32TypeOf).Format(u"C^"),                                // 3
    J2K_FIELD(Width),                                                                       // 4
    J2K_FIELD(Height),                                                                      // 5
    J2K_FIELD(ComponentCount),                                                              // 6
    J2K_FIELD(BitsPerComponent),                                                            // 7
    J2K_FIELD(CompressionType),                                                             // 8
    Y_BOOLEAN_MEMBER(Jpeg2KInfo, UnknownColorspace, u"UnknownColorspace").Public().ReadOnly(),  // 9
    J2K_FIELD(IntelectualProperty),                                                         // 10
    J2K_ARRAY(BitsPerComponents, YUInt8TypeOf),                                             // 11
    J2K_FIELD(SpecificationMethod),                                                         // 12
    Y_MEMBER_OF(Jpeg2KInfo, Colorspace, u"Colorspace", YJpeg2KColorspaceTypeOf)
        .Public().ReadOnly().Attributes(yaStdValuesExclusive),                              // 13
    J2K_FIELD(PaletteEntryCount),                                                           // 14
    J2K_FIELD(PaletteColumnCount),                                                          // 15
    J2K_ARRAY(PaletteColumnBitDepths, YUInt8TypeOf),                                        // 16
    J2K_ARRAY(ComponentMappings, YJpeg2KComponentMappingTypeOf),                            // 17
    J2K_ARRAY(ChannelDefinitions, YJpeg2KChannelDefinitionTypeOf),                          // 18
    J2K_FIELD(VRcN),                                                                        // 19
    J2K_FIELD(VRcD),                                                                        // 20
    J2K_FIELD(HRcN),                                                                        // 21
    J2K_FIELD(HRcD),                                                                        // 22
    J2K_FIELD(VRcE),                                                                        // 23
    J2K_FIELD(HRcE),                                                                        // 24
    J2K_FIELD(VRdN),                                                                        // 25
    J2K_FIELD(VRdD),                                                                        // 26
    J2K_FIELD(HRdN),                                                                        // 27
    J2K_FIELD(HRdD),                                                                        // 28
    J2K_FIELD(VRdE),                                                                        // 29
    J2K_FIELD(HRdE),                                                                        // 30
    Y_MEMBER_OF(Jpeg2KInfo, Profile, u"Profile", YJpeg2KProfileTypeOf)
        .Public().Attributes(yaStdValuesExclusive).Default(0),                              // 31
    Y_MEMBER(Jpeg2KInfo, Ratio, u"Ratio").Public().Default(10.0),                           // 32
};
static_assert(std::size(kJpeg2KInfoMembers) == 32, "32 JPEG_2K_Info properties");
#undef J2K_FIELD
#undef J2K_ARRAY

YResult YJpeg2KInfoInit(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Jpeg2KInfo* pInfo = AsJpeg2KInfo(hObject);
  pInfo->CompressionType = 7;
  pInfo->Ratio = 10.0f;
  pInfo->Profile = jpeg2kpNone;
  return Y_OK;
}

YResult YJpeg2KInfoDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  ymedia::Jpeg2KFreePaletteValues(AsJpeg2KInfo(hObject));
  return Y_OK;
}

// The base copy, then the source's palette values when it is a JPEG_2K_Info.
YResult YJpeg2KInfoCopyFrom(HYObject hInfo, HYObject hSource) noexcept {
  Y_CHECK_ARG_NULL(hInfo);
  Y_CHECK_ARG_NULL(hSource);
  Y_CHECK(YExpandableObjectCopyFromSlot(hInfo, hSource));
  YBoolean isJpeg2K = Y_FALSE;
  Y_CHECK(YTypeIsInstanceByTypeOf(YJpeg2KInfoTypeOf, hSource, &isJpeg2K));
  if (!isJpeg2K || hSource == hInfo) return Y_OK;
  Jpeg2KInfo* pInfo = AsJpeg2KInfo(hInfo);
  const Jpeg2KInfo* pSource = AsJpeg2KInfo(hSource);
  ymedia::Jpeg2KFreePaletteValues(pInfo);
  if (pSource->paletteValues == nullptr) return Y_OK;
  void* pTable = nullptr;
  Y_CHECK(YMemoryAllocateZeroed(sizeof(YInt32*) * static_cast<YSizeType>(pSource->paletteValueColumnCount), &pTable));
  pInfo->paletteValues = static_cast<YInt32**>(pTable);
  pInfo->paletteValueColumnCount = pSource->paletteValueColumnCount;
  const YSizeType columnSize = sizeof(YInt32) * static_cast<YSizeType>(pSource->PaletteEntryCount);
  const YInt32 columns = pSource->PaletteColumnCount < pSource->paletteValueColumnCount
                             ? pSource->PaletteColumnCount
                             : pSource->paletteValueColumnCount;
  for (YInt32 c = 0; c < columns; ++c) {
    if (pSource->paletteValues[c] == nullptr) continue;
    void* pColumn = nullptr;
    Y_CHECK(YMemoryAllocate(columnSize == 0 ? 1 : columnSize, &pColumn));
    std::memcpy(pColumn, pSource->paletteValues[c], columnSize);
    pInfo->paletteValues[c] = static_cast<YInt32*>(pColumn);
  }
  return Y_OK;
}

constexpr ymedia::ImageInfoTypeRecord kJpeg2KInfoRecord = {
    .expandable = {
        .object = ycore::ObjectPart<ymedia::ImageInfoTypeRecord>(YMediaModuleOf, {
            .name = u"JPEG_2K_Info",
            .baseTypeOf = YImageInfoTypeOf,
            .baseInstanceSize = sizeof(ymedia::ImageInfo),
            .instanceSize = sizeof(Jpeg2KInfo),
            .members = kJpeg2KInfoMembers,
            .instanceInit = YJpeg2KInfoInit,
            .dispose = YJpeg2KInfoDispose,
            .isCloneable = Y_TRUE,
        }),
        .CopyFrom = YJpeg2KInfoCopyFrom,
    },
    .PrepareForImage = ymedia::YJpeg2KInfoPrepareForImage,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YJpeg2KInfo, kJpeg2KInfoRecord);

namespace ymedia {

void Jpeg2KFreePaletteValues(Jpeg2KInfo* pInfo) noexcept {
  if (pInfo->paletteValues != nullptr) {
    for (YInt32 c = 0; c < pInfo->paletteValueColumnCount; ++c) YMemoryFree(pInfo->paletteValues[c]);
    YMemoryFree(pInfo->paletteValues);
  }
  pInfo->paletteValues = nullptr;
  pInfo->paletteValueColumnCount = 0;
}

YResult Jpeg2KAllocateArray(void** ppArray, YInt32* pLength, YSizeType elementSize, YInt32 length) noexcept {
  void* pNew = nullptr;
  Y_CHECK(YMemoryAllocateZeroed(length == 0 ? 1 : elementSize * static_cast<YSizeType>(length), &pNew));
  YMemoryFree(*ppArray);
  *ppArray = pNew;
  *pLength = length;
  return Y_OK;
}

}  // namespace ymedia

// ---- Encoding choice ---------------------------------------------------------------------

extern "C" YResult YJpeg2KInfoGetProfile(HYObject hInfo, Jpeg2KProfile* pValue) noexcept {
  Y_CHECK_ARG_NULL(hInfo);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = AsJpeg2KInfo(hInfo)->Profile;
  return Y_OK;
}

extern "C" YResult YJpeg2KInfoSetProfile(HYObject hInfo, Jpeg2KProfile value) noexcept {
  Y_CHECK_ARG_NULL(hInfo);
  if (value != jpeg2kpNone && value != jpeg2kpFingerprint_1000_PPI && value != jpeg2kpFaceLossy &&
      value != jpeg2kpFaceLossless) {
    return Y_REPORT_INVALID_ENUM(value);
  }
  AsJpeg2KInfo(hInfo)->Profile = value;
  return Y_OK;
}

extern "C" YResult YJpeg2KInfoGetRatio(HYObject hInfo, YSingle* pValue) noexcept {
  Y_CHECK_ARG_NULL(hInfo);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = AsJpeg2KInfo(hInfo)->Ratio;
  return Y_OK;
}

extern "C" YResult YJpeg2KInfoSetRatio(HYObject hInfo, YSingle value) noexcept {
  Y_CHECK_ARG_NULL(hInfo);
  AsJpeg2KInfo(hInfo)->Ratio = value;
  AsJpeg2KInfo(hInfo)->Profile = jpeg2kpNone;
  return Y_OK;
}
