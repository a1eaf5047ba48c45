// Tests of processor information: decoding of described processors (Intel,
// AMD, other vendors), the getters' checks and buffer rules, the Raw forms
// keeping the thread's last error, and the record against /proc/cpuinfo.
#include "core/runtime/runtime_private.h"
#include "core/runtime/tests/test_support.h"
#include "core/text.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <string>

namespace {

using ytest::ExpectLastError;

// A described processor: the registers of each leaf; absent leaves read 0.
using Leaves = std::map<YUInt32, std::array<YUInt32, 4>>;

// The map travels through pParam, the untyped pointer that ProcessorRecordRead is given beside
// this callback, so it must point to a Leaves object that outlives the read.
void FakeCpuid(YUInt32 leaf, YUInt32 registers[4], void* pParam) {
  const auto& leaves = *static_cast<const Leaves*>(pParam);
  auto it = leaves.find(leaf);
  for (int i = 0; i < 4; ++i) registers[i] = it == leaves.end() ? 0 : it->second[i];
}

// Packs four characters with the first in the lowest byte, as CPUID returns text: "Genu" becomes
// 0x756E6547. The step through unsigned char keeps a character of 0x80 or above from being
// sign-extended over the higher bytes.
YUInt32 Text4(const char* s) {
  return static_cast<YUInt32>(static_cast<unsigned char>(s[0])) | static_cast<YUInt32>(static_cast<unsigned char>(s[1])) << 8 |
         static_cast<YUInt32>(static_cast<unsigned char>(s[2])) << 16 | static_cast<YUInt32>(static_cast<unsigned char>(s[3])) << 24;
}

// Leaf 0 for a 12-character vendor text (EBX, EDX, ECX order).
std::array<YUInt32, 4> VendorLeaf(YUInt32 maxBasic, const char* text) {
  // The array holds EAX, EBX, ECX, EDX, so the last third of the text comes before the middle one:
  // for "GenuineIntel" EBX is "Genu", ECX "ntel" and EDX "ineI".
  return {maxBasic, Text4(text), Text4(text + 8), Text4(text + 4)};
}

// Builds leaf 1's EAX, with stepping in bits 0-3, model in 4-7, family in 8-11, extended model in
// 16-19 and extended family in 20-27. Nothing is masked, so each argument must fit its field.
// Signature(10, 14, 6, 9, 0) is 0x906EA.
YUInt32 Signature(int stepping, int model, int family, int extModel, int extFamily) {
  return static_cast<YUInt32>(stepping | model << 4 | family << 8 | extModel << 16 | extFamily << 20);
}

// Brand leaves 0x80000002..4 from a 48-character text.
void AddBrand(Leaves* pLeaves, const std::string& brand) {
  std::string padded = brand;
  // Three leaves of 16 bytes are read below whatever the text's length, so a shorter text is
  // filled with zeros, which also end it; anything past 48 characters is cut off.
  padded.resize(48, '\0');
  for (YUInt32 leaf = 0; leaf < 3; ++leaf) {
    std::array<YUInt32, 4> regs{};
    // Leaf index 2 with register 3 reads at offset 44, which takes the last four of the 48 bytes.
    for (int r = 0; r < 4; ++r) regs[r] = Text4(padded.c_str() + 16 * leaf + 4 * r);
    (*pLeaves)[0x80000002u + leaf] = regs;
  }
}

constexpr YUInt32 kLeaf1Ecx = 1u << 0 | 1u << 9 | 1u << 19 | 1u << 20 | 1u << 23;  // sse3 ssse3 sse41 sse42 popcnt
constexpr YUInt32 kLeaf1Edx = 1u << 25 | 1u << 26;                                  // sse sse2
constexpr YUInt32 kExtEcx = 1u << 5 | 1u << 6 | 1u << 11;                           // abm sse4a xop

TEST(ProcessorInfoTest, DecodesIntelFamilyAndModel) {
  // EAX of leaf 0x80000000 names the highest extended leaf; 0x80000008 covers the brand leaves up
  // to 0x80000004 that AddBrand fills in.
  Leaves leaves = {{0, VendorLeaf(0x16, "GenuineIntel")},
                   {1, {Signature(10, 14, 6, 9, 0), 0, kLeaf1Ecx, kLeaf1Edx}},
                   {0x80000000u, {0x80000008u, 0, 0, 0}}};
  AddBrand(&leaves, "       Intel(R) Core(TM) i7");
  ycore::ProcessorRecord record;
  ycore::ProcessorRecordRead(FakeCpuid, &leaves, 8, &record);
  EXPECT_EQ(record.count, 8);
  EXPECT_EQ(record.vendor, ypvIntel);
  EXPECT_STREQ(record.vendorText, "GenuineIntel");
  EXPECT_EQ(record.family, 6);
  // The extended model forms the high four bits: 9 * 16 + 14 = 158. It counts here with base
  // family 6, unlike in the AMD case below.
  EXPECT_EQ(record.model, 158);
  EXPECT_EQ(record.stepping, 10);
  EXPECT_STREQ(record.brandText, "       Intel(R) Core(TM) i7") << "leading blanks kept";
  EXPECT_TRUE(record.sse && record.sse2 && record.sse3 && record.ssse3 && record.sse41 && record.sse42 && record.popcnt);
  // These three flags are described by leaf 0x80000001, which this processor lacks, so they read
  // as zero.
  EXPECT_FALSE(record.abm || record.sse4a || record.xop);
}

TEST(ProcessorInfoTest, DecodesAmdFamilyAndModelAndReadsEveryFlag) {
  // The two signatures differ only in the base family. With 15 the family is 15 + 8 = 23 and the
  // model 7 * 16 + 1 = 113; with 6 the same extended fields change nothing and the result is 6 and
  // 1.
  const struct { YUInt32 signature; YInt32 family; YInt32 model; } cases[] = {
      {Signature(2, 1, 15, 7, 8), 23, 113},  // extended fields count with base family 15
      {Signature(2, 1, 6, 7, 8), 6, 1},      // and are ignored otherwise
  };
  for (const auto& c : cases) {
    Leaves leaves = {{0, VendorLeaf(0x10, "AuthenticAMD")},
                     {1, {c.signature, 0, kLeaf1Ecx, kLeaf1Edx}},
                     {0x80000000u, {0x80000004u, 0, 0, 0}},
                     {0x80000001u, {0, 0, kExtEcx, 0}}};
    AddBrand(&leaves, "AMD Ryzen 7");
    ycore::ProcessorRecord record;
    ycore::ProcessorRecordRead(FakeCpuid, &leaves, 16, &record);
    EXPECT_EQ(record.vendor, ypvAmd);
    EXPECT_EQ(record.family, c.family);
    EXPECT_EQ(record.model, c.model);
    EXPECT_EQ(record.stepping, 2);
    EXPECT_TRUE(record.sse42) << "SSE4.2 is reported on AMD processors that have it";
    EXPECT_TRUE(record.abm && record.sse4a && record.xop);
    EXPECT_STREQ(record.brandText, "AMD Ryzen 7");
  }
}

TEST(ProcessorInfoTest, OtherVendorsGetFlagsButNoModelOrBrand) {
  // Leaf 1 carries a nonzero family, model and stepping, and the brand leaves are filled too, so
  // the zeros and the empty brand expected below come from the vendor and not from absent data.
  Leaves leaves = {{0, VendorLeaf(1, "CentaurHauls")},
                   {1, {Signature(1, 2, 6, 0, 0), 0, 0, kLeaf1Edx}},
                   {0x80000000u, {0x80000004u, 0, 0, 0}}};
  AddBrand(&leaves, "VIA Nano");
  ycore::ProcessorRecord record;
  ycore::ProcessorRecordRead(FakeCpuid, &leaves, 2, &record);
  EXPECT_EQ(record.vendor, ypvCentaur);
  EXPECT_STREQ(record.vendorText, "CentaurHauls");
  EXPECT_EQ(record.count, 2);
  EXPECT_EQ(record.family, 0);
  EXPECT_EQ(record.model, 0);
  EXPECT_EQ(record.stepping, 0);
  EXPECT_STREQ(record.brandText, "");
  EXPECT_TRUE(record.sse && record.sse2) << "SSE2 is part of every x86-64 processor";
}

TEST(ProcessorInfoTest, VendorTable) {
  // All twelve characters count, trailing blanks included: "GenuineIntex" differs from Intel's
  // text only in the last one and is unknown. Two texts lead to ypvTransmeta.
  const struct { const char* text; YProcessorVendor vendor; } cases[] = {
      {"AuthenticAMD", ypvAmd},      {"CentaurHauls", ypvCentaur},  {"CyrixInstead", ypvCyrix},
      {"GenuineIntel", ypvIntel},    {"Geode by NSC", ypvNationalSemiconductor},
      {"NexGenDriven", ypvNexGen},   {"RiseRiseRise", ypvRiseTechnology},
      {"SiS SiS SiS ", ypvSiS},      {"GenuineTMx86", ypvTransmeta}, {"TransmetaCPU", ypvTransmeta},
      {"UMC UMC UMC ", ypvUmc},      {"VIA VIA VIA ", ypvVia},      {"HygonGenuine", ypvUnknown},
      {"GenuineIntex", ypvUnknown},
  };
  for (const auto& c : cases) {
    // Only leaf 0 is present and it gives 0 as the highest basic leaf, so the vendor has to come
    // from this leaf alone.
    Leaves leaves = {{0, VendorLeaf(0, c.text)}};
    ycore::ProcessorRecord record;
    ycore::ProcessorRecordRead(FakeCpuid, &leaves, 1, &record);
    EXPECT_EQ(record.vendor, c.vendor) << c.text;
  }
}

TEST(ProcessorInfoTest, BrandFillingAll48BytesIsTerminated) {
  // The text fills the three leaves to the last byte and leaves no zero in the registers, so the
  // terminator has to be added in a 49th byte of brandText.
  std::string brand(48, 'x');
  Leaves leaves = {{0, VendorLeaf(1, "GenuineIntel")}, {0x80000000u, {0x80000004u, 0, 0, 0}}};
  AddBrand(&leaves, brand);
  ycore::ProcessorRecord record;
  ycore::ProcessorRecordRead(FakeCpuid, &leaves, 1, &record);
  EXPECT_EQ(std::string(record.brandText), brand);
}

TEST(ProcessorInfoTest, GettersCheckTheirArguments) {
  EXPECT_EQ(YProcessorInfoGetCount(nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(YProcessorInfoGetVendor(nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(YProcessorInfoIsSse2Supported(nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  YInt32 family = 0;
  YInt32 model = 0;
  // Each of the three calls passes a single NULL, so the reported parameter name shows which check
  // answered. The variable model fills two places because no output value is looked at.
  EXPECT_EQ(YProcessorInfoGetModelInfo(nullptr, &model, &model), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pFamily is NULL", u"pFamily");
  EXPECT_EQ(YProcessorInfoGetModelInfo(&family, nullptr, &model), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pModel is NULL", u"pModel");
  EXPECT_EQ(YProcessorInfoGetModelInfo(&family, &model, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pStepping is NULL", u"pStepping");
  EXPECT_EQ(YProcessorInfoGetVendorName(nullptr), Y_E_ARGUMENT_NULL);
  // The call above is checked only for its code, so the error it may have left is dropped here and
  // cannot reach a later test on this thread.
  ycore::ErrorClearLast();
}

TEST(ProcessorInfoTest, VendorNameBuffers) {
  YAChar text[13] = {};
  // The returned length leaves out the terminating zero, while valueSize has to include it: 12 is
  // returned, 13 is needed.
  EXPECT_EQ(YProcessorInfoGetVendorNameA(nullptr, 0), 12) << "a NULL buffer only measures";
  EXPECT_EQ(YProcessorInfoGetVendorNameA(text, 12), Y_E_INVALID_ARGUMENT) << "the text and its zero need 13";
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is insufficient", u"valueSize");
  EXPECT_EQ(YProcessorInfoGetVendorNameA(text, 13), 12);
  YWChar wide[13] = {};
  EXPECT_EQ(YProcessorInfoGetVendorNameW(wide, 13), 12);
  HYString hName = nullptr;
  Y_ASSERT_OK(YProcessorInfoGetVendorName(&hName));
  const YAChar* sz = nullptr;
  Y_ASSERT_OK(YStringGetBufferA(hName, nullptr, &sz));
  EXPECT_STREQ(sz, text);
  // The narrow text is the reference for the wide one. Going through unsigned char compares
  // character codes and not sign-extended values.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(wide[i], static_cast<YWChar>(static_cast<unsigned char>(text[i])));
  // The buffer behind sz was obtained from this string, so the reference is released only after
  // the last comparison that uses it.
  YStringUnref(hName);
}

TEST(ProcessorInfoTest, RawFormKeepsTheLastError) {
  // Reporting returns the code it was given. The recorded text "kept" serves as a marker that the
  // closing check looks for after both the checked getter and the Raw form have run.
  EXPECT_EQ(YErrorSetLastW(Y_E_INVALID_OPERATION, u"kept", nullptr, 0, nullptr, 0), Y_E_INVALID_OPERATION);
  YBoolean flag = Y_FALSE;
  Y_ASSERT_OK(YProcessorInfoIsSse2Supported(&flag));
  EXPECT_EQ(YProcessorInfoIsSse2SupportedRaw(), flag);
  ExpectLastError(Y_E_INVALID_OPERATION, u"kept", nullptr);
}

// The every-flag table of the Raw forms and their checked getters.
struct FlagForms {
  const char* name;
  // Gives the flag through a pointer and returns a result code, while raw returns the flag itself
  // and has no way to report a failure.
  YResult (*get)(YBoolean*);
  YBoolean (*raw)();
};
constexpr FlagForms kFlagForms[] = {
    {"Sse", YProcessorInfoIsSseSupported, YProcessorInfoIsSseSupportedRaw},
    {"Sse2", YProcessorInfoIsSse2Supported, YProcessorInfoIsSse2SupportedRaw},
    {"Sse3", YProcessorInfoIsSse3Supported, YProcessorInfoIsSse3SupportedRaw},
    {"Ssse3", YProcessorInfoIsSsse3Supported, YProcessorInfoIsSsse3SupportedRaw},
    {"Abm", YProcessorInfoIsAbmSupported, YProcessorInfoIsAbmSupportedRaw},
    {"Popcnt", YProcessorInfoIsPopcntSupported, YProcessorInfoIsPopcntSupportedRaw},
    {"Sse41", YProcessorInfoIsSse41Supported, YProcessorInfoIsSse41SupportedRaw},
    {"Sse42", YProcessorInfoIsSse42Supported, YProcessorInfoIsSse42SupportedRaw},
    {"Sse4a", YProcessorInfoIsSse4aSupported, YProcessorInfoIsSse4aSupportedRaw},
    {"Xop", YProcessorInfoIsXopSupported, YProcessorInfoIsXopSupportedRaw},
};

// With no last error before it, a Raw form leaves none after it: it has no
// kept error to put back or release.
TEST(ProcessorInfoTest, RawFormWithoutALastErrorLeavesNone) {
  ycore::ErrorClearLast();
  for (const FlagForms& forms : kFlagForms) {
    YBoolean flag = Y_FALSE;
    Y_ASSERT_OK(forms.get(&flag)) << forms.name;
    // Checking after each of the two calls tells which form left an error behind.
    ytest::ExpectNoLastError();
    EXPECT_EQ(forms.raw(), flag) << forms.name;
    ytest::ExpectNoLastError();
    // Clears again so that an error left by one row would not make the following rows fail as
    // well.
    ycore::ErrorClearLast();
  }
}

TEST(ProcessorInfoTest, TypesRegister) {
  HYType hInfo = nullptr;
  HYType hVendor = nullptr;
  Y_ASSERT_OK(YProcessorInfoTypeOf(&hInfo));
  Y_ASSERT_OK(YProcessorVendorTypeOf(&hVendor));
  EXPECT_EQ(ytest::Narrow(hInfo->name), "YProcessorInfo");
  EXPECT_EQ(ytest::Narrow(hVendor->name), "YProcessorVendor");
  EXPECT_EQ(ytest::Narrow(hVendor->valueNamePrefix), "YPV");
  // The cast is valid only because hVendor is an enumeration type. The 12 values are the eleven
  // named vendors of the VendorTable test and ypvUnknown.
  EXPECT_EQ(reinterpret_cast<const YEnumTypeRecord*>(hVendor)->valueCount, 12);
  YObjectUnref(reinterpret_cast<HYObject>(hInfo));
  YObjectUnref(reinterpret_cast<HYObject>(hVendor));
}

#if defined(__x86_64__) && !defined(_WIN32)
// The machine's own record against what the kernel reports.
TEST(ProcessorInfoTest, MatchesProcCpuinfo) {
  std::ifstream cpuinfo("/proc/cpuinfo");
  if (!cpuinfo) GTEST_SKIP() << "no /proc/cpuinfo";
  std::map<std::string, std::string> first;
  std::string line;
  // An empty line ends the block of one logical processor, so only the first processor's values
  // are collected.
  while (std::getline(cpuinfo, line) && !line.empty()) {
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    // Cuts the tabs and blanks before the colon. In "cpu family\t: 6" the colon is at 11 and the
    // last other character at 9, so the key is the first 10 characters and the value starts at 13.
    std::string key = line.substr(0, line.find_last_not_of(" \t", colon - 1) + 1);
    std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
    first[key] = value;
  }
  YAChar vendor[13] = {};
  ASSERT_EQ(YProcessorInfoGetVendorNameA(vendor, 13), 12);
  EXPECT_EQ(first["vendor_id"], vendor);
  YProcessorVendor vendorValue = ypvUnknown;
  Y_ASSERT_OK(YProcessorInfoGetVendor(&vendorValue));
  // The blanks at both ends let has() search for whole words, including the first and the last
  // flag; without them "sse" would also be found inside "sse2" or "ssse3".
  std::string flags = " " + first["flags"] + " ";
  auto has = [&flags](const char* name) { return flags.find(std::string(" ") + name + " ") != std::string::npos; };
  // The names are the kernel's own spellings, which differ in places from the getters': SSE3 is
  // listed as "pni".
  const struct { YResult (*get)(YBoolean*); const char* name; } rows[] = {
      {YProcessorInfoIsSseSupported, "sse"},     {YProcessorInfoIsSse2Supported, "sse2"},
      {YProcessorInfoIsSse3Supported, "pni"},    {YProcessorInfoIsSsse3Supported, "ssse3"},
      {YProcessorInfoIsSse41Supported, "sse4_1"}, {YProcessorInfoIsSse42Supported, "sse4_2"},
      {YProcessorInfoIsPopcntSupported, "popcnt"}, {YProcessorInfoIsAbmSupported, "abm"},
      {YProcessorInfoIsSse4aSupported, "sse4a"}, {YProcessorInfoIsXopSupported, "xop"},
  };
  for (const auto& row : rows) {
    YBoolean value = Y_FALSE;
    Y_ASSERT_OK(row.get(&value));
    // The kernel may hide a feature it does not use, never invent one.
    if (has(row.name)) {
      EXPECT_TRUE(value) << row.name;
    }
  }
  // The record leaves family, model and stepping at 0 for other vendors, so comparing them with
  // the kernel's numbers would fail there.
  if (vendorValue == ypvIntel || vendorValue == ypvAmd) {
    YInt32 family = 0;
    YInt32 model = 0;
    YInt32 stepping = 0;
    Y_ASSERT_OK(YProcessorInfoGetModelInfo(&family, &model, &stepping));
    EXPECT_EQ(std::to_string(family), first["cpu family"]);
    EXPECT_EQ(std::to_string(model), first["model"]);
    if (first.count("stepping") != 0) {
      EXPECT_EQ(std::to_string(stepping), first["stepping"]);
    }
    // The brand text is not compared: the kernel keeps what it read at boot,
    // and a virtual machine's processor can be renamed since.
    YAChar brand[49] = {};
    // 48 brand bytes and the terminating zero need 49.
    EXPECT_GT(YProcessorInfoGetModelNameA(brand, 49), 0);
  }
}
#endif

}  // namespace
