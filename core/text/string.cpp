// YString representation and lifetime: creation over copied, caller-owned or
// adopted buffers, reference counting, the shared empty string, handle
// variables shared between threads, producing the missing char or wide form
// on demand, and the cached tests.  Every change to a live header is an atomic
// operation, so strings are shared between threads without locks.
#include "core/text/text_private.h"

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"

#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

// Callers place the header in their own memory, so its layout is fixed.
static_assert(sizeof(void*) == 8, "the string header is laid out for 64-bit pointers");
// Two 8-byte pointers and four 4-byte fields add up to 2 * 8 + 4 * 4 = 32 bytes with no padding,
// so a field that is moved, widened or inserted trips one of these asserts instead of shifting the
// data under callers' feet.
static_assert(offsetof(YStringHeader, charBuffer) == 0, "YStringHeader.charBuffer");
static_assert(offsetof(YStringHeader, wideBuffer) == 8, "YStringHeader.wideBuffer");
static_assert(offsetof(YStringHeader, charLength) == 16, "YStringHeader.charLength");
static_assert(offsetof(YStringHeader, wideLength) == 20, "YStringHeader.wideLength");
static_assert(offsetof(YStringHeader, refCount) == 24, "YStringHeader.refCount");
static_assert(offsetof(YStringHeader, flags) == 28, "YStringHeader.flags");
static_assert(sizeof(YStringHeader) == 32, "YStringHeader size");
// An address that is a multiple of two has bit 0 clear. Marked can therefore set that bit in a
// shared handle variable, and the original handle is restored exactly when the mark goes.
static_assert(alignof(YStringHeader) >= 2, "the lowest handle bit serves as a busy mark");

namespace {

using ycore::kStringCharTypeShift;
using ycore::kStringFlagCallerHeader;
using ycore::kStringFlagHasNull;
using ycore::kStringFlagNullTested;
using ycore::kStringWideTypeShift;

// The header keeps plain fields so that memset and memcpy can build it, and atomicity is added at
// the point of access. Once a handle is visible to other threads, a plain read or write of a field
// that may still change would be a data race. YStringUnref uses plain access only after it has
// dropped the last reference.
template <class T>
std::atomic_ref<T> Atomic(T& field) {
  return std::atomic_ref<T>(field);
}

// The fields and limits of one form, so that the char and wide paths share
// one implementation.
template <class C>
struct Form;

// Buffer and Length return references to the fields rather than their values, so the same accessor
// serves plain initialisation, atomic loads and stores, and the compare-exchange in Ensure.
template <>
struct Form<YAChar> {
  static const YAChar*& Buffer(YStringHeader* h) { return h->charBuffer; }
  static YInt32& Length(YStringHeader* h) { return h->charLength; }
  static constexpr unsigned kTypeShift = kStringCharTypeShift;
  static constexpr unsigned kOtherTypeShift = kStringWideTypeShift;
  static constexpr YInt32 kMaxLength = ycore::kStringMaxCharLength;
  static constexpr YAChar kEmpty[1] = {0};
};

// Mirrors the char form with the two type shifts swapped. The sizes of YAChar and YWChar must stay
// different, because the templates pick their branch with sizeof(C) == 1.
template <>
struct Form<YWChar> {
  static const YWChar*& Buffer(YStringHeader* h) { return h->wideBuffer; }
  static YInt32& Length(YStringHeader* h) { return h->wideLength; }
  static constexpr unsigned kTypeShift = kStringWideTypeShift;
  static constexpr unsigned kOtherTypeShift = kStringCharTypeShift;
  static constexpr YInt32 kMaxLength = ycore::kStringMaxWideLength;
  static constexpr YWChar kEmpty[1] = {0};
};

// The acquire pairs with the compare-exchange in Ensure: a thread that sees a converted buffer's
// pointer also sees the units and the NUL written before it was published.
template <class C>
const C* LoadBuffer(YStringHeader* h) {
  return Atomic(Form<C>::Buffer(h)).load(std::memory_order_acquire);
}

// A result of -1 means the length is not known yet, either because this form has not been produced
// or because a NUL-terminated buffer was taken over without counting it.
template <class C>
YInt32 LoadLength(YStringHeader* h) {
  return Atomic(Form<C>::Length(h)).load(std::memory_order_acquire);
}

template <class C>
void StoreLength(YStringHeader* h, YInt32 length) {
  Atomic(Form<C>::Length(h)).store(length, std::memory_order_release);
}

YUInt32 LoadFlags(YStringHeader* h) { return Atomic(h->flags).load(std::memory_order_acquire); }

// The mask keeps one byte, so the other form's memory type and the flag bits drop out. ymmtNone in
// that byte means the string does not own the buffer of that form.
YMemoryType TypeOf(YUInt32 flags, unsigned shift) { return static_cast<YMemoryType>((flags >> shift) & 0xFF); }

using ycore::ReportOverflow;

// Counts units up to the first NUL; -8 when the count reaches kMaxLength.
template <class C>
YResult CountToNul(const C* text, YInt32* pLength) {
  // The longest accepted text has kMaxLength - 1 units, as the increment comes before the
  // comparison. pLength is written on success alone, so a caller's variable keeps its old value on
  // overflow.
  YInt32 n = 0;
  while (text[n] != 0) {
    if (++n >= Form<C>::kMaxLength) return ReportOverflow();
  }
  *pLength = n;
  return Y_OK;
}

// Turns a pointer and length pair into a real length. -1 asks for a count up to the NUL, and a
// null array is accepted with -1 or 0 and counts as empty.
template <class C>
YResult ArrayLength(const C* arValue, YInt32 valueLength, YInt32* pLength) {
  if (valueLength < -1) {
    return ycore::ReportOutOfRange(u"valueLength is less than minus one", u"valueLength");
  }
  if (arValue == nullptr) {
    // The pointer is already known to be null here, so the check reports the argument error. It is
    // reached only when units were promised but no array came with them.
    if (valueLength > 0) Y_CHECK_ARG_NULL(arValue);
    *pLength = 0;
    return Y_OK;
  }
  if (valueLength == -1) return CountToNul(arValue, pLength);
  // Applies the same limit as CountToNul, so a text is accepted or refused alike whether its
  // length was given or counted. The units are not inspected, and NULs among them are part of the
  // text.
  if (valueLength >= Form<C>::kMaxLength) return ReportOverflow();
  *pLength = valueLength;
  return Y_OK;
}

// Fills a zeroed header from a text: a copy in a new buffer (copy), or the
// caller's buffer as it is with its own memory type (0 for a caller buffer).
// Nothing is allocated unless copying; on failure no buffer is kept.
template <class C>
YResult InitHeader(YStringHeader* h, const C* value, YInt32 length, bool copy, YMemoryType ownType) {
  if (length < -1) return ycore::ReportOutOfRange(u"length is less than minus one", u"length");
  // Remembered before length is overwritten. A text that was ended by its first NUL cannot contain
  // one, which lets the end of this function record the embedded-NUL answer without a search.
  bool measured = length == -1;
  // An empty or null text given with -1 is settled as length 0 at once. As a result a stored
  // length of -1 belongs to a non-empty text, and YStringIsNullOrEmpty relies on that.
  if (measured && (value == nullptr || value[0] == 0)) length = 0;
  if (length != 0) Y_CHECK_ARG_NULL_AS(value, arValue);
  // An empty string keeps both buffers null, both lengths 0 and both memory types ymmtNone, as the
  // zeroed header already has them. There is no unit to search, so the NUL test counts as done.
  if (length == 0) {
    h->flags |= kStringFlagNullTested;
    return Y_OK;
  }
  const C* buffer = value;
  YUInt32 type = static_cast<YUInt32>(ownType);
  if (copy) {
    // Resolves -1 to the real count and enforces the limit before anything is allocated, so length
    // + 1 below includes the terminator.
    Y_CHECK(ArrayLength(value, length, &length));
    void* block = nullptr;
    Y_CHECK(YMemoryAllocateArray(sizeof(C), length + 1, &block));
    C* text = static_cast<C*>(block);
    std::memcpy(text, value, static_cast<YSizeType>(length) * sizeof(C));
    text[length] = 0;
    buffer = text;
    type = ymmtDefault;
  } else if (!measured && value[length] != 0) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"Value is not NULL terminated", nullptr);
  }
  Form<C>::Buffer(h) = buffer;
  // For a buffer that is not copied and came with -1, this stores -1 and leaves the counting to
  // the first request for the length.
  Form<C>::Length(h) = length;
  // -1 marks the other form as not produced yet. Leaving the 0 from the zeroed header would make a
  // non-empty string pass for empty.
  if constexpr (sizeof(C) == 1) {
    h->wideLength = -1;
  } else {
    h->charLength = -1;
  }
  // The other form's type is set to ymmtDefault in advance, because a converted buffer comes from
  // the default allocator. Ensure can then publish a buffer by changing the pointer alone. If no
  // conversion happens the pointer stays null and YStringUnref skips it.
  h->flags |= (type << Form<C>::kTypeShift) | (static_cast<YUInt32>(ymmtDefault) << Form<C>::kOtherTypeShift);
  if (measured) h->flags |= kStringFlagNullTested;
  return Y_OK;
}

// A new heap header holding the contents of a filled local one.
YResult NewHeap(const YStringHeader& local, HYString* phString) {
  // Filling a local header first and copying it here means the handle is written only once the
  // string is complete. On failure phString is untouched and the buffer in the local header is
  // still the caller's to release.
  void* block = nullptr;
  Y_CHECK(YMemoryAllocate(sizeof(YStringHeader), &block));
  std::memcpy(block, &local, sizeof(YStringHeader));
  *phString = static_cast<HYString>(block);
  return Y_OK;
}

// The zeroed fields together with a count of 1 describe an empty string with one reference, which
// belongs to whoever receives the handle.
YStringHeader FreshHeader(YUInt32 flags) {
  YStringHeader h;
  std::memset(&h, 0, sizeof(h));
  h.refCount = 1;
  h.flags = flags;
  return h;
}

// The text is copied, so value may be released as soon as this returns. Embedded NULs survive when
// an explicit length is given.
template <class C>
YResult Create(const C* value, YInt32 length, HYString* phString) {
  Y_CHECK_ARG_NULL(phString);
  YStringHeader local = FreshHeader(0);
  Y_CHECK(InitHeader(&local, value, length, true, ymmtNone));
  YResult result = NewHeap(local, phString);
  // The copied buffer is known only to the local header at this point and would leak if the heap
  // header could not be allocated.
  if (Y_FAILED(result)) YMemoryFree(const_cast<C*>(Form<C>::Buffer(&local)));
  return result;
}

// Builds a string without allocating: the header and the text both stay in the caller's memory and
// must outlive the string. YStringUnref is still needed at the end, since a form converted later
// is allocated and hangs on this header.
template <class C>
YResult CreateInHeader(const C* value, YInt32 length, YStringHeader* pStringHeader, HYString* phString) {
  Y_CHECK_ARG_NULL(pStringHeader);
  Y_CHECK_ARG_NULL(phString);
  // A null text becomes a null handle and leaves the header untouched. An empty but non-null text
  // goes on and yields a real handle to an empty string.
  if (value == nullptr && (length == 0 || length == -1)) {
    *phString = nullptr;
    return Y_OK;
  }
  *pStringHeader = FreshHeader(kStringFlagCallerHeader);
  Y_CHECK(InitHeader(pStringHeader, value, length, false, ymmtNone));
  *phString = pStringHeader;
  return Y_OK;
}

// Ownership of value passes to the string on success only. On any failure the caller still owns
// the buffer and has to free it, as CreateRepeated does.
template <class C>
YResult AdoptBuffer(C* value, YInt32 length, YMemoryType memoryType, HYString* phString) {
  // A type that cannot be freed is refused, because YStringUnref will later release the buffer by
  // the type stored in the flags.
  if (!YMemoryTypeIsFreeable(memoryType)) {
    return Y_REPORT_INVALID_ENUM(memoryType);
  }
  Y_CHECK_ARG_NULL(phString);
  YStringHeader local = FreshHeader(0);
  Y_CHECK(InitHeader<C>(&local, value, length, false, memoryType));
  // The heap header is made before an empty text's buffer is freed, so a failed allocation leaves
  // the caller's buffer intact.
  Y_CHECK(NewHeap(local, phString));
  // An empty text keeps no buffer: the string owns it now and frees it at once.
  if (Form<C>::Buffer(&local) == nullptr && value != nullptr) YMemoryFreeByType(value, memoryType);
  return Y_OK;
}

// Fills the final buffer directly and adopts it, which avoids the second copy that Create would
// make.
template <class C>
YResult CreateRepeated(C value, YInt32 count, HYString* phString) {
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  Y_CHECK_ARG_NULL(phString);
  // count + 1 units are allocated for the NUL, and with INT_MAX that sum would overflow.
  if (count == INT_MAX) return ReportOverflow();
  if (count == 0) return Create<C>(nullptr, 0, phString);
  void* block = nullptr;
  Y_CHECK(YMemoryAllocateArray(sizeof(C), count + 1, &block));
  C* text = static_cast<C*>(block);
  for (YInt32 i = 0; i < count; ++i) text[i] = value;
  // AdoptBuffer is given an explicit length and checks that text[count] is NUL. If value itself is
  // NUL the string still has count units, and the embedded-NUL test is left for later.
  text[count] = 0;
  YResult result = AdoptBuffer(text, count, ymmtDefault, phString);
  if (Y_FAILED(result)) YMemoryFree(text);
  return result;
}

// Converts the other form into a new buffer of this form: *ppText and
// *pLength on success, nothing kept on failure.
YResult ConvertToChars(YStringHeader* h, const YWChar* wide, YAChar** ppText, YInt32* pLength) {
  // Decodes in two passes: the first has no output buffer and yields the number of chars, the
  // second writes into a block of exactly that size plus the NUL. The source length, if unknown,
  // is counted once and stored for later callers.
  YInt32 wideLength = LoadLength<YWChar>(h);
  if (wideLength == -1) {
    Y_CHECK(CountToNul(wide, &wideLength));
    StoreLength<YWChar>(h, wideLength);
  }
  // The encoding functions take the source size in bytes, so 3 wide units are passed as 6.
  YSizeType dataSize = static_cast<YSizeType>(wideLength) * sizeof(YWChar);
  YSizeType used = 0;
  YInt32 count = 0;
  Y_CHECK(YEncodingDecodeA(yeUtf16LE, wide, dataSize, Y_FALSE, &used, nullptr, 0, &count));
  if (count >= INT_MAX) return ReportOverflow();
  void* block = nullptr;
  Y_CHECK(YMemoryAllocateArray(sizeof(YAChar), count + 1, &block));
  YAChar* text = static_cast<YAChar*>(block);
  YInt32 written = 0;
  YResult result = YEncodingDecodeA(yeUtf16LE, wide, dataSize, Y_FALSE, &used, text, count, &written);
  if (Y_FAILED(result)) {
    YMemoryFree(text);
    return result;
  }
  // The NUL goes after the units reported by the second pass, and the same number becomes the
  // length.
  text[written] = 0;
  *ppText = text;
  *pLength = written;
  return Y_OK;
}

// The same two passes in the other direction, reading the chars with the default encoding. The
// source size needs no scaling, because a char unit is one byte.
YResult ConvertToWide(YStringHeader* h, const YAChar* chars, YWChar** ppText, YInt32* pLength) {
  YInt32 charLength = LoadLength<YAChar>(h);
  if (charLength == -1) {
    Y_CHECK(CountToNul(chars, &charLength));
    StoreLength<YAChar>(h, charLength);
  }
  YSizeType dataSize = static_cast<YSizeType>(charLength);
  YSizeType used = 0;
  YInt32 count = 0;
  Y_CHECK(YEncodingDecodeW(yeDefault, chars, dataSize, Y_FALSE, &used, nullptr, 0, &count));
  if (count >= INT_MAX) return ReportOverflow();
  void* block = nullptr;
  Y_CHECK(YMemoryAllocateArray(sizeof(YWChar), count + 1, &block));
  YWChar* text = static_cast<YWChar*>(block);
  YInt32 written = 0;
  YResult result = YEncodingDecodeW(yeDefault, chars, dataSize, Y_FALSE, &used, text, count, &written);
  if (Y_FAILED(result)) {
    YMemoryFree(text);
    return result;
  }
  text[written] = 0;
  *ppText = text;
  *pLength = written;
  return Y_OK;
}

// Loads the source from the form opposite to C. Ensure calls this only after it has seen that
// buffer present, and a published buffer stays in place while a reference is held.
template <class C>
YResult Convert(YStringHeader* h, C** ppText, YInt32* pLength) {
  if constexpr (sizeof(C) == 1) {
    return ConvertToChars(h, LoadBuffer<YWChar>(h), ppText, pLength);
  } else {
    return ConvertToWide(h, LoadBuffer<YAChar>(h), ppText, pLength);
  }
}

// Makes the buffer of form C present (wantBuffer) and its length known
// (wantLength).  A produced buffer is published by compare-exchange from NULL;
// a thread that loses frees its own and uses the winner's.  Both computed the
// same text, so each stores the same length.
template <class C>
YResult Ensure(HYString hString, bool wantBuffer, bool wantLength) {
  // A null handle is valid input with nothing to produce. Get turns it into an empty text.
  if (hString == nullptr) return Y_OK;
  YStringHeader* h = hString;
  using Other = std::conditional_t<sizeof(C) == 1, YWChar, YAChar>;
  // An empty string has neither buffer, so it needs no conversion, and its lengths are already 0.
  bool needConversion = LoadBuffer<C>(h) == nullptr && LoadBuffer<Other>(h) != nullptr;
  bool lengthWanted = wantLength && LoadLength<C>(h) == -1;
  if (needConversion) {
    // Asking for the length alone also converts, since the number of units in the other form
    // cannot be told without decoding. The buffer produced on the way is kept for the next caller.
    if (!wantBuffer && !lengthWanted) return Y_OK;
    C* text = nullptr;
    YInt32 length = 0;
    Y_CHECK(Convert<C>(h, &text, &length));
    const C* expected = nullptr;
    // A published buffer is not replaced while the string lives, because other threads may already
    // hold the pointer that Get returned. The losing text is therefore the one to free.
    if (!Atomic(Form<C>::Buffer(h)).compare_exchange_strong(expected, text, std::memory_order_acq_rel)) {
      YMemoryFree(text);
    }
    StoreLength<C>(h, length);
    return Y_OK;
  }
  // A present buffer handed over without its length is counted on demand.
  if (lengthWanted) {
    YInt32 length = 0;
    Y_CHECK(CountToNul(LoadBuffer<C>(h), &length));
    StoreLength<C>(h, length);
  }
  return Y_OK;
}

// Either output may be null, and Ensure then does no more work than the other one needs. The
// pointer handed out belongs to the string and lasts as long as the caller's reference.
template <class C>
YResult Get(HYString hString, const C** ppBuffer, YInt32* pLength) {
  Y_CHECK(Ensure<C>(hString, ppBuffer != nullptr, pLength != nullptr));
  const C* buffer = hString == nullptr ? nullptr : LoadBuffer<C>(hString);
  // Callers get a readable NUL-terminated text even for null and empty strings. The static array
  // is not owned by the string and must not be freed.
  if (ppBuffer != nullptr) *ppBuffer = buffer == nullptr ? Form<C>::kEmpty : buffer;
  if (pLength != nullptr) *pLength = hString == nullptr ? 0 : LoadLength<C>(hString);
  return Y_OK;
}

template <class C>
YResult GetChar(HYString hString, YInt32 index, C* pValue) {
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  Y_CHECK_ARG_NULL(pValue);
  const C* buffer = nullptr;
  YInt32 length = 0;
  Y_CHECK(Get<C>(hString, &buffer, &length));
  // The terminator at index length is not readable through this call. A null handle has length 0,
  // so every index is out of range for it.
  if (index >= length) {
    return ycore::ReportOutOfRange(u"index is greater than or equals to string length", u"index");
  }
  *pValue = buffer[index];
  return Y_OK;
}

// Tells which form exists at this moment without producing one. Null and empty strings answer
// false for both forms.
template <class C>
YBoolean HasBuffer(HYString hString) {
  return hString != nullptr && LoadBuffer<C>(hString) != nullptr ? Y_TRUE : Y_FALSE;
}

// Whether the present form of the text holds a NUL unit within its length;
// the wide form when there is one.
YResult SearchNul(HYString hString, bool* pFound) {
  // Using a form that is already there avoids a conversion made just for the search. The handle
  // must not be null.
  if (LoadBuffer<YWChar>(hString) != nullptr) {
    const YWChar* text = nullptr;
    YInt32 length = 0;
    Y_CHECK(Get<YWChar>(hString, &text, &length));
    bool found = false;
    for (YInt32 i = 0; !found && i < length; ++i) found = text[i] == 0;
    *pFound = found;
    return Y_OK;
  }
  const YAChar* text = nullptr;
  YInt32 length = 0;
  Y_CHECK(Get<YAChar>(hString, &text, &length));
  *pFound = std::memchr(text, 0, static_cast<YSizeType>(length)) != nullptr;
  return Y_OK;
}

// The shared empty string, published once by compare-exchange.
std::atomic<HYString> gEmptyString{nullptr};

// A shared handle variable with its lowest bit as busy mark.
std::uintptr_t Bits(HYString h) { return reinterpret_cast<std::uintptr_t>(h); }
// The mark is the lowest bit, for instance 0x1000 becomes 0x1001. A marked value is not a usable
// pointer and must not be dereferenced or passed on.
HYString Marked(HYString h) { return reinterpret_cast<HYString>(Bits(h) | 1u); }
bool IsMarked(HYString h) { return (Bits(h) & 1u) != 0; }

// Spins while a reader holds the mark, which lasts for one YStringClone. The returned value may be
// outdated at once, so callers confirm it with a compare-exchange.
HYString LoadUnmarked(std::atomic_ref<HYString> variable) {
  HYString v = variable.load(std::memory_order_acquire);
  while (IsMarked(v)) v = variable.load(std::memory_order_acquire);
  return v;
}

}  // namespace

namespace ycore {

YResult ArrayLengthA(const YAChar* arValue, YInt32 valueLength, YInt32* pLength) noexcept {
  return ArrayLength(arValue, valueLength, pLength);
}

YResult ArrayLengthW(const YWChar* arValue, YInt32 valueLength, YInt32* pLength) noexcept {
  return ArrayLength(arValue, valueLength, pLength);
}

YResult StringGetA(HYString hString, const YAChar** ppBuffer, YInt32* pLength) noexcept {
  return Get(hString, ppBuffer, pLength);
}

YResult StringGetW(HYString hString, const YWChar** ppBuffer, YInt32* pLength) noexcept {
  return Get(hString, ppBuffer, pLength);
}

// Lets a caller that handles two strings choose the wide form when one of them already has it.
// Null and empty strings do not influence the choice.
bool StringPrefersWide(HYString hString1, HYString hString2) noexcept {
  return HasBuffer<YWChar>(hString1) || HasBuffer<YWChar>(hString2);
}

}  // namespace ycore

// The length travels in the result code itself, so success is not just Y_OK. Callers have to test
// for failure and otherwise read the value as the count.
extern "C" YResult YStringGetArrayLengthA(const YAChar* arValue, YInt32 valueLength) noexcept {
  YInt32 length = 0;
  YResult result = ArrayLength(arValue, valueLength, &length);
  return Y_FAILED(result) ? result : length;
}

extern "C" YResult YStringGetArrayLengthW(const YWChar* arValue, YInt32 valueLength) noexcept {
  YInt32 length = 0;
  YResult result = ArrayLength(arValue, valueLength, &length);
  return Y_FAILED(result) ? result : length;
}

extern "C" YResult YStringCreateA(const YAChar* value, YInt32 length, HYString* phString) noexcept {
  return Create(value, length, phString);
}

extern "C" YResult YStringCreateW(const YWChar* value, YInt32 length, HYString* phString) noexcept {
  return Create(value, length, phString);
}

// The text is borrowed, not copied. With an explicit length the unit behind the text must be NUL,
// or the call fails.
extern "C" YResult YStringCreateInHeaderA(const YAChar* value, YInt32 length, YStringHeader* pStringHeader,
                                          HYString* phString) noexcept {
  return CreateInHeader(value, length, pStringHeader, phString);
}

extern "C" YResult YStringCreateInHeaderW(const YWChar* value, YInt32 length, YStringHeader* pStringHeader,
                                          HYString* phString) noexcept {
  return CreateInHeader(value, length, pStringHeader, phString);
}

// The buffer must have been allocated in the way memoryType names, because that type decides how
// it is released when the last reference goes.
extern "C" YResult YStringAdoptBufferA(YAChar* value, YInt32 length, YMemoryType memoryType,
                                       HYString* phString) noexcept {
  return AdoptBuffer(value, length, memoryType, phString);
}

extern "C" YResult YStringAdoptBufferW(YWChar* value, YInt32 length, YMemoryType memoryType,
                                       HYString* phString) noexcept {
  return AdoptBuffer(value, length, memoryType, phString);
}

extern "C" YResult YStringCreateRepeatedA(YAChar value, YInt32 count, HYString* phString) noexcept {
  return CreateRepeated(value, count, phString);
}

extern "C" YResult YStringCreateRepeatedW(YWChar value, YInt32 count, HYString* phString) noexcept {
  return CreateRepeated(value, count, phString);
}

extern "C" YResult YStringGetEmpty(HYString* phString) noexcept {
  Y_CHECK_ARG_NULL(phString);
  HYString cached = gEmptyString.load(std::memory_order_acquire);
  // Callers get a counted reference to the shared string and release it like any other handle.
  if (cached != nullptr) return YStringClone(cached, phString);
  // Once the core shuts down the cache stays empty: each caller gets its own.
  if (ycore::CoreShutdownStarted()) return YStringCreateW(nullptr, -1, phString);
  HYString created = nullptr;
  Y_CHECK(YStringCreateW(nullptr, -1, &created));
  HYString expected = nullptr;
  // On success the reference from creation now belongs to the cache. On failure another thread was
  // first, and the string made here is surplus.
  if (!gEmptyString.compare_exchange_strong(expected, created, std::memory_order_acq_rel)) YStringUnref(created);
  // Read again because the cache may hold this thread's string or the winner's. It can also be
  // null when YStringUnitUninit emptied it in the meantime, and then the caller gets a string of
  // its own.
  cached = gEmptyString.load(std::memory_order_acquire);
  if (cached == nullptr) return YStringCreateW(nullptr, -1, phString);
  return YStringClone(cached, phString);
}

// Hands out one more reference, which the caller must release. The result differs from hString
// when the header lies in the caller's memory, as the text is then copied into a heap string.
extern "C" YResult YStringClone(HYString hString, HYString* phResultString) noexcept {
  Y_CHECK_ARG_NULL(phResultString);
  if (hString == nullptr) {
    *phResultString = nullptr;
    return Y_OK;
  }
  YUInt32 flags = LoadFlags(hString);
  if ((flags & kStringFlagCallerHeader) != 0) {
    // A caller header cannot be shared by counting: copy the form it was
    // created with (the other form's memory-type byte is the non-zero one).
    if (TypeOf(flags, kStringWideTypeShift) != ymmtNone) {
      return YStringCreateA(LoadBuffer<YAChar>(hString), LoadLength<YAChar>(hString), phResultString);
    }
    // Wide caller strings arrive here, and so do empty ones, whose type bytes are both ymmtNone.
    // For those the null buffer and length 0 create an empty string.
    return YStringCreateW(LoadBuffer<YWChar>(hString), LoadLength<YWChar>(hString), phResultString);
  }
  std::atomic_ref<YInt32> count = Atomic(hString->refCount);
  YInt32 current = count.load(std::memory_order_relaxed);
  // A plain increment could wrap past INT_MAX, so the limit is tested on the very value being
  // replaced. A failed exchange reloads current. Relaxed order is enough, because the caller
  // already holds a reference that keeps the string alive.
  do {
    if (current == INT_MAX) return ReportOverflow();
  } while (!count.compare_exchange_weak(current, current + 1, std::memory_order_relaxed));
  *phResultString = hString;
  return Y_OK;
}

extern "C" void YStringUnref(HYString hString) noexcept {
  if (hString == nullptr) return;
  std::atomic_ref<YInt32> count = Atomic(hString->refCount);
  YInt32 current = count.load(std::memory_order_relaxed);
  do {
    // Released more often than referenced: the heap can no longer be trusted.
    if (current <= 0) std::abort();
  } while (!count.compare_exchange_weak(current, current - 1, std::memory_order_acq_rel));
  // current still holds the count before the decrement, so 1 means the last reference has just
  // gone. The acq_rel exchange makes what other threads did before their release visible here, and
  // plain access is fine from now on.
  if (current != 1) return;
  YUInt32 flags = LoadFlags(hString);
  YMemoryType charType = TypeOf(flags, kStringCharTypeShift);
  // A buffer whose type is ymmtNone belongs to the caller and is left alone. A form that was not
  // produced has a null pointer in spite of its preset type.
  if (charType != ymmtNone && hString->charBuffer != nullptr) {
    YMemoryFreeByType(const_cast<YAChar*>(hString->charBuffer), charType);
    // A caller header outlives this call, so the freed pointer must not stay behind in it.
    hString->charBuffer = nullptr;
  }
  YMemoryType wideType = TypeOf(flags, kStringWideTypeShift);
  if (wideType != ymmtNone && hString->wideBuffer != nullptr) {
    YMemoryFreeByType(const_cast<YWChar*>(hString->wideBuffer), wideType);
    hString->wideBuffer = nullptr;
  }
  if ((flags & kStringFlagCallerHeader) == 0) YMemoryFree(hString);
}

// Null entries are skipped, and a count of zero or less does nothing. The handles stay in the
// array although their references are gone, so the entries must not be used again.
extern "C" void YStringUnrefArray(HYString* arhValues, YInt32 count) noexcept {
  if (arhValues == nullptr) return;
  for (YInt32 i = 0; i < count; ++i) YStringUnref(arhValues[i]);
}

extern "C" void YStringFreeArray(HYString* arhValues, YInt32 count) noexcept {
  YStringUnrefArray(arhValues, count);
  YMemoryFree(arhValues);
}

// The list is expected to hold HYString elements in one contiguous run, which is released as an
// array.
extern "C" YResult YStringUnrefList(YList* pList) noexcept {
  Y_CHECK_ARG_NULL(pList);
  YInt32 count = 0;
  YResult result = YListGetCount(pList, &count);
  if (Y_SUCCEEDED(result) && count > 0) {
    void* items = nullptr;
    result = YListGetBegin(pList, sizeof(HYString), nullptr, &items);
    if (Y_SUCCEEDED(result)) YStringUnrefArray(static_cast<HYString*>(items), count);
  }
  // The list is disposed even when reading it failed. The earlier error is the one reported, so a
  // successful disposal does not hide it.
  YResult disposed = YListDispose(pList);
  return Y_FAILED(result) ? result : disposed;
}

// For variables used by one thread at a time. The new reference is obtained first, so a failure
// leaves the variable as it was, and the old string is released only after the variable has
// stopped pointing to it.
extern "C" YResult YStringSetVariable(HYString hValue, HYString* phVariable) noexcept {
  Y_CHECK_ARG_NULL(phVariable);
  if (*phVariable == hValue) return Y_OK;
  HYString clone = nullptr;
  Y_CHECK(YStringClone(hValue, &clone));
  HYString old = *phVariable;
  *phVariable = clone;
  YStringUnref(old);
  return Y_OK;
}

// Reads a variable that other threads may replace through YStringSetVariableAtomic. The reader
// marks the variable as busy, takes its reference and then removes the mark.
extern "C" YResult YStringGetVariableAtomic(HYString* phVariable, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(phVariable);
  Y_CHECK_ARG_NULL(phValue);
  std::atomic_ref<HYString> variable(*phVariable);
  HYString value = nullptr;
  for (;;) {
    value = LoadUnmarked(variable);
    // Null needs no reference and is returned without marking. This also means Marked is not
    // applied to a null handle.
    if (value == nullptr) {
      *phValue = nullptr;
      return Y_OK;
    }
    // While the mark is set no writer can replace and release the value.
    if (variable.compare_exchange_weak(value, Marked(value), std::memory_order_acq_rel)) break;
  }
  // The result is held back until the mark is gone. Returning early on a failed clone would leave
  // later readers and writers spinning in LoadUnmarked.
  YResult result = YStringClone(value, phValue);
  HYString marked = Marked(value);
  // This fails only if something changed the variable while it was marked, which means it was
  // written without the atomic functions.
  if (!variable.compare_exchange_strong(marked, value, std::memory_order_acq_rel)) {
    return Y_REPORT(Y_E_OPERATION_FAILED, u"Failure to unmark HYString as busy", nullptr);
  }
  return result;
}

extern "C" YResult YStringSetVariableAtomic(HYString hValue, HYString* phVariable) noexcept {
  Y_CHECK_ARG_NULL(phVariable);
  std::atomic_ref<HYString> variable(*phVariable);
  // Saves the clone when nothing changes. A marked variable compares unequal even if it holds the
  // same handle, and the loop below then settles it.
  if (variable.load(std::memory_order_acquire) == hValue) return Y_OK;
  HYString clone = nullptr;
  // Cloned before the loop because it may allocate, and so that a failure leaves the variable
  // unchanged.
  Y_CHECK(YStringClone(hValue, &clone));
  bool stored = false;
  for (;;) {
    // Working from an unmarked value makes the exchange fail if a reader sets its mark in between.
    // The old string is thus not released while that reader is still taking its reference.
    HYString old = LoadUnmarked(variable);
    if (old == hValue) break;
    if (variable.compare_exchange_weak(old, clone, std::memory_order_acq_rel)) {
      stored = true;
      YStringUnref(old);
      break;
    }
  }
  // Another thread stored the same handle first, so the reference taken for the variable is not
  // needed.
  if (!stored) YStringUnref(clone);
  return Y_OK;
}

// May convert the text to learn its length in this form, and the converted buffer then stays with
// the string.
extern "C" YResult YStringGetLengthA(HYString hString, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  return Get<YAChar>(hString, nullptr, pValue);
}

extern "C" YResult YStringGetLengthW(HYString hString, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  return Get<YWChar>(hString, nullptr, pValue);
}

// The length is optional and the buffer is not. The pointer belongs to the string and becomes
// invalid with its last reference.
extern "C" YResult YStringGetBufferA(HYString hString, YInt32* pLength, const YAChar** pszBuffer) noexcept {
  Y_CHECK_ARG_NULL(pszBuffer);
  return Get(hString, pszBuffer, pLength);
}

extern "C" YResult YStringGetBufferW(HYString hString, YInt32* pLength, const YWChar** pszBuffer) noexcept {
  Y_CHECK_ARG_NULL(pszBuffer);
  return Get(hString, pszBuffer, pLength);
}

extern "C" YResult YStringGetCharA(HYString hString, YInt32 index, YAChar* pValue) noexcept {
  return GetChar(hString, index, pValue);
}

extern "C" YResult YStringGetCharW(HYString hString, YInt32 index, YWChar* pValue) noexcept {
  return GetChar(hString, index, pValue);
}

extern "C" YBoolean YStringHasBufferA(HYString hString) noexcept { return HasBuffer<YAChar>(hString); }

extern "C" YBoolean YStringHasBufferW(HYString hString) noexcept { return HasBuffer<YWChar>(hString); }

extern "C" YBoolean YStringIsNullOrEmpty(HYString hString) noexcept {
  if (hString == nullptr) return Y_TRUE;
  // One length of 0 is enough, and nothing is converted or counted. An unknown length of -1 counts
  // as not empty, because InitHeader settles empty texts as 0 when the string is made.
  return LoadLength<YAChar>(hString) == 0 || LoadLength<YWChar>(hString) == 0 ? Y_TRUE : Y_FALSE;
}

// Tests the form that is present, wide first, and stops at the first unit that is not white space.
// A null or empty string counts as blank.
extern "C" YResult YStringIsNullOrWhiteSpace(HYString hString, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  bool blank = true;
  if (!YStringIsNullOrEmpty(hString)) {
    if (HasBuffer<YWChar>(hString)) {
      const YWChar* text = nullptr;
      YInt32 length = 0;
      Y_CHECK(Get<YWChar>(hString, &text, &length));
      for (YInt32 i = 0; blank && i < length; ++i) blank = YWCharIsWhiteSpace(text[i]) != 0;
    } else {
      const YAChar* text = nullptr;
      YInt32 length = 0;
      Y_CHECK(Get<YAChar>(hString, &text, &length));
      for (YInt32 i = 0; blank && i < length; ++i) blank = YACharIsWhiteSpace(text[i]) != 0;
    }
  }
  *pValue = blank ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

extern "C" YResult YStringHasEmbeddedNull(HYString hString, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  if (hString == nullptr) {
    *pValue = Y_FALSE;
    return Y_OK;
  }
  // The answer is cached in the flags, so the text is searched once at most after the first result
  // is stored.
  std::atomic_ref<YUInt32> flags = Atomic(hString->flags);
  YUInt32 word = flags.load(std::memory_order_acquire);
  while ((word & kStringFlagNullTested) == 0) {
    bool found = false;
    Y_CHECK(SearchNul(hString, &found));
    // Both bits go in with one exchange. If they were set separately, another thread could see the
    // test marked as done before the result was there.
    YUInt32 tested = word | kStringFlagNullTested | (found ? kStringFlagHasNull : 0u);
    // A failed exchange reloads word. If another thread has stored its answer by then, the loop
    // ends and that answer is used.
    if (flags.compare_exchange_strong(word, tested, std::memory_order_acq_rel)) {
      *pValue = found ? Y_TRUE : Y_FALSE;
      return Y_OK;
    }
  }
  *pValue = (word & kStringFlagHasNull) != 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// Nothing needs preparing, because the shared empty string is made on first use.
extern "C" YResult YStringUnitInit(void) noexcept { return Y_OK; }

extern "C" YResult YStringUnitUninit(void) noexcept {
  // Drops the cache's own reference. Handles already given out keep the string alive until they
  // are released, and a second call finds null and does nothing.
  YStringUnref(gEmptyString.exchange(nullptr, std::memory_order_acq_rel));
  return Y_OK;
}
