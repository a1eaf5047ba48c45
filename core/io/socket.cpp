// YSocket: the reference-counted object over one platform socket, with its
// four enum types (address family, socket type, protocol number, send and
// receive flags).  The platform's socket library is started by the type's
// static initialisation and cleaned up by its static uninitialisation; host
// texts are resolved by the platform's wide or char resolver.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"
#include "platform/platform.h"

#include <cstring>
#include <iterator>

namespace {

// ---- The enum types ------------------------------------------------------------------

constexpr YEnumConstant kAddressFamilyValues[] = {
    {u"Inet", yafInet},    // IPv4
    {u"Inet6", yafInet6},  // IPv6
};
static_assert(std::size(kAddressFamilyValues) == 2, "2 address families");

constexpr YEnumConstant kSocketTypeValues[] = {
    {u"Stream", ysotStream},        // 1
    {u"Dgram", ysotDgram},          // 2
    {u"Raw", ysotRaw},              // 3
    {u"Rdm", ysotRdm},              // 4
    {u"Seqpacket", ysotSeqpacket},  // 5
};
static_assert(std::size(kSocketTypeValues) == 5, "5 socket types");

constexpr YEnumConstant kSocketFlagsValues[] = {
    {u"None", ysfNone},              // 0
    {u"OutOfBand", ysfOutOfBand},    // 1
    {u"Peek", ysfPeek},              // 2
    {u"DontRoute", ysfDontRoute},    // 4
};
static_assert(std::size(kSocketFlagsValues) == 4, "4 socket flags");

// The assigned internet protocol numbers; the value goes to the platform unchanged.
constexpr YEnumConstant kProtocolTypeValues[] = {
    {u"Undefined", yprtUndefined},  // -1
    {u"IPv6HopByHopOptions", yprtIPv6HopByHopOptions},  // 0
    {u"Icmp", yprtIcmp},  // 1
    {u"Igmp", yprtIgmp},  // 2
    {u"Ggp", yprtGgp},  // 3
    {u"IPv4", yprtIPv4},  // 4
    {u"St", yprtSt},  // 5
    {u"Tcp", yprtTcp},  // 6
    {u"Cbt", yprtCbt},  // 7
    {u"Egp", yprtEgp},  // 8
    {u"Igp", yprtIgp},  // 9
    {u"BbnRccMon", yprtBbnRccMon},  // 10
    {u"Nvp", yprtNvp},  // 11
    {u"Pup", yprtPup},  // 12
    {u"Argus", yprtArgus},  // 13
    {u"Emcon", yprtEmcon},  // 14
    {u"Xnet", yprtXnet},  // 15
    {u"Chaos", yprtChaos},  // 16
    {u"Udp", yprtUdp},  // 17
    {u"Mux", yprtMux},  // 18
    {u"DcnMeans", yprtDcnMeans},  // 19
    {u"Hmp", yprtHmp},  // 20
    {u"Prm", yprtPrm},  // 21
    {u"Idp", yprtIdp},  // 22
    {u"Trunk1", yprtTrunk1},  // 23
    {u"Trunk2", yprtTrunk2},  // 24
    {u"Leaf1", yprtLeaf1},  // 25
    {u"Leaf2", yprtLeaf2},  // 26
    {u"Rdp", yprtRdp},  // 27
    {u"Irtp", yprtIrtp},  // 28
    {u"IsoTp4", yprtIsoTp4},  // 29
    {u"NetBlt", yprtNetBlt},  // 30
    {u"MfeNsp", yprtMfeNsp},  // 31
    {u"MeritInp", yprtMeritInp},  // 32
    {u"Dccp", yprtDccp},  // 33
    {u"3pc", yprt3pc},  // 34
    {u"Idpr", yprtIdpr},  // 35
    {u"Xtp", yprtXtp},  // 36
    {u"Ddp", yprtDdp},  // 37
    {u"IdprCmtp", yprtIdprCmtp},  // 38
    {u"TpPlusPlus", yprtTpPlusPlus},  // 39
    {u"Il", yprtIl},  // 40
    {u"IPv6", yprtIPv6},  // 41
    {u"Sdrp", yprtSdrp},  // 42
    {u"IPv6RoutingHeader", yprtIPv6RoutingHeader},  // 43
    {u"IPv6FragmentHeader", yprtIPv6FragmentHeader},  // 44
    {u"Idrp", yprtIdrp},  // 45
    {u"Rsvp", yprtRsvp},  // 46
    {u"Gre", yprtGre},  // 47
    {u"Dsr", yprtDsr},  // 48
    {u"Bna", yprtBna},  // 49
    {u"IPSecEncapsulatingSecurityPayload", yprtIPSecEncapsulatingSecurityPayload},  // 50
    {u"IPSecAuthenticationHeader", yprtIPSecAuthenticationHeader},  // 51
    {u"Inlsp", yprtInlsp},  // 52
    {u"Swipe", yprtSwipe},  // 53
    {u"Narp", yprtNarp},  // 54
    {u"Mobile", yprtMobile},  // 55
    {u"Tlsp", yprtTlsp},  // 56
    {u"Skip", yprtSkip},  // 57
    {u"IcmpV6", yprtIcmpV6},  // 58
    {u"IPv6NoNextHeader", yprtIPv6NoNextHeader},  // 59
    {u"IPv6DestinationOptions", yprtIPv6DestinationOptions},  // 60
    {u"HostInternal", yprtHostInternal},  // 61
    {u"Cftp", yprtCftp},  // 62
    {u"LocalNetwork", yprtLocalNetwork},  // 63
    {u"SatExprak", yprtSatExprak},  // 64
    {u"Kryptolan", yprtKryptolan},  // 65
    {u"Rvd", yprtRvd},  // 66
    {u"Ippc", yprtIppc},  // 67
    {u"DistributedFileSystem", yprtDistributedFileSystem},  // 68
    {u"SatMon", yprtSatMon},  // 69
    {u"Visa", yprtVisa},  // 70
    {u"Ipcv", yprtIpcv},  // 71
    {u"Cpnx", yprtCpnx},  // 72
    {u"Cphb", yprtCphb},  // 73
    {u"Wsn", yprtWsn},  // 74
    {u"Rvp", yprtRvp},  // 75
    {u"BrSatMon", yprtBrSatMon},  // 76
    {u"ND", yprtND},  // 77
    {u"WbMon", yprtWbMon},  // 78
    {u"WbExpak", yprtWbExpak},  // 79
    {u"IsoIp", yprtIsoIp},  // 80
    {u"Vmtp", yprtVmtp},  // 81
    {u"SecureVmtp", yprtSecureVmtp},  // 82
    {u"Vines", yprtVines},  // 83
    {u"Iptm", yprtIptm},  // 84
    {u"NsfnetIgp", yprtNsfnetIgp},  // 85
    {u"Dgp", yprtDgp},  // 86
    {u"Tcf", yprtTcf},  // 87
    {u"Eigrp", yprtEigrp},  // 88
    {u"Ospfigp", yprtOspfigp},  // 89
    {u"SpriteRpc", yprtSpriteRpc},  // 90
    {u"Larp", yprtLarp},  // 91
    {u"Mtp", yprtMtp},  // 92
    {u"Ax25", yprtAx25},  // 93
    {u"Ipip", yprtIpip},  // 94
    {u"Micp", yprtMicp},  // 95
    {u"SccSp", yprtSccSp},  // 96
    {u"Etherip", yprtEtherip},  // 97
    {u"Encap", yprtEncap},  // 98
    {u"PrivateEncryptionScheme", yprtPrivateEncryptionScheme},  // 99
    {u"Gmtp", yprtGmtp},  // 100
    {u"Ifmp", yprtIfmp},  // 101
    {u"Pnni", yprtPnni},  // 102
    {u"Pim", yprtPim},  // 103
    {u"Aris", yprtAris},  // 104
    {u"Scps", yprtScps},  // 105
    {u"Qnx", yprtQnx},  // 106
    {u"An", yprtAn},  // 107
    {u"IpComp", yprtIpComp},  // 108
    {u"Snp", yprtSnp},  // 109
    {u"CompaqPeer", yprtCompaqPeer},  // 110
    {u"IpxInIp", yprtIpxInIp},  // 111
    {u"Vrrp", yprtVrrp},  // 112
    {u"Pgm", yprtPgm},  // 113
    {u"ZeroHopProtocol", yprtZeroHopProtocol},  // 114
    {u"Lxtp", yprtLxtp},  // 115
    {u"Ddx", yprtDdx},  // 116
    {u"Iatp", yprtIatp},  // 117
    {u"Stp", yprtStp},  // 118
    {u"Srp", yprtSrp},  // 119
    {u"Uti", yprtUti},  // 120
    {u"Smp", yprtSmp},  // 121
    {u"Sm", yprtSm},  // 122
    {u"Ptp", yprtPtp},  // 123
    {u"IsisIPv4", yprtIsisIPv4},  // 124
    {u"Fire", yprtFire},  // 125
    {u"Crtp", yprtCrtp},  // 126
    {u"Sscopmce", yprtSscopmce},  // 128
    {u"Iplt", yprtIplt},  // 129
    {u"Sps", yprtSps},  // 130
    {u"Pipe", yprtPipe},  // 131
    {u"Sctp", yprtSctp},  // 132
    {u"Fc", yprtFc},  // 133
    {u"RsvpE2E", yprtRsvpE2E},  // 134
    {u"MobilityHeader", yprtMobilityHeader},  // 135
    {u"UdpLine", yprtUdpLine},  // 136
    {u"MplsIp", yprtMplsIp},  // 137
    {u"Manet", yprtManet},  // 138
    {u"Hip", yprtHip},  // 139
    {u"Shim6", yprtShim6},  // 140
    {u"Wesp", yprtWesp},  // 141
    {u"Rohc", yprtRohc},  // 142
};
// The rows run from -1 to 126, which is 128 rows, and from 128 to 142, which is 15 more, so 143 in
// all. The number 127 has no row. A row added or dropped by mistake stops the build here.
static_assert(std::size(kProtocolTypeValues) == 143, "143 protocol rows");

constexpr YEnumTypeRecord kAddressFamilyRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YAddressFamily", u"YAF", Y_FALSE, kAddressFamilyValues);
constexpr YEnumTypeRecord kSocketTypeRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YSocketType", u"YSOT", Y_FALSE, kSocketTypeValues);
// The one record of the four made with Y_TRUE, and the one type here whose values are bits that
// callers may combine, such as OutOfBand and Peek together as 3.
constexpr YEnumTypeRecord kSocketFlagsRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YSocketFlags", u"YSF", Y_TRUE, kSocketFlagsValues);
constexpr YEnumTypeRecord kProtocolTypeRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YProtocolType", u"YPRT", Y_FALSE, kProtocolTypeValues);

// ---- The socket ------------------------------------------------------------------------

struct Socket {
  // Must stay the first field: SocketOfUnchecked casts the object pointer straight to Socket, so
  // the object header and the Socket have to begin at the same address.
  YObject_ header;
  void* handle;  // the platform socket; NULL while none is open
  // The platform's own number for the family, worked out once in YSocketCreate. Resolve and the
  // any-address bind use this one, while addressFamily keeps the caller's value for the getter.
  YInt32 platformFamily;
  YAddressFamily addressFamily;
  // Type and protocol go to the platform as they are, both when the socket is made and as hints to
  // the resolver, so their enum values have to equal the platform's numbers.
  YSocketType type;
  YProtocolType protocol;
  // Set by a successful connect and on each socket that accept hands out, and cleared by
  // ShutdownSocket. It is this object's own record and is not updated when the peer closes its
  // end.
  YBoolean connected;
  // Set by a successful YSocketListen and cleared by ShutdownSocket. Accept demands it, while
  // connect, send and receive refuse a socket that has it.
  YBoolean listening;
};

// Does no check of its own. Callers run Y_CHECK_ARG_KIND first, or pass an object they have just
// created as a YSocket.
Socket* SocketOfUnchecked(HYObject hObject) { return reinterpret_cast<Socket*>(hObject); }

// Written only by the static initialisation (under the type registry's lock)
// and by the static uninitialisation at the core's shut-down.
bool gStarted = false;
// NULL means that the platform library has no wide resolver, and Resolve then takes the char
// resolver for every host.
YPlatformGetAddrInfoWProc gGetAddrInfoW = nullptr;

// The largest buffer or option size accepted. Sizes are later narrowed to 32 bits for the
// platform, and this bound is what keeps that narrowing from losing bits.
constexpr YInt64 kMaxSize = Y_INT32_MAX;
constexpr YUInt32 kMaxPort = 65535;

// A failed socket call: its Windows Sockets number and its name.
YResult ReportSocketError(const YWChar* szCallStack) {
  // Reads the platform's last error, so it has to be the first thing done after the failed call:
  // another platform call in between could replace the number.
  return YErrorSetLastWin32W(YPlatformGetLastError(), nullptr, nullptr, szCallStack, 1);
}

// Every entry point that takes a port runs this before the port is used. BindChecked narrows the
// port to 16 bits, where an unchecked 65536 would turn into 0. Port 0 itself passes.
YResult CheckPort(YUInt32 port) {
  if (port > kMaxPort) return ycore::ReportOutOfRange(u"port is out of range", u"port");
  return Y_OK;
}

YResult CheckSize(YSizeType size) {
  // Both sides are compared as unsigned 64-bit numbers, so the result does not depend on the width
  // of YSizeType. 2147483647 passes and 2147483648 is reported as an overflow.
  if (static_cast<YUInt64>(size) > static_cast<YUInt64>(kMaxSize)) return ycore::ReportOverflow();
  return Y_OK;
}

// The socket-level option numbers of level -1.
constexpr YInt32 kSocketLevelOptions[] = {
    0,                           // 0: not translated
    Y_PLATFORM_SO_DEBUG,         // 1 debug
    Y_PLATFORM_SO_ACCEPTCONN,    // 2 accepting connections
    Y_PLATFORM_SO_REUSEADDR,     // 3 reuse address
    Y_PLATFORM_SO_REUSEADDR,     // 4 passed on as 4, the same option
    Y_PLATFORM_SO_DONTROUTE,     // 5 do not route
    Y_PLATFORM_SO_BROADCAST,     // 6 broadcast
    Y_PLATFORM_SO_LINGER,        // 7 linger
    Y_PLATFORM_SO_OOBINLINE,     // 8 out-of-band data inline
    Y_PLATFORM_SO_SNDBUF,        // 9 send buffer
    Y_PLATFORM_SO_RCVBUF,        // 10 receive buffer
    Y_PLATFORM_SO_SNDLOWAT,      // 11 send low-water mark
    Y_PLATFORM_SO_RCVLOWAT,      // 12 receive low-water mark
    Y_PLATFORM_SO_SNDTIMEO,      // 13 send timeout
    Y_PLATFORM_SO_RCVTIMEO,      // 14 receive timeout
    Y_PLATFORM_SO_ERROR,         // 15 error status
    Y_PLATFORM_SO_TYPE,          // 16 socket type
};
// Index 0 plus the options 1 to 16 make 17 entries. TranslateOption indexes the table with names
// up to 16, so the table and that bound must change together.
static_assert(std::size(kSocketLevelOptions) == 17, "options 1 to 16");

// Turns the portable pair of level and option name into the platform's pair, in place. Level -1
// with name 9 becomes the socket level with the send buffer option. A pair with any other level is
// left alone and has to hold platform numbers already.
void TranslateOption(YInt32* pLevel, YInt32* pName) {
  if (*pLevel != -1) return;
  *pLevel = Y_PLATFORM_SOL_SOCKET;
  // A name outside 1 to 16 keeps its value, although its level has already been changed to the
  // socket level. The range test also guards the table access.
  if (*pName >= 1 && *pName <= 16) *pName = kSocketLevelOptions[*pName];
}

// The first address of a host, copied out of the resolver's list.
struct Address {
  // Raw storage for an address of either family. The platform reads it as a socket address
  // structure, which needs stricter alignment than a plain byte array would have.
  alignas(8) unsigned char bytes[Y_PLATFORM_SOCKET_ADDRESS_SIZE];
  YUInt32 length;
};

// Serves both the wide and the char list, whose nodes have the same field names. The list stays
// the caller's to free, on success and on failure alike, so the address is copied and no pointer
// into the list is kept.
template <typename Info>
YResult TakeFirst(Info* pList, Address* pAddress) {
  if (pList == nullptr || pList->address == nullptr) {
    return Y_REPORT(Y_E_OPERATION_FAILED, u"GetAddrInfoW failed to return filled addrinfo structure", nullptr);
  }
  // The copy is capped at the size of the storage, and the length recorded is the number of bytes
  // really copied, so later calls never read past the buffer.
  size_t length = pList->addressLength < sizeof pAddress->bytes ? pList->addressLength : sizeof pAddress->bytes;
  std::memcpy(pAddress->bytes, pList->address, length);
  pAddress->length = static_cast<YUInt32>(length);
  return Y_OK;
}

// Looks up the host with the socket's own family, type and protocol as hints, so the address found
// fits the socket. Only the first result is used: if a host has several addresses, the others are
// not tried. The port travels as text and comes back inside the address.
YResult Resolve(const Socket* s, HYString hHost, YUInt32 port, Address* pAddress) {
  YAChar portA[16] = {};
  YWChar portW[16] = {};
  // On success the result is the number of characters written, which is why it serves as the index
  // of the terminator below. The limit of 15 leaves the last of the 16 places for it; a checked
  // port needs at most 5 digits.
  YResult result = YInt32ToCharsA(static_cast<YInt32>(port), nullptr, portA, 15);
  if (Y_FAILED(result)) return result;
  portA[result] = 0;
  // The digits are plain ASCII, so widening each one gives the same text for the wide resolver.
  // The loop stops at the terminator, and portW is already zero-filled, so it ends with one too.
  for (YInt32 i = 0; portA[i] != 0; ++i) portW[i] = static_cast<YWChar>(portA[i]);
  // The wide resolver is taken when the string has wide text, or has neither form. A string with
  // only char text goes to the char resolver, and so does every string when there is no wide one.
  bool wide = gGetAddrInfoW != nullptr && (YStringHasBufferW(hHost) || !YStringHasBufferA(hHost));
  if (wide) {
    const YWChar* szHost = nullptr;
    Y_CHECK(YStringGetBufferW(hHost, nullptr, &szHost));
    YPlatformAddressInfoW hints{};
    hints.family = s->platformFamily;
    hints.socketType = s->type;
    hints.protocol = s->protocol;
    YPlatformAddressInfoW* pList = nullptr;
    YInt32 error = gGetAddrInfoW(szHost, portW, &hints, &pList);
    // The resolver returns its error number directly, so that number is reported instead of the
    // last error. A failed lookup hands out no list, so nothing has to be freed on this path.
    if (error != 0) return YErrorSetLastWin32A(static_cast<YUInt32>(error), nullptr, nullptr, "   at GetAddrInfoW\r\n", 0);
    result = TakeFirst(pList, pAddress);
    // The list is freed even when TakeFirst failed, and with the free function that matches the
    // resolver which made it. The address was copied out before this point.
    if (pList != nullptr) YPlatformFreeAddrInfoW(pList);
    return result;
  }
  const YAChar* szHost = nullptr;
  Y_CHECK(YStringGetBufferA(hHost, nullptr, &szHost));
  YPlatformAddressInfoA hints{};
  hints.family = s->platformFamily;
  hints.socketType = s->type;
  hints.protocol = s->protocol;
  YPlatformAddressInfoA* pList = nullptr;
  YInt32 error = YPlatformGetAddrInfoA(szHost, portA, &hints, &pList);
  if (error != 0) {
    return YErrorSetLastWin32A(static_cast<YUInt32>(error), nullptr, nullptr, "   at WspiapiGetAddrInfo\r\n", 0);
  }
  result = TakeFirst(pList, pAddress);
  if (pList != nullptr) YPlatformFreeAddrInfoA(pList);
  return result;
}

// The shared end of the three connect functions, which have checked the socket kind, the host and
// the port. The state is tested before the lookup, so a socket in the wrong state fails without
// waiting for name resolution.
YResult ConnectChecked(HYObject hSocket, HYString hHost, YUInt32 port) {
  Socket* s = SocketOfUnchecked(hSocket);
  if (s->connected) return ycore::ReportInvalidOperation(u"Socket is already connected");
  if (s->listening) return ycore::ReportInvalidOperation(u"Socket is listening");
  Address address{};
  Y_CHECK(Resolve(s, hHost, port, &address));
  if (!YPlatformSocketConnect(s->handle, address.bytes, address.length)) return ReportSocketError(u"   at connect\r\n");
  // Reached only after the platform has connected. A failed lookup or connect leaves both flags as
  // they were, so the caller may try again with another host.
  s->connected = Y_TRUE;
  return Y_OK;
}

YResult BindChecked(HYObject hSocket, HYString hHost, YUInt32 port) {
  Socket* s = SocketOfUnchecked(hSocket);
  Address address{};
  // Here a null host is a valid request for all local addresses, unlike in connect and send-to.
  // With port 0 the system chooses a free port.
  if (hHost == nullptr) {
    // The family's any-address: 0.0.0.0, or [::] on an Inet6 socket.
    if (!YPlatformSocketAnyAddress(s->platformFamily, static_cast<uint16_t>(port), address.bytes, &address.length)) {
      return ReportSocketError(u"   at bind\r\n");
    }
  } else {
    Y_CHECK(Resolve(s, hHost, port, &address));
  }
  if (!YPlatformSocketBind(s->handle, address.bytes, address.length)) return ReportSocketError(u"   at bind\r\n");
  return Y_OK;
}

// Shared by the three send-to functions, which have done the argument checks and set *pSizeSent to
// 0, so a failure here leaves it at 0. The connected flag is not looked at, because the
// destination comes with each call.
YResult SendToChecked(HYObject hSocket, const void* pBuffer, YSizeType bufferSize, YSocketFlags flags, HYString hHost,
                      YUInt32 port, YSizeType* pSizeSent) {
  Socket* s = SocketOfUnchecked(hSocket);
  Address address{};
  Y_CHECK(Resolve(s, hHost, port, &address));
  YUInt32 sent = 0;
  // The mask 7 keeps OutOfBand (1), Peek (2) and DontRoute (4) and drops all other bits without an
  // error: flags of 9 are sent as 1. Send and both receives mask in the same way.
  if (!YPlatformSocketSendTo(s->handle, pBuffer, static_cast<YUInt32>(bufferSize), static_cast<YUInt32>(flags) & 7u,
                             address.bytes, address.length, &sent)) {
    return ReportSocketError(u"   at sendto\r\n");
  }
  *pSizeSent = sent;
  return Y_OK;
}

// Shuts both directions down when the socket is connected or listening; a
// reset by the peer is not an error.  The flags are cleared in every case.
YResult ShutdownSocket(Socket* s) {
  YResult result = Y_OK;
  // The platform is called only when one of the flags is set, so a socket that was merely created
  // or bound passes through with Y_OK. That also makes a second shutdown harmless.
  if ((s->connected || s->listening) && !YPlatformSocketShutdown(s->handle)) {
    // The number is read first to decide whether it counts as a failure. ReportSocketError reads
    // it again, which works because no other platform call comes between.
    YUInt32 error = YPlatformGetLastError();
    if (error != 0 && error != Y_PLATFORM_WSAECONNRESET) result = ReportSocketError(u"   at shutdown\r\n");
  }
  s->connected = Y_FALSE;
  s->listening = Y_FALSE;
  return result;
}

// Reads one 32-bit option at the socket level. It writes *pValue only on success, so callers set
// their own starting value.
YResult GetIntOption(HYObject hSocket, YInt32 name, YInt32* pValue) {
  YInt32 value = 0;
  uint32_t size = sizeof value;
  if (!YPlatformSocketGetOption(SocketOfUnchecked(hSocket)->handle, Y_PLATFORM_SOL_SOCKET, name, &value, &size)) {
    return ReportSocketError(u"   at getsockopt\r\n");
  }
  *pValue = value;
  return Y_OK;
}

YResult SetIntOption(HYObject hSocket, YInt32 name, YInt32 value) {
  void* handle = SocketOfUnchecked(hSocket)->handle;
  if (!YPlatformSocketSetOption(handle, Y_PLATFORM_SOL_SOCKET, name, &value, sizeof value)) {
    return ReportSocketError(u"   at setsockopt\r\n");
  }
  return Y_OK;
}

YResult GetBufferSize(HYObject hSocket, YInt32 name, YSizeType* pValue) {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = 0;
  // The value is read into a local first, so that a negative number from the platform can be
  // refused while the caller's value stays 0.
  YInt32 value = 0;
  Y_CHECK(GetIntOption(hSocket, name, &value));
  if (value < 0) return ycore::ReportOverflow();
  *pValue = static_cast<YSizeType>(value);
  return Y_OK;
}

YResult SetBufferSize(HYObject hSocket, YInt32 name, YSizeType value) {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  // The setter reports a value that is too large as an argument out of range, not as an overflow
  // as CheckSize does. The bound makes the cast to YInt32 below exact.
  if (static_cast<YUInt64>(value) > static_cast<YUInt64>(kMaxSize)) {
    return ycore::ReportOutOfRange(u"value is out of range", u"value");
  }
  return SetIntOption(hSocket, name, static_cast<YInt32>(value));
}

YResult GetTimeout(HYObject hSocket, YInt32 name, YInt32* pValue) {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = 0;
  return GetIntOption(hSocket, name, pValue);
}

YResult SetTimeout(HYObject hSocket, YInt32 name, YInt32 value) {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  // -1 is the smallest value accepted and stands for no time limit; -2 and below are refused.
  if (value < -1) return ycore::ReportOutOfRange(u"value is less than minus one", u"value");
  // Windows Sockets writes "no time limit" as 0, so -1 is stored as 0. The getter does not map it
  // back: after setting -1, the platform's 0 is what gets read.
  return SetIntOption(hSocket, name, value == -1 ? 0 : value);
}

// The instance size must be that of Socket, since the functions here write its fields into the
// memory YObjectCreate returns. The three functions named here are the type's hooks for start,
// stop and disposal.
constexpr YObjectTypeRecord kSocketRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YSocket",
    .instanceSize = sizeof(Socket),
    .isSealed = Y_TRUE,
    .staticInit = YSocketInitStatic,
    .staticUninit = YSocketUninitStatic,
    .dispose = YSocketDispose,
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YAddressFamily, kAddressFamilyRecord);
Y_DEFINE_TYPE_FUNCTIONS(YSocketType, kSocketTypeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YSocketFlags, kSocketFlagsRecord);
Y_DEFINE_TYPE_FUNCTIONS(YProtocolType, kProtocolTypeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YSocket, kSocketRecord);

// ---- Start and stop of the socket library ------------------------------------------------

extern "C" YResult YSocketInitStatic(void) noexcept {
  void* hLibrary = YPlatformLoadLibraryW(u"Ws2_32.dll");
  if (hLibrary == nullptr) {
    return YErrorSetLastWin32CallStackW(YPlatformGetLastError(), nullptr, nullptr, u"   at LoadLibraryExW\r\n", 0);
  }
  YResult result = Y_OK;
  // Each start of Windows Sockets needs its own cleanup. The flag keeps it to one start, to match
  // the single cleanup in YSocketUninitStatic.
  if (!gStarted) {
    YUInt32 error = YPlatformSocketStartup();
    // The start call returns its error directly, because the last-error value cannot be relied on
    // before the library has started.
    if (error != 0) {
      result = YErrorSetLastWin32W(error, nullptr, nullptr, u"   at WSAStartup\r\n", 1);
    } else {
      gStarted = true;
    }
  }
  if (Y_SUCCEEDED(result)) {
    void* pProc = YPlatformGetProcAddress(hLibrary, "GetAddrInfoW");
    if (pProc != nullptr) {
      gGetAddrInfoW = reinterpret_cast<YPlatformGetAddrInfoWProc>(pProc);
    } else {
      gGetAddrInfoW = nullptr;
      YUInt32 error = YPlatformGetLastError();
      // A missing export is no failure: the pointer stays NULL and Resolve falls back to the char
      // resolver. Any other error makes the initialisation fail.
      if (error != Y_PLATFORM_ERROR_PROC_NOT_FOUND) {
        result = YErrorSetLastWin32CallStackW(error, nullptr, nullptr, u"   at GetProcAddress\r\n", 0);
      }
    }
  }
  // Gives back the reference taken by the load above, on the failing paths too. An error from
  // freeing is reported only if nothing failed earlier, so the first error is the one returned.
  if (!YPlatformFreeLibrary(hLibrary) && Y_SUCCEEDED(result)) {
    result = YErrorSetLastWin32CallStackW(YPlatformGetLastError(), nullptr, nullptr, u"   at FreeLibrary\r\n", 0);
  }
  return result;
}

// Does nothing if the library was never started. When the cleanup fails, gStarted stays true, so
// another call would try again.
extern "C" YResult YSocketUninitStatic(void) noexcept {
  if (!gStarted) return Y_OK;
  if (!YPlatformSocketCleanup()) return ReportSocketError(u"   at WSACleanup\r\n");
  gStarted = false;
  return Y_OK;
}

// ---- Creation and disposal --------------------------------------------------------------

extern "C" YResult YSocketDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YSocket);
  Socket* s = SocketOfUnchecked(hObject);
  // A socket already disposed, or one whose platform handle was never obtained, ends here, so
  // repeated disposal returns Y_OK.
  if (s->handle == nullptr) return Y_OK;
  // The handle is closed whatever the shutdown says; the first error counts.
  YResult result = ShutdownSocket(s);
  void* handle = s->handle;
  // The field is cleared before the close, so the object no longer refers to the handle even if
  // closing fails, and a later disposal cannot close it twice.
  s->handle = nullptr;
  if (!YPlatformSocketClose(handle) && Y_SUCCEEDED(result)) result = ReportSocketError(u"   at closesocket\r\n");
  return result;
}

// Checks the enum values, creates the object, then opens the platform socket inside it. *phSocket
// is set to NULL early and filled only at the very end, so a failing call never hands out a
// half-built socket.
extern "C" YResult YSocketCreate(YAddressFamily addressFamily, YSocketType type, YProtocolType protocol, YUInt32,
                                 HYObject* phSocket) noexcept {
  Y_CHECK_ARG_NULL(phSocket);
  *phSocket = nullptr;
  if (addressFamily != yafInet && addressFamily != yafInet6) {
    return Y_REPORT_INVALID_ENUM(addressFamily);
  }
  // Accepts types 1 to 4, Stream to Rdm; Seqpacket (5) is refused as an invalid value.
  if (type < ysotStream || type > ysotRdm) {
    return Y_REPORT_INVALID_ENUM(type);
  }
  // Undefined (-1) is refused, while 0 is allowed; for the platform, protocol 0 means the default
  // one for the family and type.
  if (protocol < 0 || protocol > 142) {
    return Y_REPORT_INVALID_ENUM(protocol);
  }
  HYObject hSocket = nullptr;
  Y_CHECK(YObjectCreate(YSocketTypeOf, &hSocket));
  if (hSocket == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  Socket* s = SocketOfUnchecked(hSocket);
  s->platformFamily = addressFamily == yafInet ? Y_PLATFORM_AF_INET : Y_PLATFORM_AF_INET6;
  s->handle = YPlatformSocketCreate(s->platformFamily, type, protocol);
  if (s->handle == nullptr) {
    // The socket error is recorded before the object is released, and that saved result is
    // returned. The handle is NULL here, so disposal has nothing to close.
    YResult result = ReportSocketError(u"   at socket\r\n");
    YObjectUnrefKeepError(hSocket);
    return result;
  }
  // The connected and listening flags are not set here, so the code depends on YObjectCreate to
  // start them as Y_FALSE.
  s->addressFamily = addressFamily;
  s->type = type;
  s->protocol = protocol;
  *phSocket = hSocket;
  return Y_OK;
}

// ---- Connecting, binding, listening, accepting -------------------------------------------

extern "C" YResult YSocketConnect(HYObject hSocket, HYString hHost, YUInt32 port) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK_ARG_NULL(hHost);
  Y_CHECK(CheckPort(port));
  return ConnectChecked(hSocket, hHost, port);
}

// Common body of the char and wide versions. The arguments are checked before any string is
// wrapped. The string is needed only during the call, since the socket keeps no reference to its
// host.
template <typename Char>
YResult ConnectText(HYObject hSocket, const Char* szHost, YUInt32 port) {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK_ARG_NULL(szHost);
  Y_CHECK(CheckPort(port));
  return ycore::WithWrappedText(szHost, [&](HYString hHost) { return ConnectChecked(hSocket, hHost, port); });
}

extern "C" YResult YSocketConnectA(HYObject hSocket, const YAChar* szHost, YUInt32 port) noexcept {
  return ConnectText(hSocket, szHost, port);
}

extern "C" YResult YSocketConnectW(HYObject hSocket, const YWChar* szHost, YUInt32 port) noexcept {
  return ConnectText(hSocket, szHost, port);
}

// The host is not checked for null, because BindChecked gives a null host a meaning. Binding sets
// no flag, so a bound socket counts as neither connected nor listening.
extern "C" YResult YSocketBind(HYObject hSocket, HYString hHost, YUInt32 port) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK(CheckPort(port));
  return BindChecked(hSocket, hHost, port);
}

extern "C" YResult YSocketBindA(HYObject hSocket, const YAChar* szHost, YUInt32 port) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK(CheckPort(port));
  return ycore::WithWrappedText(szHost, [&](HYString hHost) { return BindChecked(hSocket, hHost, port); });
}

extern "C" YResult YSocketBindW(HYObject hSocket, const YWChar* szHost, YUInt32 port) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK(CheckPort(port));
  return ycore::WithWrappedText(szHost, [&](HYString hHost) { return BindChecked(hSocket, hHost, port); });
}

// The backlog goes to the platform unchanged, and it is the platform that judges whether the
// socket is ready to listen. The flag is set only after it agrees, and accept depends on that
// flag.
extern "C" YResult YSocketListen(HYObject hSocket, YInt32 backlog) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Socket* s = SocketOfUnchecked(hSocket);
  if (!YPlatformSocketListen(s->handle, backlog)) return ReportSocketError(u"   at listen\r\n");
  s->listening = Y_TRUE;
  return Y_OK;
}

// Takes one waiting connection from a listening socket and returns it as a new, separate object.
// The listener keeps its state and can accept again.
extern "C" YResult YSocketAccept(HYObject hSocket, HYObject* phAcceptedSocket) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK_ARG_NULL(phAcceptedSocket);
  *phAcceptedSocket = nullptr;
  Socket* s = SocketOfUnchecked(hSocket);
  if (s->connected) return ycore::ReportInvalidOperation(u"Socket is connected");
  if (!s->listening) return ycore::ReportInvalidOperation(u"Socket is not listening");
  HYObject hAccepted = nullptr;
  // The object is made before the platform call, so if it cannot be created, no connection has
  // been taken from the queue.
  Y_CHECK(YObjectCreate(YSocketTypeOf, &hAccepted));
  if (hAccepted == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  Socket* a = SocketOfUnchecked(hAccepted);
  a->handle = YPlatformSocketAccept(s->handle);
  if (a->handle == nullptr) {
    YResult result = ReportSocketError(u"   at accept\r\n");
    YObjectUnrefKeepError(hAccepted);
    return result;
  }
  // The new socket takes its family, type and protocol from the listener instead of asking the
  // platform, so its getters give the same values as the listener's.
  a->platformFamily = s->platformFamily;
  a->addressFamily = s->addressFamily;
  a->type = s->type;
  a->protocol = s->protocol;
  a->connected = Y_TRUE;
  *phAcceptedSocket = hAccepted;
  return Y_OK;
}

// ---- Sending and receiving ------------------------------------------------------------------

namespace {

// The checks of send and receive after the size out-parameter's.
YResult CheckConnected(const Socket* s) {
  // The connected flag is tested first, so a socket that only listens gets the "not connected"
  // error. The second test catches one with both flags set, which can happen because YSocketListen
  // does not look at connected.
  if (!s->connected) return ycore::ReportInvalidOperation(u"Socket is not connected");
  if (s->listening) return ycore::ReportInvalidOperation(u"Socket is listening");
  return Y_OK;
}

}  // namespace

// One call makes one platform send, with no loop to push out the rest. *pSizeSent may be less than
// bufferSize on a stream socket, and the caller must then send the remaining bytes.
extern "C" YResult YSocketSend(HYObject hSocket, const void* pBuffer, YSizeType bufferSize, YSocketFlags flags,
                               YSizeType* pSizeSent) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK_ARG_NULL(pBuffer);
  Y_CHECK(CheckSize(bufferSize));
  Y_CHECK_ARG_NULL(pSizeSent);
  *pSizeSent = 0;
  Socket* s = SocketOfUnchecked(hSocket);
  Y_CHECK(CheckConnected(s));
  YUInt32 sent = 0;
  if (!YPlatformSocketSend(s->handle, pBuffer, static_cast<YUInt32>(bufferSize), static_cast<YUInt32>(flags) & 7u,
                           &sent)) {
    return ReportSocketError(u"   at send\r\n");
  }
  *pSizeSent = sent;
  return Y_OK;
}

extern "C" YResult YSocketSendTo(HYObject hSocket, const void* pBuffer, YSizeType bufferSize, YSocketFlags flags,
                                 HYString hHost, YUInt32 port, YSizeType* pSizeSent) noexcept {
  // This version tests the host before the socket, while SendToText tests the socket first. When
  // both are bad, the two therefore report different errors.
  Y_CHECK_ARG_NULL(hHost);
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK_ARG_NULL(pBuffer);
  Y_CHECK(CheckSize(bufferSize));
  Y_CHECK(CheckPort(port));
  Y_CHECK_ARG_NULL(pSizeSent);
  *pSizeSent = 0;
  return SendToChecked(hSocket, pBuffer, bufferSize, flags, hHost, port, pSizeSent);
}

template <typename Char>
YResult SendToText(HYObject hSocket, const void* pBuffer, YSizeType bufferSize, YSocketFlags flags,
                   const Char* szHost, YUInt32 port, YSizeType* pSizeSent) {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK_ARG_NULL(pBuffer);
  Y_CHECK(CheckSize(bufferSize));
  Y_CHECK_ARG_NULL(szHost);
  Y_CHECK(CheckPort(port));
  Y_CHECK_ARG_NULL(pSizeSent);
  *pSizeSent = 0;
  return ycore::WithWrappedText(szHost, [&](HYString hHost) {
    return SendToChecked(hSocket, pBuffer, bufferSize, flags, hHost, port, pSizeSent);
  });
}

extern "C" YResult YSocketSendToA(HYObject hSocket, const void* pBuffer, YSizeType bufferSize, YSocketFlags flags,
                                  const YAChar* szHost, YUInt32 port, YSizeType* pSizeSent) noexcept {
  return SendToText(hSocket, pBuffer, bufferSize, flags, szHost, port, pSizeSent);
}

extern "C" YResult YSocketSendToW(HYObject hSocket, const void* pBuffer, YSizeType bufferSize, YSocketFlags flags,
                                  const YWChar* szHost, YUInt32 port, YSizeType* pSizeSent) noexcept {
  return SendToText(hSocket, pBuffer, bufferSize, flags, szHost, port, pSizeSent);
}

// One call makes one platform receive, so fewer bytes than bufferSize may arrive. On a stream
// socket, success with *pSizeReceived at 0 and a buffer size above 0 means that the peer has
// finished sending.
extern "C" YResult YSocketReceive(HYObject hSocket, void* pBuffer, YSizeType bufferSize, YSocketFlags flags,
                                  YSizeType* pSizeReceived) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK_ARG_NULL(pBuffer);
  Y_CHECK(CheckSize(bufferSize));
  Y_CHECK_ARG_NULL(pSizeReceived);
  *pSizeReceived = 0;
  Socket* s = SocketOfUnchecked(hSocket);
  Y_CHECK(CheckConnected(s));
  YUInt32 received = 0;
  if (!YPlatformSocketReceive(s->handle, pBuffer, static_cast<YUInt32>(bufferSize), static_cast<YUInt32>(flags) & 7u,
                              &received)) {
    return ReportSocketError(u"   at recv\r\n");
  }
  *pSizeReceived = received;
  return Y_OK;
}

// Unlike YSocketReceive, this does not call CheckConnected, so a datagram socket that was only
// bound can use it.
extern "C" YResult YSocketReceiveFrom(HYObject hSocket, void* pBuffer, YSizeType bufferSize, YSocketFlags flags, void*,
                                      YSizeType* pSizeReceived) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK_ARG_NULL(pBuffer);
  Y_CHECK(CheckSize(bufferSize));
  Y_CHECK_ARG_NULL(pSizeReceived);
  *pSizeReceived = 0;
  YUInt32 received = 0;
  if (!YPlatformSocketReceiveFrom(SocketOfUnchecked(hSocket)->handle, pBuffer, static_cast<YUInt32>(bufferSize),
                                  static_cast<YUInt32>(flags) & 7u, &received)) {
    return ReportSocketError(u"   at recvfrom\r\n");
  }
  *pSizeReceived = received;
  return Y_OK;
}

// The platform handle stays open afterwards and is closed by YSocketDispose. Since the flags are
// cleared, send and receive fail from then on with "Socket is not connected".
extern "C" YResult YSocketShutdown(HYObject hSocket) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  return ShutdownSocket(SocketOfUnchecked(hSocket));
}

// ---- Options ---------------------------------------------------------------------------------

extern "C" YResult YSocketSetOption(HYObject hSocket, YInt32 level, YInt32 optionName, const void* pOptionValue,
                                    YSizeType optionSize) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK(CheckSize(optionSize));
  TranslateOption(&level, &optionName);
  if (!YPlatformSocketSetOption(SocketOfUnchecked(hSocket)->handle, level, optionName, pOptionValue,
                                static_cast<uint32_t>(optionSize))) {
    return ReportSocketError(u"   at setsockopt\r\n");
  }
  return Y_OK;
}

extern "C" YResult YSocketGetOption(HYObject hSocket, YInt32 level, YInt32 optionName, void* pOptionValue,
                                    YSizeType* pOptionSize) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK_ARG_NULL(pOptionSize);
  Y_CHECK(CheckSize(*pOptionSize));
  TranslateOption(&level, &optionName);
  // The size works in both directions: on entry it is the room in the caller's buffer, and on
  // success the number of bytes the platform filled. On failure *pOptionSize keeps the caller's
  // value.
  uint32_t size = static_cast<uint32_t>(*pOptionSize);
  if (!YPlatformSocketGetOption(SocketOfUnchecked(hSocket)->handle, level, optionName, pOptionValue, &size)) {
    return ReportSocketError(u"   at getsockopt\r\n");
  }
  *pOptionSize = size;
  return Y_OK;
}

extern "C" YResult YSocketGetReceiveBufferSize(HYObject hSocket, YSizeType* pValue) noexcept {
  return GetBufferSize(hSocket, Y_PLATFORM_SO_RCVBUF, pValue);
}
extern "C" YResult YSocketGetSendBufferSize(HYObject hSocket, YSizeType* pValue) noexcept {
  return GetBufferSize(hSocket, Y_PLATFORM_SO_SNDBUF, pValue);
}
extern "C" YResult YSocketSetReceiveBufferSize(HYObject hSocket, YSizeType value) noexcept {
  return SetBufferSize(hSocket, Y_PLATFORM_SO_RCVBUF, value);
}
extern "C" YResult YSocketSetSendBufferSize(HYObject hSocket, YSizeType value) noexcept {
  return SetBufferSize(hSocket, Y_PLATFORM_SO_SNDBUF, value);
}
extern "C" YResult YSocketGetReceiveTimeout(HYObject hSocket, YInt32* pValue) noexcept {
  return GetTimeout(hSocket, Y_PLATFORM_SO_RCVTIMEO, pValue);
}
extern "C" YResult YSocketGetSendTimeout(HYObject hSocket, YInt32* pValue) noexcept {
  return GetTimeout(hSocket, Y_PLATFORM_SO_SNDTIMEO, pValue);
}
extern "C" YResult YSocketSetReceiveTimeout(HYObject hSocket, YInt32 value) noexcept {
  return SetTimeout(hSocket, Y_PLATFORM_SO_RCVTIMEO, value);
}
extern "C" YResult YSocketSetSendTimeout(HYObject hSocket, YInt32 value) noexcept {
  return SetTimeout(hSocket, Y_PLATFORM_SO_SNDTIMEO, value);
}

// ---- State ------------------------------------------------------------------------------------

extern "C" YResult YSocketGetAddressFamily(HYObject hSocket, YAddressFamily* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = SocketOfUnchecked(hSocket)->addressFamily;
  return Y_OK;
}

extern "C" YResult YSocketGetSocketType(HYObject hSocket, YSocketType* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = SocketOfUnchecked(hSocket)->type;
  return Y_OK;
}

extern "C" YResult YSocketGetProtocolType(HYObject hSocket, YProtocolType* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = SocketOfUnchecked(hSocket)->protocol;
  return Y_OK;
}

// Answers from the flag alone and does not ask the platform. It can still say Y_TRUE after the
// peer has gone, until this side calls shutdown or disposes the socket.
extern "C" YResult YSocketIsConnected(HYObject hSocket, YBoolean* pResult) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK_ARG_NULL(pResult);
  *pResult = SocketOfUnchecked(hSocket)->connected;
  return Y_OK;
}

extern "C" YResult YSocketIsListening(HYObject hSocket, YBoolean* pResult) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK_ARG_NULL(pResult);
  *pResult = SocketOfUnchecked(hSocket)->listening;
  return Y_OK;
}

// Gives the local address as text. The caller owns no result on failure, as *phValue is NULL until
// the string is created.
extern "C" YResult YSocketGetLocalEndPoint(HYObject hSocket, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hSocket, YSocket);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  Socket* s = SocketOfUnchecked(hSocket);
  // One of the two flags is enough. A socket that is bound but neither connected nor listening is
  // refused, even though it has a local address.
  if (!s->connected && !s->listening)
    return ycore::ReportInvalidOperation(u"Socket is not connected and/or is not listening");
  Address address{};
  if (!YPlatformSocketGetLocalAddress(s->handle, address.bytes, &address.length)) {
    return ReportSocketError(u"   at getsockname\r\n");
  }
  YWChar text[Y_PLATFORM_SOCKET_ADDRESS_TEXT_SIZE] = {};
  uint32_t length = 0;
  if (!YPlatformSocketAddressToString(address.bytes, address.length, text, Y_PLATFORM_SOCKET_ADDRESS_TEXT_SIZE,
                                      &length)) {
    return ReportSocketError(u"   at WSAAddressToStringW\r\n");
  }
  // The length returned by the conversion is not used: -1 is passed in place of a count, so the
  // end of the text is found from its terminator.
  return YStringCreateW(text, -1, phValue);
}
