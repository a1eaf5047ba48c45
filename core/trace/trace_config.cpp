// The trace configuration file: listener sections that add, edit and remove
// global listeners, source sections that give sources a level and listener
// operations, and the "YTrace" settings.  A problem in the file is passed to
// the suppressed-error path and the rest of the file still applies.
#include "core/trace/trace_private.h"

#include "core/io.h"
#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"
#include "platform/platform.h"

namespace {

// Applies a trace configuration file in one pass over the reader's events. Section starts clear
// the pending configs, key-value pairs fill a listener or source config, and the section end
// applies what was gathered, so a section takes effect as a whole while the "YTrace" settings take
// effect key by key. Failures inside a section go through Suppressing and leave the loop running;
// failures of the reader itself, or of clearing the global listeners, end it. The exported
// listener functions work on a filled config alone and do not need the reader.
constexpr YInt32 kOperationAdd = 1;
constexpr YInt32 kOperationEdit = 2;
constexpr YInt32 kOperationRemove = 3;
constexpr YInt32 kSourceAddListener = 1;
constexpr YInt32 kSourceRemoveListener = 3;
constexpr YInt32 kSourceClearListeners = 4;

// A null string matches nothing, and a comparison that fails counts as no match, so callers can
// test sections, keys and type names without a separate null or error check.
bool Is(HYString hText, const YWChar* szText) {
  YBoolean equal = Y_FALSE;
  if (hText == nullptr) return false;
  return Y_SUCCEEDED(YStringEqualsCharsW(hText, szText, -1, Y_FALSE, &equal)) && equal != 0;
}

// Runs a step whose failure must not end the reading: the thread's last error
// is moved aside, a failure goes to the suppressed-error path, and the saved
// error is put back.
template <typename Step>
void Suppressing(Step step) {
  // The reference keeps the saved error object alive while the step overwrites the thread's last
  // error.
  ycore::Ref<HYError> saved;
  YErrorGetLast(nullptr, saved.out());
  YResult result = step();
  if (Y_FAILED(result)) YErrorSuppressed(result);
  if (saved.get() != nullptr) YErrorSetLastObject(saved.get(), Y_ERROR_FLAG_KEEP_CALL_STACK);
}

// Clones the new value before dropping the old one, so a failed clone leaves the variable as it
// was. When a key is repeated in one section, the last value therefore wins and the earlier string
// is released.
YResult ReplaceString(HYString hValue, HYString* phVariable) {
  HYString hCopy = nullptr;
  Y_CHECK(YStringClone(hValue, &hCopy));
  YStringUnref(*phVariable);
  *phVariable = hCopy;
  return Y_OK;
}

// On failure the result stays untouched, so callers set it to false beforehand.
YResult IsInstance(YTypeOfProc pTypeOf, HYTraceListener hListener, bool* pResult) {
  YBoolean value = Y_FALSE;
  Y_CHECK(YTypeIsInstanceByTypeOf(pTypeOf, ycore::ListenerAsObject(hListener), &value));
  *pResult = value != 0;
  return Y_OK;
}

}  // namespace

// Releases the strings and nulls the handles, so a second call finds nothing to release; Pending
// relies on this when its destructor runs after a reset. The operation and the "has" flags keep
// their values.
extern "C" YResult YTraceListenerConfigDispose(YTraceListenerConfig* pConfig) noexcept {
  Y_CHECK_ARG_NULL(pConfig);
  YStringUnref(pConfig->hType);
  YStringUnref(pConfig->hName);
  YStringUnref(pConfig->hFileName);
  pConfig->hType = nullptr;
  pConfig->hName = nullptr;
  pConfig->hFileName = nullptr;
  return Y_OK;
}

// Builds and configures the listener in a local reference and hands it out only at the end. Any
// failing step releases the half-configured listener and leaves the output null, which
// YTraceApplyListenerConfig uses as its sign of failure.
extern "C" YResult YTraceCreateListenerFromConfig(const YTraceListenerConfig* pConfig,
                                                  HYTraceListener* phListener) noexcept {
  Y_CHECK_ARG_NULL(pConfig);
  Y_CHECK_ARG_NULL(phListener);
  *phListener = nullptr;
  if (pConfig->operation != kOperationAdd) {
    return Y_REPORT_INVALID_ENUM(pConfig->operation);
  }
  // A listener section that adds but never gave a "Type" key ends here.
  Y_CHECK_ARG_NULL(pConfig->hType);
  ycore::Ref<HYTraceListener> listener;
  if (Is(pConfig->hType, u"YDefaultTraceListener")) {
    Y_CHECK(YDefaultTraceListenerCreate(listener.out()));
    // For this type the file name is a property set after creation; a text-writer listener gets
    // its file through the choice of create function instead.
    if (pConfig->hFileName != nullptr) Y_CHECK(YDefaultTraceListenerSetLogFileName(listener.get(), pConfig->hFileName));
  } else if (Is(pConfig->hType, u"YTextWriterTraceListener")) {
    Y_CHECK(pConfig->hFileName != nullptr ? YTextWriterTraceListenerCreateFromFile(pConfig->hFileName, listener.out())
                                          : YTextWriterTraceListenerCreate(listener.out()));
  } else if (Is(pConfig->hType, u"YConsoleTraceListenerCreate")) {
    Y_CHECK(YConsoleTraceListenerCreate(listener.out()));
  } else {
    return Y_REPORT(Y_E_OPERATION_FAILED, u"Unknown trace listener type specified in configuration", nullptr);
  }
  if (pConfig->hName != nullptr) Y_CHECK(YTraceListenerSetName(listener.get(), pConfig->hName));
  if (pConfig->hasFilterEventTypes)
    Y_CHECK(YTraceListenerSetFilterEventTypes(listener.get(), pConfig->filterEventTypes));
  if (pConfig->hasTraceOutputOptions) {
    // The setter refuses bits outside its mask, and that refusal discards the whole new listener,
    // not just this setting.
    Y_CHECK(YTraceListenerSetTraceOutputOptions(listener.get(), pConfig->traceOutputOptions));
  }
  *phListener = listener.release();
  return Y_OK;
}

// Changes only what the config carries, in the order filter, output options, file. A failing step
// stops the later ones, but settings already made stay. The type and name in the config are not
// applied; the name only serves the caller to find the listener.
extern "C" YResult YTraceEditListenerFromConfig(const YTraceListenerConfig* pConfig,
                                                HYTraceListener hListener) noexcept {
  Y_CHECK_ARG_NULL(pConfig);
  Y_CHECK_ARG_KIND(hListener, YTraceListener);
  YResult result = Y_OK;
  if (pConfig->hasFilterEventTypes) result = YTraceListenerSetFilterEventTypes(hListener, pConfig->filterEventTypes);
  if (Y_SUCCEEDED(result) && pConfig->hasTraceOutputOptions) {
    result = YTraceListenerSetTraceOutputOptions(hListener, pConfig->traceOutputOptions);
  }
  if (Y_FAILED(result) || pConfig->hFileName == nullptr) return result;
  bool isDefault = false;
  Y_CHECK(IsInstance(YDefaultTraceListenerTypeOf, hListener, &isDefault));
  // A default listener takes the name itself, while a text-writer listener needs an opened writer.
  // Any other type ignores the file name and the edit still succeeds.
  if (isDefault) return YDefaultTraceListenerSetLogFileName(hListener, pConfig->hFileName);
  bool isTextWriter = false;
  result = IsInstance(YTextWriterTraceListenerTypeOf, hListener, &isTextWriter);
  if (Y_FAILED(result) || !isTextWriter) return result;
  ycore::Ref<HYObject> writer;
  // The new log is opened before the listener is touched, so a file that cannot be opened leaves
  // the listener with its present writer.
  Y_CHECK(ycore::TraceOpenLogWriter(pConfig->hFileName, yeUtf16LE, 1024, writer.out()));
  return YTextWriterTraceListenerSetWriter(hListener, writer.get());
}

// Carries out one listener section. Failures while creating or editing a listener are suppressed
// here and count as success, whereas failures of finding, adding to or removing from the global
// list are returned. An unknown operation, a missing name for edit or remove, and a name that is
// not found all change nothing.
extern "C" YResult YTraceApplyListenerConfig(const YTraceListenerConfig* pConfig) noexcept {
  Y_CHECK_ARG_NULL(pConfig);
  if (pConfig->operation == kOperationAdd) {
    ycore::Ref<HYTraceListener> listener;
    Suppressing([&] { return YTraceCreateListenerFromConfig(pConfig, listener.out()); });
    // Creation failed and has already been passed to the suppressed-error path, so there is
    // nothing to add.
    if (listener.get() == nullptr) return Y_OK;
    return ycore::TraceAddGlobalListener(listener.get());
  }
  if (pConfig->operation != kOperationEdit && pConfig->operation != kOperationRemove) return Y_OK;
  if (pConfig->hName == nullptr) return Y_OK;
  // Filled by the search together with the listener; only removal needs the position.
  YInt32 index = -1;
  ycore::Ref<HYTraceListener> listener;
  YResult result = YTraceFindListener(pConfig->hName, &index, listener.out());
  if (Y_FAILED(result) || listener.get() == nullptr) return result;
  if (pConfig->operation == kOperationEdit) {
    Suppressing([&] { return YTraceEditListenerFromConfig(pConfig, listener.get()); });
  } else {
    result = ycore::TraceRemoveGlobalListenerAt(index);
  }
  return result;
}

// ---- Reading the file ----------------------------------------------------------------------

namespace {

// A key of the section "YTrace".
YResult ReadSettingsKey(HYObject hReader, HYString hKey, HYString hValue) {
  Y_CHECK_ARG_NULL(hReader);
  bool autoFlush = Is(hKey, u"AutoFlush");
  // Unknown keys are skipped before their value is parsed, so their text can be anything.
  if (!autoFlush && !Is(hKey, u"UseGlobalLock")) return Y_OK;
  YBoolean value = Y_FALSE;
  // Parsing comes before either setter, so text that is not a boolean leaves the setting
  // unchanged.
  Y_CHECK(YBooleanParse(hValue, nullptr, &value));
  if (autoFlush) {
    ycore::TraceSetAutoFlushFromFile(value);
  } else {
    ycore::TraceSetUseGlobalLockFromFile(value);
  }
  return Y_OK;
}

// A key of a listener section; unparsable enum text leaves the key without effect.
YResult ReadListenerKey(HYObject hReader, YTraceListenerConfig* pListenerConfig, YInt32 operation, HYString hKey,
                        HYString hValue) {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(pListenerConfig);
  // Stored with every key, known or not, so the config has its operation by the time the section
  // ends.
  pListenerConfig->operation = operation;
  if (Is(hKey, u"Type")) return ReplaceString(hValue, &pListenerConfig->hType);
  if (Is(hKey, u"Name")) return ReplaceString(hValue, &pListenerConfig->hName);
  if (Is(hKey, u"FileName")) return ReplaceString(hValue, &pListenerConfig->hFileName);
  bool filter = Is(hKey, u"FilterEventTypes");
  bool options = Is(hKey, u"TraceOutputOptions");
  if (!filter && !options) return Y_OK;
  YInt32 value = 0;
  YBoolean parsed = Y_FALSE;
  YResult result = YEnumTryParseByTypeOfW(filter ? YTraceEventTypeTypeOf : YTraceOptionsTypeOf, hValue, nullptr,
                                          &value, &parsed);
  // Text that does not parse returns success here with the "has" flag still unset, so the listener
  // keeps its own value for that setting.
  if (Y_FAILED(result) || !parsed) return result;
  if (filter) {
    pListenerConfig->hasFilterEventTypes = Y_TRUE;
    pListenerConfig->filterEventTypes = static_cast<YTraceEventType>(value);
  } else {
    pListenerConfig->hasTraceOutputOptions = Y_TRUE;
    pListenerConfig->traceOutputOptions = static_cast<YTraceOptions>(value);
  }
  return Y_OK;
}

// Appends one step, so the list keeps the steps in the order of the keys in the file. A clear step
// carries no name, whatever value the key had.
YResult AddOperation(YTraceSourceConfig* pSourceConfig, YInt32 kind, HYString hValue) {
  YTraceSourceOperation operation = {kind, nullptr};
  if (kind != kSourceClearListeners) {
    Y_CHECK(YStringClone(hValue, &operation.hListenerName));
  }
  YResult result = YListAdd(&pSourceConfig->operations, nullptr, &operation, sizeof operation);
  // The list takes over the cloned name only when the add succeeds; otherwise it must be released
  // here.
  if (Y_FAILED(result)) YStringUnref(operation.hListenerName);
  return result;
}

// A key of a source section.
YResult ReadSourceKey(HYObject hReader, YTraceSourceConfig* pSourceConfig, HYString hKey, HYString hValue) {
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(pSourceConfig);
  // The list is set up once, on the first key of the section, whichever key that is. The flag
  // returns to false when ResetSource empties the config.
  if (!pSourceConfig->operationsInitialized) {
    Y_CHECK(YListInit(&pSourceConfig->operations, sizeof(YTraceSourceOperation), nullptr));
    pSourceConfig->operationsInitialized = Y_TRUE;
  }
  if (Is(hKey, u"Name")) return ReplaceString(hValue, &pSourceConfig->hName);
  if (Is(hKey, u"Level")) {
    YInt32 value = 0;
    YBoolean parsed = Y_FALSE;
    Y_CHECK(YEnumTryParseByTypeOfW(YTraceEventTypeTypeOf, hValue, u"E", &value, &parsed));
    // Accepts none or a single level. A number such as 6 (2 and 4 together) or -1 parses but is no
    // level, so the key has no effect.
    if (parsed && YTraceLevelIsValid(static_cast<YTraceEventType>(value))) {
      pSourceConfig->hasLevel = Y_TRUE;
      pSourceConfig->level = static_cast<YTraceEventType>(value);
    }
    return Y_OK;
  }
  if (Is(hKey, u"ClearListeners")) return AddOperation(pSourceConfig, kSourceClearListeners, nullptr);
  if (Is(hKey, u"AddListener")) return AddOperation(pSourceConfig, kSourceAddListener, hValue);
  if (Is(hKey, u"RemoveListener")) return AddOperation(pSourceConfig, kSourceRemoveListener, hValue);
  return Y_OK;
}

// What the reading keeps between items.
struct Pending {
  YTraceListenerConfig listener = {};
  YTraceSourceConfig source = {};
  // The marks record that the current section delivered at least one key of that kind; a section
  // without keys is therefore never applied.
  bool listenerMark = false;
  bool sourceMark = false;

  // Releases what a section had gathered when the reading stops before its end, for example after
  // a reader error.
  ~Pending() {
    YTraceListenerConfigDispose(&listener);
    YTraceSourceConfigDispose(&source);
  }
  // Dispose releases the strings, and the assignment then clears the operation and the flags,
  // which would otherwise carry over into the next section.
  void ResetListener() {
    YTraceListenerConfigDispose(&listener);
    listener = {};
  }
  void ResetSource() {
    YTraceSourceConfigDispose(&source);
    source = {};
  }
};

// Returns 0, which is no operation, for other sections. The clearing section is missing here
// because OnSectionStart handles it.
YInt32 ListenerOperationOf(HYString hSection) {
  if (Is(hSection, u"YTrace.Listeners.Add")) return kOperationAdd;
  if (Is(hSection, u"YTrace.Listeners.Edit")) return kOperationEdit;
  if (Is(hSection, u"YTrace.Listeners.Remove")) return kOperationRemove;
  return 0;
}

// Failures in fetching the section, key or value are returned and end the reading, while failures
// in interpreting them are suppressed. The handles start as null, so the shared releases at the
// end serve every path.
YResult OnKeyValuePair(HYConfigReader hReader, Pending* pPending) {
  HYString hSection = nullptr;
  HYString hKey = nullptr;
  HYString hValue = nullptr;
  YResult result = YConfigReaderGetSection(hReader, &hSection);
  if (Y_SUCCEEDED(result)) result = YConfigReaderGetKey(hReader, &hKey);
  if (Y_SUCCEEDED(result)) result = YConfigReaderGetValue(hReader, &hValue);
  // A pair that stands outside any section has no section name and is ignored.
  if (Y_SUCCEEDED(result) && hSection != nullptr) {
    auto hObject = reinterpret_cast<HYObject>(hReader);
    YInt32 operation = ListenerOperationOf(hSection);
    if (Is(hSection, u"YTrace")) {
      Suppressing([&] { return ReadSettingsKey(hObject, hKey, hValue); });
    } else if (operation != 0) {
      // Set before the key is read, so a section is still applied when one of its keys fails.
      pPending->listenerMark = true;
      Suppressing([&] { return ReadListenerKey(hObject, &pPending->listener, operation, hKey, hValue); });
    } else if (Is(hSection, u"YTrace.Source")) {
      pPending->sourceMark = true;
      Suppressing([&] { return ReadSourceKey(hObject, &pPending->source, hKey, hValue); });
    }
  }
  YStringUnref(hValue);
  YStringUnref(hKey);
  YStringUnref(hSection);
  return result;
}

// Clearing happens at once and needs no keys, so its place in the file matters: it removes
// listeners added by earlier sections and leaves those of later ones. Both pending configs are
// emptied even when the clearing fails.
YResult OnSectionStart(HYConfigReader hReader, Pending* pPending) {
  HYString hSection = nullptr;
  YResult result = YConfigReaderGetSection(hReader, &hSection);
  if (Y_FAILED(result)) return result;
  if (Is(hSection, u"YTrace.Listeners.Clear")) result = ycore::TraceClearGlobalListeners();
  YStringUnref(hSection);
  pPending->ResetListener();
  pPending->ResetSource();
  return result;
}

void OnSectionEnd(Pending* pPending) {
  if (pPending->listenerMark) {
    pPending->listenerMark = false;
    Suppressing([&] { return YTraceApplyListenerConfig(&pPending->listener); });
    // The listener config is left filled; the next section start or the destructor releases it.
    return;
  }
  if (!pPending->sourceMark) return;
  pPending->sourceMark = false;
  // A source section without a name cannot be stored and is dropped.
  if (pPending->source.hName != nullptr) {
    YResult result = Y_OK;
    Suppressing([&] {
      result = YTraceAddSourceConfig(&pPending->source);
      return result;
    });
    // Stored: the list owns the strings and the operations now.
    if (Y_SUCCEEDED(result)) pPending->source = {};
  }
  pPending->ResetSource();
}

}  // namespace

// Reads the file from start to end and applies it section by section. A missing file is a success
// that changes nothing. An error part way through is returned, but the sections applied before it
// remain in force.
extern "C" YResult YTraceReadConfigFile(HYString hPath) noexcept {
  YBoolean exists = Y_FALSE;
  YResult result = ycore::TraceFileExists(hPath, &exists);
  if (Y_FAILED(result) || !exists) return result;
  // The file can make the host write files anywhere with its rights: it is
  // honoured only when no other user could have written it.
  const YWChar* szPath = nullptr;
  Y_CHECK(YStringGetBufferW(hPath, nullptr, &szPath));
  if (!YPlatformIsPrivateFileW(szPath)) {
    return Y_REPORT(Y_E_SECURITY_ERROR,
                    u"The trace configuration file is ignored: it is not owned by the user or by root, or others "
                    u"may write it",
                    nullptr);
  }
  ycore::Ref<HYConfigReader> reader;
  Y_CHECK(YConfigReaderCreateFromFile(hPath, reader.out()));
  // Lives outside the loop because the keys of one section arrive over several reads.
  Pending pending;
  for (;;) {
    YConfigReaderState state = ycrsNone;
    result = YConfigReaderRead(reader.get(), &state);
    if (Y_FAILED(result) || state == ycrsEndOfFile) break;
    if (state == ycrsSectionStart) {
      result = OnSectionStart(reader.get(), &pending);
    } else if (state == ycrsKeyValuePair) {
      result = OnKeyValuePair(reader.get(), &pending);
    } else if (state == ycrsSectionEnd) {
      OnSectionEnd(&pending);
    }
    if (Y_FAILED(result)) break;
  }
  // Any success code of the last step becomes plain Y_OK.
  return Y_FAILED(result) ? result : Y_OK;
}
