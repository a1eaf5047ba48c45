// Tests of the two media modules.  The program starts no core of its own:
// what registers first is only visible on a fresh process, so every scenario
// runs in a child process that starts the core, asks for one thing first and
// stops the core again, and reports through its exit code.
#include "media/image/image_private.h"

#include "core/runtime/tests/child_scenario.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A null text becomes an empty one, so it can be compared without a check. As a result a missing
// message and an empty message look the same to the callers.
std::u16string Text(const YWChar* sz) { return sz == nullptr ? std::u16string() : std::u16string(sz); }

// The names of the registered modules, in registration order.
std::vector<std::u16string> ModuleNames() {
  std::vector<std::u16string> names;
  // Taken before the list is fetched and held until return, so the whole walk happens under the
  // guard. The names are copied into strings, which lets the result be used after the guard is
  // gone.
  ycore::RegistryGuard guard;
  YList* pList = ycore::ModuleList();
  const auto* items = static_cast<const HYModule*>(pList->items);
  for (YInt32 i = 0; i < pList->count; ++i) names.push_back(ytest::TextW(items[i]->name));
  return names;
}

// Compares code, message and parameter name with the last error. A null paramName demands that the
// error has no parameter name; it does not mean that the name is ignored.
bool LastErrorIs(YResult code, const char16_t* message, const char16_t* paramName) {
  ycore::LastErrorView last = ycore::ErrorPeekLast();
  bool same = last.hasError && last.code == code && Text(last.message) == message &&
              (paramName == nullptr ? last.paramName == nullptr : Text(last.paramName) == paramName);
  // The error is cleared whether or not it matched, so a later check can't pass on an error left
  // by an earlier call. The comparison is finished first, because the view is read from the stored
  // error.
  ycore::ErrorClearLast();
  return same;
}

// Types and modules have their own handle types, so both overloads go through the object form to
// give a reference back.
void Release(HYType hType) { YObjectUnref(ycore::TypeAsObject(hType)); }
void Release(HYModule hModule) { YObjectUnref(ycore::ModuleAsObject(hModule)); }

// ---- Registration order ---------------------------------------------------------------

void SoundProcFirstRegistersMediaBeforeMediaProc() {
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  // Fixes the starting point: starting the core registers the core module alone, so whatever
  // appears later comes from the call under test.
  CHECK_IN_CHILD((ModuleNames() == std::vector<std::u16string>{u"YCore"}));
  HYType hType = nullptr;
  // A type of the processing module is the first thing asked for. The single call has to register
  // two modules, YMedia first because YMediaProc lists it among its dependences.
  CHECK_IN_CHILD(YSoundProcTypeOf(&hType) == Y_OK);
  CHECK_IN_CHILD((ModuleNames() == std::vector<std::u16string>{u"YCore", u"YMedia", u"YMediaProc"}));
  HYModule hModule = nullptr;
  // Asking the type for its module yields a reference of its own, released below separately from
  // the type.
  CHECK_IN_CHILD(YTypeGetModule(hType, &hModule) == Y_OK);
  CHECK_IN_CHILD(hModule != nullptr && ytest::TextW(hModule->name) == u"YMediaProc");
  Release(hModule);
  Release(hType);
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
}

TEST(MediaModule, SoundProcFirstRegistersMediaBeforeMediaProc) {
  EXPECT_SCENARIO(SoundProcFirstRegistersMediaBeforeMediaProc);
}

// The opposite start: a media type registers YMedia alone, and the later request for a processing
// type must add YMediaProc without a second YMedia entry.
void MediaTypeFirstThenProcTypeRegistersMediaOnce() {
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  HYType hFormat = nullptr;
  CHECK_IN_CHILD(YPixelFormatTypeOf(&hFormat) == Y_OK);
  CHECK_IN_CHILD((ModuleNames() == std::vector<std::u16string>{u"YCore", u"YMedia"}));
  HYModule hModule = nullptr;
  CHECK_IN_CHILD(YTypeGetModule(hFormat, &hModule) == Y_OK);
  CHECK_IN_CHILD(hModule != nullptr && ytest::TextW(hModule->name) == u"YMedia");
  Release(hModule);
  HYType hGIP = nullptr;
  CHECK_IN_CHILD(YGIPTypeOf(&hGIP) == Y_OK);
  // The list is compared as a whole, so a repeated YMedia or a changed order would fail as surely
  // as a missing module.
  CHECK_IN_CHILD((ModuleNames() == std::vector<std::u16string>{u"YCore", u"YMedia", u"YMediaProc"}));
  Release(hGIP);
  Release(hFormat);
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
}

TEST(MediaModule, MediaTypeFirstThenProcTypeRegistersMediaOnce) {
  EXPECT_SCENARIO(MediaTypeFirstThenProcTypeRegistersMediaOnce);
}

// Shows that these getters register before they look at their output pointer: the call fails, yet
// the module is in the list afterwards. The information getters behave the other way round.
void ModuleOfWithoutOutputRegistersThenFails() {
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  CHECK_IN_CHILD(YMediaModuleOf(nullptr) == Y_E_ARGUMENT_NULL);
  CHECK_IN_CHILD(LastErrorIs(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue"));
  CHECK_IN_CHILD((ModuleNames() == std::vector<std::u16string>{u"YCore", u"YMedia"}));
  // YMedia is already registered at this point, so only YMediaProc can be added by this failing
  // call.
  CHECK_IN_CHILD(YMediaProcModuleOf(nullptr) == Y_E_ARGUMENT_NULL);
  CHECK_IN_CHILD(LastErrorIs(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue"));
  CHECK_IN_CHILD((ModuleNames() == std::vector<std::u16string>{u"YCore", u"YMedia", u"YMediaProc"}));
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
}

TEST(MediaModule, ModuleOfWithoutOutputRegistersThenFails) {
  EXPECT_SCENARIO(ModuleOfWithoutOutputRegistersThenFails);
}

// ---- Descriptions ----------------------------------------------------------------------

struct Description {
  // Holds only what differs between the two modules. Values they share, such as the maker, the
  // options and the zero build number, are written out in the check itself.
  const char16_t* name;
  const char16_t* title;
  const char16_t* product;
  YInt32 major, minor;
  // Expected in the order in which the module reports them, since the comparison goes by index.
  std::vector<std::u16string> dependences;
};

// Takes the module's getter, so the same checks serve both modules. The reference obtained here is
// released at the end.
void CheckDescription(YModuleOfProc pModuleOf, const Description& expected) {
  HYModule hModule = nullptr;
  CHECK_IN_CHILD(pModuleOf(&hModule) == Y_OK);
  // Everything below reads through the handle, so a null one ends the check after the failure has
  // been noted.
  if (hModule == nullptr) return;
  CHECK_IN_CHILD(hModule->options == (ymoUnicode | ymoLib));
  CHECK_IN_CHILD(ytest::TextW(hModule->name) == expected.name);
  CHECK_IN_CHILD(ytest::TextW(hModule->title) == expected.title);
  CHECK_IN_CHILD(ytest::TextW(hModule->product) == expected.product);
  CHECK_IN_CHILD(ytest::TextW(hModule->company) == u"Ambrivex");
  CHECK_IN_CHILD(ytest::TextW(hModule->copyright) == u"Copyright (C) Ambrivex");
  CHECK_IN_CHILD(hModule->versionMajor == expected.major && hModule->versionMinor == expected.minor);
  CHECK_IN_CHILD(hModule->versionBuild == 0 && hModule->versionRevision == 0);
  // The modules are expected to have no start, stop or first-use procedures, so registering them
  // runs no code of their own through these fields.
  CHECK_IN_CHILD(hModule->initProc == nullptr && hModule->firstUseProc == nullptr);
  CHECK_IN_CHILD(hModule->threadStartProc == nullptr && hModule->threadStopProc == nullptr);
  CHECK_IN_CHILD(hModule->uninitProc == nullptr);
  HYModule dependences[4] = {};
  // The result doubles as the number of dependences. The 4 is the capacity of the array, and the
  // largest expected number is 2.
  YResult count = YModuleGetDependences(hModule, dependences, 4);
  CHECK_IN_CHILD(count == static_cast<YResult>(expected.dependences.size()));
  // Bounded by the array as well as by the count. A negative result gives no round at all, so the
  // unset handles are not touched.
  for (YInt32 i = 0; i < count && i < 4; ++i) {
    CHECK_IN_CHILD(ytest::TextW(dependences[i]->name) == expected.dependences[static_cast<size_t>(i)]);
    // Each handle received in the array carries a reference that has to be given back one by one.
    Release(dependences[i]);
  }
  Release(hModule);
}

void BothModulesCarryTheirDescription() {
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  CheckDescription(YMediaModuleOf, {u"YMedia", u"Ambrivex Media 4.1", u"Ambrivex Media", 4, 1, {u"YCore"}});
  CheckDescription(YMediaProcModuleOf, {u"YMediaProc", u"Ambrivex Media Processing 4.5",
                                        u"Ambrivex Media Processing", 4, 5, {u"YCore", u"YMedia"}});
  // The core carries the same maker.
  HYModule hCore = nullptr;
  CHECK_IN_CHILD(YCoreModuleOf(&hCore) == Y_OK);
  CHECK_IN_CHILD(ytest::TextW(hCore->company) == u"Ambrivex" &&
                 ytest::TextW(hCore->copyright) == u"Copyright (C) Ambrivex");
  Release(hCore);
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
}

TEST(MediaModule, BothModulesCarryTheirDescription) { EXPECT_SCENARIO(BothModulesCarryTheirDescription); }

// Creating is kept apart from registering: these procedures name their output phModule and not
// phValue, and the registry still holds only the core after both failures and one success.
void CreateProceduresRefuseANullOutput() {
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  CHECK_IN_CHILD(YMediaModuleCreate(nullptr) == Y_E_ARGUMENT_NULL);
  CHECK_IN_CHILD(LastErrorIs(Y_E_ARGUMENT_NULL, u"phModule is NULL", u"phModule"));
  CHECK_IN_CHILD(YMediaProcModuleCreate(nullptr) == Y_E_ARGUMENT_NULL);
  CHECK_IN_CHILD(LastErrorIs(Y_E_ARGUMENT_NULL, u"phModule is NULL", u"phModule"));
  // A created module is unlocked and unregistered: the registry has not seen it.
  HYModule hModule = nullptr;
  CHECK_IN_CHILD(YMediaModuleCreate(&hModule) == Y_OK);
  // Without a registration variable the module is tied to no registration, so releasing the one
  // reference below is all the cleanup it needs.
  CHECK_IN_CHILD(hModule != nullptr && hModule->locked == 0 && hModule->registrationVariable == nullptr);
  Release(hModule);
  CHECK_IN_CHILD((ModuleNames() == std::vector<std::u16string>{u"YCore"}));
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
}

TEST(MediaModule, CreateProceduresRefuseANullOutput) { EXPECT_SCENARIO(CreateProceduresRefuseANullOutput); }

// ---- Information records ------------------------------------------------------------------

template <typename Char>
bool FieldIs(const Char* field, const char* expected) {
  // Works for narrow and wide fields by widening each expected character. For "YMedia" six
  // characters are compared and then field[6] must be zero, so a longer text in the field is
  // refused. The walk stops at the first difference, so it does not run past the end of a shorter
  // field.
  size_t i = 0;
  for (; expected[i] != 0; ++i) {
    if (field[i] != static_cast<Char>(expected[i])) return false;
  }
  return field[i] == 0;
}

template <typename Info>
bool RecordIs(const Info& info, const char* title, const char* name, YInt32 major, YInt32 minor) {
  return FieldIs(info.Title, title) && FieldIs(info.Name, name) && FieldIs(info.Company, "Ambrivex") &&
         FieldIs(info.Copyright, "Copyright (C) Ambrivex") && info.VersionMajor == major &&
         info.VersionMinor == minor && info.VersionBuild == 0 && info.VersionRevision == 0 && info.Terminator == 0;
}

void InformationGettersRegisterAndFill() {
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  YLibraryInfoW infoW;
  // The record is filled with a non-zero pattern first. Otherwise the fields expected to be zero,
  // such as the build number and the terminator, would pass even if the getter had left them
  // alone.
  std::memset(&infoW, 0x55, sizeof infoW);
  CHECK_IN_CHILD(YMediaGetInfoW(&infoW) == Y_OK);
  CHECK_IN_CHILD((ModuleNames() == std::vector<std::u16string>{u"YCore", u"YMedia"}));
  CHECK_IN_CHILD(RecordIs(infoW, "Ambrivex Media 4.1", "YMedia", 4, 1));
  YLibraryInfoA infoA;
  std::memset(&infoA, 0x55, sizeof infoA);
  CHECK_IN_CHILD(YMediaGetInfoA(&infoA) == Y_OK);
  CHECK_IN_CHILD(RecordIs(infoA, "Ambrivex Media 4.1", "YMedia", 4, 1));

  // Filled again because the record still holds the YMedia values, and leftovers must not count as
  // output of the next getter.
  std::memset(&infoA, 0x55, sizeof infoA);
  CHECK_IN_CHILD(YMediaProcGetInfoA(&infoA) == Y_OK);
  CHECK_IN_CHILD((ModuleNames() == std::vector<std::u16string>{u"YCore", u"YMedia", u"YMediaProc"}));
  CHECK_IN_CHILD(RecordIs(infoA, "Ambrivex Media Processing 4.5", "YMediaProc", 4, 5));
  std::memset(&infoW, 0x55, sizeof infoW);
  CHECK_IN_CHILD(YMediaProcGetInfoW(&infoW) == Y_OK);
  CHECK_IN_CHILD(RecordIs(infoW, "Ambrivex Media Processing 4.5", "YMediaProc", 4, 5));

  // The core's record now reads through the same getter.
  std::memset(&infoW, 0x55, sizeof infoW);
  CHECK_IN_CHILD(YCoreGetInfoW(&infoW) == Y_OK);
  // The core uses its name as its title, so both expected texts are the same.
  CHECK_IN_CHILD(RecordIs(infoW, "YCore", "YCore", 4, 1));
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
}

TEST(MediaModule, InformationGettersRegisterAndFill) { EXPECT_SCENARIO(InformationGettersRegisterAndFill); }

// Counterpart of the getters called without an output: here the pointer is checked first, so five
// refused calls leave the registry with the core alone.
void ANullRecordIsRefusedBeforeRegistering() {
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  // Lambdas without a capture convert to plain function pointers, which lets getters with
  // different record types share one table.
  const struct {
    YResult (*call)();
  } calls[] = {
      {[] { return YMediaGetInfoA(nullptr); }},
      {[] { return YMediaGetInfoW(nullptr); }},
      {[] { return YMediaProcGetInfoA(nullptr); }},
      {[] { return YMediaProcGetInfoW(nullptr); }},
      {[] { return YCoreGetInfoA(nullptr); }},
  };
  for (const auto& c : calls) {
    CHECK_IN_CHILD(c.call() == Y_E_ARGUMENT_NULL);
    CHECK_IN_CHILD(LastErrorIs(Y_E_ARGUMENT_NULL, u"pInfo is NULL", u"pInfo"));
  }
  // Checked once after the loop. A registration caused by one of the calls would still be in the
  // list.
  CHECK_IN_CHILD((ModuleNames() == std::vector<std::u16string>{u"YCore"}));
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
}

TEST(MediaModule, ANullRecordIsRefusedBeforeRegistering) { EXPECT_SCENARIO(ANullRecordIsRefusedBeforeRegistering); }

// ---- The static types of the processing module ---------------------------------------------

void ProcessingTypesAreStaticAndEmpty() {
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  const struct {
    YResult (*typeOf)(HYType*);
    const char16_t* name;
  } types[] = {
      {YGIPTypeOf, u"YGIP"},
      {YRGBIPTypeOf, u"YRGBIP"},
      {YSoundProcTypeOf, u"YSoundProc"},
  };
  // Fetched once and compared by handle with the base type of each processing type, so it has to
  // stay referenced until the loop is done.
  HYType hObjectType = nullptr;
  CHECK_IN_CHILD(YObjectTypeOf(&hObjectType) == Y_OK);
  for (const auto& t : types) {
    HYType hType = nullptr;
    CHECK_IN_CHILD(t.typeOf(&hType) == Y_OK);
    // The remaining checks read the type record, so a missing type skips to the next one.
    if (hType == nullptr) continue;
    CHECK_IN_CHILD(Text(hType->name) == t.name);
    CHECK_IN_CHILD(hType->moduleOf == YMediaProcModuleOf);
    CHECK_IN_CHILD(hType->kind == (Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC));
    // Also pins the number behind the code, so renumbering the enumeration would fail here even
    // though the names still agree.
    CHECK_IN_CHILD(hType->typeCode == ytcOther && static_cast<YInt32>(ytcOther) == 1);
    CHECK_IN_CHILD(hType->baseType == hObjectType);
    // The instance size equals that of the plain object, so the type adds no data of its own, and
    // with no members it serves only as a named holder.
    CHECK_IN_CHILD(hType->instanceSize == sizeof(YObject_) && hType->memberCount == 0);
    // This size is that of the type record itself, unlike instanceSize above, which is that of an
    // instance.
    CHECK_IN_CHILD(hType->size == sizeof(YObjectTypeRecord));
    CHECK_IN_CHILD(ycore::ObjectRecord(hType)->isStatic != 0);
    Release(hType);
  }
  Release(hObjectType);
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
}

TEST(MediaModule, ProcessingTypesAreStaticAndEmpty) { EXPECT_SCENARIO(ProcessingTypesAreStaticAndEmpty); }

}  // namespace

// The program brings its own entry point, and the parent process starts no core here; each
// scenario does that for itself.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
