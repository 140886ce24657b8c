// Reading Sony's property dataset and its live view buffer.
#include "fakes/simulated_sony_usb.h"
#include "host/camera/sony/sony_live_view_data.h"
#include "host/camera/sony/sony_props.h"

#include <gtest/gtest.h>

using namespace lumivare::host;
using D = lumivare::testing::SonyPropertyDataset;

namespace {

// A dataset with a record of every kind before the counter.
D everyKind()
{
    // Eight records, a number the cases with a wrong record count rely on. The two values of an
    // array record differ in length, so the walk has to measure each by itself, and an empty array
    // still takes up its count.
    D set;
    set.enumeration(0x5005, D::uint16, 2, {2, 4, 0x8010})
        .textProperty(0xD2FE, "ILCE-7M3")
        .add(0xD20A, D::arrayOf(D::uint32), D::array(D::uint32, {7}), D::array(D::uint32, {1, 2, 3}))
        .add(0xD20B, D::arrayOf(D::uint128), D::array(D::uint128, {}), D::array(D::uint128, {5}))
        .range(0xD21E, D::int32, quint32(-300), quint32(-3000), 3000, 300)
        .integer(0xD2D4, D::uint64, 0x123456789)
        .range(0xD2D5, D::int128, 1, 0, 9, 1)
        .integer(0xD213, D::int8, 0xFE);
    return set;
}

} // namespace

TEST(SonyProps, FindWalksEveryDataTypeToTheProperty)
{
    struct Case {
        const char *what;
        QByteArray data;
        quint16 code;
        std::optional<SonyProps::Property> expected;
    };
    D unknownFirst;
    // 0x000B is no known data type, so its length can't be told and the valid counter behind it
    // stays out of reach.
    unknownFirst.add(0xD200, 0x000B, D::value(D::uint8, 1), D::value(D::uint8, 1)).integer(0xD215, D::uint16, 0x8001);
    D badArray;
    badArray.add(0xD200, 0x4000, D::array(D::uint8, {}), D::array(D::uint8, {})).integer(0xD215, D::uint16, 0x8001);
    D truncated;
    truncated.integer(0xD215, D::uint32, 0x8002);
    QByteArray cutCurrent = truncated.bytes();
    // The record ends in a four-byte value and a one-byte form flag, so two bytes of the value
    // remain.
    cutCurrent.chop(3); // the current value is cut short, the form flag gone
    D hugeArray;
    // The count claims 4294967295 elements of 16 bytes. Multiplied in 32 bits that would wrap to
    // 0xFFFFFFF0, so the length has to be checked in wider arithmetic.
    hugeArray.add(0xD20A, D::arrayOf(D::uint128), QByteArray::fromHex("ffffffff"), QByteArray())
        .integer(0xD215, D::uint16, 1);
    D twoCounters;
    twoCounters.integer(0xD215, D::uint16, 0x8001).integer(0xD215, D::uint16, 0x8002);

    // Signed values come back as their raw bits: 0xFE stays 254, and -300 in 32 bits becomes
    // 0xFFFFFED4. The record count in the header bounds the walk: with 8 counted, the counter
    // added as the ninth record isn't found, and with 100 counted the walk runs out of data and
    // finds nothing.
    const Case cases[] = {
        {"u16 after strings, arrays, ranges, 64/128-bit values", everyKind().integer(0xD215, D::uint16, 0x8003).bytes(),
         0xD215, SonyProps::Property{4, 0x8003}},
        {"signed 8-bit is zero-extended", everyKind().bytes(), 0xD213, SonyProps::Property{1, 0xFE}},
        {"signed 32-bit is zero-extended", everyKind().bytes(), 0xD21E, SonyProps::Property{5, quint32(-300)}},
        {"the enumeration's current value", everyKind().bytes(), 0x5005, SonyProps::Property{4, 2}},
        {"a 64-bit value is not read", everyKind().bytes(), 0xD2D4, std::nullopt},
        {"a string is not read", everyKind().bytes(), 0xD2FE, std::nullopt},
        {"absent", everyKind().bytes(), 0xD215, std::nullopt},
        {"the first of two wins", twoCounters.bytes(), 0xD215, SonyProps::Property{4, 0x8001}},
        {"an unknown type stops the walk", unknownFirst.bytes(), 0xD215, std::nullopt},
        {"an array of an unknown element stops it", badArray.bytes(), 0xD215, std::nullopt},
        {"a record count of 0", everyKind().integer(0xD215, D::uint16, 0x8001).bytes(0), 0xD215, std::nullopt},
        {"more records counted than present", everyKind().bytes(100), 0xD215, std::nullopt},
        {"fewer records counted than present", everyKind().integer(0xD215, D::uint16, 0x8001).bytes(8), 0xD215,
         std::nullopt},
        {"a current value cut short", cutCurrent, 0xD215, std::nullopt},
        {"an array count far past the data", hugeArray.bytes(), 0xD215, std::nullopt},
        {"no header", QByteArray::fromHex("0100"), 0xD215, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<SonyProps::Property> found = SonyProps::find(c.code, c.data);
        // Has to stop the test on a mismatch, because the checks below read both optionals.
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            EXPECT_EQ(found->type, c.expected->type);
            EXPECT_EQ(found->value, c.expected->value);
        }
    }
}

TEST(SonyProps, SkipValueFollowsTheDataTypeTable)
{
    struct Case {
        quint16 type;
        QByteArray data;
        bool skipped;
        qint64 offset;
    };
    // A string is a count byte and two-byte characters with a terminator, so "abc" takes 1 + 4 * 2
    // = 9 bytes and an empty one just the count. An array is a four-byte count and its elements:
    // three of 16 bits take 4 + 6 = 10.
    const Case cases[] = {
        {0x0001, "\x01", true, 1},
        {0x0004, QByteArray(2, 0), true, 2},
        {0x0006, QByteArray(4, 0), true, 4},
        {0x0008, QByteArray(8, 0), true, 8},
        {0x000A, QByteArray(16, 0), true, 16},
        {0x000A, QByteArray(15, 0), false, 0},
        {0xFFFF, D::text("abc"), true, 1 + 8},
        {0xFFFF, D::text(QString()), true, 1},
        {0x4004, D::array(D::uint16, {1, 2, 3}), true, 4 + 6},
        {0x4009, D::array(D::int128, {1}), true, 4 + 16},
        {0x4004, QByteArray::fromHex("03000000aaaa"), false, 4}, // the count runs past the end
        {0x400B, D::array(D::uint8, {}), false, 0},
        {0x000B, QByteArray(16, 0), false, 0},
        {0x0000, QByteArray(16, 0), false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("type 0x%1").arg(c.type, 4, 16, QChar('0')).toStdString());
        SonyProps::Reader reader(c.data);
        EXPECT_EQ(SonyProps::skipValue(c.type, reader), c.skipped);
        // After a failed skip the position means nothing to the caller, so the table's offset is
        // not compared then.
        if (c.skipped) {
            EXPECT_EQ(reader.offset(), c.offset);
        }
    }
}

TEST(SonyProps, ScanFindsTheCodeFollowedByTypeFour)
{
    struct Case {
        const char *what;
        QByteArray data;
        std::optional<quint16> expected;
    };
    // A hit needs ten bytes: code, type, flags, default and current, two each. The current value
    // therefore starts 8 bytes after the code, and 03 80 reads as 0x8003. The scan moves bytewise,
    // as a record may start at an odd offset.
    const Case cases[] = {
        {"code, 04 00, flags, default, current", QByteArray::fromHex("15d2 0400 0101 0080 0380"), 0x8003},
        {"at an odd offset, the first hit wins",
         QByteArray::fromHex("00 15d2 0400 0101 0080 0280 15d20400010100800580"), 0x8002},
        {"another type", QByteArray::fromHex("15d2 0600 0101 0080 0380 0000"), std::nullopt},
        {"the pattern too close to the end", QByteArray::fromHex("0000 15d2 0400 0101 00"), std::nullopt},
        {"under 10 bytes", QByteArray::fromHex("15d2 0400 0101 0080 03"), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SonyProps::scan(0xD215, c.data), c.expected);
    }
}

TEST(SonyProps, ObjectsInMemoryCountsAbove0x8000)
{
    struct Case {
        const char *what;
        QByteArray data;
        std::optional<int> expected;
    };
    D u32Counter; // not type 4: the raw scan decides, and finds nothing
    // Its type is 6, so neither the walk's type check nor the scan's 04 00 pattern accepts it.
    u32Counter.integer(0xD215, D::uint32, 0x8004);
    D unknownBefore; // the walk stops; the scan still finds the counter
    unknownBefore.add(0xD200, 0x000B, QByteArray(), QByteArray()).integer(0xD215, D::uint16, 0x8002);
    // The count is the value less 0x8000, so 0x8003 gives 3 and 0xFFFF gives 32767. A counter
    // below 0x8000 gives 0, while no result means that no counter was found; callers can tell the
    // two apart.
    const Case cases[] = {
        {"0x8000: none waiting", everyKind().integer(0xD215, D::uint16, 0x8000).bytes(), 0},
        {"0x8001: one", everyKind().integer(0xD215, D::uint16, 0x8001).bytes(), 1},
        {"0x8003: three", everyKind().integer(0xD215, D::uint16, 0x8003).bytes(), 3},
        {"below 0x8000: not a count", everyKind().integer(0xD215, D::uint16, 0x0003).bytes(), 0},
        {"0xFFFF", everyKind().integer(0xD215, D::uint16, 0xFFFF).bytes(), 0x7FFF},
        {"a 32-bit counter", u32Counter.bytes(), std::nullopt},
        {"found by the scan", unknownBefore.bytes(), 2},
        {"no counter", everyKind().bytes(), std::nullopt},
        {"8 bytes", QByteArray(8, 0), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SonyProps::objectsInMemory(c.data), c.expected);
    }
}

// Once FF D8 stands at the offset, that place is final: a picture without an end there gives none,
// even if a whole one lies earlier. The scan of the whole buffer is only for offsets that don't
// point at FF D8.
TEST(SonyLiveViewData, ThePictureStartsAtTheOffsetElseTheWholeBufferIsScanned)
{
    const QByteArray jpeg = QByteArray::fromHex("ffd8 0102 ffd9");
    const QByteArray decoy = QByteArray::fromHex("ffd8 eeee ffd9");
    // Writes the offset little-endian, so 400 becomes 90 01 00 00. Offsets count from the start of
    // the buffer, these four bytes included.
    auto buffer = [](quint32 offset, const QByteArray &rest) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((offset >> (8 * i)) & 0xFF);
        return bytes + rest;
    };
    struct Case {
        const char *what;
        QByteArray data;
        std::optional<QByteArray> expected;
    };
    // Offset 12 is 4 offset bytes, the 6 of the first picture and 2 of filler. Offset 10 is the
    // last of 11 bytes, where reading two would pass the end, and 0xFFFFFFFF plus 2 would wrap to
    // 1 in 32 bits.
    const Case cases[] = {
        {"offset 8 with FF D8 there", buffer(8, QByteArray(4, 'x') + jpeg), jpeg},
        {"the offset skips an earlier picture", buffer(12, decoy + QByteArray(2, 'x') + jpeg), jpeg},
        {"FF D8 at the offset but no end: none",
         buffer(12, jpeg + QByteArray(2, 'x') + QByteArray::fromHex("ffd80102")), std::nullopt},
        {"no FF D8 at the offset: whole scan", buffer(5, jpeg + QByteArray(4, 'x')), jpeg},
        {"offset at the last byte", buffer(10, jpeg + QByteArray::fromHex("ff")), jpeg},
        {"offset past the end", buffer(400, jpeg), jpeg},
        {"offset 0xFFFFFFFF", buffer(0xFFFFFFFF, jpeg), jpeg},
        {"a 4-byte buffer", QByteArray::fromHex("ffd8ffd9"), QByteArray::fromHex("ffd8ffd9")},
        {"no picture", buffer(8, QByteArray(20, 'x')), std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LiveViewData::sony(c.data), c.expected);
    }
}
