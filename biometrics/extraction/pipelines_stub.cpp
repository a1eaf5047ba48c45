// Temporary stand-ins for the two pipelines until they land: they leave the
// record without features (weak, so that the real ones win).
#include "biometrics/extraction/extraction_private.h"

[[gnu::weak]] YResult YFExtractFull(YInt32, YInt32, YUInt8**, YBoolean, HYFRecord, YBoolean, YBoolean, YInt32, YInt32, YInt32,
                      YInt32, YFExtractParams*, YInt32, YInt32, YFMinutiaType) noexcept {
  return Y_OK;
}
[[gnu::weak]] YResult YFExtractLight(YInt32, YInt32, YUInt8**, YBoolean, HYFRecord, YBoolean, YBoolean, YInt32, YInt32, YInt32,
                       YInt32, const YFExtractLightParams*, YInt32, YInt32, YFMinutiaType) noexcept {
  return Y_OK;
}
