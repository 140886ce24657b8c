/*
 * Checks how PTP data is parsed and built at the byte level, for both the Fuji and the PTP/IP
 * transport. Two local builders make little-endian datasets for the parsers, and a dataset may
 * claim more than it carries. The parsers are expected to stop where the data ends and to ignore
 * data that comes with a failed response code. The init packets are checked by offset, since each
 * field has a fixed place.
 */
#include "camera/wifi/fuji_ptp.h"
#include "camera/wifi/ptp_bytes.h"
#include "camera/wifi/standard_ptp.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

#include <gtest/gtest.h>

using namespace lumivare::wifi;
namespace ptp = lumivare::ptp;

namespace {

constexpr quint16 kResponseOk = ptp::ResponseOK;

// The claimed count and the handles carried are independent: handleData(10, 6) claims ten handles
// but holds six, in 28 bytes.
QByteArray handleData(quint32 count, int carried)
{
    QByteArray data;
    ptp::appendLe32(data, count);
    for (int i = 0; i < carried; ++i)
        ptp::appendLe32(data, 0x100 + i);
    return data;
}

// An ObjectInfo dataset with the given format and file name, as a camera sends it.
QByteArray objectInfoData(quint16 format, const QString &name, quint32 size = 123456)
{
    QByteArray data;
    ptp::appendLe32(data, 0x10000001);
    ptp::appendLe16(data, format);
    ptp::appendLe16(data, 0);
    ptp::appendLe32(data, size);
    // Twelve bytes are written so far, so 40 zeros follow and the name's length byte lands at
    // offset 52.
    data.append(52 - data.size(), '\0');
    // The length counts UTF-16 units with the closing zero, so "DCIM" gives 5; an empty name gives
    // 0.
    data.append(char(name.isEmpty() ? 0 : name.size() + 1));
    for (const QChar c : name)
        ptp::appendLe16(data, c.unicode());
    ptp::appendLe16(data, 0);
    data.append(3, '\0');
    return data;
}

} // namespace

TEST(PtpDatasets, HandlesStopAtTheCountAndAtTheEndOfTheData)
{
    EXPECT_EQ(parseObjectHandles(kResponseOk, handleData(10, 6)),
              (QList<quint32>{0x100, 0x101, 0x102, 0x103, 0x104, 0x105}));
    EXPECT_EQ(parseObjectHandles(kResponseOk, handleData(2, 6)), (QList<quint32>{0x100, 0x101}));
    EXPECT_TRUE(parseObjectHandles(kResponseOk, handleData(0xFFFFFFFF, 0)).isEmpty());
    // Three bytes are too few even for the count.
    EXPECT_TRUE(parseObjectHandles(kResponseOk, QByteArray(3, '\1')).isEmpty());
    EXPECT_TRUE(parseObjectHandles(0x2002, handleData(2, 2)).isEmpty());
    // A handle whose last byte is missing is not taken.
    EXPECT_EQ(parseObjectHandles(kResponseOk, handleData(2, 2).chopped(1)), (QList<quint32>{0x100}));
}

TEST(PtpDatasets, ObjectInfo)
{
    struct Case {
        const char *label;
        quint16 code;
        QByteArray data;
        std::optional<ObjectInfo> expected;
    };
    // A name without a usable last part is replaced by one built from the handle 0x1234ABCD:
    // "a/.." leaves "..", which is refused like an empty name. Cutting at 52 bytes removes the
    // name's length byte, so there is no result at all.
    const Case cases[] = {
        {"a picture", kResponseOk, objectInfoData(0x3801, "DSCF1234.JPG"),
         ObjectInfo{"DSCF1234.JPG", 123456, false, {}}},
        {"a folder", kResponseOk, objectInfoData(0x3001, "DCIM", 0), ObjectInfo{"DCIM", 0, true, {}}},
        {"no name", kResponseOk, objectInfoData(0x3801, ""), ObjectInfo{"FUJI_1234abcd.JPG", 123456, false, {}}},
        {"a path", kResponseOk, objectInfoData(0x3801, "../../etc/DSCF1.JPG"),
         ObjectInfo{"DSCF1.JPG", 123456, false, {}}},
        {"only dots", kResponseOk, objectInfoData(0x3801, "a/.."), ObjectInfo{"FUJI_1234abcd.JPG", 123456, false, {}}},
        {"52 bytes", kResponseOk, objectInfoData(0x3801, "DSCF1.JPG").left(52), std::nullopt},
        {"refused", 0x2009, objectInfoData(0x3801, "DSCF1.JPG"), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseObjectInfo(0x1234ABCD, c.code, c.data), c.expected) << c.label;
}

TEST(PtpDatasets, TextsAndHex)
{
    // Eight letters and the closing zero make nine units of two bytes.
    EXPECT_EQ(utf16z().size(), 18);
    EXPECT_EQ(readUtf16z(utf16z(), 0), QStringLiteral("Lumivare"));
    // Offset 16 is the closing zero itself, and an empty text counts as no text.
    EXPECT_EQ(readUtf16z(utf16z(), 16), std::nullopt);
    EXPECT_EQ(readUtf16z(QByteArray("A\0B", 3), 0), QStringLiteral("A")); // a half unit at the end is not read
    EXPECT_EQ(hexPreview(QByteArray("\x01\xAB", 2)), QStringLiteral("01 ab"));
    // The preview shows at most 48 bytes, so the 49th becomes the ellipsis.
    const QString long48 = hexPreview(QByteArray(49, '\x0f'));
    EXPECT_TRUE(long48.endsWith(QStringLiteral("0f 0f …")));
    EXPECT_EQ(long48.count(QStringLiteral("0f")), 48);
    EXPECT_EQ(hexPreview(QByteArray(48, '\x0f')).count(QStringLiteral("…")), 0);
}

TEST(PtpPackets, InitRequestsHaveTheirExactLayout)
{
    const QByteArray fuji = FujiPtp::initPacket();
    ASSERT_EQ(fuji.size(), 82);
    EXPECT_EQ(ptp::le32(fuji, 0), 82u);
    EXPECT_EQ(ptp::le32(fuji, 4), 1u);
    EXPECT_EQ(ptp::le32(fuji, 8), 0x8F53E4F2u);
    EXPECT_EQ(readUtf16z(fuji, 28), QStringLiteral("Lumivare"));
    // The 38 bytes after the eight letters cover the closing zero and the padding.
    EXPECT_EQ(fuji.mid(28 + 16), QByteArray(82 - 44, '\0'));
    EXPECT_EQ(FujiPtp::initPacket(), fuji) << "the client identifier is fixed";

    const QByteArray ptpIp = StandardPtp::initCommandRequest();
    // Eight header bytes, 16 identifier bytes, 18 name bytes and a final four-byte value make 46.
    ASSERT_EQ(ptpIp.size(), 46);
    EXPECT_EQ(ptp::le32(ptpIp, 0), 46u);
    EXPECT_EQ(ptp::le32(ptpIp, 4), 1u);
    EXPECT_EQ(ptpIp.mid(24, 18), utf16z());
    EXPECT_EQ(ptp::le32(ptpIp, 42), 0x00010000u);
    // The identifier starts at 8 in the PTP/IP packet but at 12 in the Fuji one, which has another
    // four-byte value before it.
    EXPECT_NE(ptpIp.mid(8, 16), fuji.mid(12, 16)) << "each transport has its own identifier";
}
