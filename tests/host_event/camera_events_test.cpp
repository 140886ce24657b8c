// The parser of Nikon event data (GetEvent and GetEventEx).
#include "host/camera/event/camera_events.h"

#include <gtest/gtest.h>

using namespace lumivare::host;

namespace {

// Values come in as int because a braced list of char would reject 0xFF as a narrowing conversion;
// the cast below then keeps the low byte of each.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray data;
    for (int value : values)
        data.append(char(value));
    return data;
}

} // namespace

TEST(NikonEvents, HandlesOfAddedObjectsInRecordOrder)
{
    struct Case {
        const char *name;
        bool extended;
        QByteArray data;
        QList<quint32> handles;
    };
    // Numbers are little-endian. The data opens with a 16-bit record count. A GetEventEx record is
    // a 16-bit code, a 16-bit parameter count and that many 32-bit parameters; a GetEvent record
    // is a fixed 6 bytes, code and one parameter. So 02 40 01 00 2A 00 00 00 is code 0x4002 with
    // handle 0x2A. A record without parameters takes 4 bytes and yields no handle, and a repeated
    // handle is returned twice.
    const Case cases[] = {
        {"GetEventEx, one ObjectAdded",
         true,
         bytes({0x01, 0x00, 0x02, 0x40, 0x01, 0x00, 0x2A, 0x00, 0x00, 0x00}),
         {0x2A}},
        {"GetEventEx, the first ObjectAdded without a parameter",
         true,
         bytes({0x02, 0x00, 0x02, 0x40, 0x00, 0x00, 0x02, 0x40, 0x01, 0x00, 0x2B, 0x00, 0x00, 0x00}),
         {0x2B}},
        {"GetEventEx, several parameters: the first one counts",
         true,
         bytes({0x01, 0x00, 0x02, 0x40, 0x02, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x99, 0x00, 0x00, 0x00}),
         {0x2C}},
        {"GetEventEx, other events skipped",
         true,
         bytes({0x03, 0x00, 0x06, 0x40, 0x01, 0x00, 0x07, 0x50, 0x00, 0x00, 0x02,
                0x40, 0x01, 0x00, 0x78, 0x56, 0x34, 0x12, 0x0D, 0x40, 0x00, 0x00}),
         {0x12345678}},
        {"GetEvent, two records",
         false,
         bytes({0x02, 0x00, 0x02, 0x40, 0x05, 0x00, 0x00, 0x00, 0x02, 0x40, 0x05, 0x00, 0x00, 0x00}),
         {5, 5}},
        {"GetEvent, a count of 3 with one whole record",
         false,
         bytes({0x03, 0x00, 0x02, 0x40, 0x2D, 0x00, 0x00, 0x00, 0x02, 0x40, 0x2E, 0x00}),
         {0x2D}},
        {"GetEvent, other events skipped",
         false,
         bytes({0x02, 0x00, 0x03, 0x40, 0x07, 0x00, 0x00, 0x00, 0x02, 0x40, 0x08, 0x00, 0x00, 0x00}),
         {8}},
        {"a count of 0", true, bytes({0x00, 0x00, 0x02, 0x40, 0x01, 0x00, 0x2A, 0x00, 0x00, 0x00}), {}},
        {"no data", false, QByteArray(), {}},
        {"a count alone", true, bytes({0x05, 0x00}), {}},
        // The parameter counts of the data are measured against the bytes that came.
        {"GetEventEx, 65535 parameters in 4 bytes",
         true,
         bytes({0x01, 0x00, 0x02, 0x40, 0xFF, 0xFF, 0x2A, 0x00, 0x00, 0x00}),
         {}},
        {"GetEventEx, two parameters with one present",
         true,
         bytes({0x02, 0x00, 0x02, 0x40, 0x01, 0x00, 0x2F, 0x00, 0x00, 0x00, 0x02, 0x40, 0x02, 0x00, 0x30, 0x00, 0x00,
                0x00}),
         {0x2F}},
        {"GetEventEx, a parameter cut short", true, bytes({0x01, 0x00, 0x02, 0x40, 0x01, 0x00, 0x2A, 0x00}), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cut-off data is no error: the handles read before the cut still come back, as 0x2F does.
        EXPECT_EQ(CameraEvents::nikon(c.data, c.extended), c.handles);
    }
}

TEST(NikonEvents, AHugeCountOfRecordsEndsWithTheData)
{
    // 65535 records announced, 1000 present: every present one is read, nothing more.
    QByteArray data = bytes({0xFF, 0xFF});
    // The handle is i split into two bytes, low one first: 999 is 0x03E7, so E7 03 00 00. Handle 0
    // is among them and counts towards the 1000.
    for (int i = 0; i < 1000; ++i)
        data += bytes({0x02, 0x40, 0x01, 0x00}) + bytes({i & 0xFF, (i >> 8) & 0xFF, 0x00, 0x00});
    const QList<quint32> handles = CameraEvents::nikon(data, true);
    // This has to be fatal, since last() must not be called on an empty list.
    ASSERT_EQ(handles.size(), 1000);
    EXPECT_EQ(handles.last(), 999u);
}
