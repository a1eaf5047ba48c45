// Windows hosts have no fork: the tests that decode in a child are skipped.
#include "media/formats/tests/jpeg2k_opj_direct.h"

namespace jp2test {

ChildDecode DecodeInChild(const std::vector<YUInt8>&, void (*)(const std::vector<YUInt8>&)) { return ChildDecode::Unavailable; }

}  // namespace jp2test
