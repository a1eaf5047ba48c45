// What the other files of the Windows backend use of its modules: loading a
// library by file name with the search rules of the platform layer.
#pragma once

namespace yplatform {

void* LoadModule(const char16_t* szFileName);

}  // namespace yplatform
