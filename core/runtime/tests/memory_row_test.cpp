// Memory rows: dispose and copy of a row element by element, and the fill
// rows.  Wrong frees, overruns and leaks are left to AddressSanitizer; the
// tests make every such fault reachable.
#include "core/runtime/tests/memory_test_support.h"
#include "testing/shared.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using MemoryFillRow = MemoryTest;

// ---- Rows -------------------------------------------------------------------------

struct Element {
  // Identifies the element: gFailAt is matched against it, and CopyElement derives the destination
  // from it.
  YInt32 value;
  // Set to 1 only by a successful DisposeElement, so it shows which elements the walk finished.
  YInt32 disposed;
};

// The row procedures take no context argument, so the tests steer and observe them through these
// globals.
YInt32 gDisposeCalls = 0;
// The default -1 fails nothing, because the rows handed to the procedures hold values of zero or
// more.
YInt32 gFailAt = -1;  // element value whose procedure fails

YResult DisposeElement(void* pValue) {
  auto* element = static_cast<Element*>(pValue);
  // Counted before the failure test, so the failing call is included in the total.
  ++gDisposeCalls;
  if (element->value == gFailAt) return Y_E_INVALID_OPERATION;
  element->disposed = 1;
  return 1;  // a positive result does not stop the walk
}

YResult CopyElement(const void* pSrcValue, void* pDstValue) {
  const auto* src = static_cast<const Element*>(pSrcValue);
  auto* dst = static_cast<Element*>(pDstValue);
  // Returns before writing, so the destination of a failing element keeps its old content.
  if (src->value == gFailAt) return Y_E_ARGUMENT_FORMAT;
  dst->value = src->value * 10;  // proves the direction: source to destination
  dst->disposed = 0;
  return Y_OK;
}

class MemoryRowTest : public MemoryTest {
 protected:
  // The globals outlive a test; without the reset a gFailAt left at 2 or 3 would make procedures
  // fail in the next one.
  void SetUp() override {
    MemoryTest::SetUp();
    gDisposeCalls = 0;
    gFailAt = -1;
  }
};
using MemoryDisposeRow = MemoryRowTest;
using MemoryCopyRow = MemoryRowTest;

// One call with its expected report. proc and row choose between a real argument and NULL;
// paramName is NULL where the error belongs to no single parameter, as with overflow.
struct DisposeCheckCase {
  YSizeType elementSize;
  bool proc;
  bool row;
  YInt32 length;
  YResult code;
  const char16_t* message;
  const char16_t* paramName;
};

// The expected order is length, row, procedure, element size, overflow. The early cases carry
// later faults as well, so only the right order gives the right report: the first has four faults
// and must name length. In the third, length 0 makes the NULL row acceptable and the procedure is
// reported instead.
TEST_F(MemoryDisposeRow, ArgumentChecksInOrder) {
  const DisposeCheckCase cases[] = {
      {0, false, false, -1, Y_E_ARGUMENT_OUT_OF_RANGE, u"length is less than zero", u"length"},
      {0, false, false, 2, Y_E_ARGUMENT_NULL, u"pRow is NULL", u"pRow"},
      {0, false, false, 0, Y_E_ARGUMENT_NULL, u"pDisposeValue is NULL", u"pDisposeValue"},
      {0, false, true, 2, Y_E_ARGUMENT_NULL, u"pDisposeValue is NULL", u"pDisposeValue"},
      {0, true, true, 2, Y_E_ARGUMENT_OUT_OF_RANGE, u"elementSize is zero", u"elementSize"},
      {kMax / 2, true, true, 3, Y_E_OVERFLOW, u"Overflow occurred", nullptr},
  };
  // Three elements are enough even for the overflow case, since that call must fail before it
  // walks the row.
  Element row[3] = {};
  for (const DisposeCheckCase& c : cases) {
    // Both forms must make the same checks with the same reports. The freeing form gets a stack
    // array here, so freeing it after a failed check would be a bad free.
    for (bool andFree : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "length " << c.length << " andFree " << andFree);
      YDisposeValueProc proc = c.proc ? DisposeElement : nullptr;
      void* pRow = c.row ? row : nullptr;
      YResult result = andFree ? YMemoryDisposeAndFreeRow(c.elementSize, proc, pRow, c.length)
                               : YMemoryDisposeRow(c.elementSize, proc, pRow, c.length);
      EXPECT_EQ(c.code, result);
      ytest::ExpectLastError(c.code, c.message, c.paramName);
    }
  }
  EXPECT_EQ(0, gDisposeCalls);
  // No elements: nothing to call, and a NULL row is fine.
  Y_EXPECT_OK(YMemoryDisposeRow(sizeof(Element), DisposeElement, nullptr, 0));
  Y_EXPECT_OK(YMemoryDisposeAndFreeRow(sizeof(Element), DisposeElement, nullptr, 0));
  EXPECT_EQ(0, gDisposeCalls);
  ytest::ExpectNoLastError();
}

TEST_F(MemoryDisposeRow, WalksEveryElement) {
  Element row[4] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  Y_EXPECT_OK(YMemoryDisposeRow(sizeof(Element), DisposeElement, row, 4));
  // Together with the flags below, a count of four rules out an element visited twice.
  EXPECT_EQ(4, gDisposeCalls);
  for (const Element& e : row) EXPECT_EQ(1, e.disposed) << e.value;
  ytest::ExpectNoLastError();
}

// The third element fails: the fourth and later are left alone, and the
// procedure's code comes back without a report of its own.
TEST_F(MemoryDisposeRow, FirstFailureStops) {
  Element row[5] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
  gFailAt = 2;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YMemoryDisposeRow(sizeof(Element), DisposeElement, row, 5));
  EXPECT_EQ(3, gDisposeCalls);
  // Elements 0 and 1 were finished. Element 2 was called but returned its error before setting the
  // flag, and 3 and 4 were not reached.
  const YInt32 expected[5] = {1, 1, 0, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[i], row[i].disposed) << i;
  ytest::ExpectNoLastError();
}

TEST_F(MemoryDisposeRow, AndFreeFreesOnlyOnSuccess) {
  Element* row = nullptr;
  Y_ASSERT_OK(YMemoryAllocateZeroedArray(sizeof(Element), 4, reinterpret_cast<void**>(&row)));
  for (YInt32 i = 0; i < 4; ++i) row[i].value = i;
  // The first attempt stops at element 2, so ownership of the block has to stay with the caller.
  gFailAt = 2;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YMemoryDisposeAndFreeRow(sizeof(Element), DisposeElement, row, 4));
  // Still ours: a freed row would make these a use after free.
  EXPECT_EQ(1, row[1].disposed);
  EXPECT_EQ(0, row[3].disposed);

  // The retry starts again at the first element, including 0 and 1 that were disposed before,
  // hence four calls from a fresh counter.
  gFailAt = -1;
  gDisposeCalls = 0;
  Y_EXPECT_OK(YMemoryDisposeAndFreeRow(sizeof(Element), DisposeElement, row, 4));  // frees: no leak
  EXPECT_EQ(4, gDisposeCalls);
  ytest::ExpectNoLastError();
}

// One call with its expected report; src chooses between the real source row and NULL.
struct CopyCheckCase {
  YSizeType elementSize;
  bool src;
  YInt32 srcLength;
  bool dst;
  YInt32 dstLength;
  YResult code;
  const char16_t* message;
  const char16_t* paramName;
};

// The expected order is srcLength, source row, element size, overflow, dstLength, destination
// pointer. Each case mends the fault reported by the one before it, so the next check gets its
// turn. The last one shows that a NULL source passes when srcLength is 0.
TEST_F(MemoryCopyRow, ArgumentChecksInOrder) {
  const CopyCheckCase cases[] = {
      {0, false, -1, false, -1, Y_E_ARGUMENT_OUT_OF_RANGE, u"srcLength is less than zero", u"srcLength"},
      {0, false, 2, false, -1, Y_E_ARGUMENT_NULL, u"pSrcRow is NULL", u"pSrcRow"},
      {0, true, 2, false, -1, Y_E_ARGUMENT_OUT_OF_RANGE, u"elementSize is zero", u"elementSize"},
      {kMax / 2, true, 3, false, -1, Y_E_OVERFLOW, u"Overflow occurred", nullptr},
      {4, true, 2, false, -1, Y_E_ARGUMENT_OUT_OF_RANGE, u"dstLength is less than zero", u"dstLength"},
      {4, true, 2, false, 0, Y_E_ARGUMENT_NULL, u"ppDstRow is NULL", u"ppDstRow"},
      {4, false, 0, false, 0, Y_E_ARGUMENT_NULL, u"ppDstRow is NULL", u"ppDstRow"},
  };
  Element src[3] = {};
  for (const CopyCheckCase& c : cases) {
    // dstLength is checked whether or not the call is to allocate the destination itself.
    for (YBoolean allocate : {Y_FALSE, Y_TRUE}) {
      SCOPED_TRACE(::testing::Message() << "srcLength " << c.srcLength << " allocate " << allocate);
      // Arms a failure for the next heap request. If it is still pending after the call, the
      // checks refused the arguments without asking the heap for anything.
      ycore::MemorySetFailCountdown(1);
      // The destination pointer is NULL in each case, so a report about anything else proves that
      // check runs earlier.
      EXPECT_EQ(c.code, YMemoryCopyRowEx(c.elementSize, CopyElement, c.src ? src : nullptr, c.srcLength, nullptr,
                                         c.dstLength, allocate));
      ytest::ExpectLastError(c.code, c.message, c.paramName);
      EXPECT_TRUE(NextAllocationStillFails());
    }
  }
  // The same checks through the two public forms, up to the destination.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YMemoryCopyRow(4, nullptr, src, 1, nullptr, -1));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"dstLength is less than zero", u"dstLength");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryCopyRowToNew(4, nullptr, src, 1, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppDstRow is NULL", u"ppDstRow");
  EXPECT_EQ(0, gDisposeCalls);
}

TEST_F(MemoryCopyRow, IntoExistingRow) {
  const Element src[3] = {{1, 0}, {2, 0}, {3, 0}};
  // The -1 marks elements that were not written, as no copy of the source can produce it.
  Element dst[4] = {{-1, 7}, {-1, 7}, {-1, 7}, {-1, 7}};
  // The result is the number of elements, not bytes. With the procedure, values 1 and 3 arrive as
  // 10 and 30.
  EXPECT_EQ(3, YMemoryCopyRow(sizeof(Element), CopyElement, src, 3, dst, 4));
  EXPECT_EQ(10, dst[0].value);
  EXPECT_EQ(30, dst[2].value);
  EXPECT_EQ(-1, dst[3].value);  // beyond srcLength

  // Without a procedure the elements are copied as bytes, so the values arrive unscaled and
  // disposed is copied too.
  EXPECT_EQ(3, YMemoryCopyRow(sizeof(Element), nullptr, src, 3, dst, 3));  // bytes, exact fit
  EXPECT_EQ(0, std::memcmp(src, dst, sizeof(src)));
  EXPECT_EQ(0, YMemoryCopyRow(sizeof(Element), CopyElement, nullptr, 0, dst, 0));
  ytest::ExpectNoLastError();
}

// A NULL destination asks for the count: nothing is copied or called.
TEST_F(MemoryCopyRow, NullDestinationIsSizeQuery) {
  const Element src[3] = {{1, 0}, {2, 0}, {3, 0}};
  gFailAt = 1;  // would fail if any element were copied
  EXPECT_EQ(3, YMemoryCopyRow(sizeof(Element), CopyElement, src, 3, nullptr, 0));
  // A destination length of 1 is no error here: with no row to write to, it is not held against
  // the count.
  EXPECT_EQ(3, YMemoryCopyRow(sizeof(Element), nullptr, src, 3, nullptr, 1));
  void* dst = nullptr;
  // A valid pointer to a NULL row is a query as well when allocation is off, and the NULL stays in
  // place.
  EXPECT_EQ(3, YMemoryCopyRowEx(sizeof(Element), CopyElement, src, 3, &dst, 0, Y_FALSE));
  EXPECT_EQ(nullptr, dst);
  ytest::ExpectNoLastError();
}

TEST_F(MemoryCopyRow, DestinationTooShort) {
  const Element src[3] = {{1, 0}, {2, 0}, {3, 0}};
  Element dst[3] = {{-1, 0}, {-1, 0}, {-1, 0}};
  // The length test must hold on both paths, element by element and as plain bytes.
  for (YCopyValueProc proc : {static_cast<YCopyValueProc>(CopyElement), static_cast<YCopyValueProc>(nullptr)}) {
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, YMemoryCopyRow(sizeof(Element), proc, src, 3, dst, 2));
    ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"dstLength is insufficient", u"dstLength");
    // Two of the three elements would have fitted, but nothing is written: the length is tested
    // before the first copy.
    EXPECT_EQ(-1, dst[0].value);
  }
}

TEST_F(MemoryCopyRow, OntoItself) {
  Element row[3] = {{1, 0}, {2, 0}, {3, 0}};
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YMemoryCopyRow(sizeof(Element), CopyElement, row, 3, row, 3));
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"Disposable row move is not supported", nullptr);
  // A value of 10 would mean that the procedure had run before the refusal.
  EXPECT_EQ(1, row[0].value);

  // Only the form with a procedure is refused; a plain byte copy of a row onto itself succeeds and
  // changes nothing.
  EXPECT_EQ(3, YMemoryCopyRow(sizeof(Element), nullptr, row, 3, row, 3));
  EXPECT_EQ(1, row[0].value);
  EXPECT_EQ(3, row[2].value);
  ytest::ExpectNoLastError();
}

// Elements copied before the failing one stay; the rest of the destination is
// not written.  The procedure's code is returned without a report.
TEST_F(MemoryCopyRow, FailureKeepsEarlierElements) {
  const Element src[4] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
  Element dst[4] = {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}};
  gFailAt = 3;
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YMemoryCopyRow(sizeof(Element), CopyElement, src, 4, dst, 4));
  // Values 1 and 2 were copied as 10 and 20; value 3 failed before its write, and the last element
  // was not reached.
  const YInt32 expected[4] = {10, 20, -1, -1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(expected[i], dst[i].value) << i;
  ytest::ExpectNoLastError();
}

TEST_F(MemoryCopyRow, ToNew) {
  const Element src[3] = {{1, 0}, {2, 0}, {3, 0}};
  for (YCopyValueProc proc : {static_cast<YCopyValueProc>(CopyElement), static_cast<YCopyValueProc>(nullptr)}) {
    // Starting from a pointer that is neither NULL nor a block shows whether the call stored
    // anything.
    void* dst = kSentinel;
    ASSERT_EQ(3, YMemoryCopyRowToNew(sizeof(Element), proc, src, 3, &dst));
    ASSERT_NE(nullptr, dst);
    ASSERT_NE(kSentinel, dst);
    const auto* copy = static_cast<const Element*>(dst);
    // The procedure multiplies by ten, the byte copy leaves values as they are.
    const YInt32 factor = proc != nullptr ? 10 : 1;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(src[i].value * factor, copy[i].value) << i;
    YMemoryFree(dst);
  }
  // No elements: 0, with NULL or a block of the heap's choosing stored.
  void* dst = kSentinel;
  EXPECT_EQ(0, YMemoryCopyRowToNew(sizeof(Element), CopyElement, nullptr, 0, &dst));
  EXPECT_NE(kSentinel, dst);
  // Takes either permitted outcome, since freeing NULL does nothing.
  YMemoryFree(dst);
  ytest::ExpectNoLastError();
}

TEST_F(MemoryCopyRow, ToNewFailures) {
  const Element src[4] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
  {
    ytest::FailAllocation fail(1);
    void* dst = kSentinel;
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YMemoryCopyRowToNew(sizeof(Element), CopyElement, src, 4, &dst));
    ExpectOutOfMemory();
    // The sentinel must be replaced by NULL, so a caller that frees its pointer after a failure
    // does no harm.
    EXPECT_EQ(nullptr, dst);
  }
  {
    ytest::FailAllocation fail(1);  // a heap answering NULL for 0 bytes
    void* dst = kSentinel;
    // With no bytes wanted, a NULL from the heap is a valid answer and must not be reported as out
    // of memory.
    EXPECT_EQ(0, YMemoryCopyRowToNew(sizeof(Element), CopyElement, src, 0, &dst));
    EXPECT_EQ(nullptr, dst);
    ytest::ExpectNoLastError();
  }
  // A failing element: the new block is freed (LeakSanitizer would see it
  // otherwise) and NULL stored.
  gFailAt = 3;
  void* dst = kSentinel;
  // Two elements are already copied when value 3 fails. Unlike a copy into the caller's row, the
  // partial result is not kept.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YMemoryCopyRowToNew(sizeof(Element), CopyElement, src, 4, &dst));
  EXPECT_EQ(nullptr, dst);
  ytest::ExpectNoLastError();
}

// ---- Fill rows ------------------------------------------------------------------

template <typename T>
void CheckFill(YResult (*fill)(T*, T, YSizeType), T value, T other) {
  // The fill covers slots 1 to 5 of seven, which leaves slots 0 and 6 as guards against writing
  // outside the range. Comparison is by memcmp because == would accept 0.0 for -0.0 and would
  // reject a NaN against itself.
  T row[7];
  for (T& e : row) e = other;
  Y_ASSERT_OK(fill(row + 1, value, 5));
  EXPECT_EQ(0, std::memcmp(&other, &row[0], sizeof(T)));
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(0, std::memcmp(&value, &row[i], sizeof(T))) << i;
  EXPECT_EQ(0, std::memcmp(&other, &row[6], sizeof(T)));
  Y_EXPECT_OK(fill(row, value, 0));
  // A count of zero succeeds before the row is tested for NULL.
  Y_EXPECT_OK(fill(nullptr, value, 0));
}

TEST_F(MemoryFillRow, Values) {
  // The type is spelled out because a literal such as 0xFE is an int, and deduction from it would
  // clash with the function's own element type.
  CheckFill<YUInt8>(YMemoryFillRowUInt8, 0xFE, 1);
  CheckFill<YInt8>(YMemoryFillRowInt8, -2, 1);
  CheckFill<YUInt16>(YMemoryFillRowUInt16, 0xBEEF, 1);
  CheckFill<YInt16>(YMemoryFillRowInt16, -12345, 1);
  CheckFill<YUInt32>(YMemoryFillRowUInt32, 0xDEADBEEF, 1);
  CheckFill<YInt32>(YMemoryFillRowInt32, INT32_MIN, 1);
  CheckFill<YUInt64>(YMemoryFillRowUInt64, 0x0123456789ABCDEFull, 1);
  CheckFill<YInt64>(YMemoryFillRowInt64, INT64_MIN + 5, 1);
  CheckFill<YSingle>(YMemoryFillRowSingle, -1.5f, 0.0f);
  CheckFill<YSingle>(YMemoryFillRowSingle, -0.0f, 0.0f);  // bits, not value equality
  // A NaN can only be recognised by its bits, which is what CheckFill compares.
  CheckFill<YDouble>(YMemoryFillRowDouble, std::nan(""), 0.0);
  CheckFill<YBoolean>(YMemoryFillRowBoolean, Y_TRUE, Y_FALSE);
  CheckFill<YSizeType>(YMemoryFillRowSizeType, kMax - 1, 1);
  CheckFill<YSSizeType>(YMemoryFillRowSSizeType, -3, 1);
  int target = 0;
  CheckFill<void*>(YMemoryFillRowPointer, &target, nullptr);
  CheckFill<YResult>(YMemoryFillRowResult, Y_E_OVERFLOW, Y_OK);
  CheckFill<YAChar>(YMemoryFillRowAChar, 'z', 'a');
  // A byte above 0x7F is negative where char is signed, so this catches a fill that mangles such
  // values.
  CheckFill<YAChar>(YMemoryFillRowAChar, static_cast<YAChar>(0xE9), 'a');
  CheckFill<YWChar>(YMemoryFillRowWChar, u'\u20AC', u'a');
  ytest::ExpectNoLastError();
}

// Each fill called with a NULL row; width is the element size in bytes.
struct FillForm {
  // Goes into the trace, so a failure in the shared loop names the fill function.
  const char* name;
  YSizeType width;
  // Hides the differing value types behind one signature that takes only the count.
  YResult (*call)(YSizeType count);
};
// The lambdas capture nothing, which lets them convert to the plain function pointer in FillForm.
const FillForm kFillForms[] = {
    {"UInt8", 1, [](YSizeType n) { return YMemoryFillRowUInt8(nullptr, 0, n); }},
    {"Int8", 1, [](YSizeType n) { return YMemoryFillRowInt8(nullptr, 0, n); }},
    {"UInt16", 2, [](YSizeType n) { return YMemoryFillRowUInt16(nullptr, 0, n); }},
    {"Int16", 2, [](YSizeType n) { return YMemoryFillRowInt16(nullptr, 0, n); }},
    {"UInt32", 4, [](YSizeType n) { return YMemoryFillRowUInt32(nullptr, 0, n); }},
    {"Int32", 4, [](YSizeType n) { return YMemoryFillRowInt32(nullptr, 0, n); }},
    {"UInt64", 8, [](YSizeType n) { return YMemoryFillRowUInt64(nullptr, 0, n); }},
    {"Int64", 8, [](YSizeType n) { return YMemoryFillRowInt64(nullptr, 0, n); }},
    {"Single", 4, [](YSizeType n) { return YMemoryFillRowSingle(nullptr, 0, n); }},
    {"Double", 8, [](YSizeType n) { return YMemoryFillRowDouble(nullptr, 0, n); }},
    {"Boolean", 4, [](YSizeType n) { return YMemoryFillRowBoolean(nullptr, 0, n); }},
    {"SizeType", 8, [](YSizeType n) { return YMemoryFillRowSizeType(nullptr, 0, n); }},
    {"SSizeType", 8, [](YSizeType n) { return YMemoryFillRowSSizeType(nullptr, 0, n); }},
    {"Pointer", 8, [](YSizeType n) { return YMemoryFillRowPointer(nullptr, nullptr, n); }},
    {"Result", 4, [](YSizeType n) { return YMemoryFillRowResult(nullptr, 0, n); }},
    {"AChar", 1, [](YSizeType n) { return YMemoryFillRowAChar(nullptr, 0, n); }},
    {"WChar", 2, [](YSizeType n) { return YMemoryFillRowWChar(nullptr, 0, n); }},
};
static_assert(sizeof(kFillForms) / sizeof(kFillForms[0]) == 17, "one row per fill function");

// The overflow test comes before the row is looked at; the largest count that
// fits goes on to the NULL check.
TEST_F(MemoryFillRow, OverflowThenNullRow) {
  for (const FillForm& form : kFillForms) {
    SCOPED_TRACE(form.name);
    // The largest count whose byte size still fits. For width 8 this is 2^61 - 1, so one more
    // element is the first to overflow.
    const YSizeType limit = kMax / form.width;
    // One-byte elements cannot overflow: their limit is kMax itself, and limit + 1 would wrap to
    // 0.
    if (form.width > 1) {
      EXPECT_EQ(Y_E_OVERFLOW, form.call(limit + 1));
      ExpectOverflow();
      EXPECT_EQ(Y_E_OVERFLOW, form.call(kMax));
      ExpectOverflow();
    }
    // Huge as it is, this count writes nothing, because the NULL check stops it once the overflow
    // test has passed.
    EXPECT_EQ(Y_E_ARGUMENT_NULL, form.call(limit));
    ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pRow is NULL", u"pRow");
    EXPECT_EQ(Y_E_ARGUMENT_NULL, form.call(1));
    ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pRow is NULL", u"pRow");
    Y_EXPECT_OK(form.call(0));
    ytest::ExpectNoLastError();
  }
}

// The documented thresholds: 2^63 for 16-bit, 2^62 for 32-bit, 2^61 for 64-bit.
TEST_F(MemoryFillRow, Thresholds) {
  // Two bytes times 2^63 is 2^64, the first product that no longer fits in 64 bits.
  EXPECT_EQ(Y_E_OVERFLOW, YMemoryFillRowUInt16(nullptr, 0, YSizeType{1} << 63));
  ExpectOverflow();
  EXPECT_EQ(Y_E_OVERFLOW, YMemoryFillRowUInt32(nullptr, 0, YSizeType{1} << 62));
  ExpectOverflow();
  EXPECT_EQ(Y_E_OVERFLOW, YMemoryFillRowDouble(nullptr, 0, YSizeType{1} << 61));
  ExpectOverflow();
  // One element below the threshold the overflow test passes and the NULL row is reported instead.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryFillRowDouble(nullptr, 0, (YSizeType{1} << 61) - 1));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pRow is NULL", u"pRow");
}

}  // namespace
