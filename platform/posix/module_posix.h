// What the other files of the POSIX backend use of its modules: loading a
// library by file name, procedures and release of a module named by its load
// base, the stand-ins of the system library's GetModuleHandleExA and
// GetModuleHandleExW, and a module's file name as UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace yplatform {

void* LoadModule(const char16_t* szFileName);
void* ModuleGetProcAddress(void* hModule, const char* szName);
int FreeModule(void* hModule);
int GetModuleHandleExA(uint32_t flags, const char* szName, void** phModule);
int GetModuleHandleExW(uint32_t flags, const char16_t* szName, void** phModule);
// The file name of a module (NULL: the main program): /proc/self/exe for the
// main program, the canonical path of the mapped file for a library.
bool ModuleFileName(void* hModule, std::string* pName);

}  // namespace yplatform
