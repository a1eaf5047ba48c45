// The images the .xyt files of the shared data were found in, for the tests
// that read them: a fixture table by file name (the tools take the size from
// their --size option instead, since a .xyt file holds none).
#pragma once

#include "tools/xyt/xyt_reader.h"

#include <string>

namespace ybiotest {

// The image of a file of the shared data set, by its name (288 x 384 for the
// synthetic set, the NIST pairs' WSQ sizes, the reference pairs' PNG sizes).
inline bool FixtureImage(const std::string& fileName, yxyt::XytImage* pImage) {
  struct Known {
    const char* prefix;
    yxyt::XytImage image;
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
  // The synthetic set: NNN_M.xyt.
  if (fileName.size() == 9 && fileName[3] == '_' && fileName.compare(5, 4, ".xyt") == 0) {
    *pImage = yxyt::kDefaultImage;
    return true;
  }
  return false;
}

}  // namespace ybiotest
