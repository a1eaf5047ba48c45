// The enums of the matcher's parameters: the matching speed of a modality and
// the way modality scores are fused.
#include "biometrics/matching/matching_internal.h"

#include <iterator>

namespace {

// The numbers behind each name come from the enum constants, and the record below takes the table
// as it stands, so a new speed needs a row here and a new count in the assertion.
constexpr YEnumConstant kSpeedValues[] = {
    {u"Low", ymsLow},        // 0
    {u"Medium", ymsMedium},  // 128
    {u"High", ymsHigh},      // 256
};
static_assert(std::size(kSpeedValues) == 3, "three speeds");

constexpr YEnumConstant kFusionValues[] = {
    {u"FuseAlways", ymftFuseAlways},                      // 0
    {u"SelectByFaceThenFuse", ymftSelectByFaceThenFuse},  // 1
    {u"SelectByIrisThenFuse", ymftSelectByIrisThenFuse},  // 2
};
static_assert(std::size(kFusionValues) == 3, "three fusion types");

// Built at compile time from the table above, which must therefore stay a constant expression.
constexpr YEnumTypeRecord kSpeedRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YMatchingSpeed", u"YMS", Y_FALSE, kSpeedValues);
constexpr YEnumTypeRecord kFusionRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YMFusionType", u"YMFT", Y_FALSE, kFusionValues);

}  // namespace

// Stands outside the unnamed namespace because the tables and records have internal linkage and
// other files cannot name them.
Y_DEFINE_TYPE_FUNCTIONS(YMatchingSpeed, kSpeedRecord);
Y_DEFINE_TYPE_FUNCTIONS(YMFusionType, kFusionRecord);
