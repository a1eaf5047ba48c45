// Parameter lists walked through the public parameter functions: each
// block's list gives the block's fields, the member rows and the public
// codes, and the test walks the same rows for each parameter's type id, its
// default, and the refusal of a value below its minimum and above its maximum.
#include "core/kit/member_table.h"
#include "core/types/tests/test_types.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// A row gives name, value type tag, public code, default, minimum and maximum. The argument c
// passes through untouched, so one list can expand into fields, enum constants and member rows.
#define GAUGE_CAPTURE_PARAMETERS(X, c)               \
  X(c, Width, YInt32, 201, 320, 16, 4096)            \
  X(c, Gain, YDouble, 202, 1.5, 0.5, 8.0)
// The bounds leave room for the out-of-range probes: Level runs from 1 to 9, so 0 and 10 still fit
// in a byte and the refusal has to come from the range check. Speed has a negative minimum, which
// makes its low probe -6.
#define GAUGE_MATCHING_PARAMETERS(X, c)              \
  X(c, Level, YUInt8, 203, 3, 1, 9)                  \
  X(c, Speed, YInt64, 204, 10, -5, 1000)             \
  X(c, Scale, YSingle, 205, 0.25f, 0.125f, 4.0f)
#define GAUGE_DISPLAY_PARAMETERS(X, c)                        \
  X(c, Active, YBoolean, 206, true, Y_NO_VALUE, Y_NO_VALUE)   \
  X(c, Label, HYString, 207, u"gauge", Y_NO_VALUE, Y_NO_VALUE)

// The enum constant of a row's public code, the prefix given as c.
#define GAUGE_CODE_CONSTANT(c, name, tag, id, def, lo, hi) c##name = (id),

struct GaugeCapture {
  GAUGE_CAPTURE_PARAMETERS(Y_PARAMETER_BLOCK_FIELD, ~)
};
struct GaugeMatching {
  GAUGE_MATCHING_PARAMETERS(Y_PARAMETER_BLOCK_FIELD, ~)
};
struct GaugeDisplay {
  GAUGE_DISPLAY_PARAMETERS(Y_PARAMETER_BLOCK_FIELD, ~)
};
// The header comes first because the test casts an HYObject straight to this struct.
struct Gauge_ {
  YObject_ header;
  GaugeCapture Capture;
  GaugeMatching Matching;
  GaugeDisplay Display;
};

// The prefix is pasted onto the row name, so Width becomes kGaugeCaptureWidth = 201. The display
// block passes plain kGauge, which makes Label kGaugeLabel = 207.
enum GaugeParameter {
  GAUGE_CAPTURE_PARAMETERS(GAUGE_CODE_CONSTANT, kGaugeCapture)
  GAUGE_MATCHING_PARAMETERS(GAUGE_CODE_CONSTANT, kGaugeMatching)
  GAUGE_DISPLAY_PARAMETERS(GAUGE_CODE_CONSTANT, kGauge)
};

// The pair in each expansion names the struct and the block inside it. It must match the block the
// same list declared.
YMemberInfo kGaugeMembers[] = {
    GAUGE_CAPTURE_PARAMETERS(Y_PARAMETER_BLOCK_ROW, (Gauge_, Capture))
    GAUGE_MATCHING_PARAMETERS(Y_PARAMETER_BLOCK_ROW, (Gauge_, Matching))
    GAUGE_DISPLAY_PARAMETERS(Y_PARAMETER_BLOCK_ROW, (Gauge_, Display))
};

// The record keeps a pointer into kGaugeMembers and no rows of its own, so the array has to live
// as long as the record.
constexpr YObjectTypeRecord MakeGauge() {
  YObjectTypeRecord record = ytest::ObjectRecord(u"Gauge", sizeof(Gauge_));
  ycore::MemberList members(kGaugeMembers);
  record.common.members = members.rows;
  record.common.memberCount = members.count;
  return record;
}
const YObjectTypeRecord kGaugeRecord = MakeGauge();
using GaugeType = ytest::TestType<&kGaugeRecord>;

// An object released at scope end.
struct Gauge {
  // Stays null when creation fails, since the constructor cannot stop the test; the test asserts
  // on it before use.
  HYObject hObject = nullptr;
  Gauge() { Y_EXPECT_OK(YObjectCreate(GaugeType::TypeOf, &hObject)); }
  ~Gauge() { YObjectUnref(hObject); }
};

// The type id of a row's value type, from the member row itself.
YInt32 TypeIdOfRow(const YMemberInfo& row) {
  if (row.valueTypeOf == YInt32TypeOf) return Y_TYPE_ID_INT32;
  if (row.valueTypeOf == YDoubleTypeOf) return Y_TYPE_ID_DOUBLE;
  if (row.valueTypeOf == YUInt8TypeOf) return Y_TYPE_ID_UINT8;
  if (row.valueTypeOf == YInt64TypeOf) return Y_TYPE_ID_INT64;
  if (row.valueTypeOf == YSingleTypeOf) return Y_TYPE_ID_SINGLE;
  if (row.valueTypeOf == YBooleanTypeOf) return Y_TYPE_ID_BOOLEAN;
  // Whatever is not matched above counts as a string. A row of a new value type needs its own
  // comparison, or the test will expect the string id for it.
  return Y_TYPE_ID_STRING;
}

// Floating values sit in realValue and the rest in u.value, so Gain gives 1.5 and Level gives 3.0.
// String rows must not come here; the loop leaves them before the first call.
double AsDouble(const YConstValue& value, YInt32 typeId) {
  return typeId == Y_TYPE_ID_DOUBLE || typeId == Y_TYPE_ID_SINGLE ? value.realValue
                                                                  : static_cast<double>(value.u.value);
}

TEST(ParameterTableTest, EveryRowReadsItsDefaultAndRefusesValuesOutsideItsRange) {
  ycore::ErrorClearLast();
  // The literals pin the public codes, which the row loop could not do because it takes its ids
  // from the same lists.
  EXPECT_EQ(201, kGaugeCaptureWidth);
  EXPECT_EQ(207, kGaugeLabel);
  Gauge gauge;
  ASSERT_NE(nullptr, gauge.hObject);
  for (const YMemberInfo& row : kGaugeMembers) {
    SCOPED_TRACE(std::string(row.name, row.name + std::char_traits<char16_t>::length(row.name)));
    YInt32 code = Y_PARAMETER_CODE(row.id, 0, Y_PARAMETER_KIND_VALUE);
    YInt32 typeId = TypeIdOfRow(row);
    YInt32 reported = 0;
    // A successful read returns the number of bytes, here the 4 of the YInt32 answer, whatever the
    // size of the parameter itself.
    EXPECT_EQ(4, YObjectGetParameter(gauge.hObject, 0, Y_PARAMETER_CODE(row.id, 0, Y_PARAMETER_KIND_TYPE_ID),
                                     Y_TYPE_ID_INT32, &reported, sizeof reported));
    EXPECT_EQ(typeId, reported);
    if (typeId == Y_TYPE_ID_STRING) {
      HYString hValue = nullptr;
      ASSERT_EQ(static_cast<YResult>(sizeof hValue),
                YObjectGetParameter(gauge.hObject, 0, code, Y_TYPE_ID_STRING, &hValue, sizeof hValue));
      const YWChar* sz = nullptr;
      YInt32 length = 0;
      Y_ASSERT_OK(YStringGetBufferW(hValue, &length, &sz));
      EXPECT_EQ(std::u16string(row.defaultValue.u.text), std::u16string(sz, static_cast<std::size_t>(length)));
      // The read handed over a reference, which the test has to release.
      YStringUnref(hValue);
      continue;
    }
    // Numbers and Booleans read through the cast engine as doubles.
    double value = -1;
    EXPECT_EQ(8, YObjectGetParameter(gauge.hObject, 0, code, Y_TYPE_ID_DOUBLE, &value, sizeof value));
    EXPECT_EQ(AsDouble(row.defaultValue, typeId), value);
    if ((row.attributes & yaMinValue) == 0) continue;
    // Both steps are exact in binary, so the comparisons need no tolerance. Width is tried with 15
    // and 4097, Gain with 0.4375 and 8.0625.
    double step = typeId == Y_TYPE_ID_DOUBLE || typeId == Y_TYPE_ID_SINGLE ? 0.0625 : 1.0;
    double below = AsDouble(row.minValue, typeId) - step;
    double above = AsDouble(row.maxValue, typeId) + step;
    EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YObjectSetParameter(gauge.hObject, 0, code, Y_TYPE_ID_DOUBLE, &below,
                                                             sizeof below));
    ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"Value pValue points to is less than minimal property value",
                           nullptr);
    EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YObjectSetParameter(gauge.hObject, 0, code, Y_TYPE_ID_DOUBLE, &above,
                                                             sizeof above));
    ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE,
                           u"Value pValue points to is greater than maximal property value", nullptr);
    // The bounds themselves are accepted.
    double bound = AsDouble(row.maxValue, typeId);
    Y_EXPECT_OK(YObjectSetParameter(gauge.hObject, 0, code, Y_TYPE_ID_DOUBLE, &bound, sizeof bound));
    // A value no row has as its maximum, so a read that writes nothing cannot pass.
    value = -1;
    EXPECT_EQ(8, YObjectGetParameter(gauge.hObject, 0, code, Y_TYPE_ID_DOUBLE, &value, sizeof value));
    EXPECT_EQ(bound, value);
    ycore::ErrorClearLast();
  }
  // Reading the struct directly shows that the writes reached the block fields. Width and Level
  // hold the maxima written last, while Active has no range and keeps its default.
  const Gauge_* pGauge = reinterpret_cast<const Gauge_*>(gauge.hObject);
  EXPECT_EQ(4096, pGauge->Capture.Width);
  EXPECT_EQ(9, pGauge->Matching.Level);
  EXPECT_EQ(Y_TRUE, pGauge->Display.Active);
}

}  // namespace
