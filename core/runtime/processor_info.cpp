// Processor information: the logical processor count, the vendor, family,
// model and stepping, the brand text and the instruction-set flags, read once
// by the static initialisation of YProcessorInfo and answered from a
// process-wide record afterwards.
#include "core/runtime/runtime_private.h"
#include "core/module_kit.h"

#include "core/types/types_private.h"
#include "core/text.h"
#include "core/values.h"
#include "platform/platform.h"

#include <cstring>
#include <iterator>

namespace {

// The vendor texts of CPUID leaf 0, compared as all 12 characters.
struct VendorText {
  // Exactly 12 characters before the terminator, because the comparison covers a fixed 12 bytes.
  const char* text;
  YProcessorVendor vendor;
};
// The trailing spaces in the SiS, UMC and VIA texts count towards the 12; without them the
// terminator would be compared with a space and never match. Two texts may map to one vendor, as
// for Transmeta.
constexpr VendorText kVendorTexts[] = {
    {"AuthenticAMD", ypvAmd},       {"CentaurHauls", ypvCentaur},
    {"CyrixInstead", ypvCyrix},     {"GenuineIntel", ypvIntel},
    {"Geode by NSC", ypvNationalSemiconductor}, {"NexGenDriven", ypvNexGen},
    {"RiseRiseRise", ypvRiseTechnology}, {"SiS SiS SiS ", ypvSiS},
    {"GenuineTMx86", ypvTransmeta}, {"TransmetaCPU", ypvTransmeta},
    {"UMC UMC UMC ", ypvUmc},       {"VIA VIA VIA ", ypvVia},
};

// Indices into the register array that a CpuidProc fills. The brand text loop relies on this same
// order, EAX to EDX.
constexpr int kEax = 0;
constexpr int kEbx = 1;
constexpr int kEcx = 2;
constexpr int kEdx = 3;

bool Bit(YUInt32 value, int bit) { return ((value >> bit) & 1u) != 0; }
YBoolean Flag(YUInt32 value, int bit) { return Bit(value, bit) ? Y_TRUE : Y_FALSE; }

// Writes the lowest byte first and adds no terminator: 0x756E6547 becomes "Genu".
void StoreText(YAChar* pOut, YUInt32 value) {
  for (int i = 0; i < 4; ++i) pOut[i] = static_cast<YAChar>((value >> (8 * i)) & 0xFF);
}

}  // namespace

namespace ycore {

// Family and model are decoded by the vendor's rule (Intel adds the extended
// fields always, AMD only for base family 15), and the brand text is kept for
// those two vendors only.  The instruction-set flags are read for EVERY
// vendor: the bits of leaves 1 and 0x80000001 mean the same on every x86-64
// processor, and SSE4.2 is reported on AMD processors that have it.
void ProcessorRecordRead(CpuidProc pCpuid, void* pParam, YInt32 count, ProcessorRecord* pRecord) noexcept {
  *pRecord = ProcessorRecord{};
  pRecord->count = count;
  YUInt32 regs[4] = {};
  pCpuid(0, regs, pParam);
  // Leaf 0 returns the highest basic leaf in EAX. It is saved now because each later call
  // overwrites regs.
  YUInt32 maxBasic = regs[kEax];
  StoreText(pRecord->vendorText, regs[kEbx]);
  // The vendor text is spread over EBX, EDX, ECX, in that order: "Genu", "ineI", "ntel".
  StoreText(pRecord->vendorText + 4, regs[kEdx]);
  StoreText(pRecord->vendorText + 8, regs[kEcx]);
  pRecord->vendorText[12] = 0;
  pCpuid(0x80000000u, regs, pParam);
  // The highest extended leaf, which decides below whether the extended flags and the brand text
  // can be asked for.
  YUInt32 maxExtended = regs[kEax];
  for (const VendorText& entry : kVendorTexts) {
    // With no match the vendor keeps the value from the reset at the top.
    if (std::memcmp(entry.text, pRecord->vendorText, 12) == 0) pRecord->vendor = entry.vendor;
  }
  bool known = pRecord->vendor == ypvIntel || pRecord->vendor == ypvAmd;

  if (maxBasic >= 1) {
    pCpuid(1, regs, pParam);
    YUInt32 eax = regs[kEax];
    YInt32 stepping = static_cast<YInt32>(eax & 0xF);
    YInt32 baseModel = static_cast<YInt32>((eax >> 4) & 0xF);
    YInt32 baseFamily = static_cast<YInt32>((eax >> 8) & 0xF);
    YInt32 extendedModel = static_cast<YInt32>((eax >> 16) & 0xF);
    YInt32 extendedFamily = static_cast<YInt32>((eax >> 20) & 0xFF);
    // For any other vendor family, model and stepping keep their reset values, though the flags
    // below are still read.
    if (pRecord->vendor == ypvIntel) {
      pRecord->family = baseFamily + extendedFamily;
      // The extended model is the high digit. For EAX 0x000906EA the base model is 14 and the
      // extended model 9, giving model 9 * 16 + 14 = 158, family 6 and stepping 10.
      pRecord->model = extendedModel * 16 + baseModel;
      pRecord->stepping = stepping;
    } else if (pRecord->vendor == ypvAmd) {
      // For EAX 0x00800F11 the base family is 15 and the extended family 8, giving family 23 and
      // model 1. Below base family 15 both extended fields are ignored.
      pRecord->family = baseFamily == 15 ? extendedFamily + 15 : baseFamily;
      pRecord->model = baseFamily == 15 ? extendedModel * 16 + baseModel : baseModel;
      pRecord->stepping = stepping;
    }
    // These are still the leaf 1 registers, so the flags must be taken before the next call reuses
    // regs.
    YUInt32 ecx = regs[kEcx];
    YUInt32 edx = regs[kEdx];
    pRecord->sse = Flag(edx, 25);
    pRecord->sse2 = Flag(edx, 26);
    pRecord->sse3 = Flag(ecx, 0);
    pRecord->ssse3 = Flag(ecx, 9);
    pRecord->sse41 = Flag(ecx, 19);
    pRecord->sse42 = Flag(ecx, 20);
    pRecord->popcnt = Flag(ecx, 23);
  }
  if (maxExtended >= 0x80000001u) {
    pCpuid(0x80000001u, regs, pParam);
    pRecord->abm = Flag(regs[kEcx], 5);
    pRecord->sse4a = Flag(regs[kEcx], 6);
    pRecord->xop = Flag(regs[kEcx], 11);
  }
  // The brand text takes all three leaves 0x80000002 to 0x80000004, so the highest of them must be
  // available.
  if (known && maxExtended >= 0x80000004u) {
    for (YUInt32 leaf = 0; leaf < 3; ++leaf) {
      pCpuid(0x80000002u + leaf, regs, pParam);
      // Each leaf yields 16 characters, four per register: leaf 1 with register 2 lands at offset
      // 16 + 8 = 24.
      for (int r = 0; r < 4; ++r) StoreText(pRecord->brandText + 16 * leaf + 4 * r, regs[r]);
    }
    // The three leaves fill characters 0 to 47, so the terminator goes at 48.
    pRecord->brandText[48] = 0;
  }
}

}  // namespace ycore

// ---- The record and its static initialisation -------------------------------------------

namespace {

// Filled by YProcessorInfoInitStatic; the readers below call Initialize before they use its
// contents.
ycore::ProcessorRecord gRecord = {};

// Adapts the platform call to the CpuidProc signature. The extra parameter is unused here, which
// is why the initialisation passes null for it.
void PlatformCpuid(YUInt32 leaf, YUInt32 registers[4], void*) { YPlatformCpuid(leaf, registers); }

YResult Initialize() { return YTypeInitializeByTypeOf(YProcessorInfoTypeOf); }

// The text fields as strings in a caller header, copied out.
template <typename Char, YResult (*CopyTo)(HYString, Char*, YInt32)>
YResult CopyText(const YAChar* szText, Char* szValue, YInt32 valueSize) {
  // Callers pass the address of an array inside gRecord, perhaps before it is filled. That works
  // because the characters are read only after this call.
  Y_CHECK(Initialize());
  return ycore::WithWrappedText(szText, [&](HYString hText) { return CopyTo(hText, szValue, valueSize); });
}

YResult NewText(const YAChar* szText, HYString* phValue) {
  Y_CHECK(Initialize());
  return YStringCreateA(szText, -1, phValue);
}

// The member pointer selects the flag, so one body serves every instruction set. A null pValue is
// refused before initialisation is started.
YResult GetFlag(YBoolean ycore::ProcessorRecord::*pFlag, YBoolean* pValue) {
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK(Initialize());
  *pValue = gRecord.*pFlag;
  return Y_OK;
}

// The Raw forms: the thread's last error is kept aside and put back.  With
// no last error the kept handle is NULL: putting it back clears what a failed
// initialisation left, and there is no reference to release.
YBoolean GetFlagRaw(YBoolean ycore::ProcessorRecord::*pFlag) {
  HYError hKept = nullptr;
  YResult kept = YErrorGetLast(nullptr, &hKept);
  // The answer when initialisation fails, so a caller of a Raw form cannot tell failure from an
  // unsupported feature.
  YBoolean value = Y_FALSE;
  YResult result = Initialize();
  if (Y_FAILED(result)) {
    YErrorSuppressed(result);
  } else {
    value = gRecord.*pFlag;
  }
  // If the last error could not be fetched at the start, there is nothing to put back and it is
  // left alone.
  if (Y_SUCCEEDED(kept)) {
    YErrorSetLastObject(hKept, Y_ERROR_FLAG_KEEP_CALL_STACK);
    if (hKept != nullptr) YObjectUnref(reinterpret_cast<HYObject>(hKept));
  }
  return value;
}

}  // namespace

extern "C" YResult YProcessorInfoInitStatic(void) noexcept {
  // Writes straight into the shared record, and has no failure to report.
  ycore::ProcessorRecordRead(PlatformCpuid, nullptr, static_cast<YInt32>(YPlatformGetProcessorCount()), &gRecord);
  return Y_OK;
}

extern "C" YResult YProcessorInfoGetCount(YInt32* pValue) noexcept {
  Y_CHECK(Initialize());
  Y_CHECK_ARG_NULL(pValue);
  *pValue = gRecord.count;
  return Y_OK;
}

extern "C" YResult YProcessorInfoGetVendor(YProcessorVendor* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK(Initialize());
  *pValue = gRecord.vendor;
  return Y_OK;
}

extern "C" YResult YProcessorInfoGetVendorName(HYString* phValue) noexcept {
  return NewText(gRecord.vendorText, phValue);
}
// The template arguments pair the character type with its matching copy function; the A and W
// forms differ in nothing else.
extern "C" YResult YProcessorInfoGetVendorNameA(YAChar* szValue, YInt32 valueSize) noexcept {
  return CopyText<YAChar, YStringCopyToA>(gRecord.vendorText, szValue, valueSize);
}
extern "C" YResult YProcessorInfoGetVendorNameW(YWChar* szValue, YInt32 valueSize) noexcept {
  return CopyText<YWChar, YStringCopyToW>(gRecord.vendorText, szValue, valueSize);
}

// All three pointers are checked before anything is written, so a null argument leaves the other
// outputs untouched.
extern "C" YResult YProcessorInfoGetModelInfo(YInt32* pFamily, YInt32* pModel, YInt32* pStepping) noexcept {
  Y_CHECK_ARG_NULL(pFamily);
  Y_CHECK_ARG_NULL(pModel);
  Y_CHECK_ARG_NULL(pStepping);
  Y_CHECK(Initialize());
  *pFamily = gRecord.family;
  *pModel = gRecord.model;
  *pStepping = gRecord.stepping;
  return Y_OK;
}

// The brand text is read for Intel and AMD only; for other vendors the record holds no characters
// here.
extern "C" YResult YProcessorInfoGetModelName(HYString* phValue) noexcept {
  return NewText(gRecord.brandText, phValue);
}
extern "C" YResult YProcessorInfoGetModelNameA(YAChar* szValue, YInt32 valueSize) noexcept {
  return CopyText<YAChar, YStringCopyToA>(gRecord.brandText, szValue, valueSize);
}
extern "C" YResult YProcessorInfoGetModelNameW(YWChar* szValue, YInt32 valueSize) noexcept {
  return CopyText<YWChar, YStringCopyToW>(gRecord.brandText, szValue, valueSize);
}

// Makes two exported functions per flag: Sse41 with sse41 gives YProcessorInfoIsSse41Supported,
// which returns a result code, and YProcessorInfoIsSse41SupportedRaw, which returns the flag
// itself.
#define Y_PROCESSOR_FLAG(Name, field)                                                               \
  extern "C" YResult YProcessorInfoIs##Name##Supported(YBoolean* pValue) noexcept {                 \
    return GetFlag(&ycore::ProcessorRecord::field, pValue);                                         \
  }                                                                                                 \
  extern "C" YBoolean YProcessorInfoIs##Name##SupportedRaw(void) noexcept {                         \
    return GetFlagRaw(&ycore::ProcessorRecord::field);                                              \
  }

// The second argument must name a YBoolean field of ProcessorRecord. No semicolon follows, since
// the expansion ends with a function body.
Y_PROCESSOR_FLAG(Sse, sse)
Y_PROCESSOR_FLAG(Sse2, sse2)
Y_PROCESSOR_FLAG(Sse3, sse3)
Y_PROCESSOR_FLAG(Ssse3, ssse3)
Y_PROCESSOR_FLAG(Abm, abm)
Y_PROCESSOR_FLAG(Popcnt, popcnt)
Y_PROCESSOR_FLAG(Sse41, sse41)
Y_PROCESSOR_FLAG(Sse42, sse42)
Y_PROCESSOR_FLAG(Sse4a, sse4a)
Y_PROCESSOR_FLAG(Xop, xop)

#undef Y_PROCESSOR_FLAG

// ---- The types YProcessorInfo and YProcessorVendor ---------------------------------------

namespace {

YResult StaticInit() { return YProcessorInfoInitStatic(); }

// Static type: it sets no instance size or dispose, and its staticInit is what Initialize relies
// on to fill gRecord.
constexpr YObjectTypeRecord kProcessorInfoRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YProcessorInfo",
    .isStatic = Y_TRUE,
    .staticInit = StaticInit,
});

constexpr YEnumConstant kVendorValues[] = {
    {u"Unknown", ypvUnknown},                              // 0
    {u"Amd", ypvAmd},                                      // 1
    {u"Centaur", ypvCentaur},                              // 2
    {u"Cyrix", ypvCyrix},                                  // 3
    {u"Intel", ypvIntel},                                  // 4
    {u"NationalSemiconductor", ypvNationalSemiconductor},  // 5
    {u"NexGen", ypvNexGen},                                // 6
    {u"RiseTechnology", ypvRiseTechnology},                // 7
    {u"SiS", ypvSiS},                                      // 8
    {u"Transmeta", ypvTransmeta},                          // 9
    {u"Umc", ypvUmc},                                      // 10
    {u"Via", ypvVia},                                      // 11
};
// Checks the count only: 12 entries against ypvVia, 11, plus one. A vendor added after ypvVia
// needs an entry above and its own name in this test.
static_assert(sizeof kVendorValues / sizeof kVendorValues[0] == ypvVia + 1, "one entry per vendor");

constexpr YEnumTypeRecord kProcessorVendorRecord =
    ycore::Int32EnumRecord(YCoreModuleOf, ycore::Visibility::Public, u"YProcessorVendor", u"YPV", Y_FALSE,
                           kVendorValues);

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YProcessorInfo, kProcessorInfoRecord);

Y_DEFINE_TYPE_FUNCTIONS(YProcessorVendor, kProcessorVendorRecord);
