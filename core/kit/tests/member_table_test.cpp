// Typed member rows: what a row made from a field records, and the
// constants the C type of the field refuses at compile time.  The refusals
// are concept checks, since a row that does not compile cannot be a test.
#include "core/kit/member_table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <type_traits>

namespace {

struct Gadget_ {
  YObject_ header;
  YInt32 count;
  YDouble ratio;
  HYString label;
  YBoolean enabled;
  YUInt8 level;
  YUInt64 mask;
};

// Whether a row takes V as its default, minimum or maximum.
template <typename Row, typename V>
concept TakesDefault = requires(Row row, V value) { row.Default(value); };
template <typename Row, typename V>
concept TakesRange = requires(Row row, V low, V high) { row.Range(low, high); };

using CountRow = decltype(Y_MEMBER(Gadget_, count, u"Count"));
using RatioRow = decltype(Y_MEMBER(Gadget_, ratio, u"Ratio"));
using LabelRow = decltype(Y_MEMBER(Gadget_, label, u"Label"));
using EnabledRow = decltype(Y_BOOLEAN_MEMBER(Gadget_, enabled, u"Enabled"));

// A Double default written as an integer does not compile:
//   Y_MEMBER(Gadget_, ratio, u"Ratio").Default(5)   // no Default(int) on a YDouble row
static_assert(!TakesDefault<RatioRow, int>);
static_assert(!TakesRange<RatioRow, int>);
static_assert(TakesDefault<RatioRow, double>);
static_assert(TakesDefault<RatioRow, float>);
// An integer row takes integers only: not a floating value, not a bool, not
// an untyped constant (the way ConstInt(5) once landed in any row).
static_assert(TakesDefault<CountRow, int>);
static_assert(TakesDefault<CountRow, long long>);
static_assert(!TakesDefault<CountRow, double>);
static_assert(!TakesDefault<CountRow, bool>);
static_assert(!TakesDefault<CountRow, YConstValue>);
static_assert(!TakesDefault<CountRow, const YWChar*>);
// A text row takes texts only.
static_assert(TakesDefault<LabelRow, const YWChar*>);
static_assert(!TakesDefault<LabelRow, int>);
static_assert(!TakesDefault<LabelRow, double>);
// A Boolean row takes bool and the integers 0 and 1.
static_assert(TakesDefault<EnabledRow, bool>);
static_assert(!TakesDefault<EnabledRow, double>);
// These fail their constant evaluation (shown here as comments):
//   Y_MEMBER(Gadget_, level, u"Level").Default(256)              // does not fit a YUInt8
//   Y_MEMBER(Gadget_, count, u"Count").Default(200).Range(0, 100) // default above maximum
//   Y_MEMBER(Gadget_, ratio, u"Ratio").Range(1.0, 0.0)            // maximum below minimum
//   Y_BOOLEAN_MEMBER(Gadget_, enabled, u"Enabled").Default(2)     // a Boolean is 0 or 1

constexpr YMemberInfo kGadgetMembers[] = {
    Y_MEMBER(Gadget_, count, u"Count").Public().Id(1).Default(7).Range(0, 100),      // Count
    Y_MEMBER(Gadget_, ratio, u"Ratio").Public().Id(2).Default(0.5).Range(0.0, 1.0),  // Ratio
    Y_MEMBER(Gadget_, label, u"Label").Id(3).Default(u"none"),                        // Label
    Y_BOOLEAN_MEMBER(Gadget_, enabled, u"Enabled").Default(true),                     // Enabled
    Y_MEMBER(Gadget_, level, u"Level").Default(255),                                  // Level
    Y_MEMBER(Gadget_, mask, u"Mask").Max(0xFFFFFFFFFFFFFFFFull),                      // Mask
};

TEST(MemberTableTest, RowsRecordTheFieldTheirTypeAndTheirConstants) {
  const YMemberInfo& count = kGadgetMembers[0];
  EXPECT_EQ(offsetof(Gadget_, count), count.valueOffset);
  EXPECT_EQ(&YInt32TypeOf, count.valueTypeOf);
  EXPECT_EQ(1, count.id);
  EXPECT_EQ(static_cast<YAttributes>(yaPublic | yaDefaultValue | yaMinValue | yaMaxValue), count.attributes);
  EXPECT_EQ(7, count.defaultValue.u.value);
  EXPECT_EQ(0, count.minValue.u.value);
  EXPECT_EQ(100, count.maxValue.u.value);

  const YMemberInfo& ratio = kGadgetMembers[1];
  EXPECT_EQ(&YDoubleTypeOf, ratio.valueTypeOf);
  EXPECT_EQ(0.5, ratio.defaultValue.realValue);
  EXPECT_EQ(1.0, ratio.maxValue.realValue);

  EXPECT_EQ(&YStringTypeOf, kGadgetMembers[2].valueTypeOf);
  EXPECT_EQ(std::u16string(u"none"), kGadgetMembers[2].defaultValue.u.text);
  EXPECT_EQ(&YBooleanTypeOf, kGadgetMembers[3].valueTypeOf);
  EXPECT_EQ(1, kGadgetMembers[3].defaultValue.u.value);
  EXPECT_EQ(&YUInt8TypeOf, kGadgetMembers[4].valueTypeOf);
  EXPECT_EQ(255, kGadgetMembers[4].defaultValue.u.value);
  EXPECT_EQ(-1, kGadgetMembers[5].maxValue.u.value);  // the value's own width: all 64 bits set
}

// A block's parameter list gives the field, the row and the public code of
// each row; a parameter outside any block is a tagged row named as given.
#define GADGET_MATCHING_PARAMETERS(X, c)         \
  X(c, Speed, YInt32, 101, 5, 0, 100)            \
  X(c, Threshold, YDouble, 102, 0.25, 0.0, 1.0)
// The enum constant of a row's public code, the prefix given as c.
#define GADGET_CODE_CONSTANT(c, name, tag, id, def, lo, hi) c##name = (id),

struct GadgetMatching {
  GADGET_MATCHING_PARAMETERS(Y_PARAMETER_BLOCK_FIELD, ~)
};
struct GadgetParameters_ {
  YObject_ header;
  GadgetMatching Matching;
  ::ycore::param::HYString::CType Label;
};
enum GadgetParameterCode { GADGET_MATCHING_PARAMETERS(GADGET_CODE_CONSTANT, kGadgetMatching) kGadgetLabel = 103 };
constexpr YMemberInfo kGadgetParameterRows[] = {
    GADGET_MATCHING_PARAMETERS(Y_PARAMETER_BLOCK_ROW, (GadgetParameters_, Matching))
    Y_PARAMETER_MEMBER(GadgetParameters_, Label, u"Label", ::ycore::param::HYString)
        .Public()
        .Id(kGadgetLabel)
        .Default(u"none"),
};
static_assert(sizeof kGadgetParameterRows / sizeof kGadgetParameterRows[0] == 3, "one row per parameter");

TEST(MemberTableTest, ParameterListsGiveFieldsRowsAndCodes) {
  EXPECT_EQ(101, kGadgetMatchingSpeed);
  EXPECT_EQ(103, kGadgetLabel);
  EXPECT_EQ(std::u16string(u"Matching.Speed"), kGadgetParameterRows[0].name);
  EXPECT_EQ(std::u16string(u"Label"), kGadgetParameterRows[2].name);
  EXPECT_EQ(offsetof(GadgetParameters_, Matching) + offsetof(GadgetMatching, Threshold),
            kGadgetParameterRows[1].valueOffset);
  EXPECT_EQ(&YDoubleTypeOf, kGadgetParameterRows[1].valueTypeOf);
  EXPECT_EQ(102, kGadgetParameterRows[1].id);
  EXPECT_EQ(static_cast<YAttributes>(yaPublic | yaDefaultValue), kGadgetParameterRows[2].attributes);
  EXPECT_EQ(static_cast<YAttributes>(yaPublic | yaDefaultValue | yaMinValue | yaMaxValue),
            kGadgetParameterRows[0].attributes);
}

// A row whose value type a tag gives: a YBoolean field is told from a YInt32
// one, and the field may lie in a block of the instance.
struct GadgetBlock {
  YInt32 steps;
  YBoolean fast;
};
struct GadgetBlocks_ {
  YObject_ header;
  GadgetBlock coarse;
  GadgetBlock fine;
};
using FastRow = decltype(Y_PARAMETER_MEMBER(GadgetBlocks_, fine.fast, u"Fine.Fast", ::ycore::param::YBoolean));
static_assert(TakesDefault<FastRow, bool>);
static_assert(!TakesDefault<FastRow, double>);
using StepsRow = decltype(Y_PARAMETER_MEMBER(GadgetBlocks_, fine.steps, u"Fine.Steps", ::ycore::param::YInt32));
static_assert(!TakesDefault<StepsRow, bool>);
constexpr YMemberInfo kGadgetBlockRows[] = {
    Y_PARAMETER_MEMBER(GadgetBlocks_, fine.fast, u"Fine.Fast", ::ycore::param::YBoolean).Id(7).Default(true),
    Y_PARAMETER_MEMBER(GadgetBlocks_, fine.steps, u"Fine.Steps", ::ycore::param::YInt32).Public().Range(1, 9),
};

TEST(MemberTableTest, TaggedRowsTakeTheTagsValueTypeAndTheBlocksField) {
  EXPECT_EQ(offsetof(GadgetBlocks_, fine) + offsetof(GadgetBlock, fast), kGadgetBlockRows[0].valueOffset);
  EXPECT_EQ(&YBooleanTypeOf, kGadgetBlockRows[0].valueTypeOf);
  EXPECT_EQ(7, kGadgetBlockRows[0].id);
  EXPECT_EQ(1, kGadgetBlockRows[0].defaultValue.u.value);
  EXPECT_EQ(static_cast<YAttributes>(yaDefaultValue), kGadgetBlockRows[0].attributes);
  EXPECT_EQ(offsetof(GadgetBlocks_, fine) + offsetof(GadgetBlock, steps), kGadgetBlockRows[1].valueOffset);
  EXPECT_EQ(&YInt32TypeOf, kGadgetBlockRows[1].valueTypeOf);
  EXPECT_EQ(static_cast<YAttributes>(yaPublic | yaMinValue | yaMaxValue), kGadgetBlockRows[1].attributes);
  EXPECT_EQ(9, kGadgetBlockRows[1].maxValue.u.value);
}

// A block's parameter list: the fields of the block's structure, and rows
// named by the block's field and the parameter's.
#define GADGET_FINE_PARAMETERS(X, c)                  \
  X(c, Rate, YInt32, 201, 3, 1, 8)                    \
  X(c, Quick, YBoolean, 202, 1, Y_NO_VALUE, Y_NO_VALUE)

struct GadgetFine {
  GADGET_FINE_PARAMETERS(Y_PARAMETER_BLOCK_FIELD, ~)
};
struct GadgetFineBlock_ {
  YObject_ header;
  YInt32 before;
  GadgetFine Fine;
};
constexpr YMemberInfo kGadgetFineRows[] = {GADGET_FINE_PARAMETERS(Y_PARAMETER_BLOCK_ROW, (GadgetFineBlock_, Fine))};
static_assert(0 GADGET_FINE_PARAMETERS(Y_PARAMETER_COUNT, ~) == 2, "one count per row");
static_assert(sizeof kGadgetFineRows / sizeof kGadgetFineRows[0] == 2, "one row per parameter");
static_assert(std::is_same_v<decltype(GadgetFine::Quick), YBoolean>);

TEST(MemberTableTest, BlockListsNameEachRowByItsFields) {
  EXPECT_EQ(std::u16string(u"Fine.Rate"), kGadgetFineRows[0].name);
  EXPECT_EQ(std::u16string(u"Fine.Quick"), kGadgetFineRows[1].name);
  EXPECT_EQ(offsetof(GadgetFineBlock_, Fine) + offsetof(GadgetFine, Rate), kGadgetFineRows[0].valueOffset);
  EXPECT_EQ(offsetof(GadgetFineBlock_, Fine) + offsetof(GadgetFine, Quick), kGadgetFineRows[1].valueOffset);
  EXPECT_EQ(&YInt32TypeOf, kGadgetFineRows[0].valueTypeOf);
  EXPECT_EQ(&YBooleanTypeOf, kGadgetFineRows[1].valueTypeOf);
  EXPECT_EQ(201, kGadgetFineRows[0].id);
  EXPECT_EQ(static_cast<YAttributes>(yaPublic | yaDefaultValue | yaMinValue | yaMaxValue),
            kGadgetFineRows[0].attributes);
  EXPECT_EQ(3, kGadgetFineRows[0].defaultValue.u.value);
  EXPECT_EQ(8, kGadgetFineRows[0].maxValue.u.value);
  EXPECT_EQ(static_cast<YAttributes>(yaPublic | yaDefaultValue), kGadgetFineRows[1].attributes);
}

// Rows named by their field are the rows Y_MEMBER names with the field's
// text: same name, field, value type and kind.
struct Probe_ {
  YObject_ header;
  YInt32 Width;
  YBoolean Ready;
  YUInt32 Kind;
};
using WidthRow = decltype(Y_FIELD_MEMBER(Probe_, Width));
static_assert(std::is_same_v<WidthRow, decltype(Y_MEMBER(Probe_, Width, u"Width"))>);
static_assert(std::is_same_v<decltype(Y_BOOLEAN_FIELD_MEMBER(Probe_, Ready)),
                             decltype(Y_BOOLEAN_MEMBER(Probe_, Ready, u"Ready"))>);
static_assert(TakesDefault<WidthRow, int> && !TakesDefault<WidthRow, double>);
constexpr YMemberInfo kProbeFieldRows[] = {
    Y_FIELD_MEMBER(Probe_, Width).Public().Default(4),
    Y_BOOLEAN_FIELD_MEMBER(Probe_, Ready),
    Y_FIELD_MEMBER_OF(Probe_, Kind, YInt64TypeOf),
};
constexpr YMemberInfo kProbeNamedRows[] = {
    Y_MEMBER(Probe_, Width, u"Width").Public().Default(4),
    Y_BOOLEAN_MEMBER(Probe_, Ready, u"Ready"),
    Y_MEMBER_OF(Probe_, Kind, u"Kind", YInt64TypeOf),
};

TEST(MemberTableTest, FieldRowsAreNamedByTheirField) {
  for (std::size_t i = 0; i < std::size(kProbeFieldRows); ++i) {
    const YMemberInfo& field = kProbeFieldRows[i];
    const YMemberInfo& named = kProbeNamedRows[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(std::u16string(named.name), field.name);
    EXPECT_EQ(named.valueOffset, field.valueOffset);
    EXPECT_EQ(named.valueTypeOf, field.valueTypeOf);
    EXPECT_EQ(named.attributes, field.attributes);
    EXPECT_EQ(named.defaultValue.u.value, field.defaultValue.u.value);
  }
  EXPECT_EQ(std::u16string(u"Ready"), kProbeFieldRows[1].name);
  EXPECT_EQ(offsetof(Probe_, Kind), kProbeFieldRows[2].valueOffset);
  EXPECT_EQ(&YInt64TypeOf, kProbeFieldRows[2].valueTypeOf);
}

// One list shared by two blocks: each block's rows under its name, its ids
// (the list's plus the block's offset) and its hooks; the rear block's Mode
// is not public; a row's field may be a path inside the block.
struct LensParams {
  YInt32 Rate;
};
struct Lens {
  YInt32 Zoom;
  YUInt32 Mode;
  LensParams Params;
};
struct Camera_ {
  YObject_ header;
  Lens front;
  Lens rear;
};

YResult SetFrontMode(HYObject, YUInt32) noexcept { return Y_OK; }
YResult SetRearMode(HYObject, YUInt32) noexcept { return Y_OK; }

constexpr YStdValue kLensModes[] = {{u"Plain", ycore::ConstInt(0)}, {u"Macro", ycore::ConstInt(7)}};

#define LENS_PARAMETERS(X, c)                                                                            \
  X(c, Zoom, YInt32, 301, 1, 1, 8, yaPublic, NoHook, Y_NO_VALUE)                                         \
  X(c, Mode, YUInt32, 302, 0, Y_NO_VALUE, Y_NO_VALUE, yaPublic | yaStdValuesExclusive, Mode, kLensModes) \
  X(c, Params.Rate, YInt32, 303, Y_NO_VALUE, 0, Y_NO_VALUE, yaSignNeutral, NoHook, Y_NO_VALUE)

struct FrontLens : ycore::ParameterBlock<0> {
  static constexpr auto Mode = &SetFrontMode;
};
struct RearLens : ycore::ParameterBlock<1000> {
  static constexpr auto Mode = &SetRearMode;
  static constexpr YAttributes Attributes(YUInt16 id, YAttributes attributes) {
    return id == 302 ? (attributes & ~static_cast<YAttributes>(yaPublic)) : attributes;
  }
};

const YMemberInfo kCameraRows[] = {
    LENS_PARAMETERS(Y_SHARED_BLOCK_ROW, (Camera_, front, Front, FrontLens))
    LENS_PARAMETERS(Y_SHARED_BLOCK_ROW, (Camera_, rear, Rear, RearLens))
};
constexpr YUInt16 kLensIds[] = {LENS_PARAMETERS(Y_PARAMETER_ID, ~)};
static_assert(0 LENS_PARAMETERS(Y_PARAMETER_COUNT, ~) == 3, "one count per row");
static_assert(std::size(kCameraRows) == 6, "one row per parameter and block");
static_assert(kLensIds[0] == 301 && kLensIds[1] == 302 && kLensIds[2] == 303, "the list's ids in order");

TEST(MemberTableTest, SharedListsGiveEachBlockItsNamesIdsHooksAndAttributes) {
  struct Expected {
    const char16_t* name;
    YUInt16 id;
    YSizeType offset;
    YAttributes attributes;
    YMemberProc setProc;
    const YStdValue* stdValues;
  };
  const YAttributes range = yaDefaultValue | yaMinValue | yaMaxValue;
  const YAttributes modes = yaDefaultValue | yaStdValues | yaStdValuesExclusive;
  const Expected expected[] = {
      {u"Front.Zoom", 301, offsetof(Camera_, front.Zoom), yaPublic | range, nullptr, nullptr},
      {u"Front.Mode", 302, offsetof(Camera_, front.Mode), yaPublic | modes, ycore::MemberProc<SetFrontMode>(),
       kLensModes},
      {u"Front.Params.Rate", 303, offsetof(Camera_, front.Params.Rate), yaSignNeutral | yaMinValue, nullptr,
       nullptr},
      {u"Rear.Zoom", 1301, offsetof(Camera_, rear.Zoom), yaPublic | range, nullptr, nullptr},
      {u"Rear.Mode", 1302, offsetof(Camera_, rear.Mode), modes, ycore::MemberProc<SetRearMode>(), kLensModes},
      {u"Rear.Params.Rate", 1303, offsetof(Camera_, rear.Params.Rate), yaSignNeutral | yaMinValue, nullptr, nullptr},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const YMemberInfo& row = kCameraRows[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(std::u16string(e.name), row.name);
    EXPECT_EQ(e.id, row.id);
    EXPECT_EQ(e.offset, row.valueOffset);
    EXPECT_EQ(e.attributes, row.attributes);
    EXPECT_EQ(nullptr, row.getProc);
    EXPECT_EQ(e.setProc, row.setProc);
    EXPECT_EQ(nullptr, row.resetProc);
    EXPECT_EQ(e.stdValues, row.stdValues);
    EXPECT_EQ(e.stdValues == nullptr ? 0 : 2, row.stdValueCount);
  }
  EXPECT_EQ(&YInt32TypeOf, kCameraRows[0].valueTypeOf);
  EXPECT_EQ(&YUInt32TypeOf, kCameraRows[4].valueTypeOf);
  EXPECT_EQ(1, kCameraRows[3].defaultValue.u.value);
  EXPECT_EQ(1, kCameraRows[3].minValue.u.value);
  EXPECT_EQ(8, kCameraRows[3].maxValue.u.value);
  EXPECT_EQ(0, kCameraRows[5].minValue.u.value);
}

}  // namespace
