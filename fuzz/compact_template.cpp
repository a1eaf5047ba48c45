// The adapter's compact template in its two record forms, the finger
// record (version 2) and the ISO/IEC 19794-2:2005 finger minutiae record:
// a template one form's reader reads is written by that form's writer, the
// written bytes read to the same template and write to the same bytes; a
// record either writer writes, in either form, is one its reader reads.
#include "adapter/compact_template.h"
#include "fuzz/fuzz_support.h"

#include <cstring>
#include <vector>

namespace {

using namespace yfuzz;
using yadapter::CompactMinutia;
using yadapter::CompactTemplate;

// One template, freed at the end of its scope.
struct Held {
  CompactTemplate* p = nullptr;
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { yadapter::CompactTemplateFree(p); }
};

using Reader = int32_t (*)(const uint8_t*, size_t, CompactTemplate**);
using Sizer = int32_t (*)(const CompactTemplate*, size_t*);
using Writer = int32_t (*)(const CompactTemplate*, uint8_t*, size_t*);

struct Form {
  Reader read;
  Sizer size;
  Writer write;
};

const Form kYfr = {yadapter::CompactTemplateReadYfr, yadapter::CompactTemplateGetYfrSize,
                   yadapter::CompactTemplateWriteYfr};
const Form kFmr = {yadapter::CompactTemplateReadFmr, yadapter::CompactTemplateGetFmrSize,
                   yadapter::CompactTemplateWriteFmr};

bool SameMinutiae(const CompactMinutia* pA, const CompactMinutia* pB, uint8_t count) {
  return count == 0 || std::memcmp(pA, pB, count * sizeof(CompactMinutia)) == 0;
}

// What a form carries of a template: the geometry, the qualities and the
// sets (the second set in the finger record form only; the product type is
// the writer's own).
bool SameTemplate(const CompactTemplate& a, const CompactTemplate& b, bool secondSet) {
  if (a.width != b.width || a.height != b.height || a.horzResolution != b.horzResolution ||
      a.vertResolution != b.vertResolution || a.quality != b.quality || a.mainSetQuality != b.mainSetQuality ||
      a.mainCount != b.mainCount || !SameMinutiae(a.mainMinutiae, b.mainMinutiae, a.mainCount))
    return false;
  // A second set of no minutiae is not written, nor its quality.
  if (!secondSet || (a.secondCount == 0 && b.secondCount == 0)) return true;
  return a.secondCount == b.secondCount && a.secondSetQuality == b.secondSetQuality &&
         SameMinutiae(a.secondMinutiae, b.secondMinutiae, a.secondCount);
}

// Writes the template in a form: the written bytes, or the writer's result.
int32_t Write(const Form& form, const CompactTemplate& t, std::vector<uint8_t>* pOut) {
  size_t size = 0;
  Require(form.size(&t, &size) == 0, "a template is sized");
  pOut->assign(size, 0);
  const int32_t result = form.write(&t, pOut->data(), &size);
  if (result == 0) Require(size == pOut->size(), "a writer writes the size it announced");
  return result;
}

// A record a writer wrote reads in its form.
void WrittenReads(const Form& form, const std::vector<uint8_t>& bytes, Held* pRead) {
  Require(form.read(bytes.data(), bytes.size(), &pRead->p) == 0 && pRead->p != nullptr, "a written record reads");
}

void Check(const Form& form, const Form& other, const uint8_t* data, size_t size) {
  Held first;
  if (form.read(data, size, &first.p) != 0) return;
  Require(first.p != nullptr, "a read gives a template");
  // The reader leaves the flag of the second set clear; a template that
  // holds one (a merge result) has it set.
  const bool secondSet = &form == &kYfr;
  if (secondSet) first.p->hasSecondSet = first.p->secondCount > 0;
  std::vector<uint8_t> written;
  Require(Write(form, *first.p, &written) == 0, "a template read writes in its form");
  Held second;
  WrittenReads(form, written, &second);
  Require(SameTemplate(*first.p, *second.p, secondSet), "a written template reads as the template written");
  if (secondSet) second.p->hasSecondSet = second.p->secondCount > 0;
  std::vector<uint8_t> again;
  Require(Write(form, *second.p, &again) == 0 && again == written, "a template read again writes the same bytes");
  // The other form may refuse what it cannot hold; what it writes reads.
  std::vector<uint8_t> otherBytes;
  if (Write(other, *first.p, &otherBytes) == 0) {
    Held otherRead;
    WrittenReads(other, otherBytes, &otherRead);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartLibrary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Check(kYfr, kFmr, data, size);
  Check(kFmr, kYfr, data, size);
  return 0;
}
