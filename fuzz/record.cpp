// One family of stored records (named by Y_FUZZ_RECORD at build time, one
// target each): a record or template that loads saves to bytes that load,
// whole, to a record that saves to the same bytes.  Finger records are saved
// in the version they were read in (1, 2 or 3).
#include "fuzz/fuzz_support.h"

namespace {

using namespace yfuzz;

#define Y_FUZZ_FINGER 1
#define Y_FUZZ_MINUTIAE 2
#define Y_FUZZ_FACE 3
#define Y_FUZZ_IRIS 4
#define Y_FUZZ_VOICE 5

using CreateProc = YResult (*)(const void*, YSizeType, YUInt32, YSizeType*, HYObject*);

void Check(const uint8_t* data, size_t size, CreateProc create, YUInt32 saveFlags = 0) {
  RoundTrip(data, size, 0, saveFlags, create, YObjectGetSize, YObjectSaveToMemory);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartLibrary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#if Y_FUZZ_RECORD == Y_FUZZ_FINGER
  // Versions 2 and 3 carry "YFR" and their major version; anything else is
  // read as version 1.
  YUInt32 version = 1;
  if (size >= 4 && data[0] == 'Y' && data[1] == 'F' && data[2] == 'R') version = data[3] >> 4;
  Check(data, size, YFRecordCreateFromMemory, version << 28);
#elif Y_FUZZ_RECORD == Y_FUZZ_MINUTIAE
  Check(data, size, YFTemplateCreateFromMemory);
  Check(data, size, YTemplateCreateFromMemory);
#elif Y_FUZZ_RECORD == Y_FUZZ_FACE
  Check(data, size, YLRecordCreateFromMemory);
  Check(data, size, YLTemplateCreateFromMemory);
#elif Y_FUZZ_RECORD == Y_FUZZ_IRIS
  Check(data, size, YERecordCreateFromMemory);
  Check(data, size, YETemplateCreateFromMemory);
#elif Y_FUZZ_RECORD == Y_FUZZ_VOICE
  Check(data, size, YSRecordCreateFromMemory);
  Check(data, size, YSTemplateCreateFromMemory);
#else
#error "Y_FUZZ_RECORD names no record family"
#endif
  return 0;
}
