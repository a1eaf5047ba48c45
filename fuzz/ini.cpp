// INI: the configuration reader over any bytes makes progress on every read
// and ends with the end of the text; a section ends only after it started,
// and every pair has its key.
#include "fuzz/fuzz_support.h"

#include "core/io.h"
#include "core/text.h"
#include "core/trace.h"

using namespace yfuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartLibrary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes copy(data, data + size);
  Ref stream, reader;
  Require(Y_SUCCEEDED(YMemoryStreamCreateFromMemory(copy.data(), copy.size(), yfaRead, Y_FALSE,
                                                     stream.outAs<HYStream>())),
          "a memory stream is made");
  if (Y_FAILED(YConfigReaderCreate(reinterpret_cast<HYStream>(stream.get()), reader.outAs<HYConfigReader>()))) {
    return 0;
  }
  HYConfigReader hReader = reinterpret_cast<HYConfigReader>(reader.get());
  bool inSection = false;
  // Each line gives at most a section's end and its next item.
  const size_t limit = 2 * size + 4;
  for (size_t reads = 0;; ++reads) {
    Require(reads <= limit, "the configuration reader ends");
    YConfigReaderState state = ycrsNone;
    if (Y_FAILED(YConfigReaderRead(hReader, &state))) return 0;
    if (state == ycrsEndOfFile) break;
    switch (state) {
      case ycrsSectionStart: {
        Require(!inSection, "a section starts after the last one ended");
        inSection = true;
        HYString hSection = nullptr;
        Require(Y_SUCCEEDED(YConfigReaderGetSection(hReader, &hSection)) && hSection != nullptr,
                "a started section has its name");
        YStringUnref(hSection);
        break;
      }
      case ycrsSectionEnd:
        Require(inSection, "a section ends after it started");
        inSection = false;
        break;
      case ycrsKeyValuePair: {
        HYString hKey = nullptr, hValue = nullptr;
        Require(Y_SUCCEEDED(YConfigReaderGetKey(hReader, &hKey)) && hKey != nullptr, "a pair has its key");
        Require(Y_SUCCEEDED(YConfigReaderGetValue(hReader, &hValue)), "a pair has its value");
        YStringUnref(hKey);
        if (hValue != nullptr) YStringUnref(hValue);
        break;
      }
      default: Broken("the configuration reader reads sections, pairs and the end");
    }
  }
  return 0;
}
