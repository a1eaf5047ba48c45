// Tests of the kind checks of the values' public functions: each checked
// function is given every kind of object (a buffer, a memory stream, a value,
// an array, a property bag, a property descriptor and a type) and refuses
// every one that is not of its kind with -10 "The object is not of the
// expected type", without reading it.
#include "core/values/tests/value_support.h"
#include "core/io.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using vtest::Ref;

// A new kind also needs an entry in kAllKinds and a case in both KindName and Make; without the
// entry in kAllKinds the test never tries it.
enum class Kind { Buffer, Stream, Value, Array, Bag, Descriptor, Type };

constexpr Kind kAllKinds[] = {Kind::Buffer, Kind::Stream, Kind::Value, Kind::Array,
                              Kind::Bag,    Kind::Descriptor, Kind::Type};

// The switch has no default, so a compiler that warns about unhandled enumerators points out a
// kind without a name.
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Buffer: return "a buffer";
    case Kind::Stream: return "a memory stream";
    case Kind::Value: return "a value";
    case Kind::Array: return "an array";
    case Kind::Bag: return "a property bag";
    case Kind::Descriptor: return "a property descriptor";
    case Kind::Type: return "a type";
  }
  return "?";
}

// A new object of the kind (a type: a new reference to YInt32's).
HYObject Make(Kind kind) {
  // Stays null if the creation fails, which the test catches with its ASSERT before any function
  // is called.
  HYObject hObject = nullptr;
  switch (kind) {
    case Kind::Buffer:
      Y_EXPECT_OK(YBufferCreate(4, &hObject));
      break;
    case Kind::Stream: {
      HYStream hStream = nullptr;
      Y_EXPECT_OK(YMemoryStreamCreate(&hStream));
      // A stream has its own handle type; the cast lets the test pass and release it like the
      // other objects.
      hObject = reinterpret_cast<HYObject>(hStream);
      break;
    }
    case Kind::Value:
      Y_EXPECT_OK(YValueCreateInt32(7, 0, &hObject));
      break;
    case Kind::Array: {
      // Two elements, so that index 0, the name "[0]" and a read of two values all fit the array.
      const YInt32 values[2] = {7, 8};
      Y_EXPECT_OK(YArrayCreateInt32(values, 2, 0, &hObject));
      break;
    }
    case Kind::Bag:
      Y_EXPECT_OK(YPropertyBagCreate(&hObject));
      break;
    case Kind::Descriptor: {
      // The name is only needed to create the descriptor, so the reference held here is dropped
      // right after, whether or not the creation succeeded.
      HYString hName = vtest::NewText(u"Name");
      Y_EXPECT_OK(YExpandablePropertyDescriptorCreate(hName, &hObject));
      YStringUnref(hName);
      break;
    }
    case Kind::Type: {
      HYType hType = nullptr;
      Y_EXPECT_OK(YInt32TypeOf(&hType));
      // The reference from YInt32TypeOf passes to the caller, whose YObjectUnref gives back just
      // that one.
      hObject = ycore::TypeAsObject(hType);
      break;
    }
  }
  return hObject;
}

// Changes only the static type and checks nothing, so a buffer or a bag reaches the called
// function as if it were a type handle, and the refusal has to come from that function.
HYType AsType(HYObject hObject) { return reinterpret_cast<HYType>(hObject); }

// What a call leaves to release: a value, a type or a string it handed out.
struct Outs {
  // The handles start as null and a call fills at most those it was given, so the destructor
  // releases exactly what was handed out, also when the call was refused.
  HYObject hObject = nullptr;
  HYType hType = nullptr;
  HYString hString = nullptr;
  HYCallback hCallback = nullptr;
  ~Outs() {
    if (hObject != nullptr) YObjectUnref(hObject);
    // A type is released through its object handle, like other objects, while strings and
    // callbacks have release calls of their own.
    if (hType != nullptr) YObjectUnref(ycore::TypeAsObject(hType));
    if (hString != nullptr) YStringUnref(hString);
    if (hCallback != nullptr) YCallbackUnref(hCallback);
  }
};

// One row of the table: a function under test, the kinds it must not refuse, and a wrapper that
// gives all rows the same signature.
struct Accessor {
  const char* name;
  std::vector<Kind> takes;  // the kinds of object the function is for
  // Returns the function's own result unchanged. Outputs that carry a reference go into Outs;
  // plain numbers and flags stay in locals and are dropped, because the test looks only at the
  // result and the last error.
  std::function<YResult(HYObject, Outs&)> call;
};

// The table is built on the first call and shared afterwards. To cover another function, add a row
// with the kinds it accepts; the test then expects it to refuse all the others in kAllKinds. The
// wrappers must pass valid arguments besides the object, or another argument's error could come
// before the refusal.
const std::vector<Accessor>& Accessors() {
  static const std::vector<Accessor> accessors = {
      // Values and arrays: an array is a value.
      {"YValueGetType", {Kind::Value, Kind::Array}, [](HYObject h, Outs& o) { return YValueGetType(h, &o.hType); }},
      {"YValueGetAttributes", {Kind::Value, Kind::Array},
       [](HYObject h, Outs&) {
         YAttributes attributes = 0;
         return YValueGetAttributes(h, &attributes);
       }},
      {"YValueGetPtr", {Kind::Value, Kind::Array},
       [](HYObject h, Outs&) {
         void* p = nullptr;
         return YValueGetPtr(h, &p);
       }},
      {"YValueGetSize", {Kind::Value, Kind::Array},
       [](HYObject h, Outs&) {
         YSizeType size = 0;
         return YValueGetSize(h, &size);
       }},
      {"YValueGetTypeCode", {Kind::Value, Kind::Array},
       [](HYObject h, Outs&) {
         YTypeCode code = ytcObject;
         return YValueGetTypeCode(h, &code);
       }},
      {"YValueGetFreeCallback", {Kind::Value, Kind::Array},
       [](HYObject h, Outs& o) { return YValueGetFreeCallback(h, &o.hCallback); }},
      {"YValueGetInt64Value", {Kind::Value, Kind::Array},
       [](HYObject h, Outs&) {
         YInt64 value = 0;
         return YValueGetInt64Value(h, 0, nullptr, &value);
       }},
      {"YValueGetDoubleValue", {Kind::Value, Kind::Array},
       [](HYObject h, Outs&) {
         YDouble value = 0;
         return YValueGetDoubleValue(h, 0, nullptr, &value);
       }},
      {"YValueGetStringValue", {Kind::Value, Kind::Array},
       [](HYObject h, Outs& o) { return YValueGetStringValue(h, 0, nullptr, &o.hString); }},
      {"YValueUnboxValue", {Kind::Value, Kind::Array},
       [](HYObject h, Outs&) {
         YInt32 value = 0;
         YBoolean hasValue = Y_FALSE;
         // Asks for exactly the type that Make stores in its value, with a destination of matching
         // size.
         return YValueUnboxValueByTypeOf(h, YInt32TypeOf, 0, &value, sizeof value, &hasValue);
       }},
      {"YValueCast", {Kind::Value, Kind::Array},
       [](HYObject h, Outs& o) { return YValueCastByTypeOf(h, YStringTypeOf, 0, nullptr, &o.hObject); }},
      {"YValueToString", {Kind::Value, Kind::Array},
       [](HYObject h, Outs& o) { return YValueToString(h, nullptr, &o.hString); }},
      {"YValueEquals", {Kind::Value, Kind::Array},
       [](HYObject h, Outs&) {
         YBoolean equal = Y_FALSE;
         // The second operand is null, so the object being tested is the only one whose kind can
         // be refused.
         return YValueEquals(h, nullptr, &equal);
       }},
      {"YValueGetHashCode", {Kind::Value, Kind::Array},
       [](HYObject h, Outs&) {
         YInt32 hash = 0;
         return YValueGetHashCode(h, &hash);
       }},
      {"YValueGetElementIndex", {Kind::Value, Kind::Array},
       [](HYObject h, Outs&) {
         // The name is created for this call alone and released once the result is saved, on
         // success and failure alike.
         HYString hName = vtest::NewText(u"[0]");
         YInt32 index = 0;
         YResult result = YValueGetElementIndex(h, hName, &index);
         YStringUnref(hName);
         return result;
       }},
      {"YValueGetProperties", {Kind::Value, Kind::Array},
       [](HYObject h, Outs&) {
         // The array of properties has no slot in Outs, so it is freed here, and only on success,
         // when the call has filled it.
         HYObject* arhProperties = nullptr;
         YInt32 count = 0;
         YResult result = YValueGetProperties(nullptr, h, &arhProperties, &count);
         if (Y_SUCCEEDED(result)) YObjectFreeArray(arhProperties, count);
         return result;
       }},
      {"YArrayGetLength", {Kind::Value, Kind::Array},
       [](HYObject h, Outs&) {
         // The array functions list Kind::Value too: a single value may fail here for some other
         // reason, but not with the message about the wrong kind.
         YInt32 length = 0;
         return YArrayGetLength(h, &length);
       }},
      {"YArrayGetElement", {Kind::Value, Kind::Array},
       [](HYObject h, Outs& o) { return YArrayGetElement(h, 0, &o.hObject); }},
      {"YArrayGetInt32Value", {Kind::Value, Kind::Array},
       [](HYObject h, Outs&) {
         YInt32 value = 0;
         return YArrayGetInt32Value(h, 0, 0, nullptr, &value);
       }},
      {"YArrayGetInt32Values", {Kind::Value, Kind::Array},
       [](HYObject h, Outs&) {
         // The buffer has room for the two elements asked for, the length of the array that Make
         // creates.
         YInt32 values[2] = {0, 0};
         return YArrayGetInt32Values(h, 0, nullptr, values, 2);
       }},
      // Property bags.
      {"YPropertyBagGetCount", {Kind::Bag},
       [](HYObject h, Outs&) {
         // Make's bag has had nothing put into it. The functions that look up "Key" therefore have
         // nothing to find, which is an answer and not a refusal.
         YInt32 count = 0;
         return YPropertyBagGetCount(h, &count);
       }},
      {"YPropertyBagContainsKeyW", {Kind::Bag},
       [](HYObject h, Outs&) {
         YBoolean found = Y_FALSE;
         return YPropertyBagContainsKeyW(h, u"Key", &found);
       }},
      {"YPropertyBagTryGetValueW", {Kind::Bag},
       [](HYObject h, Outs& o) {
         YBoolean found = Y_FALSE;
         return YPropertyBagTryGetValueW(h, u"Key", &o.hObject, &found);
       }},
      {"YPropertyBagClear", {Kind::Bag}, [](HYObject h, Outs&) { return YPropertyBagClear(h); }},
      {"YPropertyBagToString", {Kind::Bag},
       [](HYObject h, Outs& o) { return YPropertyBagToString(h, nullptr, &o.hString); }},
      {"YPropertyBagClone", {Kind::Bag}, [](HYObject h, Outs& o) { return YPropertyBagClone(h, &o.hObject); }},
      // Descriptors.
      {"YDescriptorGetName", {Kind::Descriptor},
       [](HYObject h, Outs& o) { return YDescriptorGetName(h, &o.hString); }},
      {"YDescriptorGetNameHash", {Kind::Descriptor},
       [](HYObject h, Outs&) {
         YInt32 hash = 0;
         return YDescriptorGetNameHash(h, &hash);
       }},
      {"YDescriptorGetAttributes", {Kind::Descriptor},
       [](HYObject h, Outs&) {
         YAttributes attributes = 0;
         return YDescriptorGetAttributes(h, &attributes);
       }},
      {"YDescriptorInitFrom", {Kind::Descriptor},
       [](HYObject h, Outs&) {
         // The function takes two descriptors. The target is created here and is always a valid
         // one, so that only the source, the object being tested, can be of the wrong kind.
         HYString hName = vtest::NewText(u"Other");
         HYObject hOther = nullptr;
         Y_EXPECT_OK(YExpandablePropertyDescriptorCreate(hName, &hOther));
         YResult result = YDescriptorInitFrom(hOther, h);
         YObjectUnref(hOther);
         YStringUnref(hName);
         return result;
       }},
      {"YMemberDescriptorGetComponentType", {Kind::Descriptor},
       [](HYObject h, Outs& o) { return YMemberDescriptorGetComponentType(h, &o.hType); }},
      {"YPropertyDescriptorGetPropertyType", {Kind::Descriptor},
       [](HYObject h, Outs& o) { return YPropertyDescriptorGetPropertyType(h, &o.hType); }},
      {"YPropertyDescriptorGetStdValueCount", {Kind::Descriptor},
       [](HYObject h, Outs&) {
         // The count itself does not matter; a descriptor without standard values passes as well.
         YInt32 count = 0;
         return YPropertyDescriptorGetStdValueCount(h, &count);
       }},
      // Types, where a type handle is expected.
      {"YValueCreate", {Kind::Type},
       [](HYObject h, Outs& o) {
         // A 4-byte integer fits the YInt32 type that Make hands out, so the accepted case has
         // matching data.
         const YInt32 value = 1;
         return YValueCreate(AsType(h), &value, sizeof value, Y_TRUE, 0, &o.hObject);
       }},
      {"YValueCastNeedsConversion", {Kind::Type},
       [](HYObject h, Outs&) {
         // The source type is null here, which leaves the target type as the only handle whose
         // kind can be checked.
         YBoolean needed = Y_FALSE;
         return YValueCastNeedsConversion(nullptr, 0, AsType(h), 0, &needed);
       }},
      {"YCastValues", {Kind::Type},
       [](HYObject h, Outs&) {
         const YInt32 source = 1;
         YInt32 destination = 0;
         // The source type is a valid one, held until the wrapper returns; the object being tested
         // takes the place of the destination type.
         vtest::TypeHold int32(YInt32TypeOf);
         return YCastValues(int32.get(), 0, &source, sizeof source, 1, Y_TRUE, nullptr, nullptr, nullptr, AsType(h),
                            0, &destination, sizeof destination, 1, nullptr, nullptr, nullptr, nullptr, Y_FALSE,
                            nullptr);
       }},
      {"YEnumToString", {Kind::Type},
       [](HYObject h, Outs& o) { return YEnumToString(AsType(h), 0, nullptr, &o.hString); }},
      {"YArrayPropertyDescriptorCreate", {Kind::Type},
       [](HYObject h, Outs& o) { return YArrayPropertyDescriptorCreate(AsType(h), 0, 0, &o.hObject); }},
      {"YStringBuilderAppendValueW", {Kind::Type},
       [](HYObject h, Outs&) {
         // The builder lives on the stack and is disposed of after the result is saved, so a
         // refused append still releases what the builder holds.
         YStringBuilder builder;
         Y_EXPECT_OK(YStringBuilderInitW(&builder));
         const YInt32 value = 1;
         YResult result = YStringBuilderAppendValueW(&builder, AsType(h), &value, sizeof value);
         YStringBuilderDisposeW(&builder);
         return result;
       }},
  };
  return accessors;
}

// Tells which of the two expectations applies to a pair of function and kind.
bool Takes(const Accessor& accessor, Kind kind) {
  for (Kind k : accessor.takes) {
    if (k == kind) return true;
  }
  return false;
}

// Tries each row of the table with each kind. A property bag function, for example, must refuse
// six of the seven kinds, and a value function five, since it takes both values and arrays.
TEST(ValueKindChecks, EachCheckedFunctionRefusesEveryOtherKindOfObject) {
  for (const Accessor& accessor : Accessors()) {
    for (Kind kind : kAllKinds) {
      // A new object for every call, because some functions change theirs: YPropertyBagClear, for
      // one, must not affect the next row.
      HYObject hObject = Make(kind);
      ASSERT_NE(nullptr, hObject);
      // Cleared after Make, so that an error seen below comes from the call being tested.
      ycore::ErrorClearLast();
      // Destroyed at the end of the loop body, after hObject has been released, so a handed-out
      // object must hold a reference of its own.
      Outs outs;
      const YResult result = accessor.call(hObject, outs);
      const ycore::LastErrorView last = ycore::ErrorPeekLast();
      // All three signs are needed: a function that accepts the kind may still return
      // Y_E_INVALID_ARGUMENT for another argument, and only the message tells the two apart.
      const bool refused = result == Y_E_INVALID_ARGUMENT && last.hasError &&
                           ytest::Text(last.message) == u"The object is not of the expected type";
      if (Takes(accessor, kind)) {
        // Success is not required. YEnumToString given YInt32's type, for instance, may fail for a
        // reason of its own, as long as it does not call the type an object of the wrong kind.
        EXPECT_FALSE(refused) << accessor.name << " refused " << KindName(kind);
      } else {
        EXPECT_TRUE(refused) << accessor.name << " given " << KindName(kind) << ": " << result << " "
                             << ytest::Narrow(ytest::Text(last.message));
      }
      // Comes after the last use of the view and its message, and leaves no error behind for the
      // next round.
      ycore::ErrorClearLast();
      YObjectUnref(hObject);
    }
  }
}

}  // namespace
