// The host's own view of the loaded modules, for checking the dynamic-library
// objects against it: whether a library is loaded (Linux: dlopen with
// RTLD_NOLOAD; Windows: GetModuleHandleW) and, on Linux, the file that
// /proc/self/maps lists for an address.
#pragma once

#include <string>

namespace ytest {

bool IsModuleLoaded(const std::string& path);
// The mapped file of an address; empty where the host has no such list.
std::string MappedFileOf(const void* address);
// The address of a function of the C library that no sanitizer replaces.
const void* CLibraryFunction();

}  // namespace ytest
