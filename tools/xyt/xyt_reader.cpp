// The .xyt reader: parses the four-integer lines, converts them into the
// records' coordinate and angle conventions and builds records through the
// public record functions.
#include "tools/xyt/xyt_reader.h"

#include <cstdio>
#include <cstring>

namespace yxyt {

bool ReadMinutiae(const std::string& path, YUInt16 imageHeight, std::vector<YFMinutia>* pMinutiae) {
  pMinutiae->clear();
  std::FILE* pFile = std::fopen(path.c_str(), "r");
  if (pFile == nullptr) return false;
  bool ok = true;
  char line[256];
  while (ok && std::fgets(line, sizeof line, pFile) != nullptr) {
    int x = 0, y = 0, theta = 0, quality = 0;
    char extra = 0;
    int fields = std::sscanf(line, "%d %d %d %d %c", &x, &y, &theta, &quality, &extra);
    if (fields <= 0) continue;  // a blank line
    if (fields != 4 || x < 0 || y < 0 || y > imageHeight || quality < 0 || quality > 100) {
      ok = false;
      break;
    }
    YFMinutia minutia{};
    minutia.X = static_cast<YUInt16>(x);
    minutia.Y = static_cast<YUInt16>(imageHeight - y);
    // round((360 - theta) * 256 / 360), halves up, in integers.
    int angle = ((360 - theta) * 256 * 2 + 360) / (360 * 2);
    minutia.Angle = static_cast<YUInt8>(((angle % 256) + 256) % 256);
    minutia.Quality = static_cast<YUInt8>(quality);
    minutia.Type = yfmtUnknown;
    minutia.Curvature = 255;
    minutia.G = 255;
    pMinutiae->push_back(minutia);
  }
  std::fclose(pFile);
  return ok;
}

YResult CreateRecord(const std::string& path, const XytImage& image, YUInt32 flags, HYFRecord* phRecord) {
  *phRecord = nullptr;
  std::vector<YFMinutia> minutiae;
  if (!ReadMinutiae(path, image.height, &minutiae)) return Y_E_FILE_FORMAT;
  HYFRecord hRecord = nullptr;
  YResult result = YFRecordCreate(Y_FALSE, image.width, image.height, image.resolution, image.resolution, flags, &hRecord);
  if (Y_SUCCEEDED(result)) result = YFRecordSetMinutiaFormat(hRecord, yfmfHasQuality);
  for (const YFMinutia& minutia : minutiae) {
    if (Y_FAILED(result)) break;
    result = YFRecordAddMinutia(hRecord, &minutia);
  }
  if (Y_FAILED(result)) {
    YObjectUnref(hRecord);
    return result;
  }
  *phRecord = hRecord;
  return Y_OK;
}

bool KnownImage(const std::string& fileName, XytImage* pImage) {
  struct Known {
    const char* prefix;
    XytImage image;
  };
  static const Known kKnown[] = {
      {"a011p_02", {320, 528, 500}},  // NIST pairs: the WSQ sizes
      {"a011p_03", {336, 512, 500}},
      {"a011p_04", {320, 544, 500}},
      {"a011p_05", {272, 304, 500}},
      {"a011r_02", {568, 600, 500}},
      {"a011r_03", {568, 600, 500}},
      {"a011r_04", {552, 600, 500}},
      {"a011r_05", {488, 432, 500}},
      {"probe", {388, 374, 500}},         // the reference pairs: the PNG sizes
      {"matching", {388, 374, 500}},
      {"nonmatching", {388, 374, 500}},
      {"wsq-original", {832, 768, 500}},  // the reference WSQ
  };
  for (const Known& known : kKnown) {
    if (fileName.rfind(known.prefix, 0) == 0) {
      *pImage = known.image;
      return true;
    }
  }
  // The synthetic set: NNN_M.xyt, 288 x 384 at 500 ppi.
  if (fileName.size() == 9 && fileName[3] == '_' && fileName.compare(5, 4, ".xyt") == 0) {
    *pImage = {288, 384, 500};
    return true;
  }
  return false;
}

}  // namespace yxyt
