// Tests of the geometry value types: their registered names and module, the
// member records in field order with their value types and offsets, the
// interpolation names, and struct values through the type system.
#include "media/image/image_private.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row per struct type. Every member of a type shares one value type and one size, so the row
// needs no offsets: member i sits at i * fieldSize. A type with mixed members would not fit this
// table.
struct FieldRow {
  YTypeOfProc typeOf;
  const char* name;
  std::vector<const char*> fields;
  YTypeOfProc fieldTypeOf;
  YSizeType fieldSize;
};

TEST(Geometry, StructTypesListTheirFieldsInOrder) {
  const FieldRow rows[] = {
      {YPointTypeOf, "YPoint", {"X", "Y"}, YInt32TypeOf, 4},
      {YPointFTypeOf, "YPointF", {"X", "Y"}, YSingleTypeOf, 4},
      {YPointDTypeOf, "YPointD", {"X", "Y"}, YDoubleTypeOf, 8},
      {YSizeTypeOf, "YSize", {"Width", "Height"}, YInt32TypeOf, 4},
      {YSizeFTypeOf, "YSizeF", {"Width", "Height"}, YSingleTypeOf, 4},
      {YSizeDTypeOf, "YSizeD", {"Width", "Height"}, YDoubleTypeOf, 8},
      {YRectTypeOf, "YRect", {"X", "Y", "Width", "Height"}, YInt32TypeOf, 4},
      {YRectFTypeOf, "YRectF", {"X", "Y", "Width", "Height"}, YSingleTypeOf, 4},
      {YRectDTypeOf, "YRectD", {"X", "Y", "Width", "Height"}, YDoubleTypeOf, 8},
  };
  for (const FieldRow& r : rows) {
    SCOPED_TRACE(r.name);
    // typeOf hands out a reference, which the release at the end of the loop body gives back.
    HYType hType = nullptr;
    Y_ASSERT_OK(r.typeOf(&hType));
    EXPECT_EQ(r.name, ytest::Narrow(hType->name));
    EXPECT_EQ(YMediaModuleOf, hType->moduleOf);
    // Equality leaves no room for padding: YRectD has 4 members of 8 bytes, so its instance size
    // must be 32.
    EXPECT_EQ(r.fields.size() * r.fieldSize, hType->instanceSize);
    // Valid only because each typeOf in the table yields a struct type, whose record can be read
    // through the same handle.
    const auto* pRecord = reinterpret_cast<const YStructTypeRecord*>(hType);
    // Fatal on purpose: the loop below indexes the record's fields by the expected count, so a
    // shorter record would be read past its end.
    ASSERT_EQ(static_cast<YInt32>(r.fields.size()), pRecord->fieldCount);
    for (size_t i = 0; i < r.fields.size(); ++i) {
      EXPECT_EQ(r.fields[i], ytest::Narrow(pRecord->fields[i].name));
      // The record stores the function that yields the value type, not a type handle, so function
      // pointers are compared and no reference is taken.
      EXPECT_EQ(r.fieldTypeOf, pRecord->fields[i].valueTypeOf);
      EXPECT_EQ(i * r.fieldSize, pRecord->fields[i].valueOffset);
    }
    YObjectUnref(ycore::TypeAsObject(hType));
  }
  // The geometry size is not the core's size type.
  HYType hSize = nullptr, hSizeType = nullptr;
  Y_ASSERT_OK(YSizeTypeOf(&hSize));
  Y_ASSERT_OK(YSizeTypeTypeOf(&hSizeType));
  // Both references are still held here, so different handles really mean two different types.
  EXPECT_NE(hSize, hSizeType);
  YObjectUnref(ycore::TypeAsObject(hSize));
  YObjectUnref(ycore::TypeAsObject(hSizeType));
}

TEST(Geometry, InterpolationModesAndTheGroupType) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YInterpolationModeTypeOf(&hType));
  EXPECT_EQ("YInterpolationMode", ytest::Narrow(hType->name));
  const auto* pRecord = reinterpret_cast<const YEnumTypeRecord*>(hType);
  // Fatal because entry 1 is read next.
  ASSERT_EQ(3, pRecord->valueCount);
  EXPECT_EQ("Bicubic", ytest::Narrow(pRecord->values[1].name));
  // The entry at index 1 has the value 4, so a value cannot be derived from its position in the
  // table.
  EXPECT_EQ(4, pRecord->values[1].value);
  YObjectUnref(ycore::TypeAsObject(hType));
  HYType hGeometry = nullptr;
  Y_ASSERT_OK(YGeometryTypeOf(&hGeometry));
  EXPECT_EQ("YGeometry", ytest::Narrow(hGeometry->name));
  EXPECT_EQ(Y_TRUE, ycore::ObjectRecord(hGeometry)->isStatic);
  YObjectUnref(ycore::TypeAsObject(hGeometry));
  // A null result pointer must be refused with an error that also names the parameter.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YRectDefineType(nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppType is NULL", u"ppType");
}

TEST(Geometry, RectArraysHoldStructValues) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YRectTypeOf(&hType));
  // The negative X shows that the members keep their sign, and checking the second element shows
  // that elements lie 16 bytes apart.
  const YRect rects[2] = {{1, 2, 3, 4}, {-5, 6, 7, 8}};
  HYObject hArray = nullptr;
  Y_ASSERT_OK(YArrayCreate(hType, rects, sizeof rects, 2, 0, &hArray));
  // Zeroed first, so the values checked below can only come from the array.
  YRect read[2] = {};
  Y_ASSERT_OK(YArrayGetValues(hArray, hType, 0, nullptr, read, sizeof read, 2));
  EXPECT_EQ(-5, read[1].X);
  EXPECT_EQ(8, read[1].Height);
  YObjectUnref(hArray);
  YObjectUnref(ycore::TypeAsObject(hType));
}

}  // namespace
