// Tests of type registration: the bootstrap of YObject and YType, one
// registration under contention, inheritance of unset slots, every refusal of
// the engine (the type variable stays NULL and nothing leaks), enums, static
// initialisation, instance initialisation checks and unregistration by module.
#include "core/types.h"
#include "core/types/types_private.h"
#include "core/types/tests/test_types.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;
using ytest::TestType;

// ---- A module of the tests ----------------------------------------------------------------

HYModule gTestModule = nullptr;

// Each step runs only if the one before succeeded, so the caller gets the code of the first
// failure, and the options and the name are set only on a module that exists.
YResult TestModuleCreate(HYModule* phModule) noexcept {
  YResult result = YModuleCreate(phModule);
  if (Y_SUCCEEDED(result)) result = YModuleSetOptions(*phModule, ymoUnicode);
  if (Y_SUCCEEDED(result)) result = YModuleSetNameW(*phModule, u"RegisterTestModule");
  return result;
}

// Serves as the moduleOf function of records that should belong to another module than core. The
// module handle is kept in gTestModule, where ACrossModuleClassRegistersItsModuleFirst looks for
// it.
YResult TestModuleOf(HYModule* phModule) noexcept {
  return ytest::RegisteredModuleOf(TestModuleCreate, &gTestModule, phModule);
}

// A separate module, so that the test which unregisters it in mid-run leaves the types of
// gTestModule alone.
HYModule gUnregModule = nullptr;

YResult UnregModuleCreate(HYModule* phModule) noexcept {
  YResult result = YModuleCreate(phModule);
  if (Y_SUCCEEDED(result)) result = YModuleSetOptions(*phModule, ymoUnicode);
  return result;
}

YResult UnregModuleOf(HYModule* phModule) noexcept {
  return ytest::RegisteredModuleOf(UnregModuleCreate, &gUnregModule, phModule);
}

// Unregisters the tests' modules, and with them their types, at the end of the
// scope: a test that registers a type in one of them leaves nothing behind.
struct TestModulesWithdrawn {
  // Has to be declared because the deleted copy constructor below suppresses the implicit default
  // constructor.
  TestModulesWithdrawn() = default;
  // A copy would unregister both modules a second time from its own destructor.
  TestModulesWithdrawn(const TestModulesWithdrawn&) = delete;
  TestModulesWithdrawn& operator=(const TestModulesWithdrawn&) = delete;
  // A destructor also runs when a Y_ASSERT_OK leaves the test early. A test may have used only one
  // of the modules, or neither, so unregistering through a variable that is still NULL has to
  // succeed too.
  ~TestModulesWithdrawn() {
    Y_EXPECT_OK(YModuleUnregister(&gTestModule));
    Y_EXPECT_OK(YModuleUnregister(&gUnregModule));
  }
};

// ---- Records ---------------------------------------------------------------------------------

constexpr YBasicTypeRecord WithCode(YBasicTypeRecord record, YTypeCode code) {
  // The record was passed by value, so the change goes to a copy. It is needed because
  // ytest::BasicRecord takes no type code.
  record.common.typeCode = code;
  return record;
}

// The Int32 code is what lets this type be the base of an enum; kEnumRecord and the refused basic
// records build on it.
constexpr YBasicTypeRecord kInt32Record = WithCode(ytest::BasicRecord(u"RegTestInt32", 4, Y_TRUE), ytcInt32);
// Differs from kInt32Record in name and code only, so the refusal of kEnumOnUInt32 comes down to
// the code of the base.
constexpr YBasicTypeRecord kUInt32Record = WithCode(ytest::BasicRecord(u"RegTestUInt32", 4, Y_TRUE), ytcUInt32);
using Int32Type = TestType<&kInt32Record>;
using UInt32Type = TestType<&kUInt32Record>;

constexpr YEnumConstant kColours[] = {
    {u"Red", 0},    // Red
    {u"Green", 1},  // Green
};

// Fills an enum record by hand on a given integer base. The sizes have to agree with that base:
// its record is a YBasicTypeRecord and its values take 4 bytes.
constexpr YEnumTypeRecord EnumRecord(YTypeOfProc baseTypeOf) {
  // The braces zero every field, so the value slots stay NULL. AnEnumRegistersOnAnInt32Base relies
  // on that when it shows that a basic type inherits none of them.
  YEnumTypeRecord record{};
  record.common.moduleOf = YCoreModuleOf;
  record.common.baseTypeOf = baseTypeOf;
  record.common.baseSize = sizeof(YBasicTypeRecord);
  // The enum record is larger than its base's record because the values and their count follow the
  // basic part.
  record.common.size = sizeof(YEnumTypeRecord);
  record.common.baseInstanceSize = 4;
  // Has to equal the instance size of the base: a basic type of another size is refused, as
  // kBasicSizeMismatch shows with 8 against 4.
  record.common.instanceSize = 4;
  record.common.typeCode = ytcOther;
  record.common.kind = Y_TYPE_KIND_BASIC | Y_TYPE_KIND_ENUM | Y_TYPE_KIND_PUBLIC;
  record.common.name = u"RegTestColour";
  record.common.valueNamePrefix = u"RTC";
  record.common.isEquatable = Y_TRUE;
  record.common.isComparable = Y_TRUE;
  record.common.isParsable = Y_TRUE;
  record.isSignNeutral = Y_TRUE;
  record.values = kColours;
  // Has to be kept equal to the number of rows in kColours, since nothing here derives it.
  record.valueCount = 2;
  return record;
}
// The base is named by its type function rather than by a handle, so the record can be a constant
// although no type is registered yet.
constexpr YEnumTypeRecord kEnumRecord = EnumRecord(Int32Type::TypeOf);
using EnumType = TestType<&kEnumRecord>;

// Replaces the whole kind word instead of adding to it, so a caller has to pass each bit it wants
// to keep. Passing Y_TYPE_KIND_ENUM alone strips an object record of its handle and object bits.
constexpr YObjectTypeRecord Kind(YObjectTypeRecord record, YUInt32 kind) {
  record.common.kind = kind;
  return record;
}
constexpr YObjectTypeRecord StaticSealed(YObjectTypeRecord record, YBoolean isStatic, YBoolean isSealed) {
  record.isStatic = isStatic;
  record.isSealed = isSealed;
  return record;
}
// Also takes nullptr, which makes a record that names no base at all.
constexpr YObjectTypeRecord Based(YObjectTypeRecord record, YTypeOfProc baseTypeOf) {
  record.common.baseTypeOf = baseTypeOf;
  return record;
}
constexpr YObjectTypeRecord Moduled(YObjectTypeRecord record, YModuleOfProc moduleOf) {
  record.common.moduleOf = moduleOf;
  return record;
}

// The full kind of a public object class, for callers of Kind that add a bit: passing
// Y_TYPE_KIND_ABSTRACT alone would drop these.
constexpr YUInt32 kObjectKind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC;

// Registers without trouble on YObject; only deriving from it is refused, see kObjectOnSealed.
constexpr YObjectTypeRecord kSealedRecord = StaticSealed(ytest::ObjectRecord(u"RegTestSealed"), Y_FALSE, Y_TRUE);
using SealedType = TestType<&kSealedRecord>;
// Lacks the public bit. It is accepted itself, but neither a class of another module nor a public
// class of the same module may derive from it.
constexpr YObjectTypeRecord kPrivateRecord =
    Kind(ytest::ObjectRecord(u"RegTestPrivate"), Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT);
using PrivateType = TestType<&kPrivateRecord>;
// The plain, valid class of these tests: it is the base of the classes in other modules, and its
// reference count shows whether a refused registration leaked.
constexpr YObjectTypeRecord kPublicRecord = ytest::ObjectRecord(u"RegTestPublic");
using PublicType = TestType<&kPublicRecord>;

// Reports success and yet gives no type. Registration must notice the NULL base by itself, because
// the result code does not tell.
YResult NullTypeOf(HYType* phType) noexcept {
  *phType = nullptr;
  return Y_OK;
}

// An object record with one class slot behind the object slots.
struct ClassRecord {
  // Stands first so that the object part begins at the address of the whole record.
  YObjectTypeRecord object;
  // Lies beyond the record of YObject, so the base has no slot at this place from which a NULL
  // could be filled.
  YResult (*Extra)(HYObject);
};

constexpr ClassRecord MakeClass(YResult (*extra)(HYObject)) {
  ClassRecord record{ytest::ObjectRecord(u"RegTestClass"), extra};
  // Tells the engine that the record goes on past the object slots; with the size of a plain
  // object record the extra slot would not count as part of it.
  record.object.common.size = sizeof(ClassRecord);
  return record;
}

// Refused records.
constexpr YBasicTypeRecord PrimitiveOnly() {
  YBasicTypeRecord record = ytest::BasicRecord(u"RegTestPrimitive", 8, Y_TRUE);
  record.common.kind = Y_TYPE_KIND_PRIMITIVE | Y_TYPE_KIND_PUBLIC;
  return record;
}
constexpr YBasicTypeRecord kPrimitiveOnly = PrimitiveOnly();
// Each flag is accepted alone, as kStaticClassRecord and kSealedRecord show; the refusal is for
// the pair.
constexpr YObjectTypeRecord kStaticSealed = StaticSealed(ytest::ObjectRecord(u"Bad"), Y_TRUE, Y_TRUE);
constexpr YObjectTypeRecord kStaticAbstract =
    StaticSealed(Kind(ytest::ObjectRecord(u"Bad"), kObjectKind | Y_TYPE_KIND_ABSTRACT), Y_TRUE, Y_FALSE);
constexpr YObjectTypeRecord kAbstractSealed =
    StaticSealed(Kind(ytest::ObjectRecord(u"Bad"), kObjectKind | Y_TYPE_KIND_ABSTRACT), Y_FALSE, Y_TRUE);
// Kind drops the handle and object bits of the object record, so the enum bit is left alone,
// without the basic bit that it needs.
constexpr YObjectTypeRecord kEnumNotBasic = Kind(ytest::ObjectRecord(u"Bad"), Y_TYPE_KIND_ENUM);
// Keeps the object bit but not the handle bit, which an object class needs as well.
constexpr YObjectTypeRecord kObjectNotHandle = Kind(ytest::ObjectRecord(u"Bad"), Y_TYPE_KIND_OBJECT);

// Builds a basic record on a base whose values take 4 bytes. The extra kind bits are added to
// those of the basic record, unlike in Kind, so kEnumOnUInt32 stays basic and fails for its base
// alone.
constexpr YBasicTypeRecord BasicOn(YTypeOfProc baseTypeOf, YSizeType instanceSize = 4, YUInt32 extraKind = 0) {
  YBasicTypeRecord record = ytest::BasicRecord(u"Bad", instanceSize, Y_TRUE);
  record.common.baseTypeOf = baseTypeOf;
  record.common.baseSize = sizeof(YBasicTypeRecord);
  record.common.baseInstanceSize = 4;
  record.common.kind |= extraKind;
  return record;
}
constexpr YBasicTypeRecord kBasicOnObject = BasicOn(YObjectTypeOf);
constexpr YBasicTypeRecord kBasicOnEnum = BasicOn(EnumType::TypeOf);
constexpr YBasicTypeRecord kEnumOnUInt32 = BasicOn(UInt32Type::TypeOf, 4, Y_TYPE_KIND_ENUM);
// 8 bytes against the 4 of Int32Type: a basic type may not change the size of its base.
constexpr YBasicTypeRecord kBasicSizeMismatch = BasicOn(Int32Type::TypeOf, 8);

constexpr YBasicTypeRecord OtherKindOn(YUInt32 kind, YTypeOfProc baseTypeOf) {
  YBasicTypeRecord record = ytest::BasicRecord(u"Bad", 4, Y_TRUE);
  record.common.kind = kind;
  record.common.baseTypeOf = baseTypeOf;
  return record;
}
// Int32Type is a valid base for other types, so the refusal is about a struct having a base at
// all.
constexpr YBasicTypeRecord kStructWithBase = OtherKindOn(Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_PUBLIC, Int32Type::TypeOf);
constexpr YBasicTypeRecord kCallbackWithBase =
    OtherKindOn(Y_TYPE_KIND_CALLBACK | Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_PUBLIC, Int32Type::TypeOf);
constexpr YObjectTypeRecord kObjectOnBasic = Based(ytest::ObjectRecord(u"Bad"), Int32Type::TypeOf);
constexpr YObjectTypeRecord kObjectOnSealed = Based(ytest::ObjectRecord(u"Bad"), SealedType::TypeOf);
// No type function is given, which is refused as an invalid argument. In kNullBase the function
// exists but yields NULL, and the code is Y_E_NULL_OBJECT_REFERENCE.
constexpr YObjectTypeRecord kObjectNoBase = Based(ytest::ObjectRecord(u"Bad"), nullptr);
constexpr YBasicTypeRecord kEnumNoBase = OtherKindOn(Y_TYPE_KIND_BASIC | Y_TYPE_KIND_ENUM, nullptr);

// The record has no base, so both sizes that describe the base must be zero. The two records below
// break this one field at a time, and the refusal names the field.
constexpr YBasicTypeRecord WithBaseSizes(YSizeType baseSize, YSizeType baseInstanceSize) {
  YBasicTypeRecord record = ytest::BasicRecord(u"Bad", 4, Y_TRUE);
  record.common.baseSize = baseSize;
  record.common.baseInstanceSize = baseInstanceSize;
  return record;
}
constexpr YBasicTypeRecord kBaseSizeNotZero = WithBaseSizes(8, 0);
constexpr YBasicTypeRecord kBaseInstanceSizeNotZero = WithBaseSizes(0, 4);

// Only its address is needed, as a DisposeValue that is not NULL: the record is refused, so no
// value gets as far as being disposed.
YResult AnyDispose(void*, YSizeType) noexcept { return Y_OK; }
constexpr YBasicTypeRecord kDisposeWithoutSet = ytest::BasicRecord(u"Bad", 4, Y_TRUE, AnyDispose);

constexpr ClassRecord kUndefinedClassSlot = MakeClass(nullptr);
// The record is public and its base is not, so it breaks the visibility rule as well. The expected
// message is that of the foreign base, so that check comes first.
constexpr YObjectTypeRecord kForeignOnPrivate =
    Moduled(Based(ytest::ObjectRecord(u"Bad"), PrivateType::TypeOf), TestModuleOf);
constexpr YObjectTypeRecord ForeignIncompatible() {
  YObjectTypeRecord record = Moduled(Based(ytest::ObjectRecord(u"Bad"), PublicType::TypeOf), TestModuleOf);
  // States a base record one pointer shorter than the real one, as if this class had been built
  // against a YObject with one slot fewer. Across modules such a difference makes the two
  // incompatible.
  record.common.baseSize = sizeof(YObjectTypeRecord) - sizeof(void*);
  return record;
}
constexpr YObjectTypeRecord kForeignIncompatible = ForeignIncompatible();
// Has the base of kForeignOnPrivate but stays in the core module, so the refusal is about
// visibility alone.
constexpr YObjectTypeRecord kGreaterVisibility = Based(ytest::ObjectRecord(u"Bad"), PrivateType::TypeOf);
// Raises the stated sizes of the base and leaves the record's own sizes as they are, so the
// derived type comes out smaller than its base.
constexpr YObjectTypeRecord SizesBelowBase(YSizeType baseSize, YSizeType baseInstanceSize) {
  YObjectTypeRecord record = ytest::ObjectRecord(u"Bad");
  record.common.baseSize = baseSize;
  record.common.baseInstanceSize = baseInstanceSize;
  return record;
}
constexpr YObjectTypeRecord kSizeBelowBase = SizesBelowBase(sizeof(YObjectTypeRecord) + 8, sizeof(YObject_));
// The record size matches here and only the instance falls short: it has sizeof(YObject_) bytes
// while its stated base has 8 more.
constexpr YObjectTypeRecord kInstanceBelowBase = SizesBelowBase(sizeof(YObjectTypeRecord), sizeof(YObject_) + 8);
constexpr YObjectTypeRecord kNullBase = Based(ytest::ObjectRecord(u"Bad"), NullTypeOf);

struct Refusal {
  const char* name;
  // The definition function rather than a type function, so the test can register into a variable
  // of its own and look at it afterwards.
  YTypeDefineProc define;
  YResult code;
  // NULL where the expected error carries no message, as for the base function that yields NULL.
  const char16_t* message;
  // Set just for the two base sizes; the other refusals concern the record as a whole.
  const char16_t* paramName;
};

template <const auto* kRecord>
constexpr YTypeDefineProc Define = ytest::DefineFromTemplate<kRecord>;

// The two first types refer to each other: YType is the type of both records, itself included, and
// YObject is its base. Neither can be completed before the other exists, so the links are checked
// in both directions.
TEST(TypeRegister, TheBootstrapPairIsRegisteredAndTypedByYType) {
  HYType hObjectType = nullptr;
  HYType hTypeType = nullptr;
  Y_ASSERT_OK(YObjectTypeOf(&hObjectType));
  Y_ASSERT_OK(YTypeTypeOf(&hTypeType));
  EXPECT_EQ(ycore::RootType(), hObjectType);
  EXPECT_EQ(ycore::TypeOfTypes(), hTypeType);
  EXPECT_EQ(hTypeType, hObjectType->header.type);
  EXPECT_EQ(hTypeType, hTypeType->header.type);
  EXPECT_EQ(hObjectType, hTypeType->baseType);
  EXPECT_EQ(nullptr, hObjectType->baseType);
  EXPECT_TRUE(ycore::ObjectRecord(hTypeType)->isSealed);
  EXPECT_EQ(sizeof(YType_), hTypeType->instanceSize);
  EXPECT_EQ(sizeof(YObject_), hObjectType->instanceSize);
  EXPECT_EQ(ytcObject, hObjectType->typeCode);
  // Every slot of YType but ToString comes from YObject.
  const YObjectSlots& rootSlots = ycore::ObjectRecord(hObjectType)->slots;
  const YObjectSlots& typeSlots = ycore::ObjectRecord(hTypeType)->slots;
  // Free stands for the inherited slots; ToString is the one that YType sets itself.
  EXPECT_EQ(rootSlots.Free, typeSlots.Free);
  EXPECT_EQ(YTypeToString, typeSlots.ToString);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectTypeOf(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  // YObjectUnref returns the count that is left. More than one must remain, since these types are
  // referenced from elsewhere as well and the test gives back only its own reference.
  EXPECT_LT(1, YObjectUnref(ycore::TypeAsObject(hObjectType)));
  EXPECT_LT(1, YObjectUnref(ycore::TypeAsObject(hTypeType)));
}

TEST(TypeRegister, ArgumentChecks) {
  HYType hType = nullptr;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeRegister(Define<&kPublicRecord>, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phType is NULL", u"phType");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeRegister(nullptr, &hType));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pCreate is NULL", u"pCreate");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeInitializeByTypeOf(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"One of pTypeOf elements is NULL", u"pTypeOf");
}

TEST(TypeRegister, EveryRefusalLeavesTheVariableNull) {
  // Declared first and so destroyed last. Two rows name TestModuleOf, so the module can end up
  // registered although their types are refused.
  TestModulesWithdrawn withdrawn;
  const Refusal refusals[] = {
      {"primitive", Define<&kPrimitiveOnly>, Y_E_INVALID_ARGUMENT, u"The created primitive YType is also basic",
       nullptr},
      {"static sealed", Define<&kStaticSealed>, Y_E_INVALID_ARGUMENT,
       u"The created object YType is both static and sealed", nullptr},
      {"static abstract", Define<&kStaticAbstract>, Y_E_INVALID_ARGUMENT,
       u"The created object YType is both static and abstract", nullptr},
      {"abstract sealed", Define<&kAbstractSealed>, Y_E_INVALID_ARGUMENT,
       u"The created object YType is both abstract and sealed", nullptr},
      {"enum not basic", Define<&kEnumNotBasic>, Y_E_INVALID_ARGUMENT,
       u"The created non-base, non-primitive and non-handle YType is an enum, callback or object", nullptr},
      {"object not handle", Define<&kObjectNotHandle>, Y_E_INVALID_ARGUMENT,
       u"The created non-base, non-primitive and non-handle YType is an enum, callback or object", nullptr},
      {"basic on object", Define<&kBasicOnObject>, Y_E_INVALID_ARGUMENT,
       u"The created basic YType has non-basic or enum base type", nullptr},
      {"basic on enum", Define<&kBasicOnEnum>, Y_E_INVALID_ARGUMENT,
       u"The created basic YType has non-basic or enum base type", nullptr},
      {"enum on UInt32", Define<&kEnumOnUInt32>, Y_E_INVALID_ARGUMENT, u"The created enum YType has invalid base type",
       nullptr},
      {"struct with base", Define<&kStructWithBase>, Y_E_INVALID_ARGUMENT, u"The created struct YType has base type",
       nullptr},
      {"callback with base", Define<&kCallbackWithBase>, Y_E_INVALID_ARGUMENT,
       u"The created callback YType has base type", nullptr},
      {"object on basic", Define<&kObjectOnBasic>, Y_E_INVALID_ARGUMENT,
       u"The created object YType has non-object base type", nullptr},
      {"object on sealed", Define<&kObjectOnSealed>, Y_E_INVALID_ARGUMENT,
       u"The created object YType has sealed base type", nullptr},
      {"foreign on non-public", Define<&kForeignOnPrivate>, Y_E_INVALID_ARGUMENT,
       u"The created YType has non-public base type from another module", nullptr},
      {"foreign incompatible", Define<&kForeignIncompatible>, Y_E_INVALID_ARGUMENT,
       u"The created YType is not compatible with its base type", nullptr},
      {"greater visibility", Define<&kGreaterVisibility>, Y_E_INVALID_ARGUMENT,
       u"The created YType has greater visibility than its base type", nullptr},
      {"size below base", Define<&kSizeBelowBase>, Y_E_INVALID_ARGUMENT, u"The created YType size is less than base size",
       nullptr},
      {"instance below base", Define<&kInstanceBelowBase>, Y_E_INVALID_ARGUMENT,
       u"The created YType instance size is less than base instance size", nullptr},
      {"basic instance size", Define<&kBasicSizeMismatch>, Y_E_INVALID_ARGUMENT,
       u"The created YType instance size is not equal to base instance size", nullptr},
      {"NULL base", Define<&kNullBase>, Y_E_NULL_OBJECT_REFERENCE, nullptr, nullptr},
      {"object without base", Define<&kObjectNoBase>, Y_E_INVALID_ARGUMENT, u"The created YType has NULL base type",
       nullptr},
      {"enum without base", Define<&kEnumNoBase>, Y_E_INVALID_ARGUMENT, u"The created YType has NULL base type",
       nullptr},
      {"baseSize", Define<&kBaseSizeNotZero>, Y_E_INVALID_ARGUMENT, u"baseSize is not zero", u"baseSize"},
      {"baseInstanceSize", Define<&kBaseInstanceSizeNotZero>, Y_E_INVALID_ARGUMENT, u"baseInstanceSize is not zero",
       u"baseInstanceSize"},
      {"dispose without set", Define<&kDisposeWithoutSet>, Y_E_INVALID_ARGUMENT,
       u"The created YType has DisposeValue without SetValue or vice versa", nullptr},
      {"undefined class slot", Define<&kUndefinedClassSlot>, Y_E_INVALID_ARGUMENT,
       u"The created YType has undefined pointer", nullptr},
  };
  HYType hPublic = nullptr;
  Y_ASSERT_OK(PublicType::TypeOf(&hPublic));
  // The baseline for the leak check after the loop. The row "foreign incompatible" is the one that
  // derives from PublicType, so a base reference it kept would raise this count.
  const YInt32 publicCount = hPublic->header.refCount;
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    // Many rows expect the same code, so an error left by the row before could hide a refusal that
    // reported none.
    ycore::ErrorClearLast();
    // Stands in for the type variable, new for each row, so a handle left behind by one refusal
    // cannot spill into the next.
    HYType hType = nullptr;
    EXPECT_EQ(refusal.code, YTypeRegister(refusal.define, &hType));
    ExpectLastError(refusal.code, refusal.message, refusal.paramName);
    EXPECT_EQ(nullptr, hType);
  }
  // The base references taken by the refused registrations were all given back.
  EXPECT_EQ(publicCount, hPublic->header.refCount);
  YObjectUnref(ycore::TypeAsObject(hPublic));
}

// Registers into a local variable, so the outcome does not depend on whether an earlier test has
// already registered PublicType through its own variable.
TEST(TypeRegister, ADefinitionFailureIsReturned) {
  HYType hType = nullptr;
  ytest::FailAllocation fail(1);
  EXPECT_EQ(Y_E_OUT_OF_MEMORY, YTypeRegister(Define<&kPublicRecord>, &hType));
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, hType);
}

constexpr YObjectTypeRecord kContendedRecord = ytest::ObjectRecord(u"RegTestContended");
using ContendedType = TestType<&kContendedRecord>;

// Eight threads ask at once for a type that no other test uses, so its first registration happens
// here. All must get the same handle, and the reference count shows that there was one
// registration and one reference per caller.
TEST(TypeRegister, ConcurrentTypeOfCallsRegisterOnce) {
  constexpr int kThreads = 8;
  std::atomic<int> ready{0};
  // Sized before the threads start and not resized later; each thread writes only its own element,
  // so no lock is needed.
  std::vector<HYType> results(kThreads, nullptr);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop goes on changing it while the thread runs. The rest
    // is captured by reference and outlives the threads, which are joined below.
    threads.emplace_back([&, t] {
      ready.fetch_add(1);
      // Holds each thread until all eight have arrived. Otherwise the first could finish the
      // registration before the others start, and nothing would be contended.
      while (ready.load() < kThreads) {
      }
      // The result code is not looked at here: a failed call leaves NULL in its element, and the
      // comparison after the join reports it.
      ContendedType::TypeOf(&results[t]);
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Read straight from the type variable, which takes no reference and so does not disturb the
  // count checked below.
  HYType hType = ContendedType::variable;
  ASSERT_NE(nullptr, hType);
  for (HYType result : results) EXPECT_EQ(hType, result);
  // The registry's reference and one per caller.
  EXPECT_EQ(1 + kThreads, hType->header.refCount);
  for (HYType result : results) YObjectUnref(ycore::TypeAsObject(result));
  // The count was 1 + 8 = 9; after the eight callers' references are given back, the registry's
  // own remains and keeps the type alive.
  EXPECT_EQ(1, hType->header.refCount);
}

// Serves as a recognisable address: the test below compares the pointer and does not call it.
YResult OwnToString(HYObject, HYString, HYString*) noexcept { return Y_OK; }

constexpr YObjectTypeRecord kInheritAllRecord = ytest::ObjectRecord(u"RegTestInheritAll");
constexpr YObjectTypeRecord WithToString() {
  YObjectTypeRecord record = ytest::ObjectRecord(u"RegTestOwnToString");
  record.slots.ToString = OwnToString;
  return record;
}
constexpr YObjectTypeRecord kOwnToStringRecord = WithToString();

using AnySlot = void (*)(void);
// Copies the slot block of an object type into an array of function pointers, so two types can be
// compared slot by slot, including slots the test does not name. This holds only while
// YObjectSlots consists of nothing but function pointers.
std::vector<AnySlot> SlotWords(HYType hType) {
  std::vector<AnySlot> words(sizeof(YObjectSlots) / sizeof(AnySlot));
  std::memcpy(words.data(), &ycore::ObjectRecord(hType)->slots, sizeof(YObjectSlots));
  return words;
}

TEST(TypeRegister, UnsetSlotsAreInheritedFromTheBase) {
  HYType hRoot = nullptr;
  HYType hAll = nullptr;
  HYType hOwn = nullptr;
  Y_ASSERT_OK(YObjectTypeOf(&hRoot));
  Y_ASSERT_OK(TestType<&kInheritAllRecord>::TypeOf(&hAll));
  Y_ASSERT_OK(TestType<&kOwnToStringRecord>::TypeOf(&hOwn));
  EXPECT_EQ(SlotWords(hRoot), SlotWords(hAll));
  // Starts from the root's slots and exchanges one, so the comparison also proves that setting
  // ToString leaves the other slots inherited.
  std::vector<AnySlot> expected = SlotWords(hRoot);
  expected[5] = reinterpret_cast<AnySlot>(OwnToString);  // ToString is the sixth slot
  EXPECT_EQ(expected, SlotWords(hOwn));
  // The value slots come from YObject too.
  EXPECT_EQ(hRoot->CopyValue, hAll->CopyValue);
  EXPECT_EQ(hRoot->DisposeValue, hOwn->DisposeValue);
  EXPECT_EQ(hRoot, hAll->baseType);
  YObjectUnref(ycore::TypeAsObject(hRoot));
  YObjectUnref(ycore::TypeAsObject(hAll));
  YObjectUnref(ycore::TypeAsObject(hOwn));
}

TEST(TypeRegister, AnEnumRegistersOnAnInt32Base) {
  HYType hEnum = nullptr;
  // The type function of the enum also brings in Int32Type, its base, which needs no call of its
  // own.
  Y_ASSERT_OK(EnumType::TypeOf(&hEnum));
  YSizeType size = 0;
  Y_EXPECT_OK(YTypeGetValueSize(hEnum, &size));
  EXPECT_EQ(4u, size);
  // The enum keeps the code Other; Int32 is found one step down, at its base.
  EXPECT_EQ(ytcOther, hEnum->typeCode);
  EXPECT_EQ(ytcInt32, hEnum->baseType->typeCode);
  // Basic records inherit nothing.
  EXPECT_EQ(nullptr, hEnum->CopyValue);
  YObjectUnref(ycore::TypeAsObject(hEnum));
}

TEST(TypeRegister, ACrossModuleClassRegistersItsModuleFirst) {
  TestModulesWithdrawn withdrawn;
  // static because the address of the record is a template argument, which must point to an object
  // with static storage duration.
  static constexpr YObjectTypeRecord kForeign =
      Moduled(Based(ytest::ObjectRecord(u"RegTestForeign"), PublicType::TypeOf), TestModuleOf);
  HYType hType = nullptr;
  Y_ASSERT_OK(TestType<&kForeign>::TypeOf(&hType));
  // The test does not call TestModuleOf itself, so a module found here was created by the
  // registration of the type.
  ASSERT_NE(nullptr, gTestModule);
  EXPECT_EQ(gTestModule, hType->module);
  // Given back before the scope ends, when the guard unregisters the module and its types with it.
  YObjectUnref(ycore::TypeAsObject(hType));
}

// ---- Static and instance initialisation ----------------------------------------------

int gStaticInitCalls = 0;
int gStaticUninitCalls = 0;
// Starts true so that the first attempt fails; the test switches it off before the second.
bool gStaticInitFails = true;

YResult CountingStaticInit() noexcept {
  // Counted before the outcome is chosen, so a failing attempt counts as well.
  ++gStaticInitCalls;
  return gStaticInitFails ? Y_REPORT(Y_E_IO_ERROR, u"static init failed", nullptr) : Y_OK;
}

// Takes no notice of whether the initialisation succeeded: the test expects one call after the
// failed attempt.
YResult CountingStaticUninit() noexcept {
  ++gStaticUninitCalls;
  return Y_OK;
}

constexpr YObjectTypeRecord WithStaticInit() {
  YObjectTypeRecord record = ytest::ObjectRecord(u"RegTestStatic");
  record.staticInit = CountingStaticInit;
  record.staticUninit = CountingStaticUninit;
  return record;
}
constexpr YObjectTypeRecord kStaticInitRecord = WithStaticInit();
using StaticInitType = TestType<&kStaticInitRecord>;

// Static initialisation is put off until the type is first used: TypeOf succeeds although the
// initialiser would fail, and the first YObjectCreate brings the error. After the failure the type
// must be back in its starting state, so that a later attempt can succeed.
TEST(TypeRegister, AFailingStaticInitRunsItsUninitAndIsTriedAgain) {
  HYType hType = nullptr;
  Y_ASSERT_OK(StaticInitType::TypeOf(&hType));
  // Gives access to the two progress flags in the registered record; the constant template is not
  // changed by initialisation.
  YObjectTypeRecord* pRecord = ycore::ObjectRecord(hType);
  HYObject hObject = nullptr;
  EXPECT_EQ(Y_E_IO_ERROR, YObjectCreate(StaticInitType::TypeOf, &hObject));
  ExpectLastError(Y_E_IO_ERROR, u"static init failed", nullptr);
  EXPECT_EQ(nullptr, hObject);
  EXPECT_EQ(1, gStaticInitCalls);
  EXPECT_EQ(1, gStaticUninitCalls);
  // Both flags are down again after the failure. A done flag left set would skip the second
  // attempt and pass the type off as initialised.
  EXPECT_EQ(0, pRecord->staticInitDone);
  EXPECT_EQ(0, pRecord->staticInitRunning);
  gStaticInitFails = false;
  // Initialises without creating an object, which raises the count of calls from 1 to 2.
  Y_EXPECT_OK(YTypeInitializeByTypeOf(StaticInitType::TypeOf));
  EXPECT_EQ(2, gStaticInitCalls);
  EXPECT_EQ(1, pRecord->staticInitDone);
  Y_EXPECT_OK(YTypeInitialize(hType));  // once only
  EXPECT_EQ(2, gStaticInitCalls);
  Y_ASSERT_OK(YObjectCreate(StaticInitType::TypeOf, &hObject));
  // 0 means that the last reference is gone.
  EXPECT_EQ(0, YObjectUnref(hObject));
  YObjectUnref(ycore::TypeAsObject(hType));
}

constexpr YObjectTypeRecord MakeStaticClass() {
  YObjectTypeRecord record = ytest::ObjectRecord(u"RegTestStaticClass");
  // Only the static flag is set, so registration accepts the record and the refusal comes when an
  // instance is asked for.
  record.isStatic = Y_TRUE;
  return record;
}
constexpr YObjectTypeRecord kStaticClassRecord = MakeStaticClass();

// YObject is abstract, the static class allows no instances and Int32Type is not an object type;
// each is refused with a message of its own. The types themselves register normally, so the
// refusals belong to the creation of instances.
TEST(TypeRegister, InstancesOnlyOfConcreteObjectTypes) {
  HYObject hObject = nullptr;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YObjectCreate(YObjectTypeOf, &hObject));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified hType is abstract", u"hType");
  EXPECT_EQ(nullptr, hObject);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YObjectCreate(TestType<&kStaticClassRecord>::TypeOf, &hObject));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified hType is static", u"hType");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YObjectCreate(Int32Type::TypeOf, &hObject));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified type is not an object type", nullptr);
  HYType hType = nullptr;
  Y_ASSERT_OK(PublicType::TypeOf(&hType));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeInitInstance(hType, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
  // Both arguments are NULL and the error names hType, so the type is checked before the object.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeInitInstance(nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hType is NULL", u"hType");
  {
    // The block ends the forced failure before the clean-up below. PublicType is registered by
    // now, so no registration is left to take the failing allocation in place of the object.
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YObjectCreate(PublicType::TypeOf, &hObject));
    ycore::ErrorClearLast();
  }
  YObjectUnref(ycore::TypeAsObject(hType));
}

// ---- Unregistration by module ----------------------------------------------------------

constexpr YObjectTypeRecord kUnregRecord =
    Moduled(Based(ytest::ObjectRecord(u"RegTestUnreg"), PublicType::TypeOf), UnregModuleOf);
using UnregType = TestType<&kUnregRecord>;

// Unregisters a module while a reference to its type and an object of that type are still held.
// The old record must live on for them but count as unavailable, and the next TypeOf call must
// make a new one.
TEST(TypeRegister, UnregisteringAModuleWithdrawsItsTypes) {
  // Needed although the test unregisters the module itself: the later TypeOf call registers the
  // type again and with it needs its module.
  TestModulesWithdrawn withdrawn;
  HYType hHeld = nullptr;
  Y_ASSERT_OK(UnregType::TypeOf(&hHeld));
  ASSERT_NE(nullptr, gUnregModule);
  HYObject hObject = nullptr;
  Y_ASSERT_OK(YObjectCreate(UnregType::TypeOf, &hObject));
  Y_ASSERT_OK(YModuleUnregister(&gUnregModule));
  EXPECT_EQ(nullptr, gUnregModule);
  // References remain: the type is no longer available and its variable is clear.
  EXPECT_EQ(nullptr, UnregType::variable);
  // The record's link back to its type variable. Once it is NULL the type counts as unavailable,
  // even for those who still hold a reference.
  EXPECT_EQ(nullptr, hHeld->typeVariable);
  HYType hFresh = nullptr;
  Y_ASSERT_OK(UnregType::TypeOf(&hFresh));
  // hHeld keeps the old record alive, so its address cannot have been reused and two different
  // handles mean two records.
  EXPECT_NE(hHeld, hFresh);
  // Disposing an object of a withdrawn type is refused.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YObjectUnref(hObject));
  ExpectLastError(Y_E_INVALID_OPERATION, u"YType is not available", nullptr);
  // The refused disposal took the count to 0 but did not free the object, so it can still be read.
  // With no reference left to give back, the test frees it directly below.
  EXPECT_EQ(0, hObject->refCount);
  // Make the withdrawn record look available again to free what the test made.
  HYType hVariable = hHeld;
  // Points to a local variable because UnregType::variable now belongs to the new record, which
  // freeing the old one must not disturb.
  hHeld->typeVariable = &hVariable;
  Y_EXPECT_OK(YObjectDefaultFree(hObject));
  // 0 shows that this was the last reference, so the freed object no longer holds one to its type.
  EXPECT_EQ(0, YObjectUnref(ycore::TypeAsObject(hHeld)));
  // Releasing the record clears the variable it points back to, here the local one.
  EXPECT_EQ(nullptr, hVariable);
  YObjectUnref(ycore::TypeAsObject(hFresh));
}

}  // namespace
