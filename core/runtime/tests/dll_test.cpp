// Tests of the dynamic-library objects: loading the test library by its full
// path and looking up its exports, the module of an address, look-ups of
// loaded modules by path and bare name, unloading after the last owned
// reference, load failures with their system error, the current directory
// left out of the search, library file names by both hosts' rules, and file
// names checked against the host's own view of the process.
#include "core/core.h"
#include "core/io/io_private.h"
#include "core/runtime/tests/module_query.h"
#include "core/runtime/tests/test_support.h"
#include "platform/platform.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

using ytest::ExpectLastError;
using ytest::Narrow;

#ifdef _WIN32
// Used to build paths to the test data; code that takes paths apart accepts both separators.
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// A null module stands for the program itself. The helpers that return a value use the EXPECT
// form, since a fatal gtest assertion can only be used in a function returning void.
std::string ProgramPath() {
  HYString hPath = nullptr;
  Y_EXPECT_OK(YDllGetModuleFileName(nullptr, &hPath));
  return Narrow(ytest::TakeShownTextW(hPath));
}

// Keeps the trailing separator, so a file name can be appended directly: "/a/b/prog" gives
// "/a/b/". Without a separator, npos + 1 wraps to 0 and the result is empty.
std::string ProgramDirectory() {
  std::string path = ProgramPath();
  return path.substr(0, path.find_last_of("\\/") + 1);
}

// A library file name beside the test program, by the host's rules.
std::string LibraryFileName(const char16_t* szName) {
  // Gives the bare name only, such as "ytest_dll.so" or "ytest_dll.dll"; callers put
  // ProgramDirectory() in front when they need a path.
  HYString hFileName = nullptr;
  Y_EXPECT_OK(YDllMakeFileNameW(szName, &hFileName));
  return Narrow(ytest::TakeShownTextW(hFileName));
}

std::string TestLibraryPath() { return ProgramDirectory() + LibraryFileName(u"ytest_dll"); }

std::string ModuleFileName(void* hModule) {
  HYString hName = nullptr;
  Y_EXPECT_OK(YDllGetModuleFileName(hModule, &hName));
  return Narrow(ytest::TakeShownTextW(hName));
}

// The tests use the handle for comparisons and look-ups and never free it through this helper. The
// reference stays with the object.
void* HandleOf(HYDll hDll) {
  void* handle = nullptr;
  Y_EXPECT_OK(YDllGetHandle(hDll, &handle));
  return handle;
}

// Drops one reference to the object. The library itself goes only when the last object that owns a
// reference to it is gone, which the tests check with IsModuleLoaded.
void Release(HYDll hDll) { Y_EXPECT_OK(YObjectUnref(reinterpret_cast<HYObject>(hDll))); }

// The Windows record's external call stack and the item the error names; clears the error.
struct Win32Failure {
  // Taken from the outermost error, the one the caller sees.
  YResult code = 0;
  // The system's own error number, taken from a Y_E_WIN32_ERROR record anywhere in the chain. It
  // stays 0 when there is none.
  YUInt32 external = 0;
  std::string callStack;
  // The outermost error's parameter name, which for load and look-up failures holds the file name
  // asked for.
  std::string item;
};

// Reads the last error together with its inner errors and then clears it, so that the next case
// starts without one. With no error set, the result keeps its defaults, with code 0.
Win32Failure TakeFailure() {
  Win32Failure failure;
  HYError hError = nullptr;
  Y_EXPECT_OK(YErrorGetLast(nullptr, &hError));
  if (hError == nullptr) return failure;
  failure.code = hError->code;
  if (hError->paramName != nullptr) failure.item = Narrow(ytest::ShownTextW(hError->paramName));
  // Walks from the outer error inwards and overwrites on each match, so the innermost call stack
  // and system error win.
  for (HYError h = hError; h != nullptr; h = h->innerError) {
    if (h->externalCallStack != nullptr) failure.callStack = Narrow(ytest::ShownTextW(h->externalCallStack));
    if (h->code == Y_E_WIN32_ERROR) failure.external = static_cast<YUInt32>(h->externalError);
  }
  // The texts are already copied into failure, so the records can be released here.
  YObjectUnref(reinterpret_cast<HYObject>(hError));
  ycore::ErrorClearLast();
  return failure;
}

using AddProc = int (*)(int, int);

// ---- Loading and looking up ---------------------------------------------------------

TEST(DllLoad, LoadsByFullPathAndFindsItsExports) {
  std::string path = TestLibraryPath();
  // The unload checks at the end mean something only if no earlier test left the library loaded.
  ASSERT_FALSE(ytest::IsModuleLoaded(path));
  HYDll hDll = nullptr;
  Y_ASSERT_OK(YDllLoadA(path.c_str(), &hDll));
  ASSERT_NE(nullptr, hDll);
  EXPECT_TRUE(ytest::IsModuleLoaded(path));

  void* pAdd = nullptr;
  Y_ASSERT_OK(YDllGetProcAddressA(hDll, "ytest_dll_add", &pAdd));
  ASSERT_NE(nullptr, pAdd);
  // Calling the function proves that the address is the real export and not just any non-null
  // value.
  EXPECT_EQ(42, reinterpret_cast<AddProc>(pAdd)(40, 2));
  // A name it does not export, and one that only its C library exports.
  for (const char* szName : {"ytest_dll_missing", "malloc"}) {
    SCOPED_TRACE(szName);
    // Starts out non-null, so the check below proves that the call itself stored null.
    void* pAddr = &pAdd;
    // A missing export is not an error: the call succeeds with a null address and sets no last
    // error. Finding "malloc" would mean that the search had gone on into the libraries this one
    // depends on.
    Y_EXPECT_OK(YDllGetProcAddressA(hDll, szName, &pAddr));
    EXPECT_EQ(nullptr, pAddr);
    ytest::ExpectNoLastError();
  }
  void* pName = nullptr;
  Y_EXPECT_OK(YDllGetProcAddressW(hDll, u"ytest_dll_name", &pName));
  EXPECT_NE(nullptr, pName);

  // The module of an exported function is the loaded one, named by its path.
  HYDll hFound = nullptr;
  // Takes a reference of its own, which is held until near the end of the test to keep the library
  // loaded after hDll is released.
  Y_ASSERT_OK(YDllGetFromAddress(pAdd, &hFound));
  EXPECT_EQ(HandleOf(hDll), HandleOf(hFound));
  HYString hFileName = nullptr;
  Y_ASSERT_OK(YDllGetFileNameFromAddress(pAdd, &hFileName));
  EXPECT_EQ(path, Narrow(ytest::TakeShownTextW(hFileName)));
  EXPECT_EQ(path, ModuleFileName(HandleOf(hDll)));
#ifndef _WIN32
  EXPECT_EQ(path, ytest::MappedFileOf(pAdd));
#endif

  // Found while loaded, by path and by the bare file name.
  for (const std::string& name : {path, LibraryFileName(u"ytest_dll")}) {
    SCOPED_TRACE(name);
    HYDll hLoaded = nullptr;
    Y_ASSERT_OK(YDllGetLoadedA(name.c_str(), &hLoaded));
    EXPECT_EQ(HandleOf(hDll), HandleOf(hLoaded));
    // Each look-up added a reference. Keeping one would make the final unload check fail.
    Release(hLoaded);
  }

  // The object from the address owns its own reference: after the loaded
  // object goes, the library stays until it goes too.
  Release(hDll);
  EXPECT_TRUE(ytest::IsModuleLoaded(path));
  Release(hFound);
  EXPECT_FALSE(ytest::IsModuleLoaded(path));
  HYDll hGone = nullptr;
  // Looking up a loaded module must not load it: the file still exists on disk, yet the call fails
  // once the library has been unloaded.
  EXPECT_EQ(Y_E_MODULE_NOT_FOUND, YDllGetLoadedA(path.c_str(), &hGone));
  EXPECT_EQ(nullptr, hGone);
  Win32Failure failure = TakeFailure();
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with"; any
  // other text gives npos.
  EXPECT_EQ(0u, failure.callStack.rfind("   at GetModuleHandleExW\r\n", 0)) << failure.callStack;
  EXPECT_EQ(path, failure.item);
}

TEST(DllLoad, UnloadsAfterAnAddressLookUpCameAndWent) {
  std::string path = TestLibraryPath();
  HYDll hDll = nullptr;
  Y_ASSERT_OK(YDllLoadA(path.c_str(), &hDll));
  void* pAdd = nullptr;
  Y_ASSERT_OK(YDllGetProcAddressA(hDll, "ytest_dll_add", &pAdd));
  // Both address look-ups may hold the library only for a while. If either kept a reference in any
  // round, the library would still be loaded after hDll is released.
  for (int i = 0; i < 3; ++i) {
    HYDll hFound = nullptr;
    Y_ASSERT_OK(YDllGetFromAddress(pAdd, &hFound));
    Release(hFound);
    HYString hFileName = nullptr;
    Y_ASSERT_OK(YDllGetFileNameFromAddress(pAdd, &hFileName));
    YStringUnref(hFileName);
  }
  Release(hDll);
  EXPECT_FALSE(ytest::IsModuleLoaded(path));
}

TEST(DllLoad, TheExecutableIsFoundWithoutName) {
  // The cast gives both list elements the same type, which the braced list needs to be deduced.
  // Null and empty names must both mean the program.
  for (const char* szName : {static_cast<const char*>(nullptr), ""}) {
    HYDll hDll = nullptr;
    Y_ASSERT_OK(YDllGetLoadedA(szName, &hDll));
    EXPECT_EQ(ProgramPath(), ModuleFileName(HandleOf(hDll)));
    // The program exports the core's functions.
    void* pAddr = nullptr;
    Y_EXPECT_OK(YDllGetProcAddressA(hDll, "YDllLoad", &pAddr));
    // The same address as the one linked into this program, so the look-up really searched the
    // executable.
    EXPECT_EQ(reinterpret_cast<void*>(&YDllLoad), pAddr);
    Release(hDll);
  }
  HYDll hSelf = nullptr;
  // Any function defined in this file serves as an address inside the program.
  Y_ASSERT_OK(YDllGetFromAddress(reinterpret_cast<const void*>(&ProgramPath), &hSelf));
  EXPECT_EQ(ProgramPath(), ModuleFileName(HandleOf(hSelf)));
  Release(hSelf);
}

TEST(DllLoad, AWrappedHandleIsReleasedOnlyWhenOwned) {
  std::string path = TestLibraryPath();
  HYDll hDll = nullptr;
  Y_ASSERT_OK(YDllLoadA(path.c_str(), &hDll));
  HYDll hBorrowed = nullptr;
  // Y_FALSE leaves the reference with hDll, so releasing this wrapper must not unload the library.
  Y_ASSERT_OK(YDllFromHandle(HandleOf(hDll), Y_FALSE, &hBorrowed));
  EXPECT_EQ(HandleOf(hDll), HandleOf(hBorrowed));
  Release(hBorrowed);
  EXPECT_TRUE(ytest::IsModuleLoaded(path));
  // An owned wrapper releases the reference it was given.
  std::u16string widePath(path.begin(), path.end());
  void* handle = nullptr;
  // Flags of 0 make the look-up add a reference. That reference is handed to hOwner below, which
  // then has to release it.
  ASSERT_NE(0, YPlatformGetModuleHandleExW(0, widePath.c_str(), &handle));
  EXPECT_EQ(HandleOf(hDll), handle);
  HYDll hOwner = nullptr;
  Y_ASSERT_OK(YDllFromHandle(handle, Y_TRUE, &hOwner));
  // Look-ups that leave the count as it is, by name and by address.
  void* hUncounted = nullptr;
  // This look-up adds no reference, so nothing is released for it. If it did count, the library
  // would stay loaded at the end of the test.
  ASSERT_NE(0, YPlatformGetModuleHandleExW(Y_PLATFORM_GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                           widePath.c_str(), &hUncounted));
  EXPECT_EQ(handle, hUncounted);
  // Reset so that the next check cannot pass on the value left by the look-up by name.
  hUncounted = nullptr;
  // With the from-address flag the name parameter is read as an address and not as text, hence the
  // cast. The module handle itself serves as an address within the module.
  ASSERT_NE(0, YPlatformGetModuleHandleExW(Y_PLATFORM_GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT |
                                               Y_PLATFORM_GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                           static_cast<const char16_t*>(handle), &hUncounted));
  EXPECT_EQ(handle, hUncounted);
  // Two references exist at this point, from the load and from the counted look-up. Dropping the
  // first must leave the library loaded, and dropping hOwner's must unload it.
  Release(hDll);
  EXPECT_TRUE(ytest::IsModuleLoaded(path));
  Release(hOwner);
  EXPECT_FALSE(ytest::IsModuleLoaded(path));
}

// ---- File names against the host's view ---------------------------------------------

TEST(DllFileName, NamesTheCLibraryAsTheHostDoes) {
  const void* pFunction = ytest::CLibraryFunction();
  HYString hFileName = nullptr;
  Y_ASSERT_OK(YDllGetFileNameFromAddress(pFunction, &hFileName));
  std::string name = Narrow(ytest::TakeShownTextW(hFileName));
#ifdef _WIN32
  // Guards the index and the substr below, since size() - 4 would wrap around on a shorter name.
  ASSERT_GT(name.size(), 4u);
  EXPECT_EQ(':', name[1]) << name;
  EXPECT_EQ(".dll", name.substr(name.size() - 4)) << name;
#else
  EXPECT_EQ(ytest::MappedFileOf(pFunction), name);
#endif
  HYDll hDll = nullptr;
  Y_ASSERT_OK(YDllGetFromAddress(pFunction, &hDll));
  // The name found from the address and the name found through the module handle must agree.
  EXPECT_EQ(name, ModuleFileName(HandleOf(hDll)));
  Release(hDll);
}

// Also run with the program started by a relative name (./program).
TEST(DllFileName, TheProgramIsNamedByItsFullPath) {
  std::string path = ProgramPath();
  // The checks below index into the path, so an empty one must stop the test here.
  ASSERT_FALSE(path.empty());
#ifdef _WIN32
  EXPECT_EQ(':', path[1]) << path;
#else
  EXPECT_EQ('/', path[0]) << path;
  std::error_code error;
  // The link to the running executable gives the path independently of the core. The overload with
  // an error code returns an empty path on failure, which then fails the comparison instead of
  // throwing.
  EXPECT_EQ(std::filesystem::canonical("/proc/self/exe", error).string(), path);
  EXPECT_EQ(path, ytest::MappedFileOf(reinterpret_cast<const void*>(&ProgramPath)));
#endif
  YInt32 length = 0;
  // Goes through the raw layer in two steps, from address to module and from module to name. The
  // returned length, not a terminator, decides how much text is compared.
  const YAChar* szRaw = YCoreGetModuleFileNameRaw(YCallStackGetModuleFromAddressRaw(reinterpret_cast<const void*>(
                                                      &ProgramPath)),
                                                  &length, Y_TRUE);
  ASSERT_NE(nullptr, szRaw);
  EXPECT_EQ(path, std::string(szRaw, static_cast<size_t>(length)));
}

TEST(DllFileName, ANameThatFillsTheBufferIsRefused) {
  std::string path = ProgramPath();
  auto size = static_cast<YUInt32>(path.size());
  // Any non-null start value will do; the check after the failed call proves that the output was
  // set to null.
  HYString hName = reinterpret_cast<HYString>(&hName);
  // The size has to include the terminator. A path of 20 characters does not fit a buffer of 20
  // and must be refused, not cut short; with 21 it succeeds.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, ycore::DllGetModuleFileName(nullptr, size, &hName));
  EXPECT_EQ(nullptr, hName);
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"MAX_PATH is insufficient for GetModuleFileName", nullptr);
  Y_ASSERT_OK(ycore::DllGetModuleFileName(nullptr, size + 1, &hName));
  EXPECT_EQ(path, Narrow(ytest::TakeShownTextW(hName)));
}

// ---- Load failures ------------------------------------------------------------------

struct LoadFailureCase {
  // Labels the case in failure messages only.
  const char* name;
  std::string path;
  YResult code;
  // The system error number expected inside the error chain, as opposed to code, which is the
  // library's own result.
  YUInt32 external;
};

// A file that exists and can be read but is no library, so that loading fails on its format and
// not on its absence.
std::string PngPath() {
  return std::string(Y_TEST_DATA_DIR) + kSeparator + "png-suite" + kSeparator + "png" + kSeparator + "basn0g01.png";
}

TEST(DllLoad, FailuresCarryTheSystemErrorAndTheFileName) {
  // The "not a library" case needs a file from the test data.
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<LoadFailureCase> cases = {
      {"missing file", ProgramDirectory() + LibraryFileName(u"ytest_dll_nowhere"), Y_E_MODULE_NOT_FOUND, 126},
      {"not a library", PngPath(), Y_E_MODULE_FORMAT, 193},
#ifndef _WIN32
      {"unresolved import", ProgramDirectory() + LibraryFileName(u"ytest_dll_unresolved"), Y_E_ENTRY_POINT_NOT_FOUND,
       127},
#endif
  };
  // If this file were absent, its case would fail as a missing file with 126 instead of 193, and
  // the cause would be hard to see.
  ASSERT_TRUE(std::filesystem::exists(PngPath())) << PngPath();
  for (const LoadFailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Points at itself merely to be non-null, so that the null check below shows that a failed
    // load clears its output.
    HYDll hDll = reinterpret_cast<HYDll>(&hDll);
    EXPECT_EQ(c.code, YDllLoadA(c.path.c_str(), &hDll));
    EXPECT_EQ(nullptr, hDll);
    Win32Failure failure = TakeFailure();
    EXPECT_EQ(c.code, failure.code);
    EXPECT_EQ(c.external, failure.external);
    EXPECT_EQ(0u, failure.callStack.rfind("   at LoadLibraryExW\r\n", 0)) << failure.callStack;
    // The error must name the file exactly as the caller gave it.
    EXPECT_EQ(c.path, failure.item);
  }
}

// A library that is only in the current directory is not found by its bare
// name; its full path loads it.
TEST(DllLoad, TheCurrentDirectoryIsNotSearched) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on at the same time out of each other's directory.
  fs::path directory = fs::temp_directory_path() / ("ytest_dll_cwd_" + std::to_string(YPlatformGetCurrentProcessId()));
  fs::create_directories(directory);
  // No library of this name is expected beside the program, so a successful load by bare name
  // could only come from the current directory.
  std::string fileName = LibraryFileName((u"ytest_cwd_only_" + std::u16string(1, u'a')).c_str());
  // A copy left by an earlier run that had the same process id is replaced instead of making the
  // copy throw.
  fs::copy_file(TestLibraryPath(), directory / fileName, fs::copy_options::overwrite_existing);
  fs::path previous = fs::current_path();
  fs::current_path(directory);

  HYDll hDll = nullptr;
  // The file is present in the current directory at this moment, so "not found" can only mean that
  // this directory was left out of the search.
  EXPECT_EQ(Y_E_MODULE_NOT_FOUND, YDllLoadA(fileName.c_str(), &hDll));
  EXPECT_EQ(nullptr, hDll);
  Win32Failure failure = TakeFailure();
  EXPECT_EQ(126u, failure.external);
  EXPECT_EQ(fileName, failure.item);

  std::string fullPath = (directory / fileName).string();
  // Not a fatal check: a failure here must still reach the lines that restore the current
  // directory and remove the copy.
  Y_EXPECT_OK(YDllLoadA(fullPath.c_str(), &hDll));
  if (hDll != nullptr) {
    void* pAdd = nullptr;
    Y_EXPECT_OK(YDllGetProcAddressA(hDll, "ytest_dll_add", &pAdd));
    EXPECT_NE(nullptr, pAdd);
    // Released before the clean-up, because Windows does not delete the file of a loaded library.
    Release(hDll);
  }
  // Left before the removal, since Windows refuses to remove a directory that is a process's
  // current one.
  fs::current_path(previous);
  // With an error code, a failed clean-up neither throws nor fails the test.
  std::error_code error;
  fs::remove_all(directory, error);
}

// ---- Library file names ---------------------------------------------------------------

struct FileNameCase {
  const char16_t* name;
  const char16_t* expected;
};

// The rules are passed in rather than taken from the host, so both sets are tested on either
// system.
void ExpectFileNames(ycore::PathRules rules, const std::vector<FileNameCase>& cases) {
  for (const FileNameCase& c : cases) {
    SCOPED_TRACE(Narrow(ytest::Text(c.name)));
    // The header lives in this scope, so the string made in it is released before the iteration
    // ends.
    YStringHeader header;
    HYString hName = nullptr;
    Y_ASSERT_OK(YStringCreateInHeaderW(c.name, -1, &header, &hName));
    HYString hResult = nullptr;
    Y_ASSERT_OK(ycore::DllMakeFileName(rules, hName, &hResult));
    EXPECT_EQ(Narrow(c.expected), Narrow(ytest::TakeShownTextW(hResult)));
    YStringUnref(hName);
  }
}

TEST(DllMakeFileName, WindowsRules) {
  // The extension is added only when the name has neither a dot nor a separator. "plugin" becomes
  // "plugin.dll", while "dir\plugin" and "plugin.bin" stay as they are; the empty name has neither
  // and becomes ".dll".
  ExpectFileNames(ycore::PathRules::Windows, {
                                                 {u"plugin", u"plugin.dll"},
                                                 {u"plugin.bin", u"plugin.bin"},
                                                 {u"dir\\plugin", u"dir\\plugin"},
                                                 {u"dir/plugin", u"dir/plugin"},
                                                 {u"C:\\lib\\x.y\\plugin", u"C:\\lib\\x.y\\plugin"},
                                                 {u"", u".dll"},
                                             });
}

TEST(DllMakeFileName, PosixRules) {
  // Here only '/' separates, so the backslash in "dir\plugin" is an ordinary character and the
  // extension is added. In "libplugin.so.1" the dots alone keep the name unchanged.
  ExpectFileNames(ycore::PathRules::Posix, {
                                               {u"plugin", u"plugin.so"},
                                               {u"libplugin.so.1", u"libplugin.so.1"},
                                               {u"dir/plugin", u"dir/plugin"},
                                               {u"dir\\plugin", u"dir\\plugin.so"},
                                               {u"", u".so"},
                                           });
}

// Null is treated like the empty name in the two tables above, but through the public function and
// so by the host's own rules.
TEST(DllMakeFileName, ANullNameGetsTheExtensionAlone) {
  HYString hResult = nullptr;
  Y_ASSERT_OK(YDllMakeFileName(nullptr, &hResult));
#ifdef _WIN32
  EXPECT_EQ(".dll", Narrow(ytest::TakeShownTextW(hResult)));
#else
  EXPECT_EQ(".so", Narrow(ytest::TakeShownTextW(hResult)));
#endif
}

// ---- Argument checks ------------------------------------------------------------------

TEST(DllArguments, AreCheckedInOrder) {
  HYDll hDll = nullptr;
  HYDll hOut = nullptr;
  HYString hString = nullptr;
  void* pValue = nullptr;
  // A valid object is needed for the GetHandle case with a null phValue; without it the check of
  // hDll would answer first.
  Y_ASSERT_OK(YDllGetLoadedA(nullptr, &hDll));
  const char16_t* kPathEmpty = u"The specified path is NULL, empty string or white space";
  // Where several arguments are bad, the expected error shows which is checked first. A blank path
  // is reported before the null phDll, and GetProcAddress checks the name, then pAddr, then hDll.
  // Reordering checks in the library breaks these cases even if each check is still there.
  ytest::ExpectErrors({
      {"Load NULL", [&] { return YDllLoad(nullptr, &hOut); }, Y_E_INVALID_ARGUMENT, kPathEmpty, nullptr},
      {"Load blank", [&] { return YDllLoadW(u"  ", nullptr); }, Y_E_INVALID_ARGUMENT, kPathEmpty, nullptr},
      {"Load phDll", [&] { return YDllLoadW(u"x", nullptr); }, Y_E_ARGUMENT_NULL, u"phDll is NULL", u"phDll"},
      {"GetLoaded phDll", [&] { return YDllGetLoadedW(nullptr, nullptr); }, Y_E_ARGUMENT_NULL, u"phDll is NULL",
       u"phDll"},
      {"FromHandle phDll", [&] { return YDllFromHandle(nullptr, Y_FALSE, nullptr); }, Y_E_ARGUMENT_NULL,
       u"phDll is NULL", u"phDll"},
      {"FromHandle handle", [&] { return YDllFromHandle(nullptr, Y_FALSE, &hOut); }, Y_E_ARGUMENT_NULL,
       u"handle is NULL", u"handle"},
      {"GetFromAddress", [&] { return YDllGetFromAddress(&pValue, nullptr); }, Y_E_ARGUMENT_NULL, u"phDll is NULL",
       u"phDll"},
      {"GetProcAddress empty", [&] { return YDllGetProcAddressA(nullptr, "", nullptr); }, Y_E_INVALID_ARGUMENT,
       u"hName is NULL or an empty string", u"hName"},
      {"GetProcAddress pAddr", [&] { return YDllGetProcAddressA(nullptr, "x", nullptr); }, Y_E_ARGUMENT_NULL,
       u"pAddr is NULL", u"pAddr"},
      {"GetProcAddress hDll", [&] { return YDllGetProcAddressA(nullptr, "x", &pValue); }, Y_E_ARGUMENT_NULL,
       u"hDll is NULL", u"hDll"},
      {"GetHandle hDll", [&] { return YDllGetHandle(nullptr, nullptr); }, Y_E_ARGUMENT_NULL, u"hDll is NULL",
       u"hDll"},
      {"GetHandle phValue", [&] { return YDllGetHandle(hDll, nullptr); }, Y_E_ARGUMENT_NULL, u"phValue is NULL",
       u"phValue"},
      {"MakeFileName phResult", [&] { return YDllMakeFileName(nullptr, nullptr); }, Y_E_ARGUMENT_NULL,
       u"phResult is NULL", u"phResult"},
      {"MakeFileNameA szPath", [&] { return YDllMakeFileNameA(nullptr, &hString); }, Y_E_ARGUMENT_NULL,
       u"szPath is NULL", u"szPath"},
      {"MakeFileNameW szPath", [&] { return YDllMakeFileNameW(nullptr, &hString); }, Y_E_ARGUMENT_NULL,
       u"szPath is NULL", u"szPath"},
      {"GetModuleFileName", [&] { return YDllGetModuleFileName(nullptr, nullptr); }, Y_E_ARGUMENT_NULL,
       u"phFileName is NULL", u"phFileName"},
      {"GetFileNameFromAddress", [&] { return YDllGetFileNameFromAddress(&pValue, nullptr); }, Y_E_ARGUMENT_NULL,
       u"phFileName is NULL", u"phFileName"},
  });
  // Released only after the table has run, because its lambdas capture hDll by reference.
  Release(hDll);
}

}  // namespace
