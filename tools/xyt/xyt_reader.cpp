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
    // The trailing %c matches only when non-space text follows the fourth number, making the count
    // 5 so the line is refused; a newline alone leaves it at 4.
    int fields = std::sscanf(line, "%d %d %d %d %c", &x, &y, &theta, &quality, &extra);
    if (fields <= 0) continue;  // a blank line
    if (fields != 4 || x < 0 || y < 0 || y > imageHeight || quality < 0 || quality > 100) {
      // Minutiae from earlier lines stay in the vector, so the caller must go by the return value.
      ok = false;
      break;
    }
    YFMinutia minutia{};
    minutia.X = static_cast<YUInt16>(x);
    // The range check above keeps this between 0 and imageHeight: with height 384, y = 384 gives 0
    // and y = 0 gives 384.
    minutia.Y = static_cast<YUInt16>(imageHeight - y);
    // round((360 - theta) * 256 / 360), halves up, in integers.
    int angle = ((360 - theta) * 256 * 2 + 360) / (360 * 2);
    // Theta 90 gives 192, while theta 0 gives 256, which wraps to 0. Theta has no range check, and
    // % keeps a negative sign, hence the added 256.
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
  // Reading comes before creation, so a refused file leaves no record to release.
  if (!ReadMinutiae(path, image.height, &minutiae)) return Y_E_FILE_FORMAT;
  HYFRecord hRecord = nullptr;
  YResult result = YFRecordCreate(Y_FALSE, image.width, image.height, image.resolution, image.resolution, flags, &hRecord);
  if (Y_SUCCEEDED(result)) result = YFRecordSetMinutiaFormat(hRecord, yfmfHasQuality);
  for (const YFMinutia& minutia : minutiae) {
    if (Y_FAILED(result)) break;
    result = YFRecordAddMinutia(hRecord, &minutia);
  }
  if (Y_FAILED(result)) {
    // Drops the partly filled record; *phRecord is still NULL.
    YObjectUnref(hRecord);
    return result;
  }
  *phRecord = hRecord;
  return Y_OK;
}

bool ParseSize(const std::string& text, XytImage* pImage) {
  // Splits at the first x; a second one, as in 288x384x2, fails the digit test.
  size_t separator = text.find('x');
  if (separator == std::string::npos) return false;
  YUInt16 sides[2] = {};
  const std::string parts[2] = {text.substr(0, separator), text.substr(separator + 1)};
  for (int k = 0; k < 2; ++k) {
    // Five digits cap the value at 99999, so the sum cannot overflow.
    if (parts[k].empty() || parts[k].size() > 5) return false;
    unsigned value = 0;
    for (char c : parts[k]) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) return false;
    sides[k] = static_cast<YUInt16>(value);
  }
  *pImage = {sides[0], sides[1], 500};
  return true;
}

}  // namespace yxyt
