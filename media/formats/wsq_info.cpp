// WSQ_Info: the tables and frame header a WSQ read met and the writer's
// settings; the two decomposition trees both directions derive from the
// image size; and the test whether an image can be written as WSQ.
#include "media/formats/wsq_private.h"

#include "core/module_kit.h"

#include <cmath>
#include <cstring>
#include <iterator>

namespace ymedia {

// Row and column flags per wavelet-tree node.
const WsqNodeFlags kWsqNodeFlags[kWsqWaveletNodes] = {
    {0, 0},  // 0: the image
    {0, 0},  // 1
    {1, 0},  // 2
    {0, 1},  // 3
    {1, 1},  // 4
    {0, 0},  // 5
    {1, 0},  // 6
    {0, 1},  // 7
    {0, 0},  // 8
    {1, 0},  // 9
    {0, 1},  // 10
    {1, 1},  // 11
    {0, 0},  // 12
    {1, 0},  // 13
    {0, 1},  // 14
    {1, 1},  // 15
    {0, 0},  // 16
    {1, 0},  // 17
    {0, 1},  // 18
    {1, 1},  // 19
    {0, 0},  // 20
};

// Cuts a rectangle into four that cover it without overlap: top left, top right, bottom left,
// bottom right. The flags say which side gets the extra column or row of an odd size. A width of 5
// becomes 3 + 2 when fx is 0 and 2 + 3 otherwise.
YResult YWsqSplitQuadrants(const YRect& rect, YInt32 fx, YInt32 fy, YRect* arQuadrants) noexcept {
  Y_CHECK_ARG_NULL(arQuadrants);
  const YInt32 w1 = fx == 0 ? (rect.Width + 1) / 2 : rect.Width / 2;
  const YInt32 h1 = fy == 0 ? (rect.Height + 1) / 2 : rect.Height / 2;
  arQuadrants[0] = {rect.X, rect.Y, w1, h1};
  arQuadrants[1] = {rect.X + w1, rect.Y, rect.Width - w1, h1};
  arQuadrants[2] = {rect.X, rect.Y + h1, w1, rect.Height - h1};
  arQuadrants[3] = {rect.X + w1, rect.Y + h1, rect.Width - w1, rect.Height - h1};
  return Y_OK;
}

namespace {

// Splits a node by its own flags and returns one part. The node must already be filled in, so
// parents have to be built before their children.
YRect Quadrant(const YRect* arTree, YInt32 node, YInt32 quadrant) {
  YRect quadrants[4];
  YWsqSplitQuadrants(arTree[node], kWsqNodeFlags[node].row, kWsqNodeFlags[node].column, quadrants);
  return quadrants[quadrant];
}

}  // namespace

// Fills the 21 nodes from the image downwards, each line using only nodes set by the lines before
// it. For a width of 500, nodes 1, 5, 8 and 20 are 250, 125, 63 and 32 wide, odd sizes being
// rounded up there because their parents have the flags 0, 0.
YResult YWsqBuildWaveletTree(YInt32 width, YInt32 height, YRect* arWaveletTree) noexcept {
  Y_CHECK_ARG_NULL(arWaveletTree);
  YRect* t = arWaveletTree;
  t[0] = {0, 0, width, height};
  for (YInt32 q = 0; q < 4; ++q) t[1 + q] = Quadrant(t, 0, q);
  // The fourth quadrant of node 1 is not split any further, so it is no node of this tree;
  // YWsqBuildQuantizationTree takes it directly as subband 51.
  for (YInt32 q = 0; q < 3; ++q) t[5 + q] = Quadrant(t, 1, q);
  for (YInt32 q = 0; q < 4; ++q) t[8 + q] = Quadrant(t, 5, q);
  for (YInt32 q = 0; q < 4; ++q) t[12 + q] = Quadrant(t, 6, q);
  for (YInt32 q = 0; q < 4; ++q) t[16 + q] = Quadrant(t, 7, q);
  // Of nodes 8 to 19 only node 8 has a child in this tree, its top left quadrant.
  t[20] = Quadrant(t, 8, 0);
  return Y_OK;
}

// Lists the 64 final rectangles, which together cover the image exactly once. The index given here
// is the subband number used for QBin, so the order must not change on its own. Needs a complete
// wavelet tree.
YResult YWsqBuildQuantizationTree(const YRect* arWaveletTree, YRect* arQuantizationTree) noexcept {
  Y_CHECK_ARG_NULL(arWaveletTree);
  Y_CHECK_ARG_NULL(arQuantizationTree);
  const YRect* w = arWaveletTree;
  YRect* q = arQuantizationTree;
  for (YInt32 i = 0; i < 4; ++i) q[i] = Quadrant(w, 20, i);
  // Quadrant 0 of node 8 is left out because it is node 20, whose four parts are already subbands
  // 0 to 3.
  for (YInt32 i = 1; i < 4; ++i) q[3 + i] = Quadrant(w, 8, i);
  for (YInt32 node = 9; node <= 19; ++node) {
    // The eleven nodes 9 to 19 fill subbands 7 to 50, four each. Part 2 of node 12, for example,
    // is subband 7 + 4 * 3 + 2 = 21.
    for (YInt32 i = 0; i < 4; ++i) q[7 + 4 * (node - 9) + i] = Quadrant(w, node, i);
  }
  q[51] = Quadrant(w, 1, 3);
  for (YInt32 i = 0; i < 4; ++i) q[52 + i] = Quadrant(w, 2, i);
  for (YInt32 i = 0; i < 4; ++i) q[56 + i] = Quadrant(w, 3, i);
  for (YInt32 i = 0; i < 4; ++i) q[60 + i] = Quadrant(w, 4, i);
  return Y_OK;
}

}  // namespace ymedia

namespace {

using ymedia::WsqInfoOfUnchecked;
using ymedia::WsqInfo;

// The kind check of an info handed in: -11 for NULL, -10 with a message of
// its own for an object of another type.
YResult CheckedWsqInfo(HYObject hInfo) {
  Y_CHECK_ARG_NULL(hInfo);
  if (!ycore::IsKind<YWsqInfoTypeOf>(hInfo)) return ycore::ReportInvalidArgument(u"hInfo is not a WSQ_Info", u"hInfo");
  return Y_OK;
}

// Copies min(count, valuesLength) elements and returns count.
template <typename T>
YResult CopyArray(const T* pSource, YInt32 count, T* arValues, YInt32 valuesLength) {
  // A null array asks for the size only. In both cases the result is the full count, so a caller
  // with a short array can tell that elements were left out.
  if (arValues == nullptr) return count;
  Y_CHECK_ARG_NOT_NEGATIVE(valuesLength);
  const YInt32 n = count < valuesLength ? count : valuesLength;
  if (n > 0) std::memcpy(arValues, pSource, sizeof(T) * static_cast<YSizeType>(n));
  return count;
}

// The low eight bits stand for the Huffman tables by index, the same bits that DecodeInto tests
// with 1 << selector. The values are flags and can be combined.
constexpr YStdValue kDefinedFieldsValues[] = {
    {u"DHT[0]", {{0x1}, 0}},        // Huffman table 0
    {u"DHT[1]", {{0x2}, 0}},        // Huffman table 1
    {u"DHT[2]", {{0x4}, 0}},        // Huffman table 2
    {u"DHT[3]", {{0x8}, 0}},        // Huffman table 3
    {u"DHT[4]", {{0x10}, 0}},       // Huffman table 4
    {u"DHT[5]", {{0x20}, 0}},       // Huffman table 5
    {u"DHT[6]", {{0x40}, 0}},       // Huffman table 6
    {u"DHT[7]", {{0x80}, 0}},       // Huffman table 7
    {u"DQT", {{0x200}, 0}},         // quantization table
    {u"DTT_LOW", {{0x400}, 0}},     // low-pass filter
    {u"DTT_HIGH", {{0x800}, 0}},    // high-pass filter
    {u"NIST_COM", {{0x1000}, 0}},   // NIST comment
};

using ycore::MemberProc;

// The property procedures forward to the exported functions, so a value set through the member
// table passes the same checks as a direct call, such as the range check of the bit rate.
YResult GetBitRateProperty(HYObject hInfo, YSingle* pValue) { return YWsqInfoGetBitRate(hInfo, pValue); }
YResult SetBitRateProperty(HYObject hInfo, YSingle value) { return YWsqInfoSetBitRate(hInfo, value); }
YResult GetHasNISTComProperty(HYObject hInfo, YBoolean* pValue) { return YWsqInfoGetHasNISTCom(hInfo, pValue); }
YResult SetHasNISTComProperty(HYObject hInfo, YBoolean value) { return YWsqInfoSetHasNISTCom(hInfo, value); }
YResult GetNISTComProperty(HYObject hInfo, HYObject* phValue) { return YWsqInfoGetNISTCom(hInfo, phValue); }
YResult GetImplementationNumberProperty(HYObject hInfo, YUInt16* pValue) {
  return YWsqInfoGetImplementationNumber(hInfo, pValue);
}

// Member tables are writable: their cached names are filled on use.
YMemberInfo kWsqInfoMembers[] = {
    Y_FIELD_MEMBER(WsqInfo, DefinedFields).Public().ReadOnly().StdValues(kDefinedFieldsValues, true).Attributes(yaSet),
    Y_FIELD_MEMBER(WsqInfo, RestartInterval).Public().ReadOnly(),
    Y_FIELD_MEMBER(WsqInfo, BlackCalibrationValue).Public().ReadOnly(),
    Y_FIELD_MEMBER(WsqInfo, WhiteCalibrationValue).Public().ReadOnly(),
    Y_FIELD_MEMBER(WsqInfo, Width).Public().ReadOnly(),
    Y_FIELD_MEMBER(WsqInfo, Height).Public().ReadOnly(),
    Y_FIELD_MEMBER(WsqInfo, MShift).Public().ReadOnly(),
    Y_FIELD_MEMBER(WsqInfo, RScale).Public().ReadOnly(),
    Y_FIELD_MEMBER(WsqInfo, EncoderAlgorithm).Public().ReadOnly(),
    Y_FIELD_MEMBER(WsqInfo, ImplementationNumber)
        .Public()
        .ReadOnly()
        .Procs(MemberProc<GetImplementationNumberProperty>(), nullptr),  // ImplementationNumber
    Y_FIELD_MEMBER(WsqInfo, BitRate)
        .Public()
        .Default(0.75)
        .Procs(MemberProc<GetBitRateProperty>(), MemberProc<SetBitRateProperty>()),
    Y_BOOLEAN_FIELD_MEMBER(WsqInfo, HasNISTCom)
        .Public()
        .Default(1)
        .Procs(MemberProc<GetHasNISTComProperty>(), MemberProc<SetHasNISTComProperty>()),
    Y_FIELD_MEMBER_OF(WsqInfo, NISTCom, YNistComTypeOf)
        .Public()
        .ReadOnly()
        .Attributes(yaCache)
        .Procs(MemberProc<GetNISTComProperty>(), nullptr),  // NISTCom
    ycore::TypedMember<YRect>(u"Subbands", 0, YRectTypeOf)
        .Public()
        .ReadOnly()
        .Array(0)
        .Procs(MemberProc<YWsqInfoGetSubbands>(), nullptr),  // Subbands
    ycore::TypedMember<YDouble>(u"QBin", 0, YDoubleTypeOf)
        .Public()
        .ReadOnly()
        .Array(0)
        .Procs(MemberProc<YWsqInfoGetQBin>(), nullptr),  // QBin
    ycore::TypedMember<YDouble>(u"ZBin", 0, YDoubleTypeOf)
        .Public()
        .ReadOnly()
        .Array(0)
        .Procs(MemberProc<YWsqInfoGetZBin>(), nullptr),  // ZBin
    ycore::TypedMember<YInt16>(u"BinIndex", 0, YInt16TypeOf)
        .Public()
        .ReadOnly()
        .Array(0)
        .Procs(MemberProc<YWsqInfoGetBinIndex>(), nullptr),  // BinIndex
};
// Adding or removing a member stops the build until this number is changed as well.
static_assert(std::size(kWsqInfoMembers) == 17, "17 WSQ_Info properties");

// Sets the values that differ from zero. Bit rate and comment flag must agree with the defaults
// declared in the member table, 0.75 and 1. The comment block created here belongs to the info and
// is released in WsqInfoDispose.
YResult WsqInfoInit(HYObject hObject) {
  WsqInfo* pInfo = WsqInfoOfUnchecked(hObject);
  pInfo->BitRate = 0.75f;
  pInfo->HasNISTCom = Y_TRUE;
  pInfo->ImplementationNumber = ymedia::kWsqImplementationNumber;
  return YNistComCreate(0, &pInfo->NISTCom);
}

// Clearing the pointer matters as much as freeing: null is how YWsqInfoGetBinIndex and the copy
// recognize an info without kept coefficients.
void FreeBinIndex(WsqInfo* pInfo) {
  YMemoryFree(pInfo->BinIndex);
  pInfo->BinIndex = nullptr;
}

YResult WsqInfoDispose(HYObject hObject) {
  WsqInfo* pInfo = WsqInfoOfUnchecked(hObject);
  FreeBinIndex(pInfo);
  ycore::ClearHandle(&pInfo->NISTCom);
  return Y_OK;
}

// The base copy, then the tables, the kept coefficients (with the frame
// size they are counted by) and a clone of the comment block.
YResult YWsqInfoCopyFrom(HYObject hInfo, HYObject hSrcInfo) {
  Y_CHECK(YExpandableObjectCopyFromSlot(hInfo, hSrcInfo));
  YBoolean isWsq = Y_FALSE;
  Y_CHECK(YTypeIsInstanceByTypeOf(YWsqInfoTypeOf, hSrcInfo, &isWsq));
  // A source of another kind has only the base part to give, and copying an info onto itself needs
  // nothing more.
  if (!isWsq || hSrcInfo == hInfo) return Y_OK;
  WsqInfo* pInfo = WsqInfoOfUnchecked(hInfo);
  const WsqInfo* pSrc = WsqInfoOfUnchecked(hSrcInfo);
  HYObject hClone = nullptr;
  // The clone and the new coefficient array are made before the fields below are touched. If
  // either fails, the target still has its own tables, coefficients and comment block, although
  // the base copy has already been done.
  if (pSrc->NISTCom != nullptr) Y_CHECK(YObjectClone(pSrc->NISTCom, &hClone));
  YInt16* pBinIndex = nullptr;
  const YSizeType count = static_cast<YSizeType>(pSrc->Width) * pSrc->Height;
  if (pSrc->BinIndex != nullptr && count != 0) {
    void* pBlock = nullptr;
    YResult result = YMemoryAllocate(count * sizeof(YInt16), &pBlock);
    if (Y_FAILED(result)) {
      // The clone is not attached to the target yet, so it has to be released here or it would
      // leak.
      if (hClone != nullptr) YObjectUnrefKeepError(hClone);
      return result;
    }
    std::memcpy(pBlock, pSrc->BinIndex, count * sizeof(YInt16));
    pBinIndex = static_cast<YInt16*>(pBlock);
  }
  pInfo->Transform = pSrc->Transform;
  pInfo->Quantization = pSrc->Quantization;
  std::memcpy(pInfo->HuffmanTables, pSrc->HuffmanTables, sizeof pInfo->HuffmanTables);
  std::memcpy(pInfo->Subbands, pSrc->Subbands, sizeof pInfo->Subbands);
  // Width and height must go along with the coefficients, because their product is the only record
  // of how many elements BinIndex holds.
  pInfo->Width = pSrc->Width;
  pInfo->Height = pSrc->Height;
  // From here on nothing can fail, so the old array is freed and the copy takes its place. A
  // source without coefficients leaves null, not the target's former array.
  FreeBinIndex(pInfo);
  pInfo->BinIndex = pBinIndex;
  if (pInfo->NISTCom != nullptr) YObjectUnrefKeepError(pInfo->NISTCom);
  // The target takes over the reference to the clone. It is null when the source has no comment
  // block, and the target then has none either.
  pInfo->NISTCom = hClone;
  return Y_OK;
}

// Passes null in place of the info, so only the image is judged. A frame size the info still holds
// from an earlier read has no influence on the result.
YResult YWsqInfoPrepareForImage(HYObject hInfo, HYObject hImage, HYString, YUInt32 flags) {
  Y_CHECK_ARG_NULL(hInfo);
  return YWsqCheckImage(nullptr, hImage, flags);
}

// Ties the functions above to the type: init and dispose manage the comment block and the
// coefficients, and the CopyFrom slot calls the base one itself before copying the WSQ part.
constexpr ymedia::ImageInfoTypeRecord kWsqInfoRecord = {
    .expandable = {
        .object = ycore::ObjectPart<ymedia::ImageInfoTypeRecord>(YMediaModuleOf, {
            .name = u"WSQ_Info",
            .baseTypeOf = YImageInfoTypeOf,
            .baseInstanceSize = sizeof(ymedia::ImageInfo),
            .instanceSize = sizeof(WsqInfo),
            .members = kWsqInfoMembers,
            .isSealed = Y_TRUE,
            .instanceInit = WsqInfoInit,
            .dispose = WsqInfoDispose,
            .isCloneable = Y_TRUE,
        }),
        .CopyFrom = YWsqInfoCopyFrom,
    },
    .PrepareForImage = YWsqInfoPrepareForImage,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YWsqInfo, kWsqInfoRecord);

// ---- Properties ----

extern "C" YResult YWsqInfoGetBitRate(HYObject hInfo, YSingle* pValue) noexcept {
  Y_CHECK(CheckedWsqInfo(hInfo));
  Y_CHECK_ARG_NULL(pValue);
  *pValue = WsqInfoOfUnchecked(hInfo)->BitRate;
  return Y_OK;
}

extern "C" YResult YWsqInfoSetBitRate(HYObject hInfo, YSingle value) noexcept {
  Y_CHECK(CheckedWsqInfo(hInfo));
  // The range leaves out 0 and includes 8. A refused value leaves the former bit rate in place.
  Y_CHECK_ARG_IN_RANGE(value, value > 0 && value <= 8);  // NaN fails both comparisons
  WsqInfoOfUnchecked(hInfo)->BitRate = value;
  return Y_OK;
}

extern "C" YResult YWsqInfoGetHasNISTCom(HYObject hInfo, YBoolean* pValue) noexcept {
  Y_CHECK(CheckedWsqInfo(hInfo));
  Y_CHECK_ARG_NULL(pValue);
  *pValue = WsqInfoOfUnchecked(hInfo)->HasNISTCom;
  return Y_OK;
}

extern "C" YResult YWsqInfoSetHasNISTCom(HYObject hInfo, YBoolean value) noexcept {
  Y_CHECK(CheckedWsqInfo(hInfo));
  WsqInfoOfUnchecked(hInfo)->HasNISTCom = value;
  return Y_OK;
}

extern "C" YResult YWsqInfoGetNISTCom(HYObject hInfo, HYObject* phValue) noexcept {
  Y_CHECK(CheckedWsqInfo(hInfo));
  Y_CHECK_ARG_NULL(phValue);
  *phValue = WsqInfoOfUnchecked(hInfo)->NISTCom;
  // The caller receives a reference of its own and has to release it. Null is a valid result and
  // comes with success.
  if (*phValue != nullptr) YObjectRef(*phValue);
  return Y_OK;
}

extern "C" YResult YWsqInfoGetImplementationNumber(HYObject hInfo, YUInt16* pValue) noexcept {
  Y_CHECK(CheckedWsqInfo(hInfo));
  Y_CHECK_ARG_NULL(pValue);
  *pValue = WsqInfoOfUnchecked(hInfo)->ImplementationNumber;
  return Y_OK;
}

extern "C" YResult YWsqInfoGetSubbands(HYObject hInfo, YRect* arValues, YInt32 valuesLength) noexcept {
  Y_CHECK(CheckedWsqInfo(hInfo));
  // The return value is the number of subbands, also when the array is null or shorter. The
  // rectangles are the stored ones; nothing is computed from the frame size here. QBin and ZBin
  // below work in the same way.
  return CopyArray(WsqInfoOfUnchecked(hInfo)->Subbands, ymedia::kWsqSubbands, arValues, valuesLength);
}

extern "C" YResult YWsqInfoGetQBin(HYObject hInfo, YDouble* arValues, YInt32 valuesLength) noexcept {
  Y_CHECK(CheckedWsqInfo(hInfo));
  return CopyArray(WsqInfoOfUnchecked(hInfo)->Quantization.QBin, ymedia::kWsqSubbands, arValues, valuesLength);
}

extern "C" YResult YWsqInfoGetZBin(HYObject hInfo, YDouble* arValues, YInt32 valuesLength) noexcept {
  Y_CHECK(CheckedWsqInfo(hInfo));
  return CopyArray(WsqInfoOfUnchecked(hInfo)->Quantization.ZBin, ymedia::kWsqSubbands, arValues, valuesLength);
}

// An info without kept coefficients has none: 0 elements.
extern "C" YResult YWsqInfoGetBinIndex(HYObject hInfo, YInt16* arValues, YInt32 valuesLength) noexcept {
  Y_CHECK(CheckedWsqInfo(hInfo));
  const WsqInfo* pInfo = WsqInfoOfUnchecked(hInfo);
  if (pInfo->BinIndex == nullptr) {
    // A negative length is refused even when there is nothing to copy, so the argument rule is the
    // same with and without coefficients.
    if (arValues != nullptr) Y_CHECK_ARG_NOT_NEGATIVE(valuesLength);
    return 0;
  }
  // The product is taken in 64 bits because the count doubles as the return value and must fit 32
  // signed bits. A frame of 50000 by 40000 gives 2000000000 and passes; 65535 by 65535 gives
  // 4294836225 and is reported as an overflow.
  const YInt64 count = static_cast<YInt64>(pInfo->Width) * pInfo->Height;
  if (count > INT32_MAX) return ycore::ReportOverflow();
  return CopyArray(pInfo->BinIndex, static_cast<YInt32>(count), arValues, valuesLength);
}

// ---- Image check ----

extern "C" YResult YWsqCheckImage(HYObject hInfo, HYObject hImage, YUInt32) noexcept {
  // Both objects are optional and each is checked only when given; with neither, the call
  // succeeds. The flags are ignored.
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  if (hInfo != nullptr) {
    Y_CHECK(CheckedWsqInfo(hInfo));
    const WsqInfo* pInfo = WsqInfoOfUnchecked(hInfo);
    // A dimension of 0 in the info counts as not set and passes; only a value that is set and
    // below the minimum is refused.
    if ((pInfo->Width != 0 && pInfo->Width < ymedia::kWsqMinDimension) ||
        (pInfo->Height != 0 && pInfo->Height < ymedia::kWsqMinDimension)) {
      return Y_REPORT(Y_E_NOT_SUPPORTED, u"One of WSQ image dimensions is too small", nullptr);
    }
  }
  if (hImage == nullptr) return Y_OK;
  YPixelFormat format = 0;
  YUInt32 width = 0, height = 0;
  YSingle horz = 0, vert = 0;
  Y_CHECK(YImageGetPixelFormat(hImage, &format));
  Y_CHECK(YImageGetWidth(hImage, &width));
  Y_CHECK(YImageGetHeight(hImage, &height));
  Y_CHECK(YImageGetHorzResolution(hImage, &horz));
  Y_CHECK(YImageGetVertResolution(hImage, &vert));
  if (ymedia::SampleType(format) == yptUndefined) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"WSQ format does not support images with undefined pixel type", nullptr);
  }
  // 65535 is the largest dimension that 16 bits can hold. Exactly 65535 is still accepted.
  if (width > 65535 || height > 65535) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"WSQ format does not support images with dimensions greater than 65535",
                    nullptr);
  }
  // An image that is too small is reported as an invalid argument, while an info with too small a
  // frame gives the not supported error above, so callers that tell the codes apart must expect
  // both. The casts keep the comparison unsigned, like the image's dimensions.
  if (width < static_cast<YUInt32>(ymedia::kWsqMinDimension) || height < static_cast<YUInt32>(ymedia::kWsqMinDimension)) {
    return ycore::ReportInvalidArgument(u"One of image dimensions is too small for WSQ format", nullptr);
  }
  return Y_OK;
}
