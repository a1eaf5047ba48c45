// The JPEG 2000 vocabulary: the four enumerations and two structures of the
// JP2 header boxes, the info type JPEG_2K_Info with its header properties,
// its palette values and the encoding choice (Profile, Ratio).
#include "media/formats/jpeg2k_private.h"

#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

using ymedia::Jpeg2KInfoOfUnchecked;
using ymedia::Jpeg2KInfo;

// ---- Enumerations ---------------------------------------------------------------------

constexpr YEnumConstant kProfileValues[] = {
    {u"None", jpeg2kpNone},                                  // 0
    {u"Fingerprint_1000_PPI", jpeg2kpFingerprint_1000_PPI},  // 1000
    {u"FaceLossy", jpeg2kpFaceLossy},                        // 2000
    {u"FaceLossless", jpeg2kpFaceLossless},                  // 2001
};
// Checks only the number of rows; pairing each name with its constant is left to whoever edits the
// table. A new profile also has to join the test in YJpeg2KInfoSetProfile, or the setter refuses
// it.
static_assert(std::size(kProfileValues) == 4, "4 profiles");

// The nonzero values are the colour space numbers a JP2 colour specification box carries, so they
// are fixed by the file format and cannot be renumbered.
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

// The values run 0, 1, 2 and then jump to 65535, the largest a 16-bit field can hold, so code must
// not treat them as a dense index.
constexpr YEnumConstant kChannelTypeValues[] = {
    {u"Color", j2kctColor},                                  // 0
    {u"Opacity", j2kctOpacity},                              // 1
    {u"PremultipliedOpacity", j2kctPremultipliedOpacity},    // 2
    {u"Unspecified", j2kctUnspecified},                      // 65535
};
static_assert(std::size(kChannelTypeValues) == 4, "4 channel types");

// Profile is the one enumeration registered as public here; the three that describe header boxes
// are internal.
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

// MapType decides whether PaletteColumn means anything: {0, PaletteMapping, 2} sends component 0
// through palette column 2, while with DirectUse the component is taken as it is. MapType names
// its type function explicitly so that it is described as the enumeration.
YMemberInfo kMappingFields[] = {
    Y_FIELD_MEMBER(Jpeg2KComponentMapping, Index),                                      // CMP
    Y_FIELD_MEMBER_OF(Jpeg2KComponentMapping, MapType, YJpeg2KComponentMapTypeTypeOf),  // MTYP
    Y_FIELD_MEMBER(Jpeg2KComponentMapping, PaletteColumn),                              // PCOL
};
static_assert(std::size(kMappingFields) == 3, "3 mapping fields");

// Association ties a channel to a colour, counted from 1, with 0 for the whole image: {3, Opacity,
// 0} makes channel 3 the opacity of the entire picture.
YMemberInfo kDefinitionFields[] = {
    Y_FIELD_MEMBER(Jpeg2KChannelDefinition, Index),                              // Cn
    Y_FIELD_MEMBER_OF(Jpeg2KChannelDefinition, Type, YJpeg2KChannelTypeTypeOf),  // Typ
    Y_FIELD_MEMBER(Jpeg2KChannelDefinition, Association),                        // Asoc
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

// Member tables are writable: their cached names are filled on use.
YMemberInfo kJpeg2KInfoMembers[] = {
    Y_FIELD_MEMBER(Jpeg2KInfo, Brand).Public().ReadOnly().Format(u"C^"),  // 1
    Y_FIELD_MEMBER(Jpeg2KInfo, MinorVersion).Public().ReadOnly(),         // 2
    Y_FIELD_MEMBER_OF(Jpeg2KInfo, Compatibilities, YUInt32TypeOf)
        .Public()
        .ReadOnly()
        .Array(offsetof(Jpeg2KInfo, CompatibilitiesLength))
        .Format(u"C^"),                                                         // 3
    Y_FIELD_MEMBER(Jpeg2KInfo, Width).Public().ReadOnly(),                      // 4
    Y_FIELD_MEMBER(Jpeg2KInfo, Height).Public().ReadOnly(),                     // 5
    Y_FIELD_MEMBER(Jpeg2KInfo, ComponentCount).Public().ReadOnly(),             // 6
    Y_FIELD_MEMBER(Jpeg2KInfo, BitsPerComponent).Public().ReadOnly(),           // 7
    Y_FIELD_MEMBER(Jpeg2KInfo, CompressionType).Public().ReadOnly(),            // 8
    Y_BOOLEAN_FIELD_MEMBER(Jpeg2KInfo, UnknownColorspace).Public().ReadOnly(),  // 9
    Y_FIELD_MEMBER(Jpeg2KInfo, IntelectualProperty).Public().ReadOnly(),        // 10
    Y_FIELD_MEMBER_OF(Jpeg2KInfo, BitsPerComponents, YUInt8TypeOf)
        .Public()
        .ReadOnly()
        .Array(offsetof(Jpeg2KInfo, BitsPerComponentsLength)),            // 11
    Y_FIELD_MEMBER(Jpeg2KInfo, SpecificationMethod).Public().ReadOnly(),  // 12
    Y_FIELD_MEMBER_OF(Jpeg2KInfo, Colorspace, YJpeg2KColorspaceTypeOf)
        .Public()
        .ReadOnly()
        .Attributes(yaStdValuesExclusive),                               // 13
    Y_FIELD_MEMBER(Jpeg2KInfo, PaletteEntryCount).Public().ReadOnly(),   // 14
    Y_FIELD_MEMBER(Jpeg2KInfo, PaletteColumnCount).Public().ReadOnly(),  // 15
    Y_FIELD_MEMBER_OF(Jpeg2KInfo, PaletteColumnBitDepths, YUInt8TypeOf)
        .Public()
        .ReadOnly()
        .Array(offsetof(Jpeg2KInfo, PaletteColumnBitDepthsLength)),  // 16
    Y_FIELD_MEMBER_OF(Jpeg2KInfo, ComponentMappings, YJpeg2KComponentMappingTypeOf)
        .Public()
        .ReadOnly()
        .Array(offsetof(Jpeg2KInfo, ComponentMappingsLength)),  // 17
    Y_FIELD_MEMBER_OF(Jpeg2KInfo, ChannelDefinitions, YJpeg2KChannelDefinitionTypeOf)
        .Public()
        .ReadOnly()
        .Array(offsetof(Jpeg2KInfo, ChannelDefinitionsLength)),  // 18
    Y_FIELD_MEMBER(Jpeg2KInfo, VRcN).Public().ReadOnly(),        // 19
    Y_FIELD_MEMBER(Jpeg2KInfo, VRcD).Public().ReadOnly(),        // 20
    Y_FIELD_MEMBER(Jpeg2KInfo, HRcN).Public().ReadOnly(),        // 21
    Y_FIELD_MEMBER(Jpeg2KInfo, HRcD).Public().ReadOnly(),        // 22
    Y_FIELD_MEMBER(Jpeg2KInfo, VRcE).Public().ReadOnly(),        // 23
    Y_FIELD_MEMBER(Jpeg2KInfo, HRcE).Public().ReadOnly(),        // 24
    Y_FIELD_MEMBER(Jpeg2KInfo, VRdN).Public().ReadOnly(),        // 25
    Y_FIELD_MEMBER(Jpeg2KInfo, VRdD).Public().ReadOnly(),        // 26
    Y_FIELD_MEMBER(Jpeg2KInfo, HRdN).Public().ReadOnly(),        // 27
    Y_FIELD_MEMBER(Jpeg2KInfo, HRdD).Public().ReadOnly(),        // 28
    Y_FIELD_MEMBER(Jpeg2KInfo, VRdE).Public().ReadOnly(),        // 29
    Y_FIELD_MEMBER(Jpeg2KInfo, HRdE).Public().ReadOnly(),        // 30
    Y_FIELD_MEMBER_OF(Jpeg2KInfo, Profile, YJpeg2KProfileTypeOf)
        .Public()
        .Attributes(yaStdValuesExclusive)
        .Default(0),                                           // 31
    Y_FIELD_MEMBER(Jpeg2KInfo, Ratio).Public().Default(10.0),  // 32
};
// Properties 1 to 30 are read-only descriptions of the header; only Profile and Ratio, the last
// two, can be written. The palette values have no row here, which is why Init, Dispose and
// CopyFrom need code of their own for them.
static_assert(std::size(kJpeg2KInfoMembers) == 32, "32 JPEG_2K_Info properties");

// Sets just the three fields with a start value of their own. It leaves paletteValues and its
// count alone, and Dispose reads both, so the instance memory has to arrive zeroed.
YResult YJpeg2KInfoInit(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Jpeg2KInfo* pInfo = Jpeg2KInfoOfUnchecked(hObject);
  pInfo->CompressionType = 7;
  // Ratio and Profile must agree with the Default values in the member table, 10.0 and 0; change
  // them in both places.
  pInfo->Ratio = 10.0f;
  pInfo->Profile = jpeg2kpNone;
  return Y_OK;
}

YResult YJpeg2KInfoDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  // Leaves the pointer null and the count 0, so a second call finds nothing to free.
  ymedia::Jpeg2KFreePaletteValues(Jpeg2KInfoOfUnchecked(hObject));
  return Y_OK;
}

// The base copy, then the source's palette values when it is a JPEG_2K_Info.
YResult YJpeg2KInfoCopyFrom(HYObject hInfo, HYObject hSource) noexcept {
  Y_CHECK_ARG_NULL(hInfo);
  Y_CHECK_ARG_NULL(hSource);
  // This type's CopyFrom takes the place of the inherited one in the record, so the base copy has
  // to be called explicitly. It runs first: if it fails, the target's palette values are still
  // untouched.
  Y_CHECK(YExpandableObjectCopyFromSlot(hInfo, hSource));
  YBoolean isJpeg2K = Y_FALSE;
  Y_CHECK(YTypeIsInstanceByTypeOf(YJpeg2KInfoTypeOf, hSource, &isJpeg2K));
  // A source of another type has no palette values to give, and the target keeps its own. A copy
  // onto itself must stop here, because the next steps would free the very columns they are about
  // to read.
  if (!isJpeg2K || hSource == hInfo) return Y_OK;
  Jpeg2KInfo* pInfo = Jpeg2KInfoOfUnchecked(hInfo);
  const Jpeg2KInfo* pSource = Jpeg2KInfoOfUnchecked(hSource);
  // From here on the old values are gone: a source without a table leaves the target with none,
  // and so does a failed table allocation.
  ymedia::Jpeg2KFreePaletteValues(pInfo);
  if (pSource->paletteValues == nullptr) return Y_OK;
  void* pTable = nullptr;
  // Zeroed, so columns that are skipped or not reached yet read as null instead of as stray
  // pointers.
  Y_CHECK(YMemoryAllocateZeroed(sizeof(YInt32*) * static_cast<YSizeType>(pSource->paletteValueColumnCount), &pTable));
  pInfo->paletteValues = static_cast<YInt32**>(pTable);
  // The table and its length are attached before any column is copied. If a later allocation
  // fails, the target already owns the partial table and Dispose releases it.
  pInfo->paletteValueColumnCount = pSource->paletteValueColumnCount;
  // Bytes in one column: 256 entries of 4 bytes give 1,024.
  const YSizeType columnSize = sizeof(YInt32) * static_cast<YSizeType>(pSource->PaletteEntryCount);
  // The stated column count and the table's real length are separate fields, so the smaller one
  // bounds the loop. With 3 stated and 4 in the table, 3 are copied and the fourth stays null.
  const YInt32 columns = pSource->PaletteColumnCount < pSource->paletteValueColumnCount
                             ? pSource->PaletteColumnCount
                             : pSource->paletteValueColumnCount;
  for (YInt32 c = 0; c < columns; ++c) {
    if (pSource->paletteValues[c] == nullptr) continue;
    void* pColumn = nullptr;
    // A palette of 0 entries still gets a one-byte block, which keeps an empty column distinct
    // from a missing, null one.
    Y_CHECK(YMemoryAllocate(columnSize == 0 ? 1 : columnSize, &pColumn));
    std::memcpy(pColumn, pSource->paletteValues[c], columnSize);
    pInfo->paletteValues[c] = static_cast<YInt32*>(pColumn);
  }
  return Y_OK;
}

// Ties the functions above to the type. An instance begins with the ImageInfo part, whose size is
// given as baseInstanceSize, and the fields of Jpeg2KInfo follow it.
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
    // Walks the table by its own length, not by PaletteColumnCount, which may state a different
    // number.
    for (YInt32 c = 0; c < pInfo->paletteValueColumnCount; ++c) YMemoryFree(pInfo->paletteValues[c]);
    YMemoryFree(pInfo->paletteValues);
  }
  pInfo->paletteValues = nullptr;
  pInfo->paletteValueColumnCount = 0;
}

// Replaces an array by a zeroed one; old elements are not carried over. Three elements of 4 bytes
// take 12 bytes, while length 0 takes one byte and stores a length of 0. The length must not be
// negative, since it is cast to an unsigned size.
YResult Jpeg2KAllocateArray(void** ppArray, YInt32* pLength, YSizeType elementSize, YInt32 length) noexcept {
  void* pNew = nullptr;
  Y_CHECK(YMemoryAllocateZeroed(length == 0 ? 1 : elementSize * static_cast<YSizeType>(length), &pNew));
  // The old block goes only after the new one exists, so a failed allocation leaves both the array
  // and its length as they were.
  YMemoryFree(*ppArray);
  *ppArray = pNew;
  *pLength = length;
  return Y_OK;
}

}  // namespace ymedia

// ---- Encoding choice ---------------------------------------------------------------------

extern "C" YResult YJpeg2KInfoGetProfile(HYObject hInfo, Jpeg2KProfile* pValue) noexcept {
  Y_CHECK_ARG_KIND(hInfo, YJpeg2KInfo);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = Jpeg2KInfoOfUnchecked(hInfo)->Profile;
  return Y_OK;
}

// Leaves Ratio as it is, so a ratio set earlier can still be read back after a profile is chosen.
extern "C" YResult YJpeg2KInfoSetProfile(HYObject hInfo, Jpeg2KProfile value) noexcept {
  Y_CHECK_ARG_KIND(hInfo, YJpeg2KInfo);
  // The values have gaps (0, 1000, 2000, 2001), so each is compared by itself; a range test would
  // let 1500 through.
  if (value != jpeg2kpNone && value != jpeg2kpFingerprint_1000_PPI && value != jpeg2kpFaceLossy &&
      value != jpeg2kpFaceLossless) {
    return Y_REPORT_INVALID_ENUM(value);
  }
  Jpeg2KInfoOfUnchecked(hInfo)->Profile = value;
  return Y_OK;
}

extern "C" YResult YJpeg2KInfoGetRatio(HYObject hInfo, YSingle* pValue) noexcept {
  Y_CHECK_ARG_KIND(hInfo, YJpeg2KInfo);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = Jpeg2KInfoOfUnchecked(hInfo)->Ratio;
  return Y_OK;
}

extern "C" YResult YJpeg2KInfoSetRatio(HYObject hInfo, YSingle value) noexcept {
  Y_CHECK_ARG_KIND(hInfo, YJpeg2KInfo);
  Jpeg2KInfoOfUnchecked(hInfo)->Ratio = value;
  // An explicit ratio cancels the profile, even when the ratio is unchanged. The order of calls
  // matters: SetRatio then SetProfile keeps both values, the reverse ends with None.
  Jpeg2KInfoOfUnchecked(hInfo)->Profile = jpeg2kpNone;
  return Y_OK;
}
