// Reads NIST .xyt minutiae files ("x y theta quality" per line, origin at the
// bottom left, y up, theta in degrees counter-clockwise) into fingerprint
// records: X = x, Y = height - y, Angle = round((360 - theta) * 256 / 360)
// mod 256, the quality as given, type Unknown, curvature and G 255.
#pragma once

#include "biometrics/records.h"

#include <string>
#include <vector>

namespace yxyt {

// The image a file's minutiae were found in.  A .xyt file does not hold it:
// the caller names it, whatever the file is called.
struct XytImage {
  YUInt16 width;
  YUInt16 height;
  YUInt16 resolution;  // pixels per inch
};

// The image taken when none is given: the synthetic set's 288 x 384 at 500 ppi.
inline constexpr XytImage kDefaultImage = {288, 384, 500};

// A "WxH" size (decimal width and height, each 1 to 65535) as an image at
// 500 ppi; false, with *pImage unchanged, for any other text.
bool ParseSize(const std::string& text, XytImage* pImage);

// The minutiae of one file, converted; false when the file cannot be read or
// holds a line that is not four integers.
bool ReadMinutiae(const std::string& path, YUInt16 imageHeight, std::vector<YFMinutia>* pMinutiae);

// A new finger record of the image's size with the file's minutiae in its
// main set, added through YFRecordAddMinutia, and the minutia format
// HasQuality; the record's flags as given (YFRecordCreate keeps its creation
// flags).  Returns the first failure; *phRecord is NULL then.
YResult CreateRecord(const std::string& path, const XytImage& image, YUInt32 flags, HYFRecord* phRecord);

}  // namespace yxyt
