/*
 * Checks encodeMessage and decodeMessage against each other in round trips and separately against
 * literal hex bytes. The hex tables show the layout: a type byte, followed by a little-endian
 * number, a size with that many bytes, or a count with that many items. Most tests loop over a
 * table of cases and print the value or a case name on failure. Nesting is tested at kMaxNesting
 * and one level beyond it, for encoding as well as decoding.
 */
#include "channel/message_codec.h"
#include "channel_values.h"

#include <QPoint>
#include <QStringList>

#include <gtest/gtest.h>

#include <limits>

using namespace lumivare;
using namespace lumivare::channel;
using lumivare::testing::describe;
using lumivare::testing::hexBytes;
using lumivare::testing::sameValue;

namespace {

// Wraps a string in depth containers, a map for even i and a list for odd i, so nested(2) is a
// list holding {"k": "core"}. The string itself does not count as a level.
QVariant nested(int depth)
{
    QVariant v = QStringLiteral("core");
    // Both branches below are wrapped in QVariant because a conditional expression needs one
    // common type.
    for (int i = 0; i < depth; ++i)
        v = (i % 2) ? QVariant(QVariantList{v}) : QVariant(QVariantMap{{QStringLiteral("k"), v}});
    return v;
}

QByteArray allByteValues()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

// A successful decode returns a text that contains none of the expected parts, so the caller's
// search fails and prints it. Exceptions other than DecodeError pass through and fail the test.
std::string decodeErrorOf(const QByteArray &bytes)
{
    try {
        decodeMessage(bytes);
    } catch (const DecodeError &e) {
        return e.what();
    }
    return "(decoded without error)";
}

} // namespace

TEST(MessageCodec, RoundTripKeepsEveryTypeAndValue)
{
    // 3145745 bytes is above 2^21, so the size needs four bytes of seven bits each.
    QByteArray large(3 * 1024 * 1024 + 17, '\0');
    // The factor 131 is odd, so the pattern runs through all 256 byte values before it repeats,
    // and data shifted by a few bytes would not match.
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char((i * 131) & 0xff);
    const QString vietnamese = QStringLiteral("Ảnh đẹp – chụp lúc 9:41 ở Đà Nẵng");
    const QVariant liveView = QVariantMap{{"type", "liveview"}, {"jpeg", QByteArray("\xff\xd8\xff\xd9", 4)}};

    // The C++ type of each entry picks its wire type: 0 is an int and qint64(0) a 64-bit value,
    // and both must come back as what they were. The null QString and QByteArray may come back as
    // empty ones, because Qt's == treats null and empty alike.
    const QVariant cases[] = {
        QVariant(),
        true,
        false,
        0,
        -1,
        std::numeric_limits<int>::min(),
        std::numeric_limits<int>::max(),
        qint64(0),
        qint64(5), // small, still written as int64
        std::numeric_limits<qint64>::min(),
        std::numeric_limits<qint64>::max(),
        0.0,
        -0.0,
        1.5,
        -3.141592653589793,
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::max(),
        QString(),
        QStringLiteral("hello"),
        vietnamese,
        QStringLiteral("📷 🎞️ 日本語"),
        QString(QChar(0xFEFF)) + QStringLiteral("starts with a BOM"),
        QString::fromUtf8("a\0b", 3),
        QString(200, QChar('x')), // a two-byte size
        QByteArray(),
        allByteValues(),
        large,
        QVariantList(),
        QVariantMap(),
        QVariantList{QVariant(), 1, qint64(2), 3.0, "four", QByteArray("5"), QVariantList{}, QVariantMap{}},
        QVariantMap{{"", 1}, {vietnamese, QVariantList{vietnamese}}, {"z", QVariant()}},
        QVariantMap{{"type", "status"}, {"status", "ready"}, {"supportsLiveView", true}, {"canCapture", false}},
        QVariantList{liveView, liveView},
        QVariantList(300, 7), // a two-byte count
        nested(kMaxNesting),
    };
    for (const QVariant &value : cases) {
        const QVariant back = decodeMessage(encodeMessage(value));
        EXPECT_TRUE(sameValue(back, value)) << describe(value) << " came back as " << describe(back);
    }
}

TEST(MessageCodec, WritesTheDocumentedBytes)
{
    struct Case {
        QVariant value;
        const char *hex;
    };
    // Numbers are written low byte first: -2 is 0xfffffffe and becomes fe ff ff ff. String sizes
    // count UTF-8 bytes, not characters, so "é" has size 2. The map is given as b, a but written
    // as a, b, because QVariantMap keeps its keys sorted.
    const Case cases[] = {
        {QVariant(), "00"},
        {true, "01"},
        {false, "02"},
        {1, "0301000000"},
        {-2, "03feffffff"},
        {qint64(-2), "04feffffffffffffff"},
        {qint64(0x0102030405060708), "040807060504030201"},
        {1.0, "05000000000000f03f"},
        {QStringLiteral("é"), "0602c3a9"},
        {QString(), "0600"},
        {QByteArray("\x00\xff", 2), "070200ff"},
        {QVariantList{QVariant(), true}, "08020001"},
        {QVariantMap{{"b", 1}, {"a", true}}, "0902060161010601620301000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(encodeMessage(c.value).toHex(), QByteArray(c.hex)) << describe(c.value);
    // Sizes of 128 and 16384 take two and three bytes.
    EXPECT_EQ(encodeMessage(QString(128, QChar('x'))).left(3), hexBytes("068001"));
    // Sizes go out in groups of seven bits, lowest first, with the top bit set while more follow.
    // 16384 is 1 << 14, which gives two empty groups and a one: 80 80 01. For 128 it is 80 01.
    EXPECT_EQ(encodeMessage(QByteArray(16384, 'x')).left(4), hexBytes("07808001"));
}

TEST(MessageCodec, EncodesConvenientTypesAsTheirStandardForm)
{
    QVariantHash hash;
    hash.insert("b", 2);
    hash.insert("a", 1);
    struct Case {
        QVariant given;
        QVariant decoded;
    };
    // 4000000000 does not fit in an int32, and the table expects 64 bits for unsigned values even
    // when they are small, as with qulonglong(9). 0.5 is exact in float and double, so widening it
    // keeps the bitwise comparison valid.
    const Case cases[] = {
        {QVariant::fromValue(nullptr), QVariant()},
        {QStringList{"x", "y"}, QVariantList{"x", "y"}},
        {QVariant(float(0.5f)), 0.5},
        {QVariant(uint(4000000000u)), qint64(4000000000)},
        {QVariant::fromValue(long(-7)), qint64(-7)},
        {QVariant::fromValue(qsizetype(12)), qint64(12)},
        {QVariant(qulonglong(9)), qint64(9)},
        {QVariant::fromValue(short(-3)), -3},
        {QVariant(hash), QVariantMap{{"a", 1}, {"b", 2}}},
    };
    for (const Case &c : cases) {
        const QVariant back = decodeMessage(encodeMessage(c.given));
        EXPECT_TRUE(sameValue(back, c.decoded)) << c.given.typeName() << " came back as " << describe(back);
    }
    // QHash has no fixed iteration order. Equal bytes for the hash and the map show that the hash
    // is written in sorted key order as well.
    EXPECT_EQ(encodeMessage(QVariant(hash)), encodeMessage(QVariantMap{{"a", 1}, {"b", 2}}));
}

TEST(MessageCodec, RefusesToEncodeWhatItCannotWrite)
{
    // The second case hides the QPoint in a list, so items are checked and not just the outer
    // value. The largest qulonglong is 2^64 - 1, above the qint64 maximum of 2^63 - 1, while the 9
    // in the test above fits.
    const QVariant cases[] = {
        QPoint(1, 2),
        QVariantList{1, QPoint(1, 2)},
        QVariant(std::numeric_limits<qulonglong>::max()),
        nested(kMaxNesting + 1),
    };
    for (const QVariant &value : cases)
        EXPECT_THROW(encodeMessage(value), EncodeError) << describe(value);
}

TEST(MessageCodec, MalformedBytesGiveAClearDecodeError)
{
    // Each 08 01 opens a list with one item, so this is one list more than kMaxNesting allows
    // around a null. The expected texts below spell out 64 and have to change together with that
    // constant.
    QByteArray deep;
    for (int i = 0; i < kMaxNesting + 1; ++i)
        deep += hexBytes("0801");
    deep += hexBytes("00");
    // Each round opens a map with the single key "a": 09, count 01, then the string 06 01 61. At
    // 200000 levels, a decoder that recursed before checking the depth could run out of stack.
    QByteArray veryDeep;
    for (int i = 0; i < 200000; ++i)
        veryDeep += hexBytes("0901060161");
    veryDeep += hexBytes("00");

    struct Case {
        const char *name;
        QByteArray bytes;
        const char *expected; // part of the message
    };
    // The position in "at byte 3" counts from 0: in 08 02 02 ff the ff has index 3. In 80 80 80 80
    // 08 the fifth group gives 8 << 28, which is 2^31 and just too large. ff ff ff ff 07 is 2^31 -
    // 1, a legal size, so those cases have to fail on the missing content instead. A list count is
    // refused when it exceeds the bytes left, since an item takes at least one byte: count 3 with
    // one byte left fails at once.
    const Case cases[] = {
        {"empty", QByteArray(), "empty"},
        {"unknown type", hexBytes("0a"), "unknown type byte 10"},
        {"unknown type ff in a list", hexBytes("080202ff"), "unknown type byte 255 at byte 3"},
        {"truncated int32", hexBytes("030100"), "truncated int32"},
        {"truncated int64", hexBytes("0401020304050607"), "truncated int64"},
        {"truncated double", hexBytes("05000000"), "truncated double"},
        {"truncated string", hexBytes("06056162"), "truncated string"},
        {"truncated bytes", hexBytes("0703aa"), "truncated byte array"},
        {"truncated size", hexBytes("0680"), "truncated string size"},
        {"missing size", hexBytes("07"), "truncated byte array size"},
        {"size of six bytes", hexBytes("06808080808000"), "longer than 5 bytes"},
        {"size 2^31", hexBytes("078080808008"), "not below 2^31"},
        {"size 2^35-1", hexBytes("07ffffffff7f"), "not below 2^31"},
        {"huge byte array size", hexBytes("07ffffffff07aabb"), "truncated byte array"},
        {"huge string size", hexBytes("06feffffff07"), "truncated string"},
        {"huge list count", hexBytes("08ffffffff0700"), "list count 2147483647 exceeds"},
        {"huge map count", hexBytes("09ffffffff07060161"), "map count 2147483647 exceeds"},
        {"list count beyond the bytes", hexBytes("080300"), "list count 3 exceeds"},
        {"list item cut short", hexBytes("08020300"), "truncated int32"},
        {"map without value", hexBytes("0901060161"), "truncated value"},
        {"map value missing", hexBytes("0902060161000601"), "truncated"},
        {"map key not a string", hexBytes("0901030000000000"), "map key is not a string"},
        {"duplicate map key", hexBytes("09020601610006016101"), "duplicate map key \"a\""},
        {"trailing bytes", hexBytes("0000"), "1 trailing byte(s)"},
        {"trailing after list", hexBytes("08010001ff"), "2 trailing byte(s)"},
        {"overlong UTF-8", hexBytes("0602c0af"), "not valid UTF-8"},
        {"UTF-8 surrogate", hexBytes("0603eda080"), "not valid UTF-8"},
        {"UTF-8 above U+10FFFF", hexBytes("0604f4908080"), "not valid UTF-8"},
        {"cut UTF-8 sequence", hexBytes("060361e282"), "not valid UTF-8"},
        {"invalid UTF-8 key", hexBytes("09010601ff00"), "not valid UTF-8"},
        {"nesting 65 deep", deep, "nested more than 64 deep"},
        {"nesting 200000 deep", veryDeep, "nested more than 64 deep"},
    };
    for (const Case &c : cases) {
        const std::string message = decodeErrorOf(c.bytes);
        // Both the common prefix and the specific part must appear, so a case that fails for
        // another reason than the intended one is noticed.
        EXPECT_NE(message.find("malformed message"), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.name << ": " << message;
    }
}

TEST(MessageCodec, NestingUpToTheLimitDecodes)
{
    QByteArray bytes;
    for (int i = 0; i < kMaxNesting; ++i)
        bytes += hexBytes("0801");
    bytes += hexBytes("00");
    QVariant v = decodeMessage(bytes);
    for (int i = 0; i < kMaxNesting; ++i) {
        ASSERT_EQ(v.metaType().id(), QMetaType::QVariantList);
        // value(0) gives an invalid QVariant for an empty list instead of reading out of range, so
        // a level lost early stops at the type check of the next round.
        v = v.toList().value(0);
    }
    EXPECT_FALSE(v.isValid());
}
