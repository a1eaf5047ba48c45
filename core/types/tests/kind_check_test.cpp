// Tests of the kind checks of the core's accessors: each accessor is handed
// an object of every kind the table knows (a buffer, a memory stream, a type,
// a module, an error, a stopwatch, a thread, a process, a loaded library) and
// refuses every one that is not of its own kind with -10 "The object is not
// of the expected type" (quietly, for the error's accessors), while it
// serves the object of its kind.
#include "core/core.h"
#include "core/io.h"
#include "core/types.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// The values index both Objects::objects_ and the kNames table, so a new kind goes before
// kKindCount and needs its name at the same position there. kKindCount sizes the object array and
// bounds the loops over the kinds.
enum Kind { kBuffer, kStream, kType, kModule, kError, kStopwatch, kThread, kProcess, kDll, kKindCount };

// kind must lie between 0 and kKindCount - 1; the lookup has no bounds check of its own.
const char* KindName(int kind) {
  static const char* const kNames[] = {"buffer", "memory stream", "type",    "module", "error",
                                       "stopwatch", "thread",     "process", "library"};
  return kNames[kind];
}

// One object of each kind, released at the end of the test.
class Objects {
 public:
  // A failed creation is reported but does not stop the constructor, because gtest's fatal
  // assertions cannot be used in one. The slot then stays NULL, and the loop at the end names the
  // kind that is missing.
  Objects() {
    HYStream hStream = nullptr;
    HYType hType = nullptr;
    HYModule hModule = nullptr;
    HYStopwatch hStopwatch = nullptr;
    HYThread hThread = nullptr;
    HYProcess hProcess = nullptr;
    HYDll hDll = nullptr;
    EXPECT_EQ(Y_OK, YBufferCreate(4, &objects_[kBuffer]));
    EXPECT_EQ(Y_OK, YMemoryStreamCreate(&hStream));
    objects_[kStream] = reinterpret_cast<HYObject>(hStream);
    EXPECT_EQ(Y_OK, YBufferTypeOf(&hType));
    objects_[kType] = reinterpret_cast<HYObject>(hType);
    EXPECT_EQ(Y_OK, YModuleCreate(&hModule));
    objects_[kModule] = reinterpret_cast<HYObject>(hModule);
    // Cleared first, so that the error fetched two lines below is the one set by the next call and
    // not a leftover.
    ycore::ErrorClearLast();
    // The code Y_E_INVALID_OPERATION is what ErrorDirectFormsTreatOtherKindsAsNull later reads
    // back from this object, so the two places must agree.
    YErrorSetLastA(Y_E_INVALID_OPERATION, "an error", nullptr, 0, nullptr, 0);
    objects_[kError] = reinterpret_cast<HYObject>(YErrorGetLastRaw());
    EXPECT_EQ(Y_OK, YStopwatchCreate(&hStopwatch));
    objects_[kStopwatch] = reinterpret_cast<HYObject>(hStopwatch);
    EXPECT_EQ(Y_OK, YThreadGetCurrent(&hThread));
    objects_[kThread] = reinterpret_cast<HYObject>(hThread);
    EXPECT_EQ(Y_OK, YProcessGetCurrent(&hProcess));
    objects_[kProcess] = reinterpret_cast<HYObject>(hProcess);
    // The library is looked up by the address of a function the test links to, so no file name or
    // path is needed.
    EXPECT_EQ(Y_OK, YDllGetFromAddress(reinterpret_cast<const void*>(&YBufferCreate), &hDll));
    objects_[kDll] = reinterpret_cast<HYObject>(hDll);
    for (int kind = 0; kind < kKindCount; ++kind) EXPECT_NE(nullptr, objects_[kind]) << KindName(kind);
  }
  // Gives back one reference per slot. The type, the error, the current thread and the current
  // process are released like the created objects, so each result stored here counts as a
  // reference the test owns.
  ~Objects() {
    for (HYObject hObject : objects_) YObjectUnref(hObject);
  }
  // A copy would hold the same handles and release each of them a second time.
  Objects(const Objects&) = delete;
  Objects& operator=(const Objects&) = delete;
  HYObject operator[](int kind) const { return objects_[kind]; }

 private:
  // Value-initialised, so a slot whose creation failed is NULL and is caught by the check that
  // ends the constructor.
  std::array<HYObject, kKindCount> objects_{};
};

// One row of the table below: the accessor's name for traces and for ParameterOf, the one kind it
// must accept, and the call itself.
struct Accessor {
  const char* name;
  Kind kind;
  bool quiet;  // records no failure of its own
  // Passes the object to the accessor along with otherwise valid arguments, so that a refusal can
  // be put down to the object's kind.
  std::function<YResult(HYObject)> call;
};

// Changes the static type of the handle and nothing else. That is what lets an object of the wrong
// kind get past the compiler and reach the accessor's own check at run time.
template <typename Handle>
Handle As(HYObject hObject) {
  return reinterpret_cast<Handle>(hObject);
}

YResult ReleaseText(YResult result, HYString hText) {
  YStringUnref(hText);
  return result;
}

// A new row that is not quiet also needs an entry in ParameterOf, where an unknown name throws.
// Rows that write, such as YModuleSetNameA and YBufferCopyFromMemory, change the shared objects,
// so no row may depend on the contents of an object.
const Accessor kAccessors[] = {
    {"YBufferGetSize", kBuffer, false, [](HYObject h) { YSizeType size = 0; return YBufferGetSize(h, &size); }},
    {"YBufferGetPtr", kBuffer, false, [](HYObject h) { void* p = nullptr; return YBufferGetPtr(h, &p); }},
    {"YBufferCopyToMemory", kBuffer, false,
     [](HYObject h) { unsigned char bytes[16]; return YBufferCopyToMemory(h, bytes, sizeof bytes); }},
    {"YBufferCopyFromMemory", kBuffer, false,
     [](HYObject h) { const unsigned char bytes[2] = {1, 2}; return YBufferCopyFromMemory(h, bytes, 2, 0); }},
    {"YTypeGetTypeCode", kType, false,
     [](HYObject h) { YTypeCode code = ytcOther; return YTypeGetTypeCode(As<HYType>(h), &code); }},
    {"YTypeGetValueSize", kType, false,
     [](HYObject h) { YSizeType size = 0; return YTypeGetValueSize(As<HYType>(h), &size); }},
    {"YTypeGetName", kType, false,
     [](HYObject h) { HYString hName = nullptr; return ReleaseText(YTypeGetName(As<HYType>(h), &hName), hName); }},
    {"YTypeIsObject", kType, false,
     [](HYObject h) { YBoolean value = Y_FALSE; return YTypeIsObject(As<HYType>(h), &value); }},
    {"YTypeGetStdValueCount", kType, false,
     [](HYObject h) { YInt32 count = 0; return YTypeGetStdValueCount(As<HYType>(h), 0, &count); }},
    {"YModuleGetVersionMajor", kModule, false,
     [](HYObject h) { YInt32 value = 0; return YModuleGetVersionMajor(As<HYModule>(h), &value); }},
    {"YModuleSetVersionMinor", kModule, false, [](HYObject h) { return YModuleSetVersionMinor(As<HYModule>(h), 2); }},
    {"YModuleSetNameA", kModule, false, [](HYObject h) { return YModuleSetNameA(As<HYModule>(h), "Kinds"); }},
    {"YModuleGetOptions", kModule, false,
     [](HYObject h) { YModuleOptions value{}; return YModuleGetOptions(As<HYModule>(h), &value); }},
    {"YErrorGetCode", kError, true,
     [](HYObject h) { YResult code = 0; return YErrorGetCode(As<HYError>(h), &code); }},
    {"YErrorGetMessage", kError, true,
     [](HYObject h) { HYString hText = nullptr; return ReleaseText(YErrorGetMessage(As<HYError>(h), &hText), hText); }},
    {"YErrorGetCallStackEntryCount", kError, true,
     [](HYObject h) { YInt32 count = 0; return YErrorGetCallStackEntryCount(As<HYError>(h), &count); }},
    {"YStopwatchIsRunning", kStopwatch, false,
     [](HYObject h) { YBoolean value = Y_FALSE; return YStopwatchIsRunning(As<HYStopwatch>(h), &value); }},
    {"YStopwatchRestart", kStopwatch, false, [](HYObject h) { return YStopwatchRestart(As<HYStopwatch>(h)); }},
    {"YThreadGetId", kThread, false,
     [](HYObject h) { YSizeType id = 0; return YThreadGetId(As<HYThread>(h), &id); }},
    {"YProcessGetId", kProcess, false,
     [](HYObject h) { YUInt64 id = 0; return YProcessGetId(As<HYProcess>(h), &id); }},
    {"YProcessGetName", kProcess, false,
     [](HYObject h) { HYString hName = nullptr; return ReleaseText(YProcessGetName(As<HYProcess>(h), &hName), hName); }},
    {"YDllGetHandle", kDll, false, [](HYObject h) { void* handle = nullptr; return YDllGetHandle(As<HYDll>(h), &handle); }},
};

// The parameter each accessor's refusal names: its handle's (none for a
// refusal of the type-record or class-record check).
std::u16string ParameterOf(const std::string& name) {
  // Looked up for the refusals of accessors that are not quiet. An empty text means that the
  // refusal names no parameter.
  static const std::map<std::string, std::u16string> kParameters = {
      {"YBufferGetSize", u"hBuffer"},
      {"YBufferGetPtr", u"hBuffer"},
      {"YBufferCopyToMemory", u"hBuffer"},
      {"YBufferCopyFromMemory", u"hBuffer"},
      {"YTypeGetTypeCode", u""},
      {"YTypeGetValueSize", u""},
      {"YTypeGetName", u""},
      {"YTypeIsObject", u""},
      {"YTypeGetStdValueCount", u""},
      {"YModuleGetVersionMajor", u"hModule"},
      {"YModuleSetVersionMinor", u"hModule"},
      {"YModuleSetNameA", u"hModule"},
      {"YModuleGetOptions", u"hModule"},
      {"YErrorGetCode", u"hError"},
      {"YErrorGetMessage", u"hError"},
      {"YErrorGetCallStackEntryCount", u"hError"},
      {"YStopwatchIsRunning", u"hStopwatch"},
      {"YStopwatchRestart", u"hStopwatch"},
      {"YThreadGetId", u"hThread"},
      {"YProcessGetId", u"hProcess"},
      {"YProcessGetName", u"hProcess"},
      {"YDllGetHandle", u"hDll"},
  };
  // at() throws for a name that is not in the map, so a row without an entry here fails the test
  // instead of being compared with an empty name.
  return kParameters.at(name);
}

// Runs the full table against the full set of objects: 22 accessors times 9 kinds make 198 calls,
// of which 22 must succeed and 176 must be refused.
TEST(KindCheckTest, EachAccessorRefusesEveryOtherKind) {
  Objects objects;
  for (const Accessor& accessor : kAccessors) {
    for (int kind = 0; kind < kKindCount; ++kind) {
      SCOPED_TRACE(std::string(accessor.name) + " given a " + KindName(kind));
      // Cleared before each call, since the refusal of the previous round would otherwise still be
      // the last error and spoil the checks below.
      ycore::ErrorClearLast();
      YResult result = accessor.call(objects[kind]);
      if (kind == accessor.kind) {
        // Takes any succeeding result, not just Y_OK, since the table mixes accessors and this
        // test is about the kind check alone.
        EXPECT_TRUE(Y_SUCCEEDED(result)) << result;
        ExpectNoLastError();
      } else {
        EXPECT_EQ(Y_E_INVALID_ARGUMENT, result);
        if (accessor.quiet) {
          ExpectNoLastError();
        } else {
          // The empty text of the map is handed to ExpectLastError as NULL.
          const std::u16string parameter = ParameterOf(accessor.name);
          ExpectLastError(Y_E_INVALID_ARGUMENT, u"The object is not of the expected type",
                          parameter.empty() ? nullptr : parameter.c_str());
        }
      }
    }
  }
}

// The error's direct forms give for another object what they give for NULL,
// and record nothing; for the error itself its own fields.
TEST(KindCheckTest, ErrorDirectFormsTreatOtherKindsAsNull) {
  // The error in this set was made without an external code, call stack or inner error. Its
  // answers therefore match those for the other eight kinds except for the code, which is
  // Y_E_INVALID_OPERATION for the error and 0 for the rest.
  Objects objects;
  for (int kind = 0; kind < kKindCount; ++kind) {
    SCOPED_TRACE(KindName(kind));
    ycore::ErrorClearLast();
    HYError hError = As<HYError>(objects[kind]);
    bool isError = kind == kError;
    EXPECT_EQ(isError ? Y_E_INVALID_OPERATION : 0, YErrorGetCodeRaw(hError));
    EXPECT_EQ(0, YErrorGetExternalErrorRaw(hError));
    EXPECT_EQ(0, YErrorGetCallStackEntryCountRaw(hError));
    // The call stack is empty even for the error itself, so entry 0 does not exist and -1 is
    // expected for all nine objects.
    EXPECT_EQ(-1, YErrorGetCallStackEntryLineRaw(hError, 0));
    EXPECT_EQ(nullptr, YErrorGetInnerErrorRaw(hError));
    ExpectNoLastError();
  }
}

}  // namespace
