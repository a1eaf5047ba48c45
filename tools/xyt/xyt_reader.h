// Reads NIST .xyt minutiae files ("x y theta quality" per line, origin at the
// bottom left, y up, theta in degrees counter-clockwise) into fingerprint
// records: X = x, Y = height - y, Angle = round((360 - theta) * 256 / 360)
// mod 256, the quality as given, type Unknown, curvature and G 255.
#pragma once

#include "biometrics/records.h"

#include <string>
#include <vector>

namespace yxyt {

// The image a file's minutiae were found in.
struct XytImage {
  YUInt16 width;
  YUInt16 height;
  YUInt16 resolution;  // pixels per inch
};

// The minutiae of one file, converted; false when the file cannot be read or
// holds a line that is not four integers.
bool ReadMinutiae(const std::string& path, YUInt16 imageHeight, std::vector<YFMinutia>* pMinutiae);

// A new finger record of the image's size with the file's minutiae in its
// main set, added through YFRecordAddMinutia, and the minutia format
// HasQuality; the record's flags as given (YFRecordCreate keeps its creation
// flags).  Returns the first failure; *phRecord is NULL then.
YResult CreateRecord(const std::string& path, const XytImage& image, YUInt32 flags, HYFRecord* phRecord);

// The image of a file of the shared data set, by its name (288 x 384 for the
// synthetic set, the NIST pairs' WSQ sizes, the reference pairs' PNG sizes).
bool KnownImage(const std::string& fileName, XytImage* pImage);

}  // namespace yxyt
