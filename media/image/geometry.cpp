// The geometry value types of the media module: points, sizes and
// rectangles in 32-bit integer, 32-bit and 64-bit floating-point forms as
// struct value types, the interpolation-mode enum and the static group type
// YGeometry.  Copying, equality and text are the type system's struct handling.
#include "media/image/image_private.h"

#include <cstddef>
#include <iterator>

// Describes nine geometry structs, one enum and one static type to the type system. Data flows one
// way: a field table lists a struct's members, a constexpr record ties the table to a name and the
// module, and a type-functions macro at the end publishes the record under the type's name. The
// static asserts come first and pin the sizes and offsets of the structs, so a change of field
// type, order or packing stops the build. A new struct therefore needs an assert, a table, a
// record and a macro line.
static_assert(sizeof(YPoint) == 8 && offsetof(YPoint, Y) == 4, "YPoint layout");
static_assert(sizeof(YPointF) == 8 && offsetof(YPointF, Y) == 4, "YPointF layout");
static_assert(sizeof(YPointD) == 16 && offsetof(YPointD, Y) == 8, "YPointD layout");
static_assert(sizeof(YSize) == 8 && offsetof(YSize, Height) == 4, "YSize layout");
static_assert(sizeof(YSizeF) == 8 && offsetof(YSizeF, Height) == 4, "YSizeF layout");
static_assert(sizeof(YSizeD) == 16 && offsetof(YSizeD, Height) == 8, "YSizeD layout");
// Four 4-byte fields without padding: Y at 4, Width at 8, Height at 12, 16 bytes in total.
// Inserting or reordering a field moves at least one of these numbers.
static_assert(sizeof(YRect) == 16 && offsetof(YRect, Y) == 4 && offsetof(YRect, Width) == 8 &&
                  offsetof(YRect, Height) == 12,
              "YRect layout");
static_assert(sizeof(YRectF) == 16 && offsetof(YRectF, Width) == 8 && offsetof(YRectF, Height) == 12,
              "YRectF layout");
// The 64-bit form doubles each step: Y at 8, Width at 16, Height at 24, 32 bytes in total.
static_assert(sizeof(YRectD) == 32 && offsetof(YRectD, Y) == 8 && offsetof(YRectD, Width) == 16 &&
                  offsetof(YRectD, Height) == 24,
              "YRectD layout");

namespace {

// The field tables, one row per field in the structure's order.  They are
// not const: a member record caches its identifier name on first use.
YMemberInfo gPointFields[] = {
    Y_FIELD_MEMBER(YPoint, X),
    Y_FIELD_MEMBER(YPoint, Y),
};
YMemberInfo gPointFFields[] = {
    Y_FIELD_MEMBER(YPointF, X),
    Y_FIELD_MEMBER(YPointF, Y),
};
YMemberInfo gPointDFields[] = {
    Y_FIELD_MEMBER(YPointD, X),
    Y_FIELD_MEMBER(YPointD, Y),
};
YMemberInfo gSizeFields[] = {
    Y_FIELD_MEMBER(YSize, Width),
    Y_FIELD_MEMBER(YSize, Height),
};
YMemberInfo gSizeFFields[] = {
    Y_FIELD_MEMBER(YSizeF, Width),
    Y_FIELD_MEMBER(YSizeF, Height),
};
YMemberInfo gSizeDFields[] = {
    Y_FIELD_MEMBER(YSizeD, Width),
    Y_FIELD_MEMBER(YSizeD, Height),
};
YMemberInfo gRectFields[] = {
    Y_FIELD_MEMBER(YRect, X),
    Y_FIELD_MEMBER(YRect, Y),
    Y_FIELD_MEMBER(YRect, Width),
    Y_FIELD_MEMBER(YRect, Height),
};
YMemberInfo gRectFFields[] = {
    Y_FIELD_MEMBER(YRectF, X),
    Y_FIELD_MEMBER(YRectF, Y),
    Y_FIELD_MEMBER(YRectF, Width),
    Y_FIELD_MEMBER(YRectF, Height),
};
YMemberInfo gRectDFields[] = {
    Y_FIELD_MEMBER(YRectD, X),
    Y_FIELD_MEMBER(YRectD, Y),
    Y_FIELD_MEMBER(YRectD, Width),
    Y_FIELD_MEMBER(YRectD, Height),
};

// The record can be constexpr although the table it refers to is writable, because the table has
// static storage and its address is a constant. The table must therefore stay at namespace scope.
// The struct type is given as the template argument, so type, name and table have to be changed
// together.
constexpr YStructTypeRecord kPointRecord = ycore::PublicStructRecord<YPoint>(YMediaModuleOf, u"YPoint", gPointFields);
constexpr YStructTypeRecord kPointFRecord =
    ycore::PublicStructRecord<YPointF>(YMediaModuleOf, u"YPointF", gPointFFields);
constexpr YStructTypeRecord kPointDRecord =
    ycore::PublicStructRecord<YPointD>(YMediaModuleOf, u"YPointD", gPointDFields);
constexpr YStructTypeRecord kSizeRecord = ycore::PublicStructRecord<YSize>(YMediaModuleOf, u"YSize", gSizeFields);
constexpr YStructTypeRecord kSizeFRecord = ycore::PublicStructRecord<YSizeF>(YMediaModuleOf, u"YSizeF", gSizeFFields);
constexpr YStructTypeRecord kSizeDRecord = ycore::PublicStructRecord<YSizeD>(YMediaModuleOf, u"YSizeD", gSizeDFields);
constexpr YStructTypeRecord kRectRecord = ycore::PublicStructRecord<YRect>(YMediaModuleOf, u"YRect", gRectFields);
constexpr YStructTypeRecord kRectFRecord = ycore::PublicStructRecord<YRectF>(YMediaModuleOf, u"YRectF", gRectFFields);
constexpr YStructTypeRecord kRectDRecord = ycore::PublicStructRecord<YRectD>(YMediaModuleOf, u"YRectD", gRectDFields);

// The numbers come from the enumerators themselves; the trailing comments only mirror them and
// must be updated by hand if an enumerator changes.
constexpr YEnumConstant kInterpolationValues[] = {
    {u"Bilinear", yimBilinear},                // 3
    {u"Bicubic", yimBicubic},                  // 4
    {u"NearestNeighbor", yimNearestNeighbor},  // 5
};
// Adding or removing a name stops the build here until the count is changed as well, which makes a
// change to the published names a deliberate one.
static_assert(std::size(kInterpolationValues) == 3, "3 interpolation names");

constexpr YEnumTypeRecord kInterpolationRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"YInterpolationMode", u"YIM", Y_FALSE, kInterpolationValues);

// Only a name and the static flag are set: the type has no instance size, member table or slots,
// since it is never instantiated.
constexpr YObjectTypeRecord kGeometryRecord = ycore::ObjectRecord(YMediaModuleOf, {
    .name = u"YGeometry",
    .isStatic = Y_TRUE,
});

}  // namespace

// These lines stand outside the unnamed namespace, so the functions they define can be reached
// from other sources while the tables and records above stay private to this one.
Y_DEFINE_TYPE_FUNCTIONS(YPoint, kPointRecord);
Y_DEFINE_TYPE_FUNCTIONS(YPointF, kPointFRecord);
Y_DEFINE_TYPE_FUNCTIONS(YPointD, kPointDRecord);
Y_DEFINE_TYPE_FUNCTIONS(YSize, kSizeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YSizeF, kSizeFRecord);
Y_DEFINE_TYPE_FUNCTIONS(YSizeD, kSizeDRecord);
Y_DEFINE_TYPE_FUNCTIONS(YRect, kRectRecord);
Y_DEFINE_TYPE_FUNCTIONS(YRectF, kRectFRecord);
Y_DEFINE_TYPE_FUNCTIONS(YRectD, kRectDRecord);
Y_DEFINE_TYPE_FUNCTIONS(YInterpolationMode, kInterpolationRecord);
Y_DEFINE_TYPE_FUNCTIONS(YGeometry, kGeometryRecord);
