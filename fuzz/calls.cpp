// Any public function with any object: each input is a sequence of calls,
// one a line, "<function name> <argument bytes>", each drawn from the table
// call_table.py makes from the public headers.  Every argument takes one
// byte: an object of the pool (one of every kind the kinds declarations
// name, made afresh for each input, and what the calls hand out), NULL, a
// string, a type function, a number of a small table, or a scratch block.
// Every call must return, and return a code; the pool is released at the
// end of the input (leaks are findings too).  A line whose name is not in
// the table is passed over, so a kept input keeps its meaning as the table
// grows.
#include "fuzz/fuzz_support.h"

#include "ybio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace yfuzz;

namespace {

// The slots of the arrays the calls are given or fill: more than the
// largest count of the number tables.
constexpr int kSlots = 1100;
// The bytes of a scratch block: more than the largest count times the
// largest element a call reads or writes through a pointer.
constexpr size_t kScratch = 1 << 18;
// The calls of one input and the objects its pool holds at most.
constexpr int kMaxCalls = 64;
constexpr size_t kMaxPool = 512;

alignas(16) unsigned char gWritable[kScratch];
alignas(16) const unsigned char gZeros[kScratch] = {};
alignas(16) unsigned char gBytes[4][kScratch];

const char* const kTextsA[] = {
    "", "a", "1", "-1", "0x10", "1.5", "a=1;b=2", "YBuffer", "true", "NaN", "x;y", "2026-12-26T10:00:00",
    "{1, 2}", "Int32", "\xC3\xA9\xFF",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
};
constexpr int kTextCount = static_cast<int>(sizeof kTextsA / sizeof kTextsA[0]);
// The texts as the calls get them: each at the start of a block of zeros
// longer than the largest count, so that a length with a text reads within.
constexpr size_t kTextBlock = 2048;
char gTextBlocksA[kTextCount][kTextBlock];
YWChar gTextBlocksW[kTextCount][kTextBlock];
const char* gTextArrayA[kSlots];
const YWChar* gTextArrayW[kSlots];

const YInt64 kSigned[] = {0, 1, 2, 3, 4, 5, 7, 8, 16, 100, 255, 256, 1000, -1, -2, -1000};
const YInt64 kCounts[] = {0, 1, 2, 3, 4, 5, 7, 8, 12, 16, 32, 64, 100, 255, 256, 1000};
const double kFloats[] = {0.0, 1.0, -1.0, 0.5, 255.0, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          1e-310, 100.0};

template <typename T, size_t N>
constexpr size_t CountOf(const T (&)[N]) {
  return N;
}

// What a thunk draws its arguments from and hands its results to.
class Args {
 public:
  // The arguments of one call: the bytes after its name.
  void Begin(const uint8_t* bytes, size_t size) {
    bytes_ = bytes;
    size_ = size;
    at_ = 0;
    if (dirty_) {
      std::memset(gWritable, 0, sizeof gWritable);
      dirty_ = false;
    }
  }
  uint8_t Byte() { return at_ < size_ ? bytes_[at_++] : 0; }

  HYObject Object() {
    uint8_t b = Byte();
    if (b == 0 || objects_.empty()) return nullptr;
    return objects_[(b - 1u) % objects_.size()];
  }
  HYString String() {
    uint8_t b = Byte();
    if (b == 0 || strings_.empty()) return nullptr;
    return strings_[(b - 1u) % strings_.size()];
  }
  YTypeOfProc TypeOf(const YTypeOfProc* typeOfs, size_t count) {
    uint8_t b = Byte();
    return b == 0 ? nullptr : typeOfs[(b - 1u) % count];
  }
  template <typename T>
  T Value() {
    return Fill<T>(kSigned[Byte() % CountOf(kSigned)]);
  }
  template <typename T>
  T Count() {
    return Fill<T>(kCounts[Byte() % CountOf(kCounts)]);
  }
  template <typename T>
  T Float() {
    return static_cast<T>(kFloats[Byte() % CountOf(kFloats)]);
  }
  // Attributes of the number table, never yaPromoteValue (which hands the
  // new value the caller's block to free).
  YAttributes Attributes() { return static_cast<YAttributes>(Value<YUInt32>() & ~0x80000000u); }
  YBoolean Boolean() { return static_cast<YBoolean>(Byte() % 3); }
  // A pointer to the given place, or NULL one time in eight.
  template <typename T>
  T* MaybeNull(T* p) {
    return Byte() % 8 == 0 ? nullptr : p;
  }
  void* Writable() {
    if (Byte() % 8 == 0) return nullptr;
    dirty_ = true;
    return gWritable;
  }
  // A block of bytes, which a caller may give at any address: at times one
  // past an aligned one.
  void* WritableBytes() {
    uint8_t b = Byte();
    if (b % 8 == 0) return nullptr;
    dirty_ = true;
    return gWritable + (b % 8 == 5 ? 1 : 0);
  }
  const void* Zeros() { return Byte() % 8 == 0 ? nullptr : gZeros; }
  const void* Bytes() {
    uint8_t b = Byte();
    return b % 8 == 0 ? nullptr : gBytes[b % 4] + (b % 8 >= 6 ? 1 : 0);
  }
  const YAChar* TextA() {
    uint8_t b = Byte();
    return b == 0 ? nullptr : gTextBlocksA[(b - 1u) % kTextCount];
  }
  const YWChar* TextW() {
    uint8_t b = Byte();
    return b == 0 ? nullptr : gTextBlocksW[(b - 1u) % kTextCount];
  }
  const YAChar* const* TextsA() { return MaybeNull(gTextArrayA); }
  const YWChar* const* TextsW() { return MaybeNull(gTextArrayW); }
  const HYObject* Objects() {
    for (int i = 0; i < kSlots; ++i) objectArray_[i] = i < 64 && !objects_.empty() ? objects_[i % objects_.size()] : nullptr;
    return MaybeNull(objectArray_);
  }
  const HYString* Strings() {
    for (int i = 0; i < kSlots; ++i) stringArray_[i] = i < 64 && !strings_.empty() ? strings_[i % strings_.size()] : nullptr;
    return MaybeNull(stringArray_);
  }

  // The result of a call: a code (0, a count or a failure's code).
  void Result(YResult result) {
    Require(result >= -1000, "every call returns a code");
  }

  // A reference the call handed out: the pool's from now on.
  void Keep(HYObject hObject) {
    if (hObject == nullptr) return;
    if (objects_.size() >= kMaxPool) {
      YObjectUnref(hObject);
      return;
    }
    objects_.push_back(hObject);
  }
  // A lent handle, valid while its holder holds it: the pool takes a
  // reference of its own at once.
  void KeepLent(HYObject hObject) {
    if (hObject != nullptr && YObjectRef(hObject) > 0) Keep(hObject);
  }
  // One more reference to a pool object the call took (YObjectRef).
  void KeepAgain(HYObject hObject) { Keep(hObject); }
  void KeepObjects(HYObject* arhObjects) {
    for (int i = 0; i < kSlots; ++i) Keep(arhObjects[i]);
  }
  void KeepString(HYString hString) {
    if (hString != nullptr) strings_.push_back(hString);
  }
  void KeepStrings(HYString* arhStrings) {
    for (int i = 0; i < kSlots; ++i) KeepString(arhStrings[i]);
  }

  void Release() {
    // A last release whose disposal fails (a writer whose last flush fails,
    // say) leaves the object to its caller, which disposes it again and
    // frees its memory.
    for (size_t i = objects_.size(); i-- > 0;) {
      if (Y_FAILED(YObjectUnref(objects_[i]))) {
        YObjectDispose(objects_[i]);
        YMemoryFree(objects_[i]);
      }
    }
    objects_.clear();
    for (HYString hString : strings_) YStringUnref(hString);
    strings_.clear();
  }

 private:
  template <typename T>
  static T Fill(YInt64 value) {
    T out;
    std::memset(&out, 0, sizeof out);
    std::memcpy(&out, &value, std::min(sizeof out, sizeof value));
    return out;
  }

  const uint8_t* bytes_ = nullptr;
  size_t size_ = 0;
  size_t at_ = 0;
  bool dirty_ = true;
  std::vector<HYObject> objects_;
  std::vector<HYString> strings_;
  HYObject objectArray_[kSlots];
  HYString stringArray_[kSlots];
};

struct CallEntry {
  const char* name;
  void (*call)(Args& a);
};

}  // namespace

// The makers of the objects of every declared kind, shared with the table
// test: MakeKind() gives a new object of the kind, or NULL.
#define MAKER(kind, ...)                  \
  static HYObject Make##kind() {          \
    HYObject hObject = nullptr;           \
    {__VA_ARGS__}                         \
    return hObject;                       \
  }
#include "testing/named_codes/kind_objects.inc"
#undef MAKER

namespace {

#include "fuzz_calls_table.inc"

HYObject (*const kMakers[])() = {
#define MAKER(kind, ...) Make##kind,
#include "testing/named_codes/kind_objects.inc"
#undef MAKER
};

const char* const kStrings[] = {"", "a", "1", "a=1;b=2", "YBuffer"};

// The table's entry of a name, or NULL.
const CallEntry* Find(const char* name, size_t length) {
  const CallEntry* end = kCalls + CountOf(kCalls);
  const CallEntry* at = std::lower_bound(kCalls, end, std::string(name, length), [](const CallEntry& e, const std::string& n) {
    return std::strcmp(e.name, n.c_str()) < 0;
  });
  return at != end && std::strlen(at->name) == length && std::memcmp(at->name, name, length) == 0 ? at : nullptr;
}

Args gArgs;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartLibrary();
  for (int i = 0; i < kTextCount; ++i) {
    for (size_t j = 0; kTextsA[i][j] != 0; ++j) {
      gTextBlocksA[i][j] = kTextsA[i][j];
      gTextBlocksW[i][j] = static_cast<unsigned char>(kTextsA[i][j]);
    }
  }
  for (int i = 0; i < kSlots; ++i) {
    gTextArrayA[i] = i < kTextCount ? gTextBlocksA[i] : nullptr;
    gTextArrayW[i] = i < kTextCount ? gTextBlocksW[i] : nullptr;
  }
  // The byte blocks: zeros with a pattern of each kind in front.
  uint32_t state = 20261226;
  for (int k = 0; k < 4; ++k) {
    for (size_t i = 0; i < 4096; ++i) {
      state = state * 1664525u + 1013904223u;
      gBytes[k][i] = k == 0 ? 0 : k == 1 ? 0xFF : k == 2 ? static_cast<unsigned char>(i) : static_cast<unsigned char>(state >> 24);
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Args& a = gArgs;
  for (auto make : kMakers) a.Keep(make());
  for (const char* text : kStrings) {
    HYString hString = nullptr;
    if (Y_SUCCEEDED(YStringCreateA(text, -1, &hString))) a.KeepString(hString);
  }
  size_t at = 0;
  for (int calls = 0; at < size && calls < kMaxCalls;) {
    const uint8_t* line = data + at;
    const uint8_t* newline = static_cast<const uint8_t*>(std::memchr(line, '\n', size - at));
    size_t length = newline != nullptr ? static_cast<size_t>(newline - line) : size - at;
    at += length + 1;
    const uint8_t* space = static_cast<const uint8_t*>(std::memchr(line, ' ', length));
    size_t nameLength = space != nullptr ? static_cast<size_t>(space - line) : length;
    const CallEntry* entry = Find(reinterpret_cast<const char*>(line), nameLength);
    if (entry == nullptr) continue;
    ++calls;
    size_t argumentsAt = space != nullptr ? nameLength + 1 : length;
    a.Begin(line + argumentsAt, length - argumentsAt);
    entry->call(a);
  }
  a.Release();
  HYError hError = nullptr;
  if (Y_SUCCEEDED(YErrorGetLast(nullptr, &hError)) && hError != nullptr) YObjectUnref(reinterpret_cast<HYObject>(hError));
  return 0;
}
