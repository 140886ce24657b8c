/*
 * Checks the little-endian reader, the le32 helper and the DeviceInfo parser against byte strings
 * assembled in the tests. A Dataset chains appends and hands its bytes to a PTPReader, whose
 * offset moves forward with the reads, so values must be read in the order they were written. Many
 * cases end the data too early or announce more than follows; the expected result is then a zero,
 * a shortened list or an empty field.
 */
#include "host/camera/device_info.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_reader.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace lumivare::host;
using namespace lumivare::ptp;

namespace {

// Builds PTP datasets the way a camera writes them.
class Dataset {
public:
    Dataset &u8(quint8 v)
    {
        bytes_.append(char(v));
        return *this;
    }
    Dataset &u16(quint16 v)
    {
        char raw[2];
        qToLittleEndian(v, raw);
        bytes_.append(raw, 2);
        return *this;
    }
    Dataset &u32(quint32 v)
    {
        char raw[4];
        qToLittleEndian(v, raw);
        bytes_.append(raw, 4);
        return *this;
    }
    // The 32-bit prefix counts elements, not bytes: {1, 2} becomes 02 00 00 00 01 00 02 00.
    Dataset &u16Array(const QList<quint16> &values)
    {
        u32(quint32(values.size()));
        for (quint16 v : values)
            u16(v);
        return *this;
    }
    // The count byte includes the closing zero unit: "X-T5" gives a count of 5 and 11 bytes in
    // total. An empty text is the single byte 0 with no terminator. The count has to fit one byte,
    // so texts must stay within 254 units.
    Dataset &string(const QString &text)
    {
        if (text.isEmpty())
            return u8(0);
        u8(quint8(text.size() + 1));
        for (QChar c : text)
            u16(c.unicode());
        return u16(0);
    }
    Dataset &raw(const QByteArray &bytes)
    {
        bytes_.append(bytes);
        return *this;
    }
    QByteArray bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

} // namespace

TEST(PTPReader, ReadsLittleEndianIntegersAndReadsZeroPastTheEnd)
{
    PTPReader reader(Dataset().u8(0xAB).u16(0x1234).u32(0xDEADBEEF).bytes());
    EXPECT_EQ(reader.u8(), 0xAB);
    EXPECT_EQ(reader.u16(), 0x1234);
    EXPECT_EQ(reader.u32(), 0xDEADBEEFu);
    EXPECT_EQ(reader.u8(), 0);
    EXPECT_EQ(reader.offset(), 7);

    // Three bytes cannot fill a u32. The read gives 0 instead of the partial 0x030201, and it
    // still uses up the rest, so the following u8 finds nothing.
    PTPReader three(QByteArray("\x01\x02\x03", 3));
    EXPECT_EQ(three.u32(), 0u);
    EXPECT_EQ(three.offset(), 3);
    EXPECT_EQ(three.u8(), 0);
}

TEST(PTPReader, ArrayCountsAreCutToTheDataPresent)
{
    // The count announces 1000 elements but six bytes follow. As shorts that is three elements; as
    // longs one fits, 01 00 02 00 or 0x00020001, and two bytes stay unread.
    const QByteArray data = Dataset().u32(1000).u16(1).u16(2).u16(3).bytes();
    PTPReader shorts(data);
    EXPECT_EQ(shorts.u16Array(), (QList<quint16>{1, 2, 3}));
    EXPECT_EQ(shorts.remaining(), 0);

    PTPReader longs(data);
    EXPECT_EQ(longs.u32Array(), QList<quint32>{0x00020001});
    EXPECT_EQ(longs.remaining(), 2);

    // This count times four does not fit in 32 bits, so a size computed in that width would wrap
    // around.
    PTPReader huge(Dataset().u32(0xFFFFFFFF).u32(7).bytes());
    EXPECT_EQ(huge.u32Array(), QList<quint32>{7});

    PTPReader empty{QByteArray()};
    EXPECT_TRUE(empty.u16Array().isEmpty());
}

TEST(PTPReader, StringsStopAtTheFirstZeroAndTheEndOfData)
{
    struct Case {
        QByteArray data;
        QString expected;
        qsizetype offsetAfter;
    };
    const Case cases[] = {
        {Dataset().string("X-T5").u8(9).bytes(), "X-T5", 11},
        {Dataset().u8(0).u8(9).bytes(), "", 1},
        {QByteArray(), "", 0},
        // the count says 5 units but only "Ni" is there
        {Dataset().u8(5).u16('N').u16('i').bytes(), "Ni", 5},
        // units after a 0 are dropped
        {Dataset().u8(4).u16('A').u16(0).u16('B').u16(0).bytes(), "A", 9},
        // a lone surrogate becomes U+FFFD, a pair stays
        {Dataset().u8(5).u16(0xD800).u16('a').u16(0xD83D).u16(0xDE00).u16(0).bytes(),
         QString(QChar(QChar::ReplacementCharacter)) + "a" + QString::fromUtf8("\xF0\x9F\x98\x80"), 11},
    };
    // The offset shows that the announced length is consumed, not just the text: "A" with a count
    // of 4 ends at 1 + 4 * 2 = 9.
    for (const Case &c : cases) {
        PTPReader reader(c.data);
        EXPECT_EQ(reader.string(), c.expected);
        EXPECT_EQ(reader.offset(), c.offsetAfter);
    }
}

TEST(PTPReader, Le32ReadsOnlyBytesThatExist)
{
    const QByteArray data = Dataset().u32(0x11223344).u8(0x55).bytes();
    EXPECT_EQ(le32(data, 0), 0x11223344u);
    // The bytes are 44 33 22 11 55, so offset 1 picks 33 22 11 55. Offset 2 leaves three bytes and
    // gives 0. For the largest qint64 a check that computes offset + 4 would overflow.
    EXPECT_EQ(le32(data, 1), 0x55112233u);
    EXPECT_EQ(le32(data, 2), 0u);
    EXPECT_EQ(le32(data, -1), 0u);
    EXPECT_EQ(le32(data, qint64(0x7FFFFFFFFFFFFFFF)), 0u);
}

TEST(DeviceInfo, KeepsVendorOperationsEventsPropertiesManufacturerAndModel)
{
    // The parser finds fields by position alone. Values without an expectation below, such as the
    // last two arrays, must stay in place or the manufacturer and model would be read from the
    // wrong bytes.
    const QByteArray data = Dataset()
                                .u16(100)
                                .u32(0x0000000E)
                                .u16(100)
                                .string("fujifilm.co.jp: 1.0;")
                                .u16(0)
                                .u16Array({0x1001, 0x1009, 0x101C})
                                .u16Array({0x4002, 0xC001})
                                .u16Array({0x5001, 0xD001})
                                .u16Array({0x3801})
                                .u16Array({0x3801, 0x3000})
                                .string("FUJIFILM")
                                .string("X-T5")
                                .string("1.00")
                                .bytes();
    const DeviceInfo info(data);
    EXPECT_EQ(info.vendorExtensionID, 0x0Eu);
    EXPECT_EQ(info.vendorExtension, "fujifilm.co.jp: 1.0;");
    EXPECT_EQ(info.operations, (QSet<quint16>{0x1001, 0x1009, 0x101C}));
    EXPECT_EQ(info.events, (QSet<quint16>{0x4002, 0xC001}));
    EXPECT_EQ(info.properties, (QSet<quint16>{0x5001, 0xD001}));
    EXPECT_EQ(info.manufacturer, "FUJIFILM");
    EXPECT_EQ(info.model, "X-T5");

    // cut short inside the operations: what was read stays, the rest is empty
    const DeviceInfo cut(data.left(2 + 4 + 2 + 43 + 2 + 4 + 2 * 2));
    // The 43 is the vendor string: one count byte plus 21 units of two bytes. The cut leaves two
    // of the three announced operations.
    EXPECT_EQ(cut.vendorExtensionID, 0x0Eu);
    EXPECT_EQ(cut.operations, (QSet<quint16>{0x1001, 0x1009}));
    EXPECT_TRUE(cut.events.isEmpty());
    EXPECT_TRUE(cut.model.isEmpty());

    const DeviceInfo none{QByteArray()};
    EXPECT_EQ(none.vendorExtensionID, 0u);
    EXPECT_TRUE(none.operations.isEmpty());
}
