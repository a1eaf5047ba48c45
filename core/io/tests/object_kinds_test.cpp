// Tests of the kind check of the I/O, tracing and plug-in accessors: each
// checked accessor is handed every kind of object of a small set, and refuses
// every one that is not of its kind with its code and message while it
// answers for its own.
#include "core/io.h"
#include "core/plugin.h"
#include "core/trace.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Takes handles of different types and skips null, so an accessor that was refused and gave
// nothing back can pass its empty output here.
template <typename Handle>
void Release(Handle h) {
  if (h != nullptr) {
    EXPECT_TRUE(Y_SUCCEEDED(YObjectUnref(reinterpret_cast<HYObject>(h))));
  }
}

// The objects the accessors are handed: each a new reference.
enum Kind {
  kBuffer,
  kMemoryStream,
  kTypeObject,
  kDefaultListener,
  kTextWriterListener,
  kNullTextWriter,
  kBinaryReader,
  kStreamReader,
  kJsonReader,
  kTraceSource,
  kEventCache,
  kPluginModule,
  // Bounds the loops over the kinds and is no kind itself. A new kind goes above it and needs its
  // case in Make.
  kKindCount
};

// Creates one object of the kind and passes its reference to the caller. The typed handles are all
// references to objects, which is why their outputs can be cast to the one variable.
HYObject Make(Kind kind) {
  HYObject hObject = nullptr;
  switch (kind) {
    case kBuffer:
      Y_EXPECT_OK(YBufferCreate(4, &hObject));
      break;
    case kMemoryStream:
      Y_EXPECT_OK(YMemoryStreamCreate(reinterpret_cast<HYStream*>(&hObject)));
      break;
    case kTypeObject:
      // A type is an object too; it belongs to none of the accessors below, so every one of them
      // has to refuse it.
      Y_EXPECT_OK(YInt32TypeOf(reinterpret_cast<HYType*>(&hObject)));
      break;
    case kDefaultListener:
      Y_EXPECT_OK(YDefaultTraceListenerCreate(reinterpret_cast<HYTraceListener*>(&hObject)));
      break;
    case kTextWriterListener:
      Y_EXPECT_OK(YTextWriterTraceListenerCreate(reinterpret_cast<HYTraceListener*>(&hObject)));
      break;
    case kNullTextWriter:
      Y_EXPECT_OK(YTextWriterGetNull(&hObject));
      break;
    case kBinaryReader:
    // Both readers need a stream beneath them, so they share its creation. The test drops its own
    // reference to the stream once the reader exists.
    case kStreamReader: {
      HYStream hStream = nullptr;
      Y_EXPECT_OK(YMemoryStreamCreate(&hStream));
      if (kind == kBinaryReader) {
        Y_EXPECT_OK(YBinaryReaderCreate(hStream, yboLittleEndian, reinterpret_cast<HYBinaryReader*>(&hObject)));
      } else {
        Y_EXPECT_OK(YStreamReaderCreate(hStream, &hObject));
      }
      Release(hStream);
      break;
    }
    case kJsonReader:
      Y_EXPECT_OK(YJsonReaderCreateFromStringW(u"[1]", &hObject));
      break;
    case kTraceSource:
      Y_EXPECT_OK(YTraceSourceCreateW(u"ObjectKinds", reinterpret_cast<HYTraceSource*>(&hObject)));
      break;
    case kEventCache:
      Y_EXPECT_OK(YTraceEventCacheCreate(reinterpret_cast<HYTraceEventCache*>(&hObject)));
      break;
    case kPluginModule:
      Y_EXPECT_OK(YPluginModuleCreate(reinterpret_cast<HYModule*>(&hObject)));
      break;
    case kKindCount:
      break;
  }
  return hObject;
}

constexpr const char16_t* kNotExpected = u"The object is not of the expected type";

// One checked accessor: the call on the object given, the kinds it answers
// for (with Y_OK), and its refusal of every other kind.
struct KindCase {
  const char* name;
  std::function<YResult(HYObject)> call;
  std::set<Kind> own;
  // These defaults describe the common kind check; a case spells out its own code and message only
  // where its accessor refuses in another way.
  YResult code = Y_E_INVALID_ARGUMENT;
  const char16_t* message = kNotExpected;
};

// Changes the handle's type without looking at the object. That is what lets a wrong kind reach
// the accessor, whose own check is under test.
template <typename Handle>
Handle As(HYObject hObject) {
  return reinterpret_cast<Handle>(hObject);
}

// The calls return the accessor's result and release what it handed out, so a case can be run on
// any number of objects without leaking references.
std::vector<KindCase> Cases() {
  return {
      {"YStreamGetLength",
       [](HYObject h) {
         YInt64 value = 0;
         return YStreamGetLength(As<HYStream>(h), &value);
       },
       {kMemoryStream}},
      {"YMemoryStreamGetCapacity",
       [](HYObject h) {
         YSizeType value = 0;
         return YMemoryStreamGetCapacity(As<HYStream>(h), &value);
       },
       {kMemoryStream}},
      {"YStreamWriteBuffer (hBuffer)",
       [](HYObject h) {
         // The stream is a real one made for this call, so only the object passed as the buffer
         // can be the cause of a refusal.
         HYStream hStream = nullptr;
         Y_EXPECT_OK(YMemoryStreamCreate(&hStream));
         YResult result = YStreamWriteBuffer(hStream, h);
         Release(hStream);
         return result;
       },
       {kBuffer}},
      {"YBinaryReaderGetPosition",
       [](HYObject h) {
         YInt64 value = 0;
         return YBinaryReaderGetPosition(As<HYBinaryReader>(h), &value);
       },
       {kBinaryReader}},
      {"YTextWriterGetNewLine",
       [](HYObject h) {
         HYString hValue = nullptr;
         YResult result = YTextWriterGetNewLine(h, &hValue);
         YStringUnref(hValue);
         return result;
       },
       {kNullTextWriter}},
      {"YStreamReaderGetEncoding",
       [](HYObject h) {
         YEncoding value = yeDefault;
         return YStreamReaderGetEncoding(h, &value);
       },
       {kStreamReader},
       Y_E_INVALID_OPERATION,
       u"The object is not a YStreamReader"},
      {"YJsonReaderGetTokenType",
       [](HYObject h) {
         Y_JSON_TOKEN value{};
         return YJsonReaderGetTokenType(h, &value);
       },
       {kJsonReader}},
      {"YTraceListenerGetIndentLevel",
       [](HYObject h) {
         YInt32 value = 0;
         return YTraceListenerGetIndentLevel(As<HYTraceListener>(h), &value);
       },
       {kDefaultListener, kTextWriterListener}},
      {"YDefaultTraceListenerGetLogFileName",
       [](HYObject h) {
         HYString hValue = nullptr;
         YResult result = YDefaultTraceListenerGetLogFileName(As<HYTraceListener>(h), &hValue);
         YStringUnref(hValue);
         return result;
       },
       {kDefaultListener}},
      {"YTextWriterTraceListenerGetWriter",
       [](HYObject h) {
         HYObject hValue = nullptr;
         YResult result = YTextWriterTraceListenerGetWriter(As<HYTraceListener>(h), &hValue);
         Release(hValue);
         return result;
       },
       {kTextWriterListener}},
      {"YTraceSourceGetLevel",
       [](HYObject h) {
         YTraceEventType value = ytetNone;
         return YTraceSourceGetLevel(As<HYTraceSource>(h), &value);
       },
       {kTraceSource}},
      {"YTraceEventCacheGetProcessId",
       [](HYObject h) {
         YSizeType value = 0;
         return YTraceEventCacheGetProcessId(As<HYTraceEventCache>(h), &value);
       },
       {kEventCache}},
      {"YPluginModuleGetPriority",
       [](HYObject h) {
         YInt32 value = 0;
         return YPluginModuleGetPriority(As<HYModule>(h), &value);
       },
       {kPluginModule}},
  };
}

// The parameter each accessor's kind refusal names: its handle's (none for
// a refusal of the class-record check).
std::u16string ParameterOf(const std::string& name) {
  static const std::map<std::string, std::u16string> kParameters = {
      {"YStreamGetLength", u""},
      {"YStreamWriteBuffer (hBuffer)", u"hBuffer"},
      {"YMemoryStreamGetCapacity", u"hStream"},
      {"YBinaryReaderGetPosition", u"hReader"},
      {"YTextWriterGetNewLine", u""},
      {"YStreamReaderGetEncoding", u"hReader"},
      {"YJsonReaderGetTokenType", u"hReader"},
      {"YTraceListenerGetIndentLevel", u"hTraceListener"},
      {"YDefaultTraceListenerGetLogFileName", u"hDefaultTraceListener"},
      {"YTextWriterTraceListenerGetWriter", u"hTraceListener"},
      {"YTraceSourceGetLevel", u"hSource"},
      {"YTraceEventCacheGetProcessId", u"hTraceEventCache"},
      {"YPluginModuleGetPriority", u"hModule"},
  };
  // An unknown name throws here, so a case added to Cases also needs its entry in this table,
  // under exactly the same name.
  return kParameters.at(name);
}

TEST(ObjectKinds, EachAccessorRefusesEveryOtherKind) {
  // The objects are made once and shared by all cases. They are stored in the order of the enum,
  // so an object's index is also its kind.
  std::vector<HYObject> objects;
  for (int kind = 0; kind < kKindCount; ++kind) {
    objects.push_back(Make(static_cast<Kind>(kind)));
    ASSERT_NE(nullptr, objects.back()) << "object " << kind;
  }
  for (const KindCase& c : Cases()) {
    // Every case meets every object: 13 accessors by 12 kinds make 156 calls, of which 14 are
    // answered and 142 refused.
    for (int kind = 0; kind < kKindCount; ++kind) {
      SCOPED_TRACE(std::string(c.name) + " given object " + std::to_string(kind));
      // Drops what an earlier call recorded, so that the error examined below can only come from
      // this one.
      ycore::ErrorClearLast();
      YResult result = c.call(objects[kind]);
      if (c.own.count(static_cast<Kind>(kind)) != 0) {
        Y_EXPECT_OK(result);
      } else {
        EXPECT_EQ(c.code, result);
        // A refusal of the kind check names the handle; one of the
        // accessor's own (a code and message of its Part) names none.
        const std::u16string parameter = ParameterOf(c.name);
        // Compares the text and not the pointers, so a case that spelled out the common message
        // itself would still count as the common check.
        const bool ownRefusal = std::u16string(c.message) != u"The object is not of the expected type";
        ytest::ExpectLastError(c.code, c.message, ownRefusal || parameter.empty() ? nullptr : parameter.c_str());
      }
    }
  }
  // Released only after the last case, since every accessor is given the same objects.
  for (HYObject hObject : objects) Release(hObject);
}

}  // namespace
