// JSON: the reader over any bytes (UTF-8, detected byte-order marks) makes
// progress on every read and ends; objects, arrays and constructors close
// in the order they opened (the reader is a tokenizer: a text that ends
// with containers open ends its reads as the format's own readers do).
#include "fuzz/fuzz_support.h"

#include "core/io.h"
#include "core/text.h"

#include <vector>

using namespace yfuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartLibrary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes copy(data, data + size);
  Ref stream, text, reader;
  Require(Y_SUCCEEDED(YMemoryStreamCreateFromMemory(copy.data(), copy.size(), yfaRead, Y_FALSE,
                                                     stream.outAs<HYStream>())),
          "a memory stream is made");
  Require(Y_SUCCEEDED(YStreamReaderCreate(reinterpret_cast<HYStream>(stream.get()), text.out())),
          "a text reader is made");
  Require(Y_SUCCEEDED(YJsonReaderCreate(text, reader.out())), "a JSON reader is made");
  std::vector<Y_JSON_TOKEN> open;
  // Every token but the empty elements takes at least one character.
  const size_t limit = 4 * size + 16;
  for (size_t reads = 0;; ++reads) {
    Require(reads <= limit, "the JSON reader ends");
    YBoolean more = Y_FALSE;
    if (Y_FAILED(YJsonReaderRead(reader, &more))) return 0;
    if (!more) break;
    Y_JSON_TOKEN token = yjtNone;
    Require(Y_SUCCEEDED(YJsonReaderGetTokenType(reader, &token)), "a read token has a type");
    HYString hValue = nullptr;
    Require(Y_SUCCEEDED(YJsonReaderGetValue(reader, &hValue)), "a read token's value can be asked for");
    if (hValue != nullptr) YStringUnref(hValue);
    switch (token) {
      case yjtStartObject:
      case yjtStartArray:
      case yjtStartConstructor: open.push_back(token); break;
      case yjtEndObject:
      case yjtEndArray:
      case yjtEndConstructor: {
        const Y_JSON_TOKEN start = token == yjtEndObject  ? yjtStartObject
                                   : token == yjtEndArray ? yjtStartArray
                                                          : yjtStartConstructor;
        Require(!open.empty() && open.back() == start, "a container closes the last one opened");
        open.pop_back();
        break;
      }
      default: break;
    }
  }
  return 0;
}
