// What the I/O files share inside the library: the path operations over an
// explicit rule set, so that both the Windows and the POSIX rules can be used
// (and tested) on every host; the public functions use the host's rules.
#pragma once

#include "core/io.h"

namespace ycore {

enum class PathRules { Windows, Posix };

#ifdef _WIN32
constexpr PathRules kHostPathRules = PathRules::Windows;
#else
constexpr PathRules kHostPathRules = PathRules::Posix;
#endif

YResult PathIsRooted(PathRules rules, HYString hPath, YBoolean* pValue) noexcept;
YResult PathCombine(PathRules rules, HYString hPath1, HYString hPath2, HYString* phValue) noexcept;
YResult PathGetDirectoryName(PathRules rules, HYString hPath, HYString* phValue) noexcept;
YResult PathGetFileName(PathRules rules, HYString hPath, HYString* phValue) noexcept;
YResult PathGetFileNameWithoutExtension(PathRules rules, HYString hPath, HYString* phValue) noexcept;
YResult PathGetExtensionIndex(PathRules rules, HYString hPath, YInt32* pIndex) noexcept;
YResult PathGetExtension(PathRules rules, HYString hPath, HYString* phValue) noexcept;
YResult PathHasExtension(PathRules rules, HYString hPath, YBoolean* pValue) noexcept;
YResult PathChangeExtension(PathRules rules, HYString hPath, HYString hExtension, HYString* phValue) noexcept;

}  // namespace ycore
