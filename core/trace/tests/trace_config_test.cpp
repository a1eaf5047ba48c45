// Tests of the trace configuration file.  The file is read once, when the
// core starts, from beside the host executable; so every scenario writes its
// ".y.ini" beside this test program and starts the core in a child process of
// its own, which reports through its exit code.  The program's tests hold a
// lock of their own in CTest, as they share that one file.
#include "core/trace/trace_private.h"
#include "core/trace.h"
#include "platform/platform.h"
#include "core/runtime/tests/child_scenario.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

// A null module means the running program. The string is built from the returned length, so it
// does not depend on a terminator, and the path class converts the UTF-16 text to the platform's
// own form.
std::filesystem::path ExecutablePath() {
  char16_t buffer[4096];
  uint32_t length = YPlatformGetModuleFileNameW(nullptr, buffer, 4096);
  return std::filesystem::path(std::u16string(buffer, length));
}

// The last extension is replaced, or the new one appended if there is none: both "tests.exe" and
// "tests" give "tests.y.ini".
std::filesystem::path ConfigPath() {
  std::filesystem::path path = ExecutablePath();
  path.replace_extension(".y.ini");
  return path;
}

// Removes a directory as well as a file, as one scenario puts a directory there. The error code
// overload keeps a missing file from throwing.
void RemoveConfig() {
  std::error_code error;
  std::filesystem::remove_all(ConfigPath(), error);
}

// Writes the configuration bytes beside the executable, writable by its owner
// alone whatever the umask, as the core trusts no other file.
void WriteConfig(const std::string& bytes) {
  // Starting from nothing clears away a file or directory left by a scenario that stopped early,
  // along with its permissions, which truncating an existing file would keep.
  RemoveConfig();
  {
    // Binary mode keeps the line ends as each scenario wrote them, "\r\n" or "\n". The inner block
    // closes the stream, so the bytes are written out before the permissions change and the core
    // starts.
    std::ofstream out(ConfigPath(), std::ios::binary);
    out << bytes;
  }
  std::error_code error;
  // Takes away just the two write bits of group and others and leaves the rest of the mode as it
  // was.
  std::filesystem::permissions(ConfigPath(), std::filesystem::perms::group_write | std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove, error);
}

// Filled by Sink, which has no other way to hand its text to the scenario.
std::string gDebugText;

// Appends narrow and wide text alike, skips whichever is null, and turns wide units of 128 and
// above into '?' so that scenarios can search for plain ASCII.
void Sink(const char* szText, const char16_t* szWideText) {
  if (szText != nullptr) gDebugText += szText;
  for (const char16_t* p = szWideText; p != nullptr && *p != 0; ++p) gDebugText.push_back(*p < 128 ? char(*p) : '?');
}

// The names of a source's listeners, joined by ",".
std::string ListenerNames(HYTraceSource hSource) {
  // The names come in the source's own order, so a comparison with "Default,Second" checks the
  // order as well. No listeners give an empty string.
  std::string names;
  YInt32 count = 0;
  YTraceSourceGetListenerCount(hSource, &count);
  for (YInt32 i = 0; i < count; ++i) {
    HYTraceListener hListener = nullptr;
    YTraceSourceGetListener(hSource, i, &hListener);
    HYString hName = nullptr;
    YTraceListenerGetName(hListener, &hName);
    const YWChar* sz = nullptr;
    YStringGetBufferW(hName, nullptr, &sz);
    if (i > 0) names += ",";
    // Each unit is cut to one char, which is enough for the ASCII names used here.
    for (const YWChar* p = sz; *p != 0; ++p) names.push_back(static_cast<char>(*p));
    YStringUnref(hName);
    // The listener and its name are both references handed out by the getters, so each round
    // releases the two.
    YObjectUnref(reinterpret_cast<HYObject>(hListener));
  }
  return names;
}

YTraceEventType LevelOf(HYTraceSource hSource) {
  // No scenario expects ytetAll, so a getter that failed to write a level would show up as a
  // mismatch.
  YTraceEventType level = ytetAll;
  YTraceSourceGetLevel(hSource, &level);
  return level;
}

// The number of global listeners of a name.
int GlobalListenerCount(const YWChar* szName) {
  // The result is 0 or 1: one lookup tells whether a listener of this name exists, not how many
  // share it.
  HYTraceListener hListener = nullptr;
  YInt32 index = -1;
  YTraceFindListenerW(szName, &index, &hListener);
  if (hListener == nullptr) return 0;
  YObjectUnref(reinterpret_cast<HYObject>(hListener));
  return 1;
}

// Gives null when no listener has the name. Otherwise the caller owns the reference and releases
// it.
HYTraceListener Find(const YWChar* szName) {
  HYTraceListener hListener = nullptr;
  YTraceFindListenerW(szName, nullptr, &hListener);
  return hListener;
}

// The level is the one the program asks for; a matching source section may replace it during
// creation. Call it after the core has started, and release the result.
HYTraceSource NewSource(const YWChar* szName, YTraceEventType level = ytetNone) {
  HYTraceSource hSource = nullptr;
  CHECK_IN_CHILD(Y_SUCCEEDED(YTraceSourceCreateExW(szName, level, &hSource)));
  return hSource;
}

// Takes void* so that sources and listeners go through one function without a cast at each call.
// Null is ignored.
void Release(void* h) {
  if (h != nullptr) YObjectUnref(static_cast<HYObject>(h));
}

// ---- Scenarios ------------------------------------------------------------------------------

void NoFileGivesDefaultsOnly() {
  RemoveConfig();
  CHECK_IN_CHILD(Y_SUCCEEDED(YCoreStart()));
  CHECK_IN_CHILD(ListenerNames(ycore::CoreErrorSource()) == "Default");
  // The two core sources start at different levels without a file: one is off, the other already
  // reports errors.
  CHECK_IN_CHILD(LevelOf(ycore::CoreErrorSource()) == ytetNone);
  CHECK_IN_CHILD(LevelOf(ycore::CoreErrorSuppressedSource()) == ytetError);
  HYTraceSource hSource = NewSource(u"App/One", ytetWarning);
  CHECK_IN_CHILD(ListenerNames(hSource) == "Default");
  CHECK_IN_CHILD(LevelOf(hSource) == ytetWarning);
  Release(hSource);
  YBoolean value = Y_FALSE;
  // The variable holds the opposite of the expected answer before each of the two getters, so a
  // getter that writes nothing fails its check.
  YTraceGetUseGlobalLock(&value);
  CHECK_IN_CHILD(value == Y_TRUE);
  YTraceGetAutoFlush(&value);
  CHECK_IN_CHILD(value == Y_FALSE);
  YCoreStop(Y_FALSE);
}

void DirectoryCountsAsNoFile() {
  RemoveConfig();
  // The directory has exactly the name the core looks for. The core must start as if no file were
  // there, not fail.
  std::filesystem::create_directory(ConfigPath());
  CHECK_IN_CHILD(Y_SUCCEEDED(YCoreStart()));
  CHECK_IN_CHILD(ListenerNames(ycore::CoreErrorSource()) == "Default");
  YCoreStop(Y_FALSE);
  RemoveConfig();
}

// The example of the file's format: a listener added, and a source section
// for every core source that raises the level and adds it.
void SourceSectionRaisesCoreErrorAndAddsAListener() {
  // The text also tries the reader's tolerance: a byte-order mark, a "#" line, an empty line,
  // spaces around "=", and a ";" comment after a value. The listener must end up named just
  // "Second".
  WriteConfig(
      "\xEF\xBB\xBF# trace settings\r\n"
      "[YTrace.Listeners.Add]\r\n"
      "Type = YDefaultTraceListener\r\n"
      "Name = Second ; a comment\r\n"
      "TraceOutputOptions = ThreadId\r\n"
      "\r\n"
      "[YTrace.Source]\r\n"
      "Name=Core/*\r\n"
      "Level=Error\r\n"
      "AddListener=Second\r\n");
  CHECK_IN_CHILD(Y_SUCCEEDED(YCoreStart()));
  CHECK_IN_CHILD(LevelOf(ycore::CoreErrorSource()) == ytetError);
  CHECK_IN_CHILD(LevelOf(ycore::CoreErrorSuppressedSource()) == ytetError);
  // The added listener comes after "Default", which a source section keeps unless it says
  // otherwise.
  CHECK_IN_CHILD(ListenerNames(ycore::CoreErrorSource()) == "Default,Second");
  CHECK_IN_CHILD(ListenerNames(ycore::CoreErrorSuppressedSource()) == "Default,Second");
  HYTraceListener hSecond = Find(u"Second");
  YTraceOptions options = ytoNone;
  YTraceListenerGetTraceOutputOptions(hSecond, &options);
  CHECK_IN_CHILD(options == ytoThreadId);
  Release(hSecond);
  // A reported error now reaches both listeners as an Error event.
  YPlatformSetDebugSink(Sink);
  gDebugText.clear();
  YErrorSetLastW(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue", 0, nullptr, 0);
  YPlatformSetDebugSink(nullptr);
  // Both listeners write to the debug output, so the same header must appear twice. The second
  // search starts one character after the first hit and cannot find that hit again. The id -11 is
  // the error's code.
  size_t first = gDebugText.find("Core/Error Error: -11 : ");
  CHECK_IN_CHILD(first != std::string::npos);
  CHECK_IN_CHILD(gDebugText.find("Core/Error Error: -11 : ", first + 1) != std::string::npos);
  // This line comes from the options that the file gave to "Second".
  CHECK_IN_CHILD(gDebugText.find("\r\n    ThreadId=") != std::string::npos);
  // Other sources get only "Default".
  HYTraceSource hSource = NewSource(u"App/One");
  CHECK_IN_CHILD(ListenerNames(hSource) == "Default");
  Release(hSource);
  YCoreStop(Y_FALSE);
  RemoveConfig();
}

void ListenersEditedAndRemoved() {
  // Sections on listeners act on what came before them: two are added, then "Default" and "Kept"
  // are edited, then "Gone" is removed. Removing "Nobody" and adding the removed "Gone" to a
  // source have no effect, and the Type in an edit is passed over.
  WriteConfig(
      "[YTrace.Listeners.Add]\n"
      "Type=YDefaultTraceListener\n"
      "Name=Gone\n"
      "[YTrace.Listeners.Add]\n"
      "Type=YDefaultTraceListener\n"
      "Name=Kept\n"
      "FilterEventTypes=Error, Warning\n"
      "[YTrace.Listeners.Edit]\n"
      "Name=Default\n"
      "Type=ignored in an edit\n"
      "FilterEventTypes=Critical\n"
      "TraceOutputOptions=ProcessId,ThreadId\n"
      "[YTrace.Listeners.Edit]\n"
      "Name=Kept\n"
      "FilterEventTypes=error\n"
      "[YTrace.Listeners.Remove]\n"
      "Name=Gone\n"
      "[YTrace.Listeners.Remove]\n"
      "Name=Nobody\n"
      "[YTrace.Source]\n"
      "Name=App/*\n"
      "AddListener=Kept\n"
      "AddListener=Gone\n");
  CHECK_IN_CHILD(Y_SUCCEEDED(YCoreStart()));
  CHECK_IN_CHILD(GlobalListenerCount(u"Gone") == 0);
  HYTraceListener hDefault = Find(u"Default");
  YTraceEventType filter = ytetNone;
  YTraceOptions options = ytoNone;
  YTraceListenerGetFilterEventTypes(hDefault, &filter);
  YTraceListenerGetTraceOutputOptions(hDefault, &options);
  CHECK_IN_CHILD(filter == ytetCritical);
  // A comma-separated list sets several flags at once.
  CHECK_IN_CHILD(options == (ytoProcessId | ytoThreadId));
  Release(hDefault);
  // Enum names of the listener keys compare case-sensitively: "error" left
  // the filter as it was.
  HYTraceListener hKept = Find(u"Kept");
  YTraceListenerGetFilterEventTypes(hKept, &filter);
  // Had "error" been taken, the filter would be Error alone. Both flags from the add section are
  // still there.
  CHECK_IN_CHILD(filter == (ytetError | ytetWarning));
  Release(hKept);
  HYTraceSource hSource = NewSource(u"App/Two");
  CHECK_IN_CHILD(ListenerNames(hSource) == "Default,Kept");
  Release(hSource);
  YCoreStop(Y_FALSE);
  RemoveConfig();
}

void ClearSectionRemovesTheDefault() {
  // The clear section drops the listener added above it as well as the built-in one, whatever its
  // own Name says. The source section then asks for a "Default" that no longer exists.
  WriteConfig(
      "[YTrace.Listeners.Add]\n"
      "Type=YDefaultTraceListener\n"
      "Name=Early\n"
      "[YTrace.Listeners.Clear]\n"
      "Name=ignored\n"
      "[YTrace.Source]\n"
      "Name=App/Cleared\n"
      "AddListener=Default\n");
  CHECK_IN_CHILD(Y_SUCCEEDED(YCoreStart()));
  CHECK_IN_CHILD(GlobalListenerCount(u"Default") == 0);
  CHECK_IN_CHILD(GlobalListenerCount(u"Early") == 0);
  // The core's own sources lose the listener too, not just sources created later.
  CHECK_IN_CHILD(ListenerNames(ycore::CoreErrorSource()).empty());
  HYTraceSource hSource = NewSource(u"App/Cleared");
  CHECK_IN_CHILD(ListenerNames(hSource).empty());
  Release(hSource);
  YCoreStop(Y_FALSE);
  // A later add section makes a new "Default".
  RemoveConfig();
}

void ClearThenNewDefault() {
  // The add section gives no Name, and the new listener is still found as "Default". Its Verbose
  // filter shows that it is the one from the file.
  WriteConfig(
      "[YTrace.Listeners.Clear]\n"
      "[YTrace.Listeners.Add]\n"
      "Type=YDefaultTraceListener\n"
      "FilterEventTypes=Verbose\n");
  CHECK_IN_CHILD(Y_SUCCEEDED(YCoreStart()));
  CHECK_IN_CHILD(ListenerNames(ycore::CoreErrorSource()) == "Default");
  HYTraceListener hDefault = Find(u"Default");
  YTraceEventType filter = ytetNone;
  YTraceListenerGetFilterEventTypes(hDefault, &filter);
  CHECK_IN_CHILD(filter == ytetVerbose);
  Release(hDefault);
  YCoreStop(Y_FALSE);
  RemoveConfig();
}

void SourceSectionRules() {
  // Each source name below tries one rule, and the table after the start gives the outcome. In
  // this text a pair stands before any section, a section has two Names, and "App/Lower" is
  // matched by two sections. "information" in small letters is accepted as a level here, unlike
  // the names in a listener's filter.
  WriteConfig(
      "pair=before any section\n"
      "[ytrace.source]\n"
      "Name=App/Case\n"
      "Level=Verbose\n"
      "[YTrace.Source]\n"
      "Name=App/Exact\n"
      "Name=App/Lower\n"
      "Level=information\n"
      "[YTrace.Source]\n"
      "Name=App/Lower\n"
      "Level=Critical\n"
      "[YTrace.Source]\n"
      "Name=App/All\n"
      "Level=All\n"
      "[YTrace.Source]\n"
      "Name=App/Three\n"
      "Level=3\n"
      "[YTrace.Source]\n"
      "Name=App/Cleared\n"
      "ClearListeners=False\n"
      "[YTrace.Source]\n"
      "Level=Verbose\n"
      "[YTrace.Source]\n"
      "Name=App/Removed\n"
      "RemoveListener=Default\n"
      "[YTrace.Source]\n"
      "Name=\n"
      "Level=Verbose\n"
      "[Other]\n"
      "Name=App/Other\n");
  CHECK_IN_CHILD(Y_SUCCEEDED(YCoreStart()));
  // "created" is the level passed at creation and "level" the one expected afterwards. Where they
  // are equal the file must have changed nothing. For "App/Lower" they differ: created at Error,
  // it gets Information from the first matching section, not Critical from the second.
  struct Expectation {
    const YWChar* name;
    YTraceEventType created;
    YTraceEventType level;
    const char* listeners;
  };
  const Expectation expectations[] = {
      {u"App/Case", ytetError, ytetError, "Default"},                // section name case differs: ignored
      {u"App/Exact", ytetError, ytetError, "Default"},               // the last Name won
      {u"App/Lower", ytetError, ytetInformation, "Default"},         // the first match wins; case ignored
      {u"App/All", ytetWarning, ytetWarning, "Default"},             // "All" is no level
      {u"App/Three", ytetWarning, ytetWarning, "Default"},           // 3 is no level
      {u"App/Cleared", ytetNone, ytetNone, ""},                      // any value clears
      {u"App/Removed", ytetNone, ytetNone, ""},                      //
      {u"App/Other", ytetCritical, ytetCritical, "Default"},         // other sections are ignored
      {u"App/Unnamed", ytetNone, ytetNone, "Default"},               // a section without Name is discarded
  };
  for (const Expectation& e : expectations) {
    HYTraceSource hSource = NewSource(e.name, e.created);
    CHECK_IN_CHILD(LevelOf(hSource) == e.level);
    CHECK_IN_CHILD(ListenerNames(hSource) == e.listeners);
    // The checks read the same for every row, so a mismatch also prints the source's name to show
    // which row it was.
    if (LevelOf(hSource) != e.level || ListenerNames(hSource) != e.listeners) {
      std::string name;
      for (const YWChar* p = e.name; *p != 0; ++p) name.push_back(static_cast<char>(*p));
      std::fprintf(stderr, "  for the source %s\n", name.c_str());
    }
    Release(hSource);
  }
  YCoreStop(Y_FALSE);
  RemoveConfig();
}

// A problem in the file never stops the library: it is passed to the
// suppressed-error path, the rest of the file applies, and exactly one
// "Default" listener exists.
void ProblemsAreSuppressedAndTheRestApplies() {
  // Each bad value costs only its own part. "yes" is no boolean, a list is no level, and an add
  // section with an unusable type, no type or bad options makes no listener. The sections around
  // them still count, up to the last one, which sets Verbose.
  WriteConfig(
      "[YTrace]\n"
      "AutoFlush=yes\n"
      "UseGlobalLock=false\n"
      "[YTrace.Source]\n"
      "Name=App/Several\n"
      "Level=Error,Warning\n"
      "AddListener=Added\n"
      "[YTrace.Listeners.Add]\n"
      "Type=YConsoleTraceListener\n"
      "Name=Unknown\n"
      "[YTrace.Listeners.Add]\n"
      "Name=NoType\n"
      "[YTrace.Listeners.Add]\n"
      "Type=YDefaultTraceListener\n"
      "Name=BadOptions\n"
      "TraceOutputOptions=64\n"
      "[YTrace.Listeners.Add]\n"
      "Type=YDefaultTraceListener\n"
      "Name=Added\n"
      "[YTrace.Source]\n"
      "Name=Core/ErrorSuppressed\n"
      "Level=Verbose\n");
  CHECK_IN_CHILD(Y_SUCCEEDED(YCoreStart()));
  CHECK_IN_CHILD(GlobalListenerCount(u"Unknown") == 0);
  CHECK_IN_CHILD(GlobalListenerCount(u"NoType") == 0);
  // One bad option drops the whole add section: the listener is not made with default options
  // instead.
  CHECK_IN_CHILD(GlobalListenerCount(u"BadOptions") == 0);
  CHECK_IN_CHILD(GlobalListenerCount(u"Added") == 1);
  CHECK_IN_CHILD(LevelOf(ycore::CoreErrorSuppressedSource()) == ytetVerbose);
  YBoolean value = Y_TRUE;
  YTraceGetUseGlobalLock(&value);
  // The good setting takes effect although the line before it in the same section was refused.
  CHECK_IN_CHILD(value == Y_FALSE);
  YTraceGetAutoFlush(&value);
  CHECK_IN_CHILD(value == Y_FALSE);
  HYTraceSource hSource = NewSource(u"App/Several", ytetCritical);
  CHECK_IN_CHILD(hSource != nullptr);
  // The refused level list leaves the level given at creation.
  CHECK_IN_CHILD(LevelOf(hSource) == ytetCritical);
  // The source section stands before the section that adds "Added" and still finds it, as
  // listeners are looked up when the source is created, after the whole file was read.
  CHECK_IN_CHILD(ListenerNames(hSource) == "Default,Added");
  Release(hSource);
  // The step is done: a setter takes effect over the file's value.
  CHECK_IN_CHILD(Y_SUCCEEDED(YTraceSetAutoFlush(Y_TRUE)));
  YTraceGetAutoFlush(&value);
  CHECK_IN_CHILD(value == Y_TRUE);
  int defaults = 0;
  for (HYTraceSource h : {ycore::CoreErrorSource(), ycore::CoreErrorSuppressedSource()}) {
    // A position of 0 means that "Default" comes first in the source's list. Each core source adds
    // one, so the sum must be 2.
    defaults += ListenerNames(h).find("Default") == 0 ? 1 : 0;
  }
  CHECK_IN_CHILD(defaults == 2);
  YCoreStop(Y_FALSE);
  RemoveConfig();
}

void SettingsAreRead() {
  // "TRUE" and "False" show that the case of a boolean does not matter, and the unknown key
  // "Other" does no harm. Both values are the opposite of the defaults, so the checks cannot pass
  // without the file.
  WriteConfig("[YTrace]\nAutoFlush = TRUE\nUseGlobalLock = False\nOther = x\n");
  CHECK_IN_CHILD(Y_SUCCEEDED(YCoreStart()));
  YBoolean value = Y_FALSE;
  YTraceGetAutoFlush(&value);
  CHECK_IN_CHILD(value == Y_TRUE);
  YTraceGetUseGlobalLock(&value);
  CHECK_IN_CHILD(value == Y_FALSE);
  YCoreStop(Y_FALSE);
  RemoveConfig();
}

#if !defined(_WIN32)
// A file that others may write is not honoured.
void FileWritableByOthersIsIgnored() {
  WriteConfig("[YTrace.Source]\nName=Core/Error\nLevel=Verbose\n");
  // This has to follow WriteConfig, which takes the same permission away, and come before the core
  // starts and reads the file.
  std::filesystem::permissions(ConfigPath(), std::filesystem::perms::others_write, std::filesystem::perm_options::add);
  CHECK_IN_CHILD(Y_SUCCEEDED(YCoreStart()));
  // Had the file been read, the level would be Verbose.
  CHECK_IN_CHILD(LevelOf(ycore::CoreErrorSource()) == ytetNone);
  CHECK_IN_CHILD(ListenerNames(ycore::CoreErrorSource()) == "Default");
  YCoreStop(Y_FALSE);
  RemoveConfig();
}
// Registered inside the platform condition, as the scenario itself exists only there.
TEST(TraceConfigFile, FileWritableByOthersIsIgnored) { EXPECT_SCENARIO(FileWritableByOthersIsIgnored); }
#endif

TEST(TraceConfigFile, NoFileGivesDefaultsOnly) { EXPECT_SCENARIO(NoFileGivesDefaultsOnly); }
TEST(TraceConfigFile, DirectoryCountsAsNoFile) { EXPECT_SCENARIO(DirectoryCountsAsNoFile); }
TEST(TraceConfigFile, SourceSectionRaisesCoreErrorAndAddsAListener) {
  EXPECT_SCENARIO(SourceSectionRaisesCoreErrorAndAddsAListener);
}
TEST(TraceConfigFile, ListenersEditedAndRemoved) { EXPECT_SCENARIO(ListenersEditedAndRemoved); }
TEST(TraceConfigFile, ClearSectionRemovesTheDefault) { EXPECT_SCENARIO(ClearSectionRemovesTheDefault); }
TEST(TraceConfigFile, ClearThenNewDefault) { EXPECT_SCENARIO(ClearThenNewDefault); }
TEST(TraceConfigFile, SourceSectionRules) { EXPECT_SCENARIO(SourceSectionRules); }
TEST(TraceConfigFile, ProblemsAreSuppressedAndTheRestApplies) {
  EXPECT_SCENARIO(ProblemsAreSuppressedAndTheRestApplies);
}
TEST(TraceConfigFile, SettingsAreRead) { EXPECT_SCENARIO(SettingsAreRead); }

}  // namespace

// The program starts no core of its own: each scenario starts it in its child.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The result is non-zero if a test failed, which is how CTest learns of it.
  return RUN_ALL_TESTS();
}
