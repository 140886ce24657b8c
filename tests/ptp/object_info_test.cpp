/*
 * Builds PTP object-info datasets in memory, some cut short or with a misleading name count, and
 * checks what the parser makes of them. One helper encodes a complete dataset; two others cut its
 * result just before the name's count and append a name of their own. The tests cover the parsed
 * fields, the choice and time zone of the creation date, and the reduction of a name to its last
 * path segment.
 */
#include "fakes/ptp_datasets.h"
#include "ptp/object_info.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

QByteArray dataset(const QString &name, const QString &captureDate = {}, const QString &modificationDate = {})
{
    ObjectInfoFields fields;
    // The first test expects these same values after parsing. The format is not set here, so that
    // test relies on the fake's default being a JPEG.
    fields.storageID = 0x00010001;
    fields.size = 123456;
    fields.parent = 7;
    fields.name = name;
    fields.captureDate = captureDate;
    fields.modificationDate = modificationDate;
    return objectInfoDataset(fields);
}

// The fixed fields up to the name's count: a count of 5 units that the data only partly holds.
QByteArray cutInsideTheName()
{
    // The minimum size includes the name's count byte. Taking one byte less ends the data right
    // before it, so the helper can append its own count.
    QByteArray bytes = dataset(QString()).left(ptp::MinimumObjectInfoSize - 1);
    PtpDataset rest;
    rest.bytes.append(char(5));
    // Two of the five announced units follow; the parser must stop at the end of the data and keep
    // "Ni".
    rest.u16('N').u16('i');
    return bytes + rest.bytes;
}

// A name whose count ends before the zero unit: what follows is the capture date, not the name.
QByteArray countShorterThanTheUnits()
{
    QByteArray bytes = dataset(QString()).left(ptp::MinimumObjectInfoSize - 1);
    PtpDataset rest;
    rest.bytes.append(char(2));
    // The count of 2 covers only A and B, so the parser has to go by the count and not search for
    // the zero.
    rest.u16('A').u16('B').u16('C').u16(0);
    return bytes + rest.bytes;
}

} // namespace

TEST(ObjectInfo, ReadsTheFieldsAsFarAsTheDataAndTheCountsGo)
{
    struct Case {
        const char *label;
        QByteArray data;
        std::optional<QString> name; // none: the dataset is refused
    };
    // The limit is tested on both sides: with the count byte but no units after it the dataset is
    // accepted with an empty name, and with one byte less it is refused.
    const Case cases[] = {
        {"a photo", dataset("DSCF0001.JPG"), QString("DSCF0001.JPG")},
        {"no name", dataset(QString()), QString()},
        {"only up to the name's count", dataset("DSCF0001.JPG").left(ptp::MinimumObjectInfoSize), QString()},
        {"one byte short of the count", dataset("DSCF0001.JPG").left(ptp::MinimumObjectInfoSize - 1), std::nullopt},
        {"empty", QByteArray(), std::nullopt},
        {"a count past the end", cutInsideTheName(), QString("Ni")},
        {"a count before the zero", countShorterThanTheUnits(), QString("AB")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<ptp::ObjectInfo> info = ptp::parseObjectInfo(0x1234, c.data);
        // Fatal on purpose: the lines below read both optionals and may do so only when they
        // agree.
        ASSERT_EQ(info.has_value(), c.name.has_value());
        if (!info)
            continue;
        EXPECT_EQ(info->name, *c.name);
        EXPECT_EQ(info->handle, 0x1234u);
        EXPECT_EQ(info->storageID, 0x00010001u);
        EXPECT_EQ(info->format, ptp::FormatExifJpeg);
        EXPECT_EQ(info->size, 123456);
        EXPECT_EQ(info->parent, 7u);
        EXPECT_FALSE(info->isFolder());
    }
}

TEST(ObjectInfo, DatesAreReadInTheirZoneAndTheCaptureDateComesFirst)
{
    const QDate day(2026, 1, 2);
    const QTime time(3, 4, 5);
    struct Case {
        const char *label;
        QString capture;
        QString modification;
        QDateTime creation;
    };
    // Tenths are dropped, "Z" means UTC, and "-0130" is -(3600 + 1800) = -5400 seconds. The
    // modification date counts when there is no capture date. In the last case neither text is
    // usable, as the second has month 13, and the result is an invalid date.
    const Case cases[] = {
        {"local time", "20260102T030405", {}, QDateTime(day, time, Qt::LocalTime)},
        {"tenths and UTC", "20260102T030405.7Z", {}, QDateTime(day, time, Qt::UTC)},
        {"an offset", "20260102T030405-0130", {}, QDateTime(day, time, QTimeZone(-5400))},
        {"no capture date", {}, "20260102T030405Z", QDateTime(day, time, Qt::UTC)},
        {"not a date", "yesterday", "20261302T030405", QDateTime()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<ptp::ObjectInfo> info =
            ptp::parseObjectInfo(1, dataset("A.JPG", c.capture, c.modification));
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->creationDate(), c.creation);
        EXPECT_EQ(info->creationDate().isValid(), c.creation.isValid());
    }
}

TEST(ObjectInfo, OnlyTheLastSegmentOfANameIsUsed)
{
    // Both slash kinds separate segments, so a name from the device cannot bring a folder with it:
    // "../../etc/passwd" is cut down to "passwd".
    const std::pair<QString, QString> cases[] = {
        {"DSCF0001.JPG", "DSCF0001.JPG"},
        {"DCIM/100_FUJI/DSCF0001.JPG", "DSCF0001.JPG"},
        {"..\\..\\DSCF0001.JPG", "DSCF0001.JPG"},
        {"../../etc/passwd", "passwd"},
        {"a/..", ""},
        {".", ""},
        {"folder/", ""},
        {"", ""},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(ptp::lastNameSegment(name), expected) << name.toStdString();
}
