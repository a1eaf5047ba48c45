// The TIFF vocabulary: the thirteen enumerations of the TIFF 6.0 tag values,
// the sample and data-part structures, the info type TIFF_Info with its 47
// read-only properties, and the decision that turns a filled info into a
// pixel format or refuses it.
#include "media/formats/tiff_private.h"

#include <cstddef>
#include <iterator>

namespace {

using ymedia::TiffInfoOfUnchecked;
using ymedia::TiffInfo;

// ---- Enumerations ---------------------------------------------------------------------

constexpr YEnumConstant kSubfileTypeValues[] = {
    {u"None", tiffstNone},
    {u"ReducedResolution", tiffstReducedResolution},
    {u"Page", tiffstPage},
    {u"TransparencyMask", tiffstTransparencyMask},
};
// Every name here can be reported, but YTiffInfoCheckPixelFormat accepts just Uncompressed,
// Group3Fax, Group4Fax, LZW and PackBits. A new entry therefore stays refused until the switch
// there lists it too.
constexpr YEnumConstant kCompressionValues[] = {
    {u"Uncompressed", tiffcUncompressed}, {u"CCITT_1D", tiffcCCITT_1D}, {u"Group3Fax", tiffcGroup3Fax},
    {u"Group4Fax", tiffcGroup4Fax},       {u"LZW", tiffcLZW},           {u"Old_JPEG", tiffcOld_JPEG},
    {u"JPEG", tiffcJPEG},                 {u"Deflate", tiffcDeflate},   {u"PackBits", tiffcPackBits},
    {u"OldDeflate", tiffcOldDeflate},
};
// Only WhiteIsZero, BlackIsZero, RGB and RGB_Palette lead to a known pixel type further down. The
// other four are accepted only when the caller passes flag bit 0, and then as an undefined pixel
// type.
constexpr YEnumConstant kPhotometricValues[] = {
    {u"WhiteIsZero", tiffpiWhiteIsZero}, {u"BlackIsZero", tiffpiBlackIsZero},
    {u"RGB", tiffpiRGB},                 {u"RGB_Palette", tiffpiRGB_Palette},
    {u"TransparencyMask", tiffpiTransparencyMask}, {u"Separated", tiffpiSeparated},
    {u"YCbCr", tiffpiYCbCr},             {u"CIE_Lab", tiffpiCIE_Lab},
};
// The doubled h is the spelling of the TIFF 6.0 tag. The registered type name carries it as well,
// so respelling it would change a public name.
constexpr YEnumConstant kThreshholdingValues[] = {
    {u"None", tiffthNone}, {u"Ordered", tiffthOrdered}, {u"Random", tiffthRandom}};
constexpr YEnumConstant kFillOrderValues[] = {{u"Normal", tifffoNormal}, {u"Reverse", tifffoReverse}};
// The names give the positions of row zero and column zero. The pixel format decision takes
// TopDownLeftToRight alone, which is also the default set at init.
constexpr YEnumConstant kOrientationValues[] = {
    {u"TopDownLeftToRight", tiffoTopDownLeftToRight}, {u"TopDownRightToLeft", tiffoTopDownRightToLeft},
    {u"BottomUpRightToLeft", tiffoBottomUpRightToLeft}, {u"BottomUpLeftToRight", tiffoBottomUpLeftToRight},
    {u"LeftToRightTopDown", tiffoLeftToRightTopDown}, {u"RightToLeftTopDown", tiffoRightToLeftTopDown},
    {u"RightToLeftBottomUp", tiffoRightToLeftBottomUp}, {u"LeftToRightBottomUp", tiffoLeftToRightBottomUp},
};
constexpr YEnumConstant kPlanarValues[] = {{u"Chunky", tiffpcChunky}, {u"Planar", tiffpcPlanar}};
constexpr YEnumConstant kResolutionUnitValues[] = {
    {u"None", tiffruNone}, {u"Inch", tiffruInch}, {u"Centimeter", tiffruCentimeter}};
constexpr YEnumConstant kPredictorValues[] = {
    {u"None", tiffpNone},
    {u"HorizontalDifferencing", tiffpHorizontalDifferencing},
    {u"FPHorizontalDifferencing", tiffpFPHorizontalDifferencing},
};
// None marks an ordinary colour sample. It is refused as the type of the last sample when the info
// declares one extra sample.
constexpr YEnumConstant kExtraSampleTypeValues[] = {
    {u"None", tiffestNone},
    {u"Unspecified", tiffestUnspecified},
    {u"AssociatedAlpha", tiffestAssociatedAlpha},
    {u"UnassociatedAlpha", tiffestUnassociatedAlpha},
};
constexpr YEnumConstant kSampleFormatValues[] = {
    {u"UnsignedInteger", tiffsfUnsignedInteger},
    {u"SignedInteger", tiffsfSignedInteger},
    {u"FloatingPoint", tiffsfFloatingPoint},
    {u"Undefined", tiffsfUndefined},
};
// TIFF has no tag for this choice: a file shows it by carrying either the strip tags or the tile
// tags.
constexpr YEnumConstant kDataOrganizationValues[] = {{u"Strips", tiffdoStrips}, {u"Tiles", tiffdoTiles}};
// These are the data types of TIFF field values, not of pixels. No property of TIFF_Info has this
// type; the format of a pixel sample is described by kSampleFormatValues.
constexpr YEnumConstant kTypeValues[] = {
    {u"None", tifftNone},       {u"Byte", tifftByte},       {u"Ascii", tifftAscii},
    {u"Short", tifftShort},     {u"Long", tifftLong},       {u"Rational", tifftRational},
    {u"SByte", tifftSByte},     {u"Undefined", tifftUndefined}, {u"SShort", tifftSShort},
    {u"SLong", tifftSLong},     {u"SRational", tifftSRational}, {u"Float", tifftFloat},
    {u"Double", tifftDouble},
};

// The records are constexpr, so they exist before any run-time initialiser runs and can be used
// from other static objects without an order problem. Each points at its value table, which must
// therefore have static storage.
constexpr YEnumTypeRecord kSubfileTypeRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"TIFF_Subfile_Type", u"TIFFST", Y_FALSE, kSubfileTypeValues);
constexpr YEnumTypeRecord kCompressionRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"TIFF_Compression", u"TIFFC", Y_FALSE, kCompressionValues);
constexpr YEnumTypeRecord kPhotometricRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"TIFF_Photometric_Interpretation", u"TIFFPI", Y_FALSE,
    kPhotometricValues);
constexpr YEnumTypeRecord kThreshholdingRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"TIFF_Threshholding", u"TIFFTH", Y_FALSE, kThreshholdingValues);
constexpr YEnumTypeRecord kFillOrderRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"TIFF_Fill_Order", u"TIFFFO", Y_FALSE, kFillOrderValues);
constexpr YEnumTypeRecord kOrientationRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"TIFF_Orientation", u"TIFFO", Y_FALSE, kOrientationValues);
constexpr YEnumTypeRecord kPlanarRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"TIFF_Planar_Configuration", u"TIFFPC", Y_FALSE, kPlanarValues);
constexpr YEnumTypeRecord kResolutionUnitRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"TIFF_Resolution_Unit", u"TIFFRU", Y_FALSE, kResolutionUnitValues);
constexpr YEnumTypeRecord kPredictorRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"TIFF_Predictor", u"TIFFP", Y_FALSE, kPredictorValues);
constexpr YEnumTypeRecord kExtraSampleTypeRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"TIFF_Extra_Sample_Type", u"TIFFEST", Y_FALSE, kExtraSampleTypeValues);
constexpr YEnumTypeRecord kSampleFormatRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"TIFF_Sample_Format", u"TIFFSF", Y_FALSE, kSampleFormatValues);
constexpr YEnumTypeRecord kDataOrganizationRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"TIFF_Data_Organization", u"TIFFDO", Y_FALSE, kDataOrganizationValues);
constexpr YEnumTypeRecord kTypeRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"TIFF_Type", u"TIFFT", Y_FALSE, kTypeValues);

}  // namespace

// These stand outside the unnamed namespace, because functions defined inside it could not be
// linked from other files. The same holds for the structure types and TIFF_Info below.
Y_DEFINE_TYPE_FUNCTIONS(YTiffSubfileType, kSubfileTypeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YTiffCompression, kCompressionRecord);
Y_DEFINE_TYPE_FUNCTIONS(YTiffPhotometricInterpretation, kPhotometricRecord);
Y_DEFINE_TYPE_FUNCTIONS(YTiffThreshholding, kThreshholdingRecord);
Y_DEFINE_TYPE_FUNCTIONS(YTiffFillOrder, kFillOrderRecord);
Y_DEFINE_TYPE_FUNCTIONS(YTiffOrientation, kOrientationRecord);
Y_DEFINE_TYPE_FUNCTIONS(YTiffPlanarConfiguration, kPlanarRecord);
Y_DEFINE_TYPE_FUNCTIONS(YTiffResolutionUnit, kResolutionUnitRecord);
Y_DEFINE_TYPE_FUNCTIONS(YTiffPredictor, kPredictorRecord);
Y_DEFINE_TYPE_FUNCTIONS(YTiffExtraSampleType, kExtraSampleTypeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YTiffSampleFormat, kSampleFormatRecord);
Y_DEFINE_TYPE_FUNCTIONS(YTiffDataOrganization, kDataOrganizationRecord);
Y_DEFINE_TYPE_FUNCTIONS(YTiffType, kTypeRecord);

// ---- Structures -----------------------------------------------------------------------------

namespace {

YMemberInfo gSampleInfoFields[] = {
    Y_MEMBER(TiffSampleInfo, BitCount, u"BitCount"),
    Y_MEMBER_OF(TiffSampleInfo, Format, u"Format", YTiffSampleFormatTypeOf),
    Y_MEMBER_OF(TiffSampleInfo, ExtraType, u"ExtraType", YTiffExtraSampleTypeTypeOf),
};
// One entry locates one strip or one tile in the file. TIFF itself keeps offsets and byte counts
// in two parallel arrays; here each pair sits in one structure, and DataPartCount gives their
// number.
YMemberInfo gDataPartInfoFields[] = {
    Y_MEMBER(TiffDataPartInfo, Offset, u"Offset"),
    Y_MEMBER(TiffDataPartInfo, ByteCount, u"ByteCount"),
};

// The record can be constexpr although the field table is writable: only the table's address has
// to be a constant, not its contents.
constexpr YStructTypeRecord kSampleInfoRecord =
    ycore::PublicStructRecord<TiffSampleInfo>(YMediaModuleOf, u"TIFF_Sample_Info", gSampleInfoFields);
constexpr YStructTypeRecord kDataPartInfoRecord =
    ycore::PublicStructRecord<TiffDataPartInfo>(YMediaModuleOf, u"TIFF_Data_Part_Info", gDataPartInfoFields);

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YTiffSampleInfo, kSampleInfoRecord);
Y_DEFINE_TYPE_FUNCTIONS(YTiffDataPartInfo, kDataPartInfoRecord);

// ---- TIFF_Info ------------------------------------------------------------------------------

namespace {

// Member tables are writable: their cached names are filled on use.
YMemberInfo gTiffInfoMembers[] = {
    Y_FIELD_MEMBER(TiffInfo, Width).Public().ReadOnly(),  // 1
    Y_FIELD_MEMBER(TiffInfo, Height).Public().ReadOnly(),  // 2
    Y_FIELD_MEMBER_OF(TiffInfo, ByteOrder, YByteOrderTypeOf).Public().ReadOnly(),  // 3
    Y_FIELD_MEMBER_OF(TiffInfo, SubfileType, YTiffSubfileTypeTypeOf).Public().ReadOnly(),  // 4
    Y_FIELD_MEMBER_OF(TiffInfo, SampleInfos, YTiffSampleInfoTypeOf)
        .Public().ReadOnly().Array(offsetof(TiffInfo, SamplesPerPixel)),  // 5
    Y_FIELD_MEMBER(TiffInfo, SamplesPerPixel).Public().ReadOnly(),  // 6
    Y_FIELD_MEMBER(TiffInfo, ExtraSamples).Public().ReadOnly(),  // 7
    Y_FIELD_MEMBER_OF(TiffInfo, Compression, YTiffCompressionTypeOf).Public().ReadOnly(),  // 8
    Y_FIELD_MEMBER_OF(TiffInfo, PhotometricInterpretation, YTiffPhotometricInterpretationTypeOf)
        .Public().ReadOnly(),  // 9
    Y_FIELD_MEMBER_OF(TiffInfo, Threshholding, YTiffThreshholdingTypeOf).Public().ReadOnly(),  // 10
    Y_FIELD_MEMBER(TiffInfo, CellWidth).Public().ReadOnly(),  // 11
    Y_FIELD_MEMBER(TiffInfo, CellHeight).Public().ReadOnly(),  // 12
    Y_FIELD_MEMBER_OF(TiffInfo, FillOrder, YTiffFillOrderTypeOf).Public().ReadOnly(),  // 13
    Y_FIELD_MEMBER_OF(TiffInfo, DocumentName, YArrayTypeOf).Public().ReadOnly(),  // 14
    Y_FIELD_MEMBER_OF(TiffInfo, ImageDescription, YArrayTypeOf).Public().ReadOnly(),  // 15
    Y_FIELD_MEMBER_OF(TiffInfo, Make, YArrayTypeOf).Public().ReadOnly(),  // 16
    Y_FIELD_MEMBER_OF(TiffInfo, Model, YArrayTypeOf).Public().ReadOnly(),  // 17
    Y_FIELD_MEMBER_OF(TiffInfo, DataOrganization, YTiffDataOrganizationTypeOf).Public().ReadOnly(),  // 18
    Y_FIELD_MEMBER_OF(TiffInfo, DataPartInfos, YTiffDataPartInfoTypeOf)
        .Public().ReadOnly().Array(offsetof(TiffInfo, DataPartCount)),  // 19
    Y_FIELD_MEMBER(TiffInfo, DataPartCount).Public().ReadOnly(),  // 20
    Y_FIELD_MEMBER_OF(TiffInfo, Orientation, YTiffOrientationTypeOf).Public().ReadOnly(),  // 21
    Y_FIELD_MEMBER(TiffInfo, RowsPerStrip).Public().ReadOnly(),  // 22
    Y_FIELD_MEMBER_OF(TiffInfo, XResolution, YURationalTypeOf).Public().ReadOnly(),  // 23
    Y_FIELD_MEMBER_OF(TiffInfo, YResolution, YURationalTypeOf).Public().ReadOnly(),  // 24
    Y_FIELD_MEMBER_OF(TiffInfo, PlanarConfiguration, YTiffPlanarConfigurationTypeOf).Public().ReadOnly(),  // 25
    Y_FIELD_MEMBER_OF(TiffInfo, PageName, YArrayTypeOf).Public().ReadOnly(),  // 26
    Y_FIELD_MEMBER_OF(TiffInfo, XPosition, YURationalTypeOf).Public().ReadOnly(),  // 27
    Y_FIELD_MEMBER_OF(TiffInfo, YPosition, YURationalTypeOf).Public().ReadOnly(),  // 28
    Y_FIELD_MEMBER(TiffInfo, T4Options).Public().ReadOnly(),  // 29
    Y_FIELD_MEMBER(TiffInfo, T6Options).Public().ReadOnly(),  // 30
    Y_FIELD_MEMBER_OF(TiffInfo, ResolutionUnit, YTiffResolutionUnitTypeOf).Public().ReadOnly(),  // 31
    Y_FIELD_MEMBER(TiffInfo, PageNumber).Public().ReadOnly(),  // 32
    Y_FIELD_MEMBER(TiffInfo, NumberOfPages).Public().ReadOnly(),  // 33
    Y_FIELD_MEMBER_OF(TiffInfo, Software, YArrayTypeOf).Public().ReadOnly(),  // 34
    Y_FIELD_MEMBER_OF(TiffInfo, DateTime, YArrayTypeOf).Public().ReadOnly(),  // 35
    Y_FIELD_MEMBER_OF(TiffInfo, Artist, YArrayTypeOf).Public().ReadOnly(),  // 36
    Y_FIELD_MEMBER_OF(TiffInfo, HostComputer, YArrayTypeOf).Public().ReadOnly(),  // 37
    Y_FIELD_MEMBER_OF(TiffInfo, Predictor, YTiffPredictorTypeOf).Public().ReadOnly(),  // 38
    Y_FIELD_MEMBER_OF(TiffInfo, ColorMap, YArrayTypeOf).Public().ReadOnly(),  // 39
    Y_FIELD_MEMBER(TiffInfo, TileWidth).Public().ReadOnly(),  // 40
    Y_FIELD_MEMBER(TiffInfo, TileHeight).Public().ReadOnly(),  // 41
    Y_FIELD_MEMBER(TiffInfo, TilesHorz).Public().ReadOnly(),  // 42
    Y_FIELD_MEMBER(TiffInfo, TilesVert).Public().ReadOnly(),  // 43
    Y_FIELD_MEMBER_OF(TiffInfo, SMinSampleValue, YArrayTypeOf).Public().ReadOnly(),  // 44
    Y_FIELD_MEMBER_OF(TiffInfo, SMaxSampleValue, YArrayTypeOf).Public().ReadOnly(),  // 45
    Y_FIELD_MEMBER_OF(TiffInfo, Copyright, YArrayTypeOf).Public().ReadOnly(),  // 46
    Y_FIELD_MEMBER_OF(TiffInfo, UnknownTags, YKeyValuePairTypeOf)
        .Public().ReadOnly().Array(offsetof(TiffInfo, UnknownTagCount)),  // 47
};
// Adding or dropping a property stops the build until this count is changed too. The three array
// properties read their length through the offset of a count field, so SamplesPerPixel,
// DataPartCount and UnknownTagCount must match the blocks they describe whenever the object can be
// read.
static_assert(std::size(gTiffInfoMembers) == 47, "47 TIFF_Info properties");

// Releases what the info owns and clears the fields, so that the member
// table's own pass over them finds nothing left to release.
YResult TiffInfoDispose(HYObject hObject) {
  // The handle is taken as a TiffInfo without a check, since this function is reached only through
  // kTiffInfoRecord.
  TiffInfo* pInfo = TiffInfoOfUnchecked(hObject);
  YMemoryFree(pInfo->SampleInfos);
  pInfo->SampleInfos = nullptr;
  // The count goes to zero together with the pointer. The member table uses it as the array
  // length, so a count left at 3 would send a later pass over three elements of a null array.
  pInfo->SamplesPerPixel = 0;
  YMemoryFree(pInfo->DataPartInfos);
  pInfo->DataPartInfos = nullptr;
  pInfo->DataPartCount = 0;
  // The list holds addresses of the fields, not copies of the handles, so that the fields
  // themselves are cleared. It matches the thirteen properties typed as arrays in the member
  // table; a new property of that kind belongs here as well.
  for (HYObject* ph : {&pInfo->DocumentName, &pInfo->ImageDescription, &pInfo->Make, &pInfo->Model, &pInfo->PageName,
                       &pInfo->Software, &pInfo->DateTime, &pInfo->Artist, &pInfo->HostComputer, &pInfo->ColorMap,
                       &pInfo->SMinSampleValue, &pInfo->SMaxSampleValue, &pInfo->Copyright}) {
    ycore::ClearHandle(ph);
  }
  // The pairs are disposed before their block is freed, because afterwards they could no longer be
  // reached. Only the first UnknownTagCount entries are visited; the capacity may be larger, and
  // the slots beyond the count hold no pairs to dispose.
  for (YInt32 i = 0; i < pInfo->UnknownTagCount; ++i) YKeyValuePairDispose(&pInfo->UnknownTags[i]);
  YMemoryFree(pInfo->UnknownTags);
  pInfo->UnknownTags = nullptr;
  pInfo->UnknownTagCount = 0;
  // The capacity is not in the member table, so it has to be reset here. Left as it was, it would
  // promise room in a block that is gone.
  pInfo->UnknownTagCapacity = 0;
  return Y_OK;
}

// Adapts the shared initialiser, which is visible to other files, to the slot in the type record.
YResult TiffInfoInit(HYObject hObject) { return ymedia::YTiffInfoInitInstance(hObject); }

// The designated initialisers must follow the order in which the fields are declared. The base
// size and the full size differ by what TiffInfo adds to ImageInfo, and both come from sizeof, so
// new fields need no change here. The type is sealed, so no derived type builds on this layout.
constexpr ymedia::ImageInfoTypeRecord kTiffInfoRecord = {
    .expandable = {
        .object = ycore::ObjectPart<ymedia::ImageInfoTypeRecord>(YMediaModuleOf, {
            .name = u"TIFF_Info",
            .baseTypeOf = YImageInfoTypeOf,
            .baseInstanceSize = sizeof(ymedia::ImageInfo),
            .instanceSize = sizeof(TiffInfo),
            .members = gTiffInfoMembers,
            .isSealed = Y_TRUE,
            .instanceInit = TiffInfoInit,
            .dispose = TiffInfoDispose,
            .isCloneable = Y_TRUE,
        }),
    },
    .PrepareForImage = nullptr,  // PrepareForImage, the base's: TIFF is not written
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YTiffInfo, kTiffInfoRecord);

namespace ymedia {

// Gives a new info the values that hold when a file leaves the tags out. Fields not named here
// keep what the instance memory already contains. It stores a new sample block without releasing
// an earlier one, so it is meant for an instance that does not own one yet.
YResult YTiffInfoInitInstance(HYObject hInfo) noexcept {
  Y_CHECK_ARG_NULL(hInfo);
  TiffInfo* pInfo = TiffInfoOfUnchecked(hInfo);
  void* pBlock = nullptr;
  // The allocation comes first because it is the step that can fail: an error returns before any
  // field has been touched. TiffInfoDispose later releases the block with YMemoryFree.
  Y_CHECK(YMemoryAllocateZeroed(sizeof(TiffSampleInfo), &pBlock));
  pInfo->SampleInfos = static_cast<TiffSampleInfo*>(pBlock);
  // The bit count of 0 means not yet filled in. An info left as it is here passes the compression,
  // orientation and layout checks of YTiffInfoCheckPixelFormat, then is refused because 0 is not
  // an accepted bit count.
  pInfo->SampleInfos[0] = {0, tiffsfUnsignedInteger, tiffestNone};
  pInfo->SamplesPerPixel = 1;
  pInfo->ByteOrder = yboLittleEndian;
  pInfo->SubfileType = tiffstNone;
  pInfo->Compression = tiffcUncompressed;
  // No photometric value of TIFF is negative, so -1 cannot be mistaken for one; zero could, as it
  // is a real tag value there. In the pixel format decision it falls to the default case, which
  // refuses it unless flag bit 0 is set.
  pInfo->PhotometricInterpretation = static_cast<YInt32>(-1);
  pInfo->Threshholding = tiffthNone;
  pInfo->FillOrder = tifffoNormal;
  pInfo->DataOrganization = tiffdoStrips;
  pInfo->Orientation = tiffoTopDownLeftToRight;
  // This is the TIFF default of 2^32 - 1, which puts all rows into a single strip.
  pInfo->RowsPerStrip = 0xFFFFFFFFu;
  pInfo->PlanarConfiguration = tiffpcChunky;
  pInfo->ResolutionUnit = tiffruInch;
  pInfo->PageNumber = 0xFFFFFFFFu;
  pInfo->Predictor = tiffpNone;
  return Y_OK;
}

}  // namespace ymedia

// ---- Pixel format ---------------------------------------------------------------------------

namespace {

// The palette channels' width and format from the ColorMap element type.
YResult PaletteChannels(HYObject hColorMap, YChannelFormat* pFormat, YInt32* pBits) {
  // Both outputs are written together and only on success, so a refused map leaves the caller's
  // values as they were. A usual TIFF colour map has 16-bit unsigned entries, which gives
  // ycfUnsignedInteger and 16.
  YTypeCode code = ytcNone;
  // A palette image without a colour map has no colours to describe, so it is refused rather than
  // given a default width.
  if (hColorMap == nullptr) return ycore::ReportNotSupported();
  Y_CHECK(YValueGetTypeCode(hColorMap, &code));
  switch (code) {
    case ytcByte: *pFormat = ycfUnsignedInteger; *pBits = 8; return Y_OK;
    case ytcSByte: *pFormat = ycfSignedInteger; *pBits = 8; return Y_OK;
    case ytcUInt16: *pFormat = ycfUnsignedInteger; *pBits = 16; return Y_OK;
    case ytcInt16: *pFormat = ycfSignedInteger; *pBits = 16; return Y_OK;
    case ytcUInt32: *pFormat = ycfUnsignedInteger; *pBits = 32; return Y_OK;
    case ytcInt32: *pFormat = ycfSignedInteger; *pBits = 32; return Y_OK;
    case ytcSingle: *pFormat = ycfFloatingPoint; *pBits = 32; return Y_OK;
    case ytcDouble: *pFormat = ycfFloatingPoint; *pBits = 64; return Y_OK;
    // Types with no channel format in this list, such as 64-bit integers and text, end here.
    default:
      return ycore::ReportNotSupported();
  }
}

// Judges the image by itself; its format and size are not compared with those of the info. The
// getters run first, so their errors are returned before any limit is tested.
YResult CheckImage(HYObject hImage) {
  YPixelFormat format = 0;
  YUInt32 width = 0, height = 0;
  Y_CHECK(YImageGetPixelFormat(hImage, &format));
  Y_CHECK(YImageGetWidth(hImage, &width));
  Y_CHECK(YImageGetHeight(hImage, &height));
  // Flag bit 0 has no effect here: it lets an info have an undefined pixel type, never an image.
  if (YPixelFormatGetPixelType(format) == yptUndefined)
    return ycore::ReportNotSupported(u"Not supported pixel format.");
  // The limit is the largest signed 32-bit value. A width of 0x7FFFFFFF passes, while 0x80000000
  // would turn negative if held in a YInt32.
  if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return ycore::ReportNotSupported(u"Not supported resolution.");
  return Y_OK;
}

}  // namespace

// Checks the info first, then the image, and either may be absent; with both null and no format
// asked for, the result is Y_OK. The output is written once the info has been accepted, so it can
// hold a format even when the image is then refused and an error returned. Of the flags, only bit
// 0 is read.
extern "C" YResult YTiffInfoCheckPixelFormat(HYObject hInfo, HYObject hImage, YUInt32 flags,
                                             YPixelFormat* pPixelFormat) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  // A NULL info is taken when no format is asked for; any other info is
  // checked, whether or not a format is asked for.
  if (pPixelFormat != nullptr) Y_CHECK_ARG_NULL(hInfo);
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YTiffInfo);
  if (hInfo != nullptr) {
    const TiffInfo* pInfo = TiffInfoOfUnchecked(hInfo);
    // The same signed 32-bit limit as for images, tested before anything else in the info.
    if (pInfo->Width > 0x7FFFFFFFu || pInfo->Height > 0x7FFFFFFFu)
      return ycore::ReportNotSupported(u"One of image dimensions too large.");
    switch (pInfo->Compression) {
      case tiffcUncompressed: case tiffcGroup3Fax: case tiffcGroup4Fax: case tiffcLZW: case tiffcPackBits: break;
      default:
        return ycore::ReportNotSupported(u"Not supported compression type");
    }
    // Only the plain orientation is accepted, so the resulting format never has to tell of a flip
    // or rotation that is still due.
    if (pInfo->Orientation != tiffoTopDownLeftToRight) return ycore::ReportNotSupported(u"Not supported orientation");
    if (pInfo->FillOrder != tifffoNormal && pInfo->FillOrder != tifffoReverse)
      return ycore::ReportNotSupported(u"Not supported fill order");
    if (pInfo->PlanarConfiguration != tiffpcChunky && pInfo->PlanarConfiguration != tiffpcPlanar) {
      return ycore::ReportNotSupported(u"Not supported planar configuration");
    }
    const YInt32 spp = pInfo->SamplesPerPixel;
    // This test must precede the use of SampleInfos[0] below, which needs a block with at least
    // one entry.
    if (spp < 1 || pInfo->SampleInfos == nullptr) return ycore::ReportNotSupported();
    // With one sample per pixel, planar and chunky data are laid out alike, so such an image is
    // not called separated.
    YBoolean separated = pInfo->PlanarConfiguration == tiffpcPlanar && spp != 1 ? Y_TRUE : Y_FALSE;
    const TiffSampleInfo& first = pInfo->SampleInfos[0];
    switch (first.BitCount) {
      case 1: case 2: case 4: case 8: case 16: case 32: case 64: break;
      default:
        return ycore::ReportNotSupported(u"Not supported bits per channel value");
    }
    // Samples narrower than a byte are accepted only when they stand alone: 1-bit grayscale
    // passes, 4-bit RGB with three samples does not.
    if (first.BitCount < 8 && spp != 1) return ycore::ReportNotSupported();
    YChannelFormat channelFormat = ycfUnsignedInteger;
    switch (first.Format) {
      case tiffsfUnsignedInteger: channelFormat = ycfUnsignedInteger; break;
      case tiffsfSignedInteger: channelFormat = ycfSignedInteger; break;
      case tiffsfFloatingPoint: channelFormat = ycfFloatingPoint; break;
      default:
        return ycore::ReportNotSupported(u"Not supported sample format");
    }
    // A pixel format holds one width and one channel format for all channels, so every sample must
    // match the first. Bit counts of 8, 8, 8 pass; 8, 8, 16 are refused at the third.
    for (YInt32 i = 1; i < spp; ++i) {
      if (pInfo->SampleInfos[i].BitCount != first.BitCount || pInfo->SampleInfos[i].Format != first.Format) {
        return ycore::ReportNotSupported();
      }
    }
    YExtraChannel extra = yecNone;
    // An extra sample of unspecified meaning is read past: the image holds
    // the colour samples only.
    bool unspecified = false;
    if (pInfo->ExtraSamples == 1) {
      // With a single sample declared extra there would be no colour sample left: 1 - 1 = 0.
      if (spp < 2) return ycore::ReportNotSupported();
      // TIFF stores extra samples after the colour samples, so the only one is the last. For RGB
      // with alpha, spp is 4 and the type is read from index 3.
      switch (pInfo->SampleInfos[spp - 1].ExtraType) {
        case tiffestAssociatedAlpha: extra = yecPAlpha; break;
        case tiffestUnassociatedAlpha: extra = yecAlpha; break;
        case tiffestUnspecified: unspecified = true; break;
        default:
          return ycore::ReportNotSupported();
      }
    } else if (pInfo->ExtraSamples > 1) {
      return ycore::ReportNotSupported(u"Not supported extra sample count");
    }
    // Counts the samples that carry colour. Four samples with one declared extra give 3; four with
    // none declared give 4, which the RGB case below treats separately.
    const YInt32 colourSamples = spp - (pInfo->ExtraSamples == 1 ? 1 : 0);
    YPixelType pixelType = yptUndefined;
    // Alpha counts as a channel, an unspecified extra sample does not. RGB plus alpha gives 4
    // channels, RGB plus an unspecified sample gives 3.
    YInt32 channelCount = unspecified ? colourSamples : spp, bitsPerChannel = static_cast<YInt32>(first.BitCount),
           bitsPerIndex = 0;
    // Dropping the unspecified sample can leave one channel. Planar grayscale with such a sample
    // has spp 2, so separated was set above, yet the image has a single plane.
    if (channelCount == 1) separated = Y_FALSE;
    switch (pInfo->PhotometricInterpretation) {
      case tiffpiWhiteIsZero:
      case tiffpiBlackIsZero:
        // Both polarities give the same pixel type. The resulting format does not say whether zero
        // is white, so a caller that needs this must read PhotometricInterpretation.
        pixelType = yptGrayscale;
        if (colourSamples == 1) break;
        // A second sample that the file does not declare as extra is taken as premultiplied alpha.
        // This makes two channels, as channelCount is already spp.
        if (spp == 2 && pInfo->ExtraSamples == 0) { extra = yecPAlpha; break; }
        return ycore::ReportNotSupported();
      case tiffpiRGB:
        pixelType = yptRgb;
        if (colourSamples == 3) break;
        // The same reading for four samples with none declared extra: three colours and
        // premultiplied alpha. Three samples, or four with one declared, leave by the line above;
        // five with one declared are refused.
        if (spp == 4 && pInfo->ExtraSamples == 0) { extra = yecPAlpha; break; }
        return ycore::ReportNotSupported();
      case tiffpiRGB_Palette:
        pixelType = yptRgb;
        // The format describes the colours after lookup: three channels kept together, with the
        // stored sample acting as an index.
        separated = Y_FALSE;
        channelCount = 3;
        // The sample width must be saved before the next call overwrites bitsPerChannel with the
        // palette's width. An 8-bit index into a 16-bit unsigned map ends with bitsPerIndex 8 and
        // bitsPerChannel 16.
        bitsPerIndex = bitsPerChannel;
        Y_CHECK(PaletteChannels(pInfo->ColorMap, &channelFormat, &bitsPerChannel));
        break;
      default:
        // Bit 0 of the flags is the caller's consent to a format whose colour meaning is unknown.
        // Such a format takes the raw samples, so what was worked out above about extra samples is
        // undone in the lines that follow.
        if ((flags & 0x1u) == 0) return ycore::ReportNotSupported(u"Unknown pixel type not supported");
        pixelType = yptUndefined;
        extra = yecNone;
        channelCount = spp;  // every sample a channel, the unspecified one too
        // Worked out again from spp, because the single-channel rule above may have cleared it.
        // Planar data with two samples, one unspecified, was set to not separated there; here both
        // samples are channels, so it is separated again.
        separated = pInfo->PlanarConfiguration == tiffpcPlanar && spp != 1 ? Y_TRUE : Y_FALSE;
        break;
    }
    switch (pInfo->Predictor) {
      case tiffpNone: break;
      case tiffpHorizontalDifferencing:
        // This predictor stores differences between neighbouring integers, so floating-point
        // channels and those narrower than a byte are refused. A 1-bit grayscale image with it
        // stops here.
        if (bitsPerChannel < 8 || channelFormat == ycfFloatingPoint) return ycore::ReportNotSupported();
        break;
      case tiffpFPHorizontalDifferencing:
        // The floating-point predictor rearranges the bytes of floating-point values before
        // differencing, so it has no meaning for integer channels.
        if (channelFormat != ycfFloatingPoint) return ycore::ReportNotSupported();
        break;
      default:
        return ycore::ReportNotSupported();
    }
    // The format is built in a local variable, so a failure leaves the caller's output untouched.
    // It is built even when no format was asked for, so that a combination YPixelFormatMake
    // refuses is still reported.
    YPixelFormat format = 0;
    Y_CHECK(YPixelFormatMake(pixelType, extra, channelCount, channelFormat, bitsPerChannel, bitsPerIndex, separated,
                             &format));
    if (pPixelFormat != nullptr) *pPixelFormat = format;
  }
  // Reached with an accepted info or with none. Without an image there is nothing more to check.
  if (hImage == nullptr) return Y_OK;
  return CheckImage(hImage);
}
