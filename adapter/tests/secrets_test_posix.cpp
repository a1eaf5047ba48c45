// No key, trailer or frame byte leaves the adapter as text: captures with
// every trace source of the library at Verbose into a text listener, debug
// output going to a sink and standard output and error going to a file leave
// no key bytes there, raw or in hexadecimal; a malformed setting is reported
// by its variable's name, never by its value.
#include "adapter/tests/sensor_fixture.h"

#include "core/core.h"
#include "core/io.h"
#include "core/trace.h"
#include "core/trace/trace_private.h"
#include "testing/shared.h"
#include "testing/temp_name.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace yadapter;
using namespace yadapter_test;

std::string gDebugText;
void DebugSink(const char* szText, const char16_t* szWide) {
  if (szText != nullptr) gDebugText += szText;
  for (; szWide != nullptr && *szWide != 0; ++szWide) gDebugText += static_cast<char>(*szWide & 0x7F);
}

std::string gSuppressed;
YResult OnSuppressed(YResult, HYError hError, void*) {
  char text[512] = {};
  if (hError != nullptr) YErrorGetMessageA(hError, text, sizeof text);
  gSuppressed += text;
  gSuppressed += "\n";
  return 0;
}

bool Contains(const std::string& haystack, const uint8_t* bytes, size_t n) {
  std::string raw(reinterpret_cast<const char*>(bytes), n);
  std::string hex = ToHex(bytes, n), lower = hex;
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return haystack.find(raw) != std::string::npos || haystack.find(hex) != std::string::npos ||
         haystack.find(lower) != std::string::npos;
}

// Every trace source of the library ("Core/Error" and "Core/ErrorSuppressed")
// raised to Verbose with one text-writer listener over a memory stream; the
// levels are put back and the listener removed at the end.
class TraceCapture {
 public:
  static constexpr const char* kName = "SecretsCapture";

  TraceCapture() {
    Y_EXPECT_OK(YMemoryStreamCreate(&hStream_));
    Y_EXPECT_OK(YTextWriterTraceListenerCreateFromStreamExA(hStream_, kName, &hListener_));
    for (HYTraceSource hSource : {ycore::CoreErrorSource(), ycore::CoreErrorSuppressedSource()}) {
      EXPECT_NE(hSource, nullptr);
      if (hSource == nullptr) continue;
      YTraceEventType level = ytetNone;
      Y_EXPECT_OK(YTraceSourceGetLevel(hSource, &level));
      saved_.push_back({hSource, level});
      Y_EXPECT_OK(YTraceSourceSetLevel(hSource, ytetVerbose));
      Y_EXPECT_OK(YTraceSourceAddListener(hSource, hListener_));
    }
  }

  ~TraceCapture() {
    for (const auto& [hSource, level] : saved_) {
      YTraceSourceRemoveListenerA(hSource, kName);
      YTraceSourceSetLevel(hSource, level);
    }
    YObjectUnref(reinterpret_cast<HYObject>(hListener_));
    YObjectUnref(reinterpret_cast<HYObject>(hStream_));
  }

  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  // The UTF-8 text written so far, after a flush of the listener's writer.
  std::string Text() const {
    Y_EXPECT_OK(YTraceListenerFlush(hListener_));
    YSizeType size = 0;
    void* pBytes = nullptr;
    Y_EXPECT_OK(YMemoryStreamToArray(hStream_, &size, &pBytes));
    std::string text(static_cast<const char*>(pBytes), size);
    YMemoryFree(pBytes);
    return text;
  }

 private:
  HYStream hStream_ = nullptr;
  HYTraceListener hListener_ = nullptr;
  std::vector<std::pair<HYTraceSource, YTraceEventType>> saved_;
};

using SecretsTest = SensorFixture;

TEST_F(SecretsTest, CapturesWriteNoKeyOrTrailerBytesAnywhere) {
  std::string path = ytest::ProcessTempPath("yadapter_secrets");
  std::fflush(stdout);
  std::fflush(stderr);
  int savedOut = dup(1), savedErr = dup(2);
  FILE* capture = std::fopen(path.c_str(), "w+");
  ASSERT_NE(capture, nullptr);
  dup2(fileno(capture), 1);
  dup2(fileno(capture), 2);
  gDebugText.clear();
  YPlatformSetDebugSink(DebugSink);
  TraceCapture trace;
  sim_->SetFingerAlwaysPresent(true);
  sim_->QueueFingerCaptureError(121);
  std::vector<std::vector<uint8_t>> secrets;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Capture(), Y_HR_S_OK);
    std::vector<uint8_t> record = Push();
    ASSERT_FALSE(record.empty());
    SecureChannel* pChannel = Context()->Channel;
    secrets.emplace_back(pChannel->KeyA, pChannel->KeyA + 8);
    secrets.emplace_back(pChannel->KeyB, pChannel->KeyB + 8);
    secrets.emplace_back(record.end() - 85, record.end() - 77);  // the trailer's blob key
    uint8_t imageKey[8];
    SecureChannelReadRecordOrRandom(&pChannel->Container, ChannelRecordImageKey, imageKey, 8);
    secrets.emplace_back(imageKey, imageKey + 8);
  }
  auto keys = FromHex(AdapterDefaultChannelKeys());
  secrets.emplace_back(keys.begin(), keys.begin() + 8);
  secrets.emplace_back(keys.begin() + 8, keys.end());
  Destroy();
  // A malformed setting is reported through the suppressed-error source: the
  // listener is shown to hear the library, and it hears the name only.
  const char kSecretLooking[] = "0123456789ABCDEF0123456789ABCDEZ";
  setenv("Y_ADAPTER_CHANNEL_KEYS", kSecretLooking, 1);
  AdapterSettingsResetForTesting();
  EXPECT_FALSE(AdapterSettingsLoad());
  unsetenv("Y_ADAPTER_CHANNEL_KEYS");
  AdapterSettingsResetForTesting();
  std::string traced = trace.Text();
  EXPECT_NE(traced.find("Y_ADAPTER_CHANNEL_KEYS"), std::string::npos) << traced;
  EXPECT_EQ(traced.find("0123456789"), std::string::npos) << traced;
  YPlatformSetDebugSink(nullptr);
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(savedOut, 1);
  dup2(savedErr, 2);
  close(savedOut);
  close(savedErr);
  std::string written;
  std::rewind(capture);
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, capture)) > 0) written.append(buffer, n);
  std::fclose(capture);
  std::remove(path.c_str());
  for (const auto& secret : secrets) {
    EXPECT_FALSE(Contains(gDebugText, secret.data(), secret.size())) << "debug output";
    EXPECT_FALSE(Contains(written, secret.data(), secret.size())) << "standard output or error";
    EXPECT_FALSE(Contains(traced, secret.data(), secret.size())) << "trace listener";
  }
  Make(kWideWidth, AdapterDefaultChannelKeys());
}

TEST_F(SecretsTest, AMalformedSettingIsNamedButNotShown) {
  Destroy();
  const char kSecretLooking[] = "0123456789ABCDEF0123456789ABCDEZ";
  setenv("Y_ADAPTER_CHANNEL_KEYS", kSecretLooking, 1);
  gSuppressed.clear();
  YErrorAddSuppressedHandlerProc(OnSuppressed, nullptr);
  AdapterSettingsResetForTesting();
  EXPECT_FALSE(AdapterSettingsLoad());
  YErrorRemoveSuppressedHandlerProc(OnSuppressed, nullptr);
  unsetenv("Y_ADAPTER_CHANNEL_KEYS");
  EXPECT_NE(gSuppressed.find("Y_ADAPTER_CHANNEL_KEYS"), std::string::npos) << gSuppressed;
  EXPECT_EQ(gSuppressed.find("0123456789"), std::string::npos);
  setenv("Y_ADAPTER_TEMPLATE_KEY", "12345", 1);
  AdapterSettingsResetForTesting();
  EXPECT_FALSE(AdapterSettingsLoad());
  unsetenv("Y_ADAPTER_TEMPLATE_KEY");
  Make(kWideWidth, AdapterDefaultChannelKeys());
}

}  // namespace
