// Tests of YSocket on loopback only (127.0.0.1 and ::1), with ports chosen by
// the system: streams and datagrams between two sockets of this process in
// both families, the argument and state checks, platform failures with
// their Windows Sockets numbers, options, binding without a host, and the
// resolver's error table.  Every blocking call runs under timeouts.
#include "core/io/tests/io_test_support.h"
#include "platform/platform.h"
#include "testing/shared.h"

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <netdb.h>
#endif

namespace {

using ytest::ExpectErrors;

// Long enough for loopback on a busy machine, yet a lost byte or connection ends in a failed check
// instead of a hang.
constexpr YInt32 kTimeoutMs = 5000;

// A socket released with the holder.
struct Sock {
  HYObject h = nullptr;
  Sock() = default;
  // Creation failures are recorded but do not stop the test, so h can still be null afterwards.
  // The timeouts are set here so that no test has to remember them.
  Sock(YAddressFamily family, YSocketType type, YProtocolType protocol = yprtIPv6HopByHopOptions) {
    Y_EXPECT_OK(YSocketCreate(family, type, protocol, 0, &h));
    if (h != nullptr) {
      Y_EXPECT_OK(YSocketSetReceiveTimeout(h, kTimeoutMs));
      Y_EXPECT_OK(YSocketSetSendTimeout(h, kTimeoutMs));
    }
  }
  ~Sock() {
    // The check also serves a test that has released the socket early and set h to null.
    if (h != nullptr) YObjectUnref(h);
  }
  // The holder owns one reference; a copy would release it a second time.
  Sock(const Sock&) = delete;
  Sock& operator=(const Sock&) = delete;
};

const char* LoopbackOf(YAddressFamily family) { return family == yafInet ? "127.0.0.1" : "::1"; }

// The port the socket is bound to, read through the platform layer.
YUInt32 BoundPort(HYObject hSocket, std::vector<unsigned char>* pRecord = nullptr) {
  // Mirrors the start of the socket object, the header and then the platform handle. A change to
  // that layout has to be repeated here, because the cast below checks nothing.
  struct Fields {
    YObject_ header;
    void* handle;
  };
  void* handle = reinterpret_cast<Fields*>(hSocket)->handle;
  unsigned char record[Y_PLATFORM_SOCKET_ADDRESS_SIZE] = {};
  uint32_t length = 0;
  EXPECT_EQ(1, YPlatformSocketGetLocalAddress(handle, record, &length));
  // Copies just the bytes in use, so that the caller can compare both the length and the content
  // of the address.
  if (pRecord != nullptr) pRecord->assign(record, record + length);
  return (static_cast<YUInt32>(record[2]) << 8) | record[3];  // both families keep the port there
}

std::u16string EndPoint(HYObject hSocket) {
  HYString h = nullptr;
  Y_EXPECT_OK(YSocketGetLocalEndPoint(hSocket, &h));
  return ytest::TakeTextOrNullW(h);
}

// Answers by trying: it creates an IPv6 stream socket and binds it to ::1. Failure is a normal
// answer here, so the stored error is cleared on both paths and cannot disturb a later check.
bool HasIPv6Loopback() {
  HYObject h = nullptr;
  if (Y_FAILED(YSocketCreate(yafInet6, ysotStream, yprtIPv6HopByHopOptions, 0, &h))) {
    ycore::ErrorClearLast();
    return false;
  }
  YResult result = YSocketBindA(h, "::1", 0);
  ycore::ErrorClearLast();
  YObjectUnref(h);
  return Y_SUCCEEDED(result);
}

// A macro and not a function because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave only the helper, and the test would go on.
#define Y_REQUIRE_FAMILY(family)                                                        \
  do {                                                                                  \
    if ((family) == yafInet6 && !HasIPv6Loopback()) GTEST_SKIP() << "no IPv6 loopback (::1) here"; \
  } while (0)

// The Windows number and call-stack text of the last error; clears it.
struct SocketFailure {
  YResult code = 0;
  YInt32 number = 0;
  std::string callStack;
};

// Takes the code from the outermost error, then walks the inner errors to the first one with a
// platform number. The number and the call-stack text belong together and are taken from that same
// error. With no error stored, all the fields stay zero or empty.
SocketFailure TakeFailure() {
  SocketFailure failure;
  HYError hError = nullptr;
  Y_EXPECT_OK(YErrorGetLast(nullptr, &hError));
  if (hError == nullptr) return failure;
  failure.code = hError->code;
  for (HYError h = hError; h != nullptr; h = h->innerError) {
    if (h->externalError == 0) continue;
    failure.number = h->externalError;
    // The text is copied out now, because the error object that holds it is released below.
    if (h->externalCallStack != nullptr) failure.callStack = ytest::Narrow(ytest::ShownTextW(h->externalCallStack));
    break;
  }
  YObjectUnref(reinterpret_cast<HYObject>(hError));
  ycore::ErrorClearLast();
  return failure;
}

// The i / 251 term shifts the sequence, which would otherwise repeat every 256 bytes and hide a
// block moved by that distance. Byte 251, for example, is (32881 + 1) & 0xFF, which is 114.
std::vector<unsigned char> Pattern(size_t size) {
  std::vector<unsigned char> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>((i * 131u + i / 251u) & 0xFF);
  return bytes;
}

// Sends all bytes in blocks of the given sizes in turn.
void SendAll(HYObject h, const std::vector<unsigned char>& bytes, const std::vector<size_t>& blocks) {
  size_t at = 0;
  for (size_t i = 0; at < bytes.size(); ++i) {
    // Cycles through the block sizes and cuts the last block to what is left, so the total is
    // exact.
    size_t n = std::min(blocks[i % blocks.size()], bytes.size() - at);
    YSizeType sent = 0;
    Y_ASSERT_OK(YSocketSend(h, bytes.data() + at, n, ysfNone, &sent));
    // A send that succeeds with zero bytes would keep this loop running forever. The assertion
    // leaves only this helper; the caller goes on and notices the missing data in its own
    // comparison.
    ASSERT_LT(0u, sent);
    at += sent;
  }
}

// Collects up to size bytes, asking for blocks of the given sizes in turn and accepting shorter
// answers. It stops early when a call yields nothing, be it a closed connection or a failure, and
// returns what has arrived. The caller's comparison then fails on the length.
std::vector<unsigned char> ReceiveAll(HYObject h, size_t size, const std::vector<size_t>& blocks) {
  std::vector<unsigned char> bytes(size);
  size_t at = 0;
  for (size_t i = 0; at < size; ++i) {
    size_t n = std::min(blocks[i % blocks.size()], size - at);
    YSizeType received = 0;
    Y_EXPECT_OK(YSocketReceive(h, bytes.data() + at, n, ysfNone, &received));
    if (received == 0) break;
    at += received;
  }
  bytes.resize(at);
  return bytes;
}

class SocketFamilies : public ::testing::TestWithParam<YAddressFamily> {};

// One MiB travels from the client to the accepted socket and back. The two ends use different
// block sizes, so the test would catch code that relied on a receive matching a send, which a
// stream does not promise.
TEST_P(SocketFamilies, StreamsCarryAPatternBothWays) {
  const YAddressFamily family = GetParam();
  Y_REQUIRE_FAMILY(family);
  Sock listener(family, ysotStream, yprtTcp);
  // Port 0 lets the system choose a free port, so parallel test runs do not collide; the choice is
  // read back with BoundPort.
  Y_ASSERT_OK(YSocketBindA(listener.h, LoopbackOf(family), 0));
  Y_ASSERT_OK(YSocketListen(listener.h, 4));
  const YUInt32 port = BoundPort(listener.h);
  ASSERT_NE(0u, port);

  const std::vector<unsigned char> pattern = Pattern(1u << 20);
  Sock client(family, ysotStream, yprtTcp);
  std::u16string clientEnd;
  // The client needs its own thread because both ends block: accept waits for the connection, and
  // a large send waits until the other side reads.
  std::thread peer([&] {
    Y_ASSERT_OK(YSocketConnectA(client.h, LoopbackOf(family), port));
    // Written by the client thread and read by the main thread only after the join, so it needs no
    // lock.
    clientEnd = EndPoint(client.h);
    SendAll(client.h, pattern, {1, 7, 1000, 4093, 65537});
    std::vector<unsigned char> back = ReceiveAll(client.h, pattern.size(), {65536, 3, 999});
    EXPECT_TRUE(back == pattern);
  });
  HYObject hAccepted = nullptr;
  Y_ASSERT_OK(YSocketAccept(listener.h, &hAccepted));
  YAddressFamily af{};
  YSocketType type{};
  YProtocolType protocol{};
  // Both flags start at the opposite of the expected answer, so a getter that writes nothing is
  // caught.
  YBoolean connected = Y_FALSE;
  YBoolean listening = Y_TRUE;
  Y_EXPECT_OK(YSocketGetAddressFamily(hAccepted, &af));
  Y_EXPECT_OK(YSocketGetSocketType(hAccepted, &type));
  Y_EXPECT_OK(YSocketGetProtocolType(hAccepted, &protocol));
  Y_EXPECT_OK(YSocketIsConnected(hAccepted, &connected));
  Y_EXPECT_OK(YSocketIsListening(hAccepted, &listening));
  EXPECT_EQ(family, af);
  EXPECT_EQ(ysotStream, type);
  EXPECT_EQ(yprtTcp, protocol);
  EXPECT_TRUE(connected);
  EXPECT_FALSE(listening);
  // The accepted socket does not come from the Sock constructor, so its receive timeout has to be
  // set here.
  Y_EXPECT_OK(YSocketSetReceiveTimeout(hAccepted, kTimeoutMs));

  std::vector<unsigned char> received = ReceiveAll(hAccepted, pattern.size(), {3, 1021, 8191, 70000});
  EXPECT_TRUE(received == pattern);
  // Sends back the received bytes and not the original pattern, so the client's check covers both
  // directions.
  SendAll(hAccepted, received, {65536, 5});
  peer.join();

  // An IPv6 address is put in brackets in the endpoint text, to separate its own colons from the
  // one before the port.
  const std::string host = family == yafInet ? "127.0.0.1" : "[::1]";
  EXPECT_EQ(ytest::Narrow(EndPoint(listener.h)), host + ":" + std::to_string(port));
  // An accepted socket shares the listener's local port. The client's port is chosen by the
  // system, so only the host part is compared for it.
  EXPECT_EQ(ytest::Narrow(EndPoint(hAccepted)), host + ":" + std::to_string(port));
  EXPECT_EQ(ytest::Narrow(clientEnd).rfind(host + ":", 0), 0u) << ytest::Narrow(clientEnd);

  Y_EXPECT_OK(YSocketShutdown(hAccepted));
  Y_EXPECT_OK(YSocketIsConnected(hAccepted, &connected));
  EXPECT_FALSE(connected);
  YObjectUnref(hAccepted);
}

TEST_P(SocketFamilies, DatagramsGoBothWays) {
  const YAddressFamily family = GetParam();
  Y_REQUIRE_FAMILY(family);
  Sock a(family, ysotDgram, yprtUdp);
  Sock b(family, ysotDgram, yprtUdp);
  Y_ASSERT_OK(YSocketBindW(a.h, family == yafInet ? u"127.0.0.1" : u"::1", 0));
  Y_ASSERT_OK(YSocketBindA(b.h, LoopbackOf(family), 0));
  const YUInt32 portA = BoundPort(a.h);
  const YUInt32 portB = BoundPort(b.h);
  const std::vector<unsigned char> pattern = Pattern(1200);
  YSizeType sent = 0;
  Y_ASSERT_OK(YSocketSendToA(b.h, pattern.data(), pattern.size(), ysfNone, LoopbackOf(family), portA, &sent));
  EXPECT_EQ(pattern.size(), sent);
  // Larger than the 1200 bytes sent, so a datagram with extra data would show in the size and not
  // be cut to fit.
  std::vector<unsigned char> got(2000);
  YSizeType received = 0;
  Y_ASSERT_OK(YSocketReceiveFrom(a.h, got.data(), got.size(), ysfNone, nullptr, &received));
  got.resize(received);
  EXPECT_TRUE(got == pattern);
  HYString hHost = ytest::NewW(family == yafInet ? u"127.0.0.1" : u"::1");
  // The way back uses the string-handle form of the host, where the first datagram used the char
  // form. Only 17 bytes are sent, and the receive must report exactly that although the buffer has
  // room for 100.
  Y_ASSERT_OK(YSocketSendTo(a.h, pattern.data(), 17, ysfNone, hHost, portB, &sent));
  YStringUnref(hHost);
  got.assign(100, 0);
  Y_ASSERT_OK(YSocketReceiveFrom(b.h, got.data(), got.size(), ysfNone, nullptr, &received));
  EXPECT_EQ(17u, received);
  EXPECT_EQ(0, std::memcmp(got.data(), pattern.data(), 17));
}

INSTANTIATE_TEST_SUITE_P(Loopback, SocketFamilies, ::testing::Values(yafInet, yafInet6),
                         [](const auto& info) { return info.param == yafInet ? "Inet" : "Inet6"; });

TEST(Socket, ArgumentAndStateChecks) {
  // This socket stays unconnected and unbound throughout, since the calls on it are meant to be
  // refused before they have an effect. The listener serves the rows that need the listening
  // state.
  Sock s(yafInet, ysotStream);
  Sock listener(yafInet, ysotStream);
  Y_ASSERT_OK(YSocketBindA(listener.h, "127.0.0.1", 0));
  Y_ASSERT_OK(YSocketListen(listener.h, 1));
  HYObject hNew = nullptr;
  char buffer[4] = {};
  YSizeType size = 7;
  YBoolean b = Y_FALSE;
  YInt32 i = 0;
  YSizeType z = 0;
  HYString hText = nullptr;
  YAddressFamily af{};
  // Each row gives a label, the call, the expected code, the message and the name of the argument
  // at fault. The codes follow the kind of mistake: -11 for a null pointer, -12 for a value out of
  // range, -16 for an invalid enum value and -7 for a wrong socket state, which names no argument.
  // The size 0x80000000 is one more than a signed 32-bit integer can hold, and 65536 is one more
  // than the highest port.
  ExpectErrors({
      {"create out", [&] { return YSocketCreate(yafInet, ysotStream, yprtTcp, 0, nullptr); }, -11,
       u"phSocket is NULL", u"phSocket"},
      {"family 0", [&] { return YSocketCreate(static_cast<YAddressFamily>(0), ysotStream, yprtTcp, 0, &hNew); }, -16,
       u"addressFamily is an invalid enum value", u"addressFamily"},
      {"seqpacket", [&] { return YSocketCreate(yafInet, ysotSeqpacket, yprtTcp, 0, &hNew); }, -16,
       u"type is an invalid enum value", u"type"},
      {"undefined protocol", [&] { return YSocketCreate(yafInet, ysotStream, yprtUndefined, 0, &hNew); }, -16,
       u"protocol is an invalid enum value", u"protocol"},
      {"protocol 143", [&] { return YSocketCreate(yafInet, ysotStream, static_cast<YProtocolType>(143), 0, &hNew); },
       -16, u"protocol is an invalid enum value", u"protocol"},
      {"connect handle", [&] { return YSocketConnectA(nullptr, "127.0.0.1", 1); }, -11, u"hSocket is NULL",
       u"hSocket"},
      {"connect host", [&] { return YSocketConnect(s.h, nullptr, 1); }, -11, u"hHost is NULL", u"hHost"},
      {"connect text", [&] { return YSocketConnectW(s.h, nullptr, 1); }, -11, u"szHost is NULL", u"szHost"},
      {"port 65536", [&] { return YSocketConnectA(s.h, "127.0.0.1", 65536); }, -12, u"port is out of range",
       u"port"},
      {"bind port", [&] { return YSocketBindA(s.h, nullptr, 65536); }, -12, u"port is out of range", u"port"},
      {"connect listening", [&] { return YSocketConnectA(listener.h, "127.0.0.1", 1); }, -7, u"Socket is listening",
       nullptr},
      {"send buffer", [&] { return YSocketSend(s.h, nullptr, 1, ysfNone, &size); }, -11, u"pBuffer is NULL",
       u"pBuffer"},
      {"send size", [&] { return YSocketSend(s.h, buffer, YSizeType{0x80000000u}, ysfNone, &size); }, -8, nullptr,
       nullptr},
      {"send out", [&] { return YSocketSend(s.h, buffer, 1, ysfNone, nullptr); }, -11, u"pSizeSent is NULL",
       u"pSizeSent"},
      {"send unconnected", [&] { return YSocketSend(s.h, buffer, 1, ysfNone, &size); }, -7,
       u"Socket is not connected", nullptr},
      {"receive out", [&] { return YSocketReceive(s.h, buffer, 1, ysfNone, nullptr); }, -11,
       u"pSizeReceived is NULL", u"pSizeReceived"},
      {"receive unconnected", [&] { return YSocketReceive(s.h, buffer, 4, ysfNone, &size); }, -7,
       u"Socket is not connected", nullptr},
      {"send-to host", [&] { return YSocketSendTo(s.h, buffer, 1, ysfNone, nullptr, 1, &size); }, -11,
       u"hHost is NULL", u"hHost"},
      {"send-to text", [&] { return YSocketSendToA(s.h, buffer, 1, ysfNone, nullptr, 1, &size); }, -11,
       u"szHost is NULL", u"szHost"},
      {"receive-from out", [&] { return YSocketReceiveFrom(s.h, buffer, 1, ysfNone, nullptr, nullptr); }, -11,
       u"pSizeReceived is NULL", u"pSizeReceived"},
      {"accept out", [&] { return YSocketAccept(listener.h, nullptr); }, -11, u"phAcceptedSocket is NULL",
       u"phAcceptedSocket"},
      {"accept not listening", [&] { return YSocketAccept(s.h, &hNew); }, -7, u"Socket is not listening", nullptr},
      {"end point", [&] { return YSocketGetLocalEndPoint(s.h, &hText); }, -7,
       u"Socket is not connected and/or is not listening", nullptr},
      {"end point out", [&] { return YSocketGetLocalEndPoint(s.h, nullptr); }, -11, u"phValue is NULL", u"phValue"},
      {"family out", [&] { return YSocketGetAddressFamily(s.h, nullptr); }, -11, u"pValue is NULL", u"pValue"},
      {"family handle", [&] { return YSocketGetAddressFamily(nullptr, &af); }, -11, u"hSocket is NULL",
       u"hSocket"},
      {"connected out", [&] { return YSocketIsConnected(s.h, nullptr); }, -11, u"pResult is NULL", u"pResult"},
      {"listening handle", [&] { return YSocketIsListening(nullptr, &b); }, -11, u"hSocket is NULL", u"hSocket"},
      {"option size", [&] { return YSocketGetOption(s.h, -1, 1, buffer, nullptr); }, -11, u"pOptionSize is NULL",
       u"pOptionSize"},
      {"option too large", [&] { return YSocketSetOption(s.h, -1, 1, buffer, YSizeType{0x80000000u}); }, -8,
       nullptr, nullptr},
      {"buffer size", [&] { return YSocketSetReceiveBufferSize(s.h, YSizeType{0x80000000u}); }, -12,
       u"value is out of range", u"value"},
      {"timeout", [&] { return YSocketSetSendTimeout(s.h, -2); }, -12, u"value is less than minus one", u"value"},
      {"timeout out", [&] { return YSocketGetSendTimeout(s.h, nullptr); }, -11, u"pValue is NULL", u"pValue"},
      {"buffer out", [&] { return YSocketGetSendBufferSize(nullptr, &z); }, -11, u"hSocket is NULL", u"hSocket"},
      {"shutdown", [&] { return YSocketShutdown(nullptr); }, -11, u"hSocket is NULL", u"hSocket"},
      {"dispose", [&] { return YSocketDispose(nullptr); }, -11, u"hObject is NULL", u"hObject"},
  });
  EXPECT_EQ(0u, size);  // a refused send sets the size to 0
  // The refused creations and the refused accept must not leave a handle behind.
  EXPECT_EQ(nullptr, hNew);
  (void)i;
}

TEST(Socket, StreamAndTcpAreAccepted) {
  for (YProtocolType protocol : {yprtIPv6HopByHopOptions, yprtTcp}) {
    Sock s(yafInet, ysotStream, protocol);
    EXPECT_NE(nullptr, s.h);
  }
}

// A connected pair over loopback: the client and the accepted socket.
struct Pair {
  // The members are built in this order before the constructor body runs, and each already has its
  // timeouts.
  Sock listener{yafInet, ysotStream};
  Sock client{yafInet, ysotStream};
  HYObject hServer = nullptr;
  Pair() {
    Y_EXPECT_OK(YSocketBindA(listener.h, "127.0.0.1", 0));
    Y_EXPECT_OK(YSocketListen(listener.h, 1));
    // Connecting before accepting works in a single thread, because the system completes the
    // connection into the listener's queue and accept then picks it up.
    Y_EXPECT_OK(YSocketConnectA(client.h, "127.0.0.1", BoundPort(listener.h)));
    Y_EXPECT_OK(YSocketAccept(listener.h, &hServer));
  }
  ~Pair() {
    // The accepted socket is a bare handle, so it is released here, before the two members release
    // theirs.
    if (hServer != nullptr) YObjectUnref(hServer);
  }
};

// Checks that a failed system call gives -31, with the Windows Sockets number and the name of the
// failing call in an error of the chain. The numbers are the same on every host. Wrong states are
// refused with -7 instead.
TEST(Socket, PlatformFailuresCarryTheirNumbers) {
  {
    SCOPED_TRACE("connect to a closed port");
    // Binding finds a free port and releasing the socket gives it up again, so nothing listens
    // there when the connection is tried.
    Sock probe(yafInet, ysotStream);
    Y_ASSERT_OK(YSocketBindA(probe.h, "127.0.0.1", 0));
    YUInt32 port = BoundPort(probe.h);
    YObjectUnref(probe.h);
    // Without this the destructor would release the same reference again.
    probe.h = nullptr;
    Sock s(yafInet, ysotStream);
    EXPECT_EQ(-31, YSocketConnectA(s.h, "127.0.0.1", port));
    SocketFailure f = TakeFailure();
    EXPECT_EQ(-31, f.code);
    EXPECT_EQ(10061, f.number);
    // Finding the text at position 0 means that the call stack starts with the entry for the
    // failing call.
    EXPECT_EQ(0u, f.callStack.rfind("   at connect\r\n", 0)) << f.callStack;
  }
  {
    SCOPED_TRACE("connect twice");
    Pair pair;
    // Nothing has to listen on port 1: the state check refuses the call before the address
    // matters.
    EXPECT_EQ(-7, YSocketConnectA(pair.client.h, "127.0.0.1", 1));
    ytest::ExpectLastError(-7, u"Socket is already connected", nullptr);
    HYObject hNew = nullptr;
    EXPECT_EQ(-7, YSocketAccept(pair.hServer, &hNew));
    ytest::ExpectLastError(-7, u"Socket is connected", nullptr);
  }
  {
    SCOPED_TRACE("receive timeout");
    Pair pair;
    // Replaces the shorter of two waits: nobody sends, so the test would otherwise sit here until
    // the system gave up.
    Y_ASSERT_OK(YSocketSetReceiveTimeout(pair.hServer, 300));
    char c = 0;
    YSizeType n = 9;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(-31, YSocketReceive(pair.hServer, &c, 1, ysfNone, &n));
    auto elapsed = std::chrono::steady_clock::now() - start;
    // The bound lies 50 ms below the timeout, to allow for coarse timers. It shows that the call
    // really waited and did not fail at once.
    EXPECT_GE(elapsed, std::chrono::milliseconds(250));
    // The size started at 9, so this proves that a failed receive sets it to zero.
    EXPECT_EQ(0u, n);
    SocketFailure f = TakeFailure();
    EXPECT_EQ(10060, f.number);
    EXPECT_EQ(0u, f.callStack.rfind("   at recv\r\n", 0)) << f.callStack;
  }
  {
    SCOPED_TRACE("send after the peer reset");
    Pair pair;
    // Linger on with a zero time: the close resets the connection.
    const YUInt16 linger[2] = {1, 0};
    // The value is two 16-bit fields, the switch and the time in seconds, on every host.
    Y_ASSERT_OK(YSocketSetOption(pair.hServer, -1, 7, linger, sizeof linger));
    YObjectUnref(pair.hServer);
    pair.hServer = nullptr;
    std::vector<unsigned char> block(65536, 1);
    YResult result = Y_OK;
    YSizeType sent = 0;
    // The first sends can still succeed, since they only fill the local buffer before the reset is
    // noticed. The loop retries with short pauses and gives up after 200 rounds, about a second of
    // waiting.
    for (int i = 0; i < 200 && Y_SUCCEEDED(result); ++i) {
      result = YSocketSend(pair.client.h, block.data(), block.size(), ysfNone, &sent);
      if (Y_SUCCEEDED(result)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(-31, result);
    SocketFailure f = TakeFailure();
    // The number depends on how the host reports the loss: as a reset by the peer (10054) or as an
    // aborted connection (10053).
    EXPECT_TRUE(f.number == 10054 || f.number == 10053) << f.number;
    EXPECT_EQ(0u, f.callStack.rfind("   at send\r\n", 0)) << f.callStack;
  }
  {
    SCOPED_TRACE("bind to a port in use");
    Sock a(yafInet, ysotStream);
    Y_ASSERT_OK(YSocketBindA(a.h, "127.0.0.1", 0));
    Y_ASSERT_OK(YSocketListen(a.h, 1));
    Sock b(yafInet, ysotStream);
    // The first socket is still listening on this port, so the second bind must fail with 10048,
    // address in use.
    EXPECT_EQ(-31, YSocketBindA(b.h, "127.0.0.1", BoundPort(a.h)));
    SocketFailure f = TakeFailure();
    EXPECT_EQ(10048, f.number);
    EXPECT_EQ(0u, f.callStack.rfind("   at bind\r\n", 0)) << f.callStack;
  }
  {
    SCOPED_TRACE("unknown socket-level option");
    Sock s(yafInet, ysotStream);
    YInt32 value = 1;
    // The option number is not refused as an argument: the failure carries setsockopt in its call
    // stack and 10042, the number for an unknown option.
    EXPECT_EQ(-31, YSocketSetOption(s.h, -1, 17, &value, sizeof value));
    SocketFailure f = TakeFailure();
    EXPECT_EQ(10042, f.number);
    EXPECT_EQ(0u, f.callStack.rfind("   at setsockopt\r\n", 0)) << f.callStack;
  }
}

TEST(Socket, ShutdownClearsTheFlags) {
  Pair pair;
  Y_EXPECT_OK(YSocketShutdown(pair.client.h));
  YBoolean connected = Y_TRUE;
  Y_EXPECT_OK(YSocketIsConnected(pair.client.h, &connected));
  EXPECT_FALSE(connected);
  // Windows refuses to shut a listening socket down (WSAENOTCONN); the flag
  // is cleared all the same.
  YResult result = YSocketShutdown(pair.listener.h);
  if (Y_FAILED(result)) {
    EXPECT_EQ(-31, result);
    // Reading the failure also clears it, so it cannot be mistaken for the error of the refused
    // send below.
    EXPECT_EQ(10057, TakeFailure().number);
  }
  YBoolean listening = Y_TRUE;
  Y_EXPECT_OK(YSocketIsListening(pair.listener.h, &listening));
  EXPECT_FALSE(listening);
  char c = 0;
  YSizeType n = 0;
  // After the shutdown the send is stopped by the cleared flag, with the library's own state error
  // and not a platform number.
  EXPECT_EQ(-7, YSocketSend(pair.client.h, &c, 1, ysfNone, &n));
  ytest::ExpectLastError(-7, u"Socket is not connected", nullptr);
}

// Sets options by the library's own numbers, with -1 as the level, and reads them back. Output
// variables mostly start at a value that the option cannot return, so a getter that writes nothing
// is noticed.
TEST(Socket, SocketLevelOptionsReadBack) {
  Sock s(yafInet, ysotStream);
  struct Case {
    YInt32 name;
    YInt32 value;
  };
  // Options that can be set on a stream socket that is not connected
  // (Windows refuses to set the receive low-water mark, 12).
  const Case cases[] = {{3, 1}, {4, 0}, {5, 1}, {6, 1}, {8, 1},
#ifndef _WIN32
                        {12, 1},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Y_ASSERT_OK(YSocketSetOption(s.h, -1, c.name, &c.value, sizeof c.value));
    YInt32 back = -5;
    // The size goes in as the room available and is passed by address, so it is set afresh before
    // each read.
    YSizeType size = sizeof back;
    Y_ASSERT_OK(YSocketGetOption(s.h, -1, c.name, &back, &size));
    // Compared as on or off, because a platform may report a switched-on option as some other
    // nonzero number.
    EXPECT_EQ(c.value != 0, back != 0);
  }
  const YUInt16 linger[2] = {1, 3};
  Y_ASSERT_OK(YSocketSetOption(s.h, -1, 7, linger, sizeof linger));
  YUInt16 lingerBack[2] = {};
  YSizeType size = sizeof lingerBack;
  // Both fields must come back unchanged, so a translation to the host's own structure has to work
  // in both directions.
  Y_ASSERT_OK(YSocketGetOption(s.h, -1, 7, lingerBack, &size));
  EXPECT_EQ(1, lingerBack[0]);
  EXPECT_EQ(3, lingerBack[1]);
  YInt32 type = 0;
  size = sizeof type;
  Y_ASSERT_OK(YSocketGetOption(s.h, -1, 16, &type, &size));
  EXPECT_EQ(1, type);  // stream
  YInt32 error = -1;
  size = sizeof error;
  Y_ASSERT_OK(YSocketGetOption(s.h, -1, 15, &error, &size));
  EXPECT_EQ(0, error);
  YInt32 accepting = -1;
  size = sizeof accepting;
  Y_ASSERT_OK(YSocketGetOption(s.h, -1, 2, &accepting, &size));
  // Reads 0 because this socket has never been put into the listening state.
  EXPECT_EQ(0, accepting);
  // TCP_NODELAY: level 6, option 1 on both hosts.
  YInt32 noDelay = 1;
  Y_ASSERT_OK(YSocketSetOption(s.h, 6, 1, &noDelay, sizeof noDelay));
  // Cleared first, so that the 1 written above cannot pass for the value read back.
  noDelay = 0;
  size = sizeof noDelay;
  Y_ASSERT_OK(YSocketGetOption(s.h, 6, 1, &noDelay, &size));
  EXPECT_NE(0, noDelay);

  // These two options carry a time in milliseconds, and 1500 is no whole number of seconds: a
  // conversion that dropped the fraction would read back 1000.
  for (YInt32 name : {13, 14}) {
    YInt32 ms = 1500;
    Y_ASSERT_OK(YSocketSetOption(s.h, -1, name, &ms, sizeof ms));
    YInt32 back = 0;
    size = sizeof back;
    Y_ASSERT_OK(YSocketGetOption(s.h, -1, name, &back, &size));
    EXPECT_EQ(1500, back);
  }
  YInt32 timeout = 7;
  // Minus one is the lowest value accepted and reads back as 0; minus two is refused in
  // ArgumentAndStateChecks.
  Y_ASSERT_OK(YSocketSetReceiveTimeout(s.h, -1));
  Y_ASSERT_OK(YSocketGetReceiveTimeout(s.h, &timeout));
  EXPECT_EQ(0, timeout);
  Y_ASSERT_OK(YSocketSetSendTimeout(s.h, 2500));
  Y_ASSERT_OK(YSocketGetSendTimeout(s.h, &timeout));
  EXPECT_EQ(2500, timeout);
  Y_ASSERT_OK(YSocketSetReceiveBufferSize(s.h, 65536));
  Y_ASSERT_OK(YSocketSetSendBufferSize(s.h, 32768));
  YSizeType buffer = 0;
  Y_ASSERT_OK(YSocketGetReceiveBufferSize(s.h, &buffer));
  // Only a lower bound, since a system may grant more than was asked for; Linux, for example,
  // doubles the requested size.
  EXPECT_LE(65536u, buffer);
  Y_ASSERT_OK(YSocketGetSendBufferSize(s.h, &buffer));
  EXPECT_LE(32768u, buffer);
}

TEST(Socket, BindWithoutAHostTakesTheAnyAddress) {
  for (YAddressFamily family : {yafInet, yafInet6}) {
    if (family == yafInet6 && !HasIPv6Loopback()) continue;
    SCOPED_TRACE(family);
    // A bound stream socket that never listens accepts nothing.
    Sock s(family, ysotStream);
    // The null host is passed through the string-handle form, and port 0 again leaves the choice
    // to the system.
    Y_ASSERT_OK(YSocketBind(s.h, nullptr, 0));
    std::vector<unsigned char> record;
    YUInt32 port = BoundPort(s.h, &record);
    EXPECT_NE(0u, port);
    unsigned char any[Y_PLATFORM_SOCKET_ADDRESS_SIZE] = {};
    uint32_t length = 0;
    // Builds the expected any-address record with the port that the system chose, so the two
    // records can be compared byte for byte.
    ASSERT_EQ(1, YPlatformSocketAnyAddress(family == yafInet ? Y_PLATFORM_AF_INET : Y_PLATFORM_AF_INET6,
                                           static_cast<uint16_t>(port), any, &length));
    // The lengths must agree before the comparison, which reads that many bytes from both records.
    ASSERT_EQ(length, record.size());
    EXPECT_EQ(0, std::memcmp(any, record.data(), length));
  }
}

TEST(Socket, EnumTypesAreRegistered) {
  const YTypeOfProc typeOfs[] = {YAddressFamilyTypeOf, YSocketTypeTypeOf, YSocketFlagsTypeOf, YProtocolTypeTypeOf,
                                 YSocketTypeOf};
  for (YTypeOfProc typeOf : typeOfs) {
    HYType hType = nullptr;
    Y_EXPECT_OK(typeOf(&hType));
    EXPECT_NE(nullptr, hType);
    // Each lookup hands out a reference, which is given back here.
    YObjectUnref(reinterpret_cast<HYObject>(hType));
  }
}

#ifndef _WIN32
// The resolver's errors as Windows Sockets numbers; EAI_SYSTEM through errno.
TEST(SocketErrors, ResolverTable) {
  struct Row {
    int eai;
    uint32_t number;
  };
  const Row rows[] = {
      {EAI_NONAME, 11001u}, {EAI_AGAIN, 11002u},   {EAI_FAIL, 11003u},    {EAI_NODATA, 11004u},
      {EAI_FAMILY, 10047u}, {EAI_SOCKTYPE, 10044u}, {EAI_SERVICE, 10109u}, {EAI_BADFLAGS, 10022u},
      {EAI_MEMORY, 8u},
  };
  // The second argument is an errno value and is 0 here, as these codes explain themselves;
  // EAI_SYSTEM below is the one that refers to it.
  for (const Row& row : rows) EXPECT_EQ(row.number, YPlatformResolverErrorFromEai(row.eai, 0)) << row.eai;
  EXPECT_EQ(10054u, YPlatformResolverErrorFromEai(EAI_SYSTEM, ECONNRESET));
  // A blocking call that runs into its timeout reports EAGAIN on POSIX systems, which is why it
  // becomes 10060, timed out.
  EXPECT_EQ(10060u, YPlatformSocketErrorFromErrno(EAGAIN));
  EXPECT_EQ(10054u, YPlatformSocketErrorFromErrno(EPIPE));
  EXPECT_EQ(10022u, YPlatformSocketErrorFromErrno(EINVAL));
  EXPECT_EQ(10055u, YPlatformSocketErrorFromErrno(ENOMEM));
  // The same EINVAL gives 10022 in the socket table and 87 in the file table, so the two must stay
  // separate.
  EXPECT_EQ(87u, YPlatformErrorFromErrno(EINVAL, 0));  // the file table is unchanged
}
#endif

}  // namespace
