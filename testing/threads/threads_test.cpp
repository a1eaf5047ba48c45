// The C interface used from many threads at once, as a multi-threaded program
// uses it: threads with objects of their own get exactly one thread's
// results, first objects of types made at once, one object's references
// taken and given back from many threads, each thread's own last error,
// counted starts and stops from many threads, and the per-thread values of
// short threads released when they end.  Run under ThreadSanitizer in CI, and
// in the other builds as an ordinary test.
#include "ybio.h"

#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_THREAD__)
#define Y_TEST_UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define Y_TEST_UNDER_TSAN 1
#endif
#endif

#if defined(__SANITIZE_ADDRESS__)
#define Y_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define Y_TEST_UNDER_ASAN 1
#endif
#endif

#if defined(Y_TEST_UNDER_ASAN)
#include <sanitizer/allocator_interface.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Under ThreadSanitizer every step is many times slower: fewer rounds.
#if defined(Y_TEST_UNDER_TSAN)
constexpr int kThreads = 4;
constexpr int kRounds = 2000;
#else
constexpr int kThreads = 8;
constexpr int kRounds = 20000;
#endif

// Starts the threads at once (each waits for all) and joins them.
template <typename Body>
void RunAtOnce(int threads, Body body) {
  std::atomic<int> waiting{threads};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      body(t);
    });
  }
  for (std::thread& thread : pool) thread.join();
}

void Release(HYObject hObject) {
  if (hObject != nullptr) YObjectUnref(hObject);
}

std::string LastErrorMessage() {
  HYError hError = nullptr;
  char message[256] = "";
  if (Y_SUCCEEDED(YErrorGetLast(nullptr, &hError)) && hError != nullptr) {
    if (Y_FAILED(YErrorGetMessageA(hError, message, sizeof message))) message[0] = 0;
    YObjectUnref(reinterpret_cast<HYObject>(hError));
  }
  return message;
}

// ---- A listener's failure as the process's first error ------------------------------
// First in the file, so that no error object was made before: the error is
// made while the event is delivered under the global trace lock, which the
// core's start took inside the registry's lock.  One order of the two locks
// (ThreadSanitizer reports two orders seen, whether or not they meet).

TEST(CInterfaceThreads, AListenersFailureIsTheFirstError) {
  HYStream hStream = nullptr;
  HYTraceListener hListener = nullptr;
  HYTraceSource hSource = nullptr;
  ASSERT_EQ(Y_OK, YMemoryStreamCreate(&hStream));
  ASSERT_EQ(Y_OK, YTextWriterTraceListenerCreateFromStreamExA(hStream, "formats", &hListener));
  ASSERT_EQ(Y_OK, YTraceSourceCreateExA("Test/FirstError", ytetVerbose, &hSource));
  ASSERT_EQ(Y_OK, YTraceSourceClearListeners(hSource));
  ASSERT_EQ(Y_OK, YTraceSourceAddListener(hSource, hListener));
  // The listener formats the text itself: a format it cannot read fails it.
  EXPECT_TRUE(Y_FAILED(YTraceSourceTraceEventFormatA(hSource, ytetError, 1, "{0", 1)));
  EXPECT_NE("", LastErrorMessage());
  Release(reinterpret_cast<HYObject>(hSource));
  Release(reinterpret_cast<HYObject>(hListener));
  Release(reinterpret_cast<HYObject>(hStream));
}

// ---- First objects of several types, made at once --------------------------------
// Early in the file, so that no test before it made objects of these types.

TEST(CInterfaceThreads, FirstObjectsOfTypesMadeAtOnce) {
  std::atomic<int> failures{0};
  RunAtOnce(kThreads * 2, [&](int) {
    HYMatcher hMatcher = nullptr;
    HYFExtractor hExtractor = nullptr;
    HYFRecord hRecord = nullptr;
    HYMatchingDetails hDetails = nullptr;
    HYStream hStream = nullptr;
    HYObject hImage = nullptr;
    if (Y_FAILED(YMCreate(&hMatcher))) ++failures;
    if (Y_FAILED(YfeCreate(&hExtractor))) ++failures;
    if (Y_FAILED(YFRecordCreate(Y_FALSE, 100, 100, 500, 500, 0, &hRecord))) ++failures;
    if (Y_FAILED(YMatchingDetailsCreate(&hDetails))) ++failures;
    if (Y_FAILED(YMemoryStreamCreate(&hStream))) ++failures;
    if (Y_FAILED(YImageCreate(ypfGrayscale8U, 16, 16, 0, 0, &hImage))) ++failures;
    Release(reinterpret_cast<HYObject>(hMatcher));
    Release(reinterpret_cast<HYObject>(hExtractor));
    Release(reinterpret_cast<HYObject>(hRecord));
    Release(reinterpret_cast<HYObject>(hDetails));
    Release(reinterpret_cast<HYObject>(hStream));
    Release(hImage);
  });
  EXPECT_EQ(0, failures.load());
  // One type record for each, whichever thread registered it.
  HYType hFirst = nullptr, hSecond = nullptr;
  ASSERT_EQ(Y_OK, YMatcherTypeOf(&hFirst));
  ASSERT_EQ(Y_OK, YMatcherTypeOf(&hSecond));
  EXPECT_EQ(hFirst, hSecond);
  Release(reinterpret_cast<HYObject>(hFirst));
  Release(reinterpret_cast<HYObject>(hSecond));
}

// ---- Threads with objects of their own --------------------------------------------

// What one pass over a file gives: the decoded pixels' digest, and for the
// files that are extracted, the saved record, the saved record of the record
// loaded back, and the score of verifying it against the first file's record.
struct FileResult {
  std::uint64_t pixels = 0;
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> record;
  std::vector<std::uint8_t> reloaded;
  YInt32 score = -1;
  YResult failure = Y_OK;
  std::string where;
  bool operator==(const FileResult&) const = default;
};

struct FileCase {
  const char* path;  // below the shared test data folder
  bool extract;
};

// One file of each format the tests have: BMP, TIFF, PNG, baseline and
// lossless JPEG, JPEG 2000 and WSQ; the genuine pair and a finger of the
// synthetic set (the files that give a resolution) are extracted.
constexpr FileCase kFiles[] = {
    {"fingerprint-pairs/probe-gray.bmp", true},
    {"fingerprint-pairs/matching-gray.bmp", true},
    {"fingerprints/synthetic-10x8/101_1.bmp", true},
    {"fingerprints/synthetic-10x8/101_1.tif", false},
    {"fingerprint-pairs/probe.png", false},
    {"nist/imgtools/data/finger/gray/jpegb/finger.jpb", false},
    {"nist/imgtools/data/finger/gray/jpegl/finger.jpl", false},
    {"nist/imgtools/data/finger/gray/jp2/finger.jp2", false},
    {"nist/imgtools/data/finger/gray/wsq/finger.wsq", false},
};
constexpr int kFileCount = static_cast<int>(sizeof kFiles / sizeof kFiles[0]);

std::uint64_t Digest(const std::uint8_t* p, std::size_t size) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

YResult SaveRecord(HYObject hRecord, std::vector<std::uint8_t>* pBytes) {
  YSizeType size = 0;
  YResult result = YFRecordGetSize(hRecord, 0, &size);
  if (Y_FAILED(result)) return result;
  pBytes->assign(size, 0);
  return YFRecordSaveToMemory(hRecord, pBytes->data(), size, 0, &size);
}

// One pass over a file with the thread's own extractor and matcher; probe is
// the first file's saved record (empty while it is being made).
FileResult RunFile(const FileCase& file, HYFExtractor hExtractor, HYMatcher hMatcher,
                   const std::vector<std::uint8_t>& probe) {
  FileResult out;
  auto fail = [&](YResult result, const char* where) {
    out.failure = result;
    out.where = std::string(where) + ": " + LastErrorMessage();
    return out;
  };
  std::string path = std::string(Y_TEST_DATA_DIR) + "/" + file.path;
  HYString hPath = nullptr;
  YResult result = YStringCreateA(path.c_str(), -1, &hPath);
  if (Y_FAILED(result)) return fail(result, "path");
  HYObject hImage = nullptr, hGray = nullptr;
  result = YImageCreateFromFile(hPath, nullptr, 0, nullptr, &hImage);
  YStringUnref(hPath);
  if (Y_FAILED(result)) return fail(result, "decode");
  YPixelFormat format = 0;
  result = YImageGetPixelFormat(hImage, &format);
  if (Y_SUCCEEDED(result) && format != ypfGrayscale8U) result = YImageToGrayscale(hImage, &hGray);
  HYObject hUsed = hGray != nullptr ? hGray : hImage;
  void* pPixels = nullptr;
  YSizeType size = 0;
  if (Y_SUCCEEDED(result)) result = YImageGetWidth(hUsed, &out.width);
  if (Y_SUCCEEDED(result)) result = YImageGetHeight(hUsed, &out.height);
  if (Y_SUCCEEDED(result)) result = YImageGetSize(hUsed, &size);
  if (Y_SUCCEEDED(result)) result = YImageGetPixelsPtr(hUsed, &pPixels);
  if (Y_SUCCEEDED(result)) out.pixels = Digest(static_cast<const std::uint8_t*>(pPixels), size);
  HYFRecord hRecord = nullptr, hLoaded = nullptr;
  YfeExtractionStatus status = 0;
  if (Y_SUCCEEDED(result) && file.extract) {
    result = YfeExtract(hExtractor, hUsed, yfpUnknown, yfitLiveScanPlain, &status, &hRecord);
    if (Y_SUCCEEDED(result) && hRecord == nullptr) result = Y_E_OPERATION_FAILED;
    if (Y_SUCCEEDED(result)) result = SaveRecord(reinterpret_cast<HYObject>(hRecord), &out.record);
    if (Y_SUCCEEDED(result)) {
      result = YFRecordCreateFromMemory(out.record.data(), out.record.size(), 0, nullptr, &hLoaded);
    }
    if (Y_SUCCEEDED(result)) result = SaveRecord(reinterpret_cast<HYObject>(hLoaded), &out.reloaded);
    const std::vector<std::uint8_t>& first = probe.empty() ? out.record : probe;
    if (Y_SUCCEEDED(result)) {
      result = YMVerifyEx(hMatcher, first.data(), first.size(), out.reloaded.data(), out.reloaded.size(), nullptr,
                          &out.score);
    }
  }
  Release(reinterpret_cast<HYObject>(hLoaded));
  Release(reinterpret_cast<HYObject>(hRecord));
  Release(hGray);
  Release(hImage);
  if (Y_FAILED(result)) return fail(result, "extract, save, load or verify");
  return out;
}

// A thread's run over every file from a starting file on, with objects of
// its own; without a probe, the first file (which comes first) gives it.
std::vector<FileResult> RunFiles(int start, std::vector<std::uint8_t> probe) {
  std::vector<FileResult> results(kFileCount);
  HYFExtractor hExtractor = nullptr;
  HYMatcher hMatcher = nullptr;
  if (Y_FAILED(YfeCreate(&hExtractor)) || Y_FAILED(YMCreate(&hMatcher))) {
    results[0].failure = Y_E_OPERATION_FAILED;
    results[0].where = "create: " + LastErrorMessage();
  } else {
    for (int i = 0; i < kFileCount; ++i) {
      int index = (start + i) % kFileCount;
      results[index] = RunFile(kFiles[index], hExtractor, hMatcher, probe);
      if (probe.empty()) probe = results[index].record;
    }
  }
  Release(reinterpret_cast<HYObject>(hMatcher));
  Release(reinterpret_cast<HYObject>(hExtractor));
  return results;
}

TEST(CInterfaceThreads, ThreadsWithTheirOwnObjectsGetOneThreadsResults) {
  Y_SKIP_WITHOUT_TEST_DATA();
  // The first file's record is the probe every extracted file is verified
  // against.
  std::vector<FileResult> reference = RunFiles(0, {});
  for (int i = 0; i < kFileCount; ++i) {
    ASSERT_EQ(Y_OK, reference[i].failure) << kFiles[i].path << ": " << reference[i].where;
    if (kFiles[i].extract) {
      EXPECT_FALSE(reference[i].record.empty()) << kFiles[i].path;
      EXPECT_EQ(reference[i].record, reference[i].reloaded) << kFiles[i].path;
    }
  }
  // The genuine mate scores, and the probe matches itself.
  EXPECT_GT(reference[0].score, 0);
  EXPECT_GT(reference[1].score, 0);
  const std::vector<std::uint8_t>& probe = reference[0].record;
  std::vector<std::vector<FileResult>> results(kThreads);
  RunAtOnce(kThreads, [&](int t) { results[t] = RunFiles(t, probe); });
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kFileCount; ++i) {
      const FileResult& got = results[t][i];
      EXPECT_TRUE(got == reference[i]) << "thread " << t << ", " << kFiles[i].path << ": " << got.where << " (pixels "
                                       << (got.pixels == reference[i].pixels) << ", record "
                                       << (got.record == reference[i].record) << ", score " << got.score << " for "
                                       << reference[i].score << ")";
    }
  }
}

// ---- References of one object from many threads -----------------------------------

TEST(CInterfaceThreads, ReferencesOfOneObjectFromManyThreads) {
  HYObject hBuffer = nullptr;
  ASSERT_EQ(Y_OK, YBufferCreate(64, &hBuffer));
  std::atomic<int> failures{0};
  RunAtOnce(kThreads, [&](int) {
    for (int i = 0; i < kRounds; ++i) {
      if (YObjectRef(hBuffer) < 2) ++failures;
      if (YObjectUnref(hBuffer) < 1) ++failures;
    }
  });
  EXPECT_EQ(0, failures.load());
  // The last reference is the test's own: its release frees the buffer.
  EXPECT_EQ(0, YObjectUnref(hBuffer));
}

// ---- Last errors per thread ---------------------------------------------------------

TEST(CInterfaceThreads, EachThreadReadsItsOwnLastError) {
  std::atomic<int> failures{0};
  RunAtOnce(kThreads, [&](int t) {
    for (int i = 0; i < kRounds / 10; ++i) {
      std::string message = "thread " + std::to_string(t) + " round " + std::to_string(i);
      if (YErrorSetLastA(Y_E_INVALID_ARGUMENT, message.c_str(), nullptr, 0, nullptr, 0) != Y_E_INVALID_ARGUMENT) {
        ++failures;
      }
      std::this_thread::yield();
      if (LastErrorMessage() != message) ++failures;
      // A failure of the library's own, with its own message.
      if (YBufferCreate(8, nullptr) != Y_E_ARGUMENT_NULL || LastErrorMessage() != "phBuffer is NULL") ++failures;
    }
  });
  EXPECT_EQ(0, failures.load());
}

// ---- Tracing from many threads --------------------------------------------------------

// Threads trace through one source while another adds a listener to it and
// removes it again, with and without the global trace lock: every event and
// every change succeeds.
TEST(CInterfaceThreads, ThreadsTraceWhileTheListenersChange) {
  HYTraceSource hSource = nullptr;
  ASSERT_EQ(Y_OK, YTraceSourceCreateExA("Test/Threads", ytetVerbose, &hSource));
  ASSERT_EQ(Y_OK, YTraceSourceClearListeners(hSource));
  HYStream hKept = nullptr, hExtra = nullptr;
  HYTraceListener hKeptListener = nullptr, hExtraListener = nullptr;
  ASSERT_EQ(Y_OK, YMemoryStreamCreate(&hKept));
  ASSERT_EQ(Y_OK, YMemoryStreamCreate(&hExtra));
  ASSERT_EQ(Y_OK, YTextWriterTraceListenerCreateFromStreamExA(hKept, "kept", &hKeptListener));
  ASSERT_EQ(Y_OK, YTextWriterTraceListenerCreateFromStreamExA(hExtra, "extra", &hExtraListener));
  ASSERT_EQ(Y_OK, YTraceSourceAddListener(hSource, hKeptListener));
  YBoolean useGlobalLock = Y_TRUE;
  ASSERT_EQ(Y_OK, YTraceGetUseGlobalLock(&useGlobalLock));
  for (YBoolean globalLock : {Y_TRUE, Y_FALSE}) {
    ASSERT_EQ(Y_OK, YTraceSetUseGlobalLock(globalLock));
    std::atomic<int> failures{0};
    std::atomic<int> tracing{kThreads - 1};
    RunAtOnce(kThreads, [&](int t) {
      if (t == 0) {
        while (tracing.load() > 0) {
          if (Y_FAILED(YTraceSourceAddListener(hSource, hExtraListener))) ++failures;
          if (Y_FAILED(YTraceSourceRemoveListenerA(hSource, "extra"))) ++failures;
        }
        return;
      }
      for (int i = 0; i < kRounds / 10; ++i) {
        if (Y_FAILED(YTraceSourceTraceEventA(hSource, ytetInformation, i, "an event"))) ++failures;
      }
      tracing.fetch_sub(1);
    });
    EXPECT_EQ(0, failures.load()) << "global lock " << static_cast<int>(globalLock) << ": " << LastErrorMessage();
    YInt32 count = 0;
    EXPECT_EQ(Y_OK, YTraceSourceGetListenerCount(hSource, &count));
    EXPECT_EQ(1, count);
  }
  EXPECT_EQ(Y_OK, YTraceSetUseGlobalLock(useGlobalLock));
  Release(reinterpret_cast<HYObject>(hSource));
  Release(reinterpret_cast<HYObject>(hExtraListener));
  Release(reinterpret_cast<HYObject>(hKeptListener));
  Release(reinterpret_cast<HYObject>(hExtra));
  Release(reinterpret_cast<HYObject>(hKept));
}

// ---- Counted starts and stops from many threads ------------------------------------

// The core is held by the program's own start for the whole time: no pair
// may end it, and after the pairs the count is exactly what it was.
TEST(CInterfaceThreads, CountedStartsAndStopsFromManyThreads) {
  std::atomic<int> failures{0};
  RunAtOnce(kThreads, [&](int) {
    for (int i = 0; i < kRounds * 5; ++i) {
      if (YCoreStart() != Y_OK) ++failures;
      if (YCoreStop(Y_FALSE) != Y_OK) ++failures;
    }
  });
  EXPECT_EQ(0, failures.load());
  HYMatcher hMatcher = nullptr;
  EXPECT_EQ(Y_OK, YMCreate(&hMatcher)) << LastErrorMessage();
  Release(reinterpret_cast<HYObject>(hMatcher));
}

// ---- Short threads ---------------------------------------------------------------------

#if !defined(Y_TEST_UNDER_TSAN)

// The bytes the heap holds for the program now, where it can tell (-1
// elsewhere): the allocator's own count, not the process's pages.
long long LiveHeapBytes() {
#if defined(Y_TEST_UNDER_ASAN)
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
  return static_cast<long long>(mallinfo2().uordblks);
#else
  return -1;
#endif
}

std::atomic<int> gEnded{0};
void CountEnd(void*) { gEnded.fetch_add(1); }

// Short threads that each fail once and trace once (a last error and a trace
// event cache of their own) and end without stopping: what they held goes
// when they end.
TEST(CInterfaceThreads, ShortThreadsLeaveNothingBehind) {
  constexpr int kShortThreads = 10000;
  HYTraceSource hSource = nullptr;
  ASSERT_EQ(Y_OK, YTraceSourceCreateExA("Test/ShortThreads", ytetVerbose, &hSource));
  ASSERT_EQ(Y_OK, YTraceSourceClearListeners(hSource));
  HYTls hSlot = nullptr;
  ASSERT_EQ(Y_OK, YTlsCreateEx(CountEnd, &hSlot));
  auto shortThread = [&] {
    YBufferCreate(8, nullptr);
    YTraceSourceTraceEventA(hSource, ytetInformation, 1, "an event");
    YTlsSetValue(hSlot, &gEnded);
  };
  // A few at a time, each ended and joined before the next few start.
  auto run = [&](int count) {
    constexpr int kAtOnce = 8;
    for (int i = 0; i < count; i += kAtOnce) {
      std::vector<std::thread> threads;
      for (int j = 0; j < kAtOnce; ++j) threads.emplace_back(shortThread);
      for (std::thread& thread : threads) thread.join();
    }
  };
  // A first round, so that what is made once per process is made.
  run(96);
  gEnded.store(0);
  long long before = LiveHeapBytes();
  run(kShortThreads);
  long long after = LiveHeapBytes();
  EXPECT_EQ(kShortThreads, gEnded.load());
  if (before >= 0) {
    EXPECT_LT(after - before, 256 * 1024) << before << " bytes before, " << after << " after";
  }
  EXPECT_EQ(Y_OK, YTlsFree(hSlot));
  Release(reinterpret_cast<HYObject>(hSource));
}

// A thread that ran its own stop before it ended has nothing left for its
// end: the destructor runs once.
TEST(CInterfaceThreads, AThreadStopBeforeTheEndStaysHarmless) {
  HYTls hSlot = nullptr;
  ASSERT_EQ(Y_OK, YTlsCreateEx(CountEnd, &hSlot));
  gEnded.store(0);
  std::thread([&] {
    YTlsSetValue(hSlot, &gEnded);
    YBufferCreate(8, nullptr);
    EXPECT_EQ(Y_OK, YCoreThreadStop());
    EXPECT_EQ(1, gEnded.load());
    HYError hError = nullptr;
    EXPECT_EQ(Y_OK, YErrorGetLast(nullptr, &hError));
    EXPECT_EQ(nullptr, hError);
  }).join();
  EXPECT_EQ(1, gEnded.load());
  EXPECT_EQ(Y_OK, YTlsFree(hSlot));
}

#endif

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (Y_FAILED(YCoreStart())) return 2;
  int result = RUN_ALL_TESTS();
  YCoreStop(Y_FALSE);
  return result;
}
