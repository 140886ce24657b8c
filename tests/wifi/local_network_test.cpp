/*
 * Checks the address and message helpers of the Wi-Fi discovery with literal input, without
 * opening a socket. The local addresses chosen from the interfaces decide, together with the
 * remembered cameras, where an announce goes. The headers read from a camera's hello then become
 * the camera's address, port and name, with the caller's address and a default port passed in
 * beside them.
 */
#include "camera/wifi/local_network.h"

#include <gtest/gtest.h>

using namespace lumivare::wifi;

TEST(LocalNetwork, ChoosesUsableInterfacesByFlagsAndAddresses)
{
    // Gives an interface that passes the flag checks, so each special case below changes just the
    // flags that should rule it out.
    const auto up = [](QString name, QStringList ipv4) {
        InterfaceInfo info;
        info.name = std::move(name);
        info.up = true;
        info.canBroadcast = true;
        info.ipv4 = std::move(ipv4);
        return info;
    };
    InterfaceInfo loopback = up("lo", {"127.0.0.1"});
    loopback.loopback = true;
    loopback.canBroadcast = false;
    InterfaceInfo down = up("wlan1", {"192.168.9.2"});
    down.up = false;
    InterfaceInfo pointToPoint = up("wg0", {"10.8.0.2"});
    pointToPoint.canBroadcast = false;
    InterfaceInfo reportedVirtual = up("tap3", {"10.9.0.1"});
    reportedVirtual.isVirtual = true;

    const QList<InterfaceInfo> interfaces = {
        loopback,
        up("docker0", {"172.17.0.1"}),
        up("wlp2s0", {"169.254.10.20", "192.168.1.23"}),
        down,
        pointToPoint,
        up("veth12ab", {"172.18.0.1"}),
        up("virbr0", {"192.168.122.1"}),
        up("br-5f2e", {"172.19.0.1"}),
        reportedVirtual,
        up("enp3s0", {"10.0.0.5", "192.168.1.23"}),
        up("hotspot0", {"10.42.0.1"}),
    };
    EXPECT_EQ(chooseLocalIPv4(interfaces), (QStringList{"192.168.1.23", "10.0.0.5", "10.42.0.1"}));
    EXPECT_TRUE(chooseLocalIPv4({loopback, down}).isEmpty());
}

TEST(LocalNetwork, SameSubnetComparesTheTextUpToTheLastDot)
{
    // "192.168.1" equals "192.168.1" here, while the next line compares it with "192.168.10"; a
    // plain prefix test would wrongly match those two.
    EXPECT_TRUE(sameSubnet("192.168.1.23", "192.168.1.200"));
    EXPECT_FALSE(sameSubnet("192.168.1.23", "192.168.10.23"));
    EXPECT_FALSE(sameSubnet("192.168.1.23", "garbage"));
}

TEST(LocalNetwork, AnnounceTargets)
{
    // A remembered address on another /24 than every local one is left out.
    const QStringList targets =
        announceTargets({"192.168.1.23", "10.42.0.1"}, {"10.42.0.77", "172.16.5.5", "192.168.1.40"});
    ASSERT_EQ(targets.size(), 2 + 1 + 2 * 255);
    EXPECT_EQ(targets.mid(0, 3), (QStringList{"10.42.0.77", "192.168.1.40", "255.255.255.255"}));
    EXPECT_EQ(targets.at(3), "192.168.1.1");
    // Index 3 holds .1, so .255 is at 257 and the second subnet begins at 258.
    EXPECT_EQ(targets.at(3 + 254), "192.168.1.255");
    EXPECT_EQ(targets.at(3 + 255), "10.42.0.1");
    EXPECT_EQ(targets.last(), "10.42.0.255");
    EXPECT_EQ(targets.count("192.168.1.23"), 1) << "the computer's own address is included";
    // With no local address, no remembered one can share a subnet, and just the broadcast is left.
    EXPECT_EQ(announceTargets({}, {"10.42.0.77"}), QStringList{"255.255.255.255"});
}

TEST(LocalNetwork, AnnounceDatagramNamesTheLocalAddress)
{
    EXPECT_EQ(announceDatagram("192.168.1.23"),
              QByteArray("DISCOVERY * HTTP/1.1\r\nHOST: 192.168.1.23\r\nMX: 5\r\nSERVICE: PCSS/1.0\r\n"));
}

TEST(LocalNetwork, HelloHeadersAndTheCameraTheyName)
{
    // The input mixes key case, blanks around the colon, bare and paired line ends, a repeated key
    // and lines without a colon. DSC, DSCPORT and CAMERANAME remain.
    const auto headers =
        helloHeaders("NOTIFY * HTTP/1.1\r\n dsc : 192.168.1.40 \r\nDSCPORT: 15740\nCameraName: X-T5\r\n"
                     "CAMERANAME: X-H2\r\nno colon here\r\n\r\n");
    EXPECT_EQ(headers.size(), 3);
    EXPECT_EQ(headers.value("DSC"), "192.168.1.40");
    EXPECT_EQ(headers.value("CAMERANAME"), "X-H2") << "a later line replaces an earlier one";

    struct Case {
        const char *hello;
        quint16 port;
        const char *name;
        const char *namedHost;
    };
    // The port falls back to 55740 when it is missing, not a number, zero or above 65535. A named
    // host is kept just when it differs from the caller's address; the caller's address is used
    // either way.
    const Case cases[] = {
        {"DSC: 192.168.1.40\r\nDSCPORT: 15740\r\nCAMERANAME: X-T5\r\n", 15740, "X-T5", ""},
        {"DSCPORT: 15740\r\n", 15740, "", ""},
        {"CAMERANAME: X-T5\r\n", 55740, "X-T5", ""},
        {"DSCPORT: fifteen\r\n", 55740, "", ""},
        {"DSCPORT: 70000\r\n", 55740, "", ""},
        {"DSCPORT: 0\r\n", 55740, "", ""},
        {"DSC: 10.0.0.99\r\nDSCPORT: 15740\r\n", 15740, "", "10.0.0.99"},
    };
    for (const Case &c : cases) {
        const HelloCamera camera = helloCamera(helloHeaders(c.hello), "192.168.1.40", 55740);
        EXPECT_EQ(camera.ip, "192.168.1.40") << c.hello;
        EXPECT_EQ(camera.port, c.port) << c.hello;
        EXPECT_EQ(camera.name, c.name) << c.hello;
        EXPECT_EQ(camera.namedHost, c.namedHost) << c.hello;
    }
}

TEST(LocalNetwork, RememberedCamerasNewestFirstAtMostFour)
{
    EXPECT_EQ(rememberCameraAddress({}, "10.0.0.1"), QStringList{"10.0.0.1"});
    // A new address pushes the oldest, "d", off the full list; the known "c" below moves to the
    // front and nothing is lost.
    EXPECT_EQ(rememberCameraAddress({"a", "b", "c", "d"}, "e"), (QStringList{"e", "a", "b", "c"}));
    EXPECT_EQ(rememberCameraAddress({"a", "b", "c", "d"}, "c"), (QStringList{"c", "a", "b", "d"}));
}
