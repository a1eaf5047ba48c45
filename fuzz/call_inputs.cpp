// The inputs of fuzz_calls: seeds that call every function of its table
// once with three patterns of arguments, and the reproducers of the faults
// it and the drivers before it found.  An input names its functions, and a
// reproducer's objects are picked by their kind's place in the pool and its
// type functions by name, as the target draws them today, so that it keeps
// its meaning as the table grows (the first line of each says what it
// reproduces; a line that names no function is passed over).
#include "fuzz/fuzz_support.h"

#include "ybio.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

#include "fuzz_calls_names.inc"

// The pool's kinds in the order the target makes them.
const char* const kKinds[] = {
#define MAKER(kind, ...) #kind,
#include "testing/named_codes/kind_objects.inc"
#undef MAKER
};
constexpr int kKindCount = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);

// The argument byte of a pool object of a kind, and of the object the n-th
// result of the input's calls (from 0) became.
YUInt8 Kind(const char* kind) {
  for (int i = 0; i < kKindCount; ++i) {
    if (std::strcmp(kKinds[i], kind) == 0) return static_cast<YUInt8>(i + 1);
  }
  yfuzz::Broken("a kind the pool makes");
}
YUInt8 Result(int n) { return static_cast<YUInt8>(kKindCount + n + 1); }

// The argument byte of a type function, by its name.
YUInt8 TypeOf(const char* name) {
  for (size_t i = 0; i < sizeof kCallTypeOfNames / sizeof kCallTypeOfNames[0]; ++i) {
    if (std::strcmp(kCallTypeOfNames[i], name) == 0) return static_cast<YUInt8>(i + 1);
  }
  yfuzz::Broken("a type function of the table");
}

// The pool's strings (from 1): "", "a", "1", "a=1;b=2", "YBuffer".
constexpr YUInt8 kStringA = 2;
constexpr YUInt8 kStringOne = 3;
// The number tables: signed -1 at 13; counts 8 at 7.
constexpr YUInt8 kMinusOne = 13;
constexpr YUInt8 kCountEight = 7;

struct Line {
  const char* name;
  std::vector<YUInt8> arguments;
};

yfuzz::Bytes Lines(const char* what, std::initializer_list<Line> lines) {
  std::string text = std::string("# ") + what + "\n";
  for (const Line& line : lines) {
    text += line.name;
    text += ' ';
    for (YUInt8 b : line.arguments) text += static_cast<char>(b);
    text += '\n';
  }
  return yfuzz::Bytes(text.begin(), text.end());
}

}  // namespace

namespace yfuzz {

std::vector<std::pair<std::string, Bytes>> CallInputs() {
  std::vector<std::pair<std::string, Bytes>> inputs;
  // Seeds: every function once, fifty a file, with each pattern.
  const size_t count = sizeof kCallNames / sizeof kCallNames[0];
  const std::vector<YUInt8> patterns[] = {
      std::vector<YUInt8>(12, 1), {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42}};
  for (size_t p = 0; p < 3; ++p) {
    for (size_t first = 0; first < count; first += 50) {
      std::string text;
      for (size_t i = first; i < first + 50 && i < count; ++i) {
        text += kCallNames[i];
        text += ' ';
        text.append(patterns[p].begin(), patterns[p].end());
        text += '\n';
      }
      inputs.emplace_back("every-function-" + std::to_string(p) + "-" + std::to_string(first),
                          Bytes(text.begin(), text.end()));
    }
  }

  // The faults the first random-call driver found.
  inputs.emplace_back("tiff-info-check-of-a-buffer",
                      Lines("YTiffInfoCheckPixelFormat with a buffer and a BMP info, no format asked",
                            {{"YTiffInfoCheckPixelFormat", {Kind("YBuffer"), 0, 0, 0}},
                             {"YTiffInfoCheckPixelFormat", {Kind("YImageInfo"), 0, 0, 0}}}));
  inputs.emplace_back("object-parse-value-of-int32",
                      Lines("YObjectParseValue given the Int32 type",
                            {{"YInt32TypeOf", {1}},
                             {"YObjectParseValue", {Result(0), kStringOne, 0, 0, 1, kCountEight, 1}}}));
  inputs.emplace_back("sub-record-truncate-negative",
                      Lines("YFSubRecordTruncateMinutiae of an empty set to -1",
                            {{"YFSubRecordTruncateMinutiae", {Kind("YFSubRecord"), kMinusOne}}}));
  inputs.emplace_back("image-format-of-buffer-types",
                      Lines("YImageFormatCreate with the buffer's type function for the info, reader and writer",
                            {{"YImageFormatCreate", {TypeOf("YBufferTypeOf"), TypeOf("YBufferTypeOf"),
                                                     TypeOf("YBufferTypeOf"), 0, 0, 0, 0, 0, 0, 0, 0, 1}},
                             {"YImageFormatCreateWriterToMemory", {Result(0), 0, 1}},
                             {"YImageFormatCreateInfo", {Result(0), 1}}}));
  inputs.emplace_back("template-holding-itself",
                      Lines("YTemplateSetFaces(t, t), then its size and text",
                            {{"YTemplateSetFaces", {Kind("YTemplate"), Kind("YTemplate")}},
                             {"YObjectGetSize", {Kind("YTemplate"), 0, 1}},
                             {"YObjectToString", {Kind("YTemplate"), 1}}}));
  inputs.emplace_back("bag-holding-itself",
                      Lines("YPropertyBagAdd(bag, key, bag) and a bag through a value, then its text",
                            {{"YPropertyBagAdd", {Kind("YPropertyBag"), kStringA, Kind("YPropertyBag")}},
                             {"YPropertyBagTypeOf", {1}},
                             {"YValueCreateObject", {Result(0), Kind("YPropertyBag"), 0, 1}},
                             {"YPropertyBagSet", {Kind("YPropertyBag"), kStringOne, Result(1)}},
                             {"YObjectToString", {Kind("YPropertyBag"), 1}}}));
  // What the target found first.
  inputs.emplace_back("stream-writer-whose-release-flush-fails",
                      Lines("a stream writer released after its stream was written and cut under it",
                            {{"YStreamWriterCreate", {Kind("YMemoryStream"), 3}},
                             {"YStreamWrite", {Kind("YMemoryStream"), 3, 4}},
                             {"YStreamSetLength", {Kind("YMemoryStream"), 3}}}));
  inputs.emplace_back("pixel-row-read-through-null-channels",
                      Lines("YPixelFormatReadRow over an array of NULL channel pointers",
                            {{"YPixelFormatReadRow", {1, 1, 1, 1, 1, 103, 108, 101, 32, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                      1, 1}}}));
  return inputs;
}

}  // namespace yfuzz
