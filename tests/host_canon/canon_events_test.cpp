// The Canon EOS event data parsers, byte by byte.
#include "fakes/simulated_canon_usb.h"
#include "host/camera/event/camera_events.h"
#include "host/camera/event/canon_olc_sizes.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace lumivare::host;
using namespace lumivare::testing;

namespace {

// Little-endian 32-bit words end to end.
QByteArray words(std::initializer_list<quint32> values)
{
    QByteArray bytes;
    for (quint32 value : values) {
        char raw[4];
        // qToLittleEndian fixes the byte order whatever machine runs the tests: 12 becomes 0C 00
        // 00 00.
        qToLittleEndian(value, raw);
        bytes.append(raw, 4);
    }
    return bytes;
}

// Raw bytes for values narrower than a word and for records cut off in the middle, so the data
// need not end on a 4-byte boundary.
QByteArray bytes(std::initializer_list<quint8> values)
{
    QByteArray out;
    for (quint8 value : values)
        out.append(char(value));
    return out;
}

using Props = QHash<quint32, quint32>;
using Allowed = QHash<quint32, QList<quint32>>;

} // namespace

TEST(CanonEvents, DataWithoutRecordsYieldsNothing)
{
    // In turn: no data at all, an end record (size 8, type 0), an end record with a complete
    // property record behind it that must stay unread, and 4 bytes, which are too few for the
    // 8-byte head of size and type.
    const QByteArray cases[] = {QByteArray(), words({8, 0}), words({8, 0, 16, 0xC189, 0xD11C, 4}), words({4})};
    for (const QByteArray &data : cases) {
        SCOPED_TRACE(data.toHex().toStdString());
        EXPECT_TRUE(CameraEvents::canon(data).isEmpty());
        EXPECT_TRUE(CameraEvents::canonProps(data).isEmpty());
        EXPECT_TRUE(CameraEvents::canonAllowed(data).isEmpty());
        // No status is nullopt and not 0, because 0 is a status a camera can report.
        EXPECT_EQ(CameraEvents::canonStatus(data), std::nullopt);
        const CameraEvents::CanonOLC olc = CameraEvents::canonOLC(data, 11);
        EXPECT_TRUE(olc.buttons.isEmpty());
        EXPECT_TRUE(olc.focusInfo.isEmpty());
        EXPECT_FALSE(CameraEvents::canonHasRecords(data));
    }
    // One status record is enough to count as having records, even though the value it carries is
    // 0.
    EXPECT_TRUE(CameraEvents::canonHasRecords(words({12, 0xC18B, 0})));
}

// The head of a property record takes 12 bytes (size, type, code), and what is left of the size is
// the value: 14 - 12 = 2 bytes, 16 - 12 = 4 bytes. A size of 13 leaves 1 byte, which is no value,
// so the code gets no entry.
TEST(CanonEvents, PropertiesTakeTheirWidthFromTheRecordSize)
{
    struct Case {
        const char *name;
        QByteArray data;
        Props expected;
    };
    // The record of 13 puts the next one at offset 13, so the walk has to advance by the exact
    // size and read words that are not aligned. The record that states 16 has only 14 bytes behind
    // it; its 2 value bytes must not be taken for a 16-bit value.
    const Case cases[] = {
        {"16-bit value in a record of 14", words({14, 0xC189, 0xD108}) + bytes({0x34, 0x12}), {{0xD108, 0x1234}}},
        {"32-bit value in a record of 16",
         words({16, 0xC189, 0xD108}) + bytes({0x78, 0x56, 0x34, 0x12}),
         {{0xD108, 0x12345678}}},
        {"a later record replaces an earlier one",
         CanonRecords().property(0xD11C, 4).property(0xD108, 3).property(0xD11C, 2),
         {{0xD11C, 2}, {0xD108, 3}}},
        {"a record of 13 is stepped over",
         words({13, 0xC189, 0xD108}) + bytes({1}) + words({16, 0xC189, 0xD199, 11}),
         {{0xD199, 11}}},
        {"a record running past the end is not read", words({16, 0xC189, 0xD108}) + bytes({3, 0}), {}},
        {"other records are stepped over",
         CanonRecords().status(1).record(0xC1A5, QByteArray(12, 'x')).property(0xD199, 7),
         {{0xD199, 7}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CameraEvents::canonProps(c.data), c.expected);
    }
}

// Values start at byte 20, after size, type, code, kind and count, so a record has room for (size
// - 20) / 4 of them: (32 - 20) / 4 = 3. The smaller of count and room decides how many are read.
TEST(CanonEvents, AllowedValuesAreCutToTheRoomOfTheRecord)
{
    struct Case {
        const char *name;
        QByteArray data;
        Allowed expected;
    };
    // A count of 0 still gives the code an entry with an empty list, while a kind other than 3
    // gives no entry at all. The count 0xFFFFFFFF would overflow 32 bits if it were multiplied by
    // 4 before being compared with the room; a record of 24 has room for one value. The last case
    // states 28 bytes and holds 24, so nothing of it is used.
    const Case cases[] = {
        {"count 10 with room for 3", words({32, 0xC18A, 0xD11C, 3, 10, 1, 2, 4}), {{0xD11C, {1, 2, 4}}}},
        {"count 2 of room for 3", words({32, 0xC18A, 0xD11C, 3, 2, 1, 2, 4}), {{0xD11C, {1, 2}}}},
        {"count 0", words({20, 0xC18A, 0xD11C, 3, 0}), {{0xD11C, {}}}},
        {"not an enumeration", words({24, 0xC18A, 0xD11C, 2, 1, 4}), {}},
        {"a later record replaces an earlier one",
         CanonRecords().allowed(0xD11C, {4}).allowed(0xD11C, {4, 2}),
         {{0xD11C, {4, 2}}}},
        {"count near 4 billion", words({24, 0xC18A, 0xD11C, 3, 0xFFFFFFFF, 9}), {{0xD11C, {9}}}},
        {"running past the end", words({28, 0xC18A, 0xD11C, 3, 2, 1}), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CameraEvents::canonAllowed(c.data), c.expected);
    }
}

// Handles and status come from separate walks over the same data, and both have to stop at the
// same place. Handles add up in order with repeats, whereas a later status replaces an earlier
// one, which is why the first case ends with 0 and not 1.
TEST(CanonEvents, TheWalkEndsWhereTheCameraDataStopsMakingSense)
{
    struct Case {
        const char *name;
        QByteArray data;
        QList<quint32> handles;
        std::optional<quint32> status;
    };
    // In the last case the second record starts at offset 12, and 12 + 0xFFFFFFF4 is 0 in 32 bits,
    // so a wrapped offset would read the first record again without end. Its handle 6 is still
    // reported, because the 12 bytes an object record needs are there; the status behind it is not
    // reached.
    const Case cases[] = {
        {"both object records, repeats kept",
         words({12, 0xC181, 7, 12, 0xC1A7, 9, 12, 0xC181, 7, 12, 0xC18B, 1, 12, 0xC18B, 0}),
         {7, 9, 7},
         0},
        {"an object record cut after 10 bytes", words({12, 0xC181}) + bytes({5, 0}), {}, std::nullopt},
        {"a record of size 4 ends the walk", words({12, 0xC181, 1, 4, 0xC181, 12, 0xC181, 2}), {1}, std::nullopt},
        {"type 0 ends the walk", words({12, 0xC18B, 3, 8, 0, 12, 0xC181, 2, 12, 0xC18B, 5}), {}, 3},
        {"an object record shorter than 12 is stepped over", words({8, 0xC181, 12, 0xC181, 4}), {4}, std::nullopt},
        // Sizes from the camera are not trusted: these would wrap a 32-bit offset back to the start.
        // A status record reads its first 12 bytes; the walk ends after it.
        {"size 0xFFFFFFFF", words({12, 0xC181, 1, 0xFFFFFFFF, 0xC18B, 1, 12, 0xC181, 2}), {1}, 1},
        {"size 0xFFFFFFF4 after a record of 12",
         words({12, 0xC181, 1, 0xFFFFFFF4, 0xC181, 6, 12, 0xC18B, 3}),
         {1, 6},
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CameraEvents::canon(c.data), c.handles);
        EXPECT_EQ(CameraEvents::canonStatus(c.data), c.status);
    }
}

TEST(CanonEvents, OlcSizesFollowTheFormatVersion)
{
    struct Cell {
        int version, bit, size;
    };
    // Rows are format versions, columns are bits of the record's mask, and a cell is the number of
    // bytes that field takes. A size of 0 means the field takes up no room, so a wrong cell shifts
    // every field after it.
    const Cell cells[] = {{0, 0, 0},   {6, 8, 0},  {7, 9, 5},  {8, 9, 7},  {10, 10, 7}, {11, 6, 8},
                          {14, 11, 9}, {15, 1, 7}, {16, 2, 6}, {17, 3, 6}, {17, 12, 8}, {18, 2, 9},
                          {18, 8, 7},  {19, 3, 7}, {20, 1, 9}, {20, 12, 8}};
    for (const Cell &cell : cells)
        EXPECT_EQ(CameraEvents::olcSizes[cell.version][cell.bit], cell.size) << cell.version << "/" << cell.bit;
}

TEST(CanonEvents, OlcRecordsGiveButtonsAndFocusFields)
{
    // The first two bytes are button 5, low byte first; the other eight feed the focus field, cut
    // to the length a version gives it.
    const QByteArray fields = bytes({0x05, 0x00, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x11, 0x22});
    // The OLC head: size, type, 4 bytes not read, the mask, 2 bytes not read.
    auto olc = [&](quint32 size, quint16 mask, const QByteArray &payload) {
        // The size is stated apart from the payload so that a case can lie about it. The head
        // takes 16 bytes, so a full version 11 record with mask 0x0101 (bits 0 and 8) is 16 + 2 +
        // 6 = 24.
        return words({size, 0xC1A5, 0}) + bytes({quint8(mask), quint8(mask >> 8), 0, 0}) + payload;
    };
    struct Case {
        const char *name;
        QByteArray data;
        quint32 version;
        QList<quint16> buttons;
        QStringList focus;
    };
    // Version 3 has a focus field of no bytes, which yields one empty string but no button;
    // version 0 yields neither. For version 25 the size is 16 + 2 + 9 + 7 = 34, and bit 1 has to
    // be skipped by its 9 bytes to reach the focus field. The record stating 40 holds a complete
    // button, yet only the 7 from the record before it counts.
    const Case cases[] = {
        {"version 11, size 24", olc(24, 0x0101, fields.left(8)), 11, {5}, {"a1b2c3d4e5f6"}},
        {"version 11, size 22: the focus field cut", olc(22, 0x0101, fields.left(6)), 11, {5}, {"a1b2c3d4"}},
        {"bits 13 to 15 are not read", olc(24, 0xE101, fields.left(8)), 11, {5}, {"a1b2c3d4e5f6"}},
        {"version 0 reads nothing", olc(24, 0x0101, fields.left(8)), 0, {}, {}},
        {"version 3: every field is empty", olc(24, 0x0101, fields.left(8)), 3, {}, {""}},
        // Row 20: the button (2), bit 1 (9 bytes), the focus field (7 bytes).
        {"version 25 reads as 20",
         olc(34, 0x0103, fields.left(2) + QByteArray(9, '\0') + fields.mid(2, 7)),
         25,
         {5},
         {"a1b2c3d4e5f611"}},
        {"a record running past the end ends the walk",
         CanonRecords().button(7).bytes() + olc(40, 0x0001, fields.left(2)),
         11,
         {7},
         {}},
        {"a record of size 14 is read up to its end", olc(14, 0x0101, QByteArray()).left(14), 11, {}, {}},
        {"two records in order",
         CanonRecords().button(2).focus(bytes({0, 0, 0, 0, 1, 1})).button(7),
         11,
         {2, 7},
         {"000000000101"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CameraEvents::CanonOLC result = CameraEvents::canonOLC(c.data, c.version);
        EXPECT_EQ(result.buttons, c.buttons);
        EXPECT_EQ(result.focusInfo, c.focus);
    }
}
