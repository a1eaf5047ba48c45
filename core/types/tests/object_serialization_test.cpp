// Tests of object serialization: the memory path of memory-serializable
// types and the stream path of the others, for one object and for arrays,
// into new buffers, caller buffers, caller memory and streams, the size of
// the stored form, size mismatches and the refusals of types that keep the
// YObject defaults.
#include "core/types.h"

#include "core/io.h"
#include "core/io/io_private.h"
#include "core/runtime/tests/test_support.h"
#include "core/types/types_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A test object that stores `size` bytes of `fill`.
struct Stored_ {
  // The header has to come first because AsStored casts the handle straight to Stored_*. A field
  // placed before it would shift each access made through the HYObject.
  YObject_ header;
  YSizeType size;
  YUInt8 fill;
  YBoolean shortByOne;  // SaveToMemory writes one byte fewer than announced
};

Stored_* AsStored(HYObject h) { return reinterpret_cast<Stored_*>(h); }

// Reports the full size even when shortByOne is set. That gap between the announced and the
// written size is what SizeMismatch depends on. The flags are ignored because they change the
// value of the stored bytes, not their number.
YResult StoredGetSize(HYObject h, YUInt32, YSizeType* pSize) noexcept {
  *pSize = AsStored(h)->size;
  return Y_OK;
}

YResult StoredSaveToMemory(HYObject h, void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize) noexcept {
  Stored_* p = AsStored(h);
  // With size 10 and shortByOne set, n is 9: the slot succeeds and reports 9 while StoredGetSize
  // still says 10.
  YSizeType n = p->size - (p->shortByOne ? 1 : 0);
  if (bufferSize < n) return YErrorSetLastW(Y_E_ARGUMENT_OUT_OF_RANGE, u"bufferSize is insufficient", u"bufferSize", 0, nullptr, 0);
  // Adding the flags to the fill makes them visible in the output: 'a' with flags 2 is stored as
  // 'c', so a caller that drops the flags is caught.
  std::memset(pBuffer, p->fill + static_cast<YUInt8>(flags), n);
  *pSize = n;
  return Y_OK;
}

// Uses the same fill-plus-flags rule as StoredSaveToMemory, so one expected string serves both
// paths. The stream's result is returned as it is, which is how a stream without enough room makes
// the save fail.
YResult StoredSave(HYObject h, YStream_* hStream, YUInt32 flags) noexcept {
  Stored_* p = AsStored(h);
  std::vector<YUInt8> bytes(p->size, static_cast<YUInt8>(p->fill + flags));
  return YStreamWrite(hStream, bytes.data(), bytes.size());
}

// Builds the record for one of the three test types. The two switches choose the path: memory sets
// GetSize and SaveToMemory, saves sets Save. With both false no serialization slot is filled in
// here, which gives the type whose saves must be refused.
YObjectTypeRecord MakeRecord(const char16_t* name, bool memory, bool saves) {
  YObjectTypeRecord r{};
  r.common.moduleOf = YCoreModuleOf;
  r.common.baseTypeOf = YObjectTypeOf;
  r.common.baseSize = sizeof(YObjectTypeRecord);
  r.common.size = sizeof(YObjectTypeRecord);
  r.common.baseInstanceSize = sizeof(YObject_);
  // Covers the whole of Stored_, since the tests write size, fill and shortByOne behind the header
  // of the created object.
  r.common.instanceSize = sizeof(Stored_);
  r.common.typeCode = ytcOther;
  r.common.kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT;
  r.common.name = name;
  r.isSerializable = saves ? Y_TRUE : Y_FALSE;
  r.isMemorySerializable = memory ? Y_TRUE : Y_FALSE;
  // The slots are set under the same condition as isMemorySerializable, so the record does not
  // announce a path that it lacks a slot for.
  if (memory) {
    r.slots.GetSize = StoredGetSize;
    r.slots.SaveToMemory = StoredSaveToMemory;
  }
  if (saves) r.slots.Save = StoredSave;
  return r;
}

// The record is a function-local static: it is built on the first call and outlives the call that
// hands its address to TypeDefineFrom.
YResult MemoryDefine(HYType* pp) noexcept {
  static const YObjectTypeRecord k = MakeRecord(u"MemoryStored", true, false);
  return ycore::TypeDefineFrom(&k, sizeof k, pp);
}
// The handle variable is static so that it keeps its value between calls. Each of the three types
// needs a variable of its own, otherwise they would share one handle.
YResult MemoryTypeOf(HYType* ph) noexcept {
  static HYType g = nullptr;
  return ycore::TypeOfVariable(MemoryDefine, &g, ph);
}
// Sets Save but no size slot, so asking this type for its size tests how a size is found for an
// object that can just write to a stream.
YResult StreamDefine(HYType* pp) noexcept {
  static const YObjectTypeRecord k = MakeRecord(u"StreamStored", false, true);
  return ycore::TypeDefineFrom(&k, sizeof k, pp);
}
YResult StreamTypeOf(HYType* ph) noexcept {
  static HYType g = nullptr;
  return ycore::TypeOfVariable(StreamDefine, &g, ph);
}
YResult PlainDefine(HYType* pp) noexcept {
  static const YObjectTypeRecord k = MakeRecord(u"PlainObject", false, false);
  return ycore::TypeDefineFrom(&k, sizeof k, pp);
}
YResult PlainTypeOf(HYType* ph) noexcept {
  static HYType g = nullptr;
  return ycore::TypeOfVariable(PlainDefine, &g, ph);
}

class Object {
 public:
  // typeOf must name one of the types built by MakeRecord, because the fields of Stored_ are
  // written right after creation. shortByOne is not set here; SizeMismatch turns it on itself.
  Object(YTypeOfProc typeOf, YSizeType size, YUInt8 fill) {
    Y_EXPECT_OK(YObjectCreate(typeOf, &h_));
    AsStored(h_)->size = size;
    AsStored(h_)->fill = fill;
  }
  ~Object() { YObjectUnref(h_); }
  // A copy would hold the same handle without a reference of its own, and the two destructors
  // would then release one reference twice.
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  // The handle is borrowed: no reference is added, so it must not be released by the caller or
  // used after this Object is gone.
  HYObject get() const { return h_; }

 private:
  HYObject h_ = nullptr;
};

// Copies the bytes by length, so zero bytes are kept and the string stays valid after the buffer
// is released.
std::string BufferText(HYObject hBuffer) {
  const YBuffer_* p = reinterpret_cast<const YBuffer_*>(hBuffer);
  return std::string(static_cast<const char*>(p->ptr), p->size);
}

// Both paths give the same stored form through every single-object function.
TEST(ObjectSerialization, BothPathsEveryTarget) {
  for (YTypeOfProc typeOf : {MemoryTypeOf, StreamTypeOf}) {
    SCOPED_TRACE(typeOf == MemoryTypeOf ? "memory path" : "stream path");
    Object o(typeOf, 10, 'a');
    const std::string kExpected(10, 'c');  // fill plus flags 2
    HYObject hBuffer = nullptr;
    Y_ASSERT_OK(YObjectSaveToBuffer(o.get(), 2, &hBuffer));
    EXPECT_EQ(kExpected, BufferText(hBuffer));
    YObjectUnref(hBuffer);
    YSizeType size = 0;
    Y_ASSERT_OK(YObjectGetSize(o.get(), 2, &size));
    EXPECT_EQ(10u, size);
    Y_ASSERT_OK(YBufferCreate(40, &hBuffer));
    // The dots mark the bytes that the save must leave alone. After 10 bytes are stored, the other
    // 30 must still be dots, and the buffer must still be 40 long.
    std::memset(reinterpret_cast<YBuffer_*>(hBuffer)->ptr, '.', 40);
    Y_ASSERT_OK(YObjectSaveIntoBuffer(o.get(), hBuffer, 2, &size));
    EXPECT_EQ(10u, size);
    EXPECT_EQ(kExpected + std::string(30, '.'), BufferText(hBuffer));
    YObjectUnref(hBuffer);
    char memory[12] = {};
    Y_ASSERT_OK(YObjectSaveToMemory(o.get(), memory, sizeof memory, 2, &size));
    EXPECT_EQ(10u, size);
    EXPECT_EQ(kExpected, std::string(memory, 10));
    HYStream hStream = nullptr;
    Y_ASSERT_OK(YMemoryStreamCreate(&hStream));
    // Writing one character first proves that the save continues at the stream's current position:
    // the result is "<" and ten 'c', 11 bytes in all.
    Y_ASSERT_OK(YStreamWrite(hStream, "<", 1));
    Y_ASSERT_OK(YObjectSaveToStream(o.get(), hStream, 2));
    void* p = nullptr;
    Y_ASSERT_OK(YMemoryStreamToArray(hStream, &size, &p));
    EXPECT_EQ("<" + kExpected, std::string(static_cast<char*>(p), size));
    // The array from YMemoryStreamToArray is a separate block that the caller frees; releasing the
    // stream comes on top of that.
    YMemoryFree(p);
    YObjectUnref(ycore::StreamAsObject(hStream));
    // Too little room: the memory path's slot refuses, the stream path's
    // fixed stream cannot grow.
    EXPECT_GT(0, YObjectSaveToMemory(o.get(), memory, 5, 2, &size));
    // size still held 11 from YMemoryStreamToArray, so a 0 here shows that the failed save reset
    // it.
    EXPECT_EQ(0u, size);
    // Drops the error left by the expected failure, so that it does not carry over into the pass
    // for the other type.
    ycore::ErrorClearLast();
  }
}

TEST(ObjectSerialization, DefaultsRefuse) {
  Object o(PlainTypeOf, 4, 'x');
  // Starts from a value that is not a real handle, so the later null check proves that the refused
  // call itself cleared the output.
  HYObject hBuffer = reinterpret_cast<HYObject>(1);
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YObjectSaveToBuffer(o.get(), 0, &hBuffer));
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified object does not support serialization", nullptr);
  EXPECT_EQ(nullptr, hBuffer);
  YSizeType size = 9;
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YObjectGetSize(o.get(), 0, &size));
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified object does not support serialization", nullptr);
  EXPECT_EQ(0u, size);
  char memory[8];
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YObjectSaveToMemory(o.get(), memory, sizeof memory, 0, &size));
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified object does not support serialization", nullptr);
  HYStream hNull = nullptr;
  // The null stream is a valid target, so the refusal has to come from the object and not from a
  // bad stream argument.
  Y_ASSERT_OK(YStreamGetNull(&hNull));
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YObjectSaveToStream(o.get(), hNull, 0));
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified object does not support serialization", nullptr);
  YObjectUnref(ycore::StreamAsObject(hNull));
  HYObject arh[] = {o.get()};
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YObjectSaveManyToBuffer(arh, 1, 0, &hBuffer));
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified object does not support serialization", nullptr);
}

TEST(ObjectSerialization, SizeMismatch) {
  Object o(MemoryTypeOf, 10, 'a');
  AsStored(o.get())->shortByOne = Y_TRUE;
  HYObject hBuffer = reinterpret_cast<HYObject>(1);
  // The slot itself succeeds here; the failure comes from comparing the 9 bytes written with the
  // 10 announced. No partly filled buffer is handed out.
  EXPECT_EQ(Y_E_OPERATION_FAILED, YObjectSaveToBuffer(o.get(), 0, &hBuffer));
  ytest::ExpectLastError(Y_E_OPERATION_FAILED, u"Save and calculated size of the object do not match", nullptr);
  EXPECT_EQ(nullptr, hBuffer);
  HYObject arh[] = {o.get()};
  EXPECT_EQ(Y_E_OPERATION_FAILED, YObjectSaveManyToBuffer(arh, 1, 0, &hBuffer));
  ytest::ExpectLastError(Y_E_OPERATION_FAILED, u"Save and calculated size of the objects do not match", nullptr);
  EXPECT_EQ(nullptr, hBuffer);
}

TEST(ObjectSerialization, Arrays) {
  Object a(MemoryTypeOf, 10, 'a');
  Object b(MemoryTypeOf, 20, 'b');
  Object s(StreamTypeOf, 5, 's');
  HYObject memoryOnly[] = {a.get(), b.get()};
  char memory[40];
  std::memset(memory, '.', sizeof memory);
  YSizeType size = 0;
  Y_ASSERT_OK(YObjectSaveManyToMemory(memoryOnly, 2, memory, sizeof memory, 0, &size));
  EXPECT_EQ(30u, size);
  // The objects are stored back to back in array order with nothing between them: bytes 0 to 9,
  // then 10 to 29, and the last 10 bytes stay untouched.
  EXPECT_EQ(std::string(10, 'a') + std::string(20, 'b') + std::string(10, '.'), std::string(memory, 40));
  Y_ASSERT_OK(YObjectGetSizeMany(memoryOnly, 2, 0, &size));
  EXPECT_EQ(30u, size);
  // A stream-only object between two memory-serializable ones means the array cannot be handled by
  // the memory slots alone, and its place in the middle shows that order is kept.
  HYObject mixed[] = {a.get(), s.get(), b.get()};
  const std::string kMixed = std::string(10, 'a') + std::string(5, 's') + std::string(20, 'b');
  for (HYObject* arh : {memoryOnly, mixed}) {
    YInt32 count = arh == mixed ? 3 : 2;
    std::string expected = arh == mixed ? kMixed : std::string(10, 'a') + std::string(20, 'b');
    HYObject hBuffer = nullptr;
    Y_ASSERT_OK(YObjectSaveManyToBuffer(arh, count, 0, &hBuffer));
    EXPECT_EQ(expected, BufferText(hBuffer));
    YObjectUnref(hBuffer);
    HYStream hStream = nullptr;
    Y_ASSERT_OK(YMemoryStreamCreate(&hStream));
    Y_ASSERT_OK(YObjectSaveManyToStream(arh, count, hStream, 0));
    YInt64 length = 0;
    Y_ASSERT_OK(YStreamGetLength(hStream, &length));
    EXPECT_EQ(static_cast<YInt64>(expected.size()), length);
    YObjectUnref(ycore::StreamAsObject(hStream));
    // 64 bytes is more than either array needs (30 or 35), so the returned size has to tell the
    // part used, and the comparison cuts the text there.
    Y_ASSERT_OK(YBufferCreate(64, &hBuffer));
    Y_ASSERT_OK(YObjectSaveManyIntoBuffer(arh, count, hBuffer, 0, &size));
    EXPECT_EQ(expected.size(), size);
    EXPECT_EQ(expected, BufferText(hBuffer).substr(0, size));
    YObjectUnref(hBuffer);
  }
  Y_ASSERT_OK(YObjectGetSizeMany(mixed, 3, 0, &size));
  EXPECT_EQ(35u, size);
}

TEST(ObjectSerialization, EmptyArraysAndChecks) {
  YSizeType size = 9;
  Y_ASSERT_OK(YObjectGetSizeMany(nullptr, 0, 0, &size));
  EXPECT_EQ(0u, size);
  HYObject hBuffer = nullptr;
  Y_ASSERT_OK(YObjectSaveManyToBuffer(nullptr, 0, 0, &hBuffer));
  // An empty array still gives a real buffer of size 0, not a null handle.
  ASSERT_NE(nullptr, hBuffer);
  EXPECT_EQ(0u, reinterpret_cast<YBuffer_*>(hBuffer)->size);
  YObjectUnref(hBuffer);
  // Array and count are both wrong here; the error names objectCount, which fixes the order of the
  // checks.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YObjectGetSizeMany(nullptr, -1, 0, &size));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"objectCount is less than zero", u"objectCount");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectSaveManyToStream(nullptr, 1, nullptr, 0));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arhObjects is NULL", u"arhObjects");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectGetSizeMany(nullptr, 0, 0, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectSaveManyToMemory(nullptr, 0, nullptr, 0, 0, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pSize is NULL", u"pSize");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectSaveManyToBuffer(nullptr, 0, 0, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phBuffer is NULL", u"phBuffer");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectSaveManyIntoBuffer(nullptr, 0, nullptr, 0, &size));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hBuffer is NULL", u"hBuffer");
  HYObject withNull[] = {nullptr};
  // The same null element gives different codes: a null argument when sizes are asked for, a null
  // object reference when saving to a buffer.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectGetSizeMany(withNull, 1, 0, &size));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
  EXPECT_EQ(Y_E_NULL_OBJECT_REFERENCE, YObjectSaveManyToBuffer(withNull, 1, 0, &hBuffer));
  ytest::ExpectLastError(Y_E_NULL_OBJECT_REFERENCE, u"Attemted to reference a NULL object", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectSaveToBuffer(nullptr, 0, &hBuffer));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
  Object o(MemoryTypeOf, 3, 'm');
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectSaveToBuffer(o.get(), 0, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phBuffer is NULL", u"phBuffer");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectGetSize(o.get(), 0, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectSaveIntoBuffer(o.get(), nullptr, 0, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pSize is NULL", u"pSize");
  // A null buffer is reported differently by the two paths: the memory type ends in a null object
  // reference without a message, the stream type below in a null argument naming hBuffer.
  EXPECT_EQ(Y_E_NULL_OBJECT_REFERENCE, YObjectSaveIntoBuffer(o.get(), nullptr, 0, &size));
  ytest::ExpectLastError(Y_E_NULL_OBJECT_REFERENCE, nullptr, nullptr);
  Object s(StreamTypeOf, 3, 's');
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectSaveIntoBuffer(s.get(), nullptr, 0, &size));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hBuffer is NULL", u"hBuffer");
}

}  // namespace
