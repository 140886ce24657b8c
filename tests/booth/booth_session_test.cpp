/*
 * Checks the data side of a booth session: the name made from its start time and label, the
 * numbering of names already taken, and its JSON record. Records are written by json::write,
 * parsed by Qt and read by fromJson, which is also given the present time for a start it cannot
 * read. Unreadable dates are forgiven, while a missing name or a value of the wrong kind throws
 * json::TypeError.
 */
#include "base/json_read.h"
#include "booth/core/booth_session.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

// Month, day, hour and minute of one digit each show the zeros in "2024-05-03 09.07".
const QDateTime kStart(QDate(2024, 5, 3), QTime(9, 7), Qt::LocalTime);

struct NameCase {
    const char *title;
    QDateTime started;
    std::optional<QString> label;
    QString expected;
};

TEST(SessionNameTest, TimeAndSafeLabel)
{
    const QString dash = QStringLiteral(" \u2013 ");
    // A label with nothing usable in it leaves no dash behind. The long label is 59 a's, a blank
    // and ten b's: its first 60 code points end on the blank, which is trimmed, so 59 remain. In
    // "party: 2/3" the colon and the blank after it shrink to one blank.
    const NameCase cases[] = {
        {"no label", kStart, std::nullopt, QStringLiteral("2024-05-03 09.07")},
        {"plain label", kStart, QStringLiteral("Anna"), QStringLiteral("2024-05-03 09.07") + dash + "Anna"},
        {"only dots and blanks", kStart, QStringLiteral(" . .. "), QStringLiteral("2024-05-03 09.07")},
        {"refused characters", kStart, QStringLiteral("Lan's party: 2/3"),
         QStringLiteral("2024-05-03 09.07") + dash + QStringLiteral("Lan\u2019s party 2 3")},
        {"cut to 60 code points", kStart, QString(59, 'a') + QStringLiteral(" ") + QString(10, 'b'),
         QStringLiteral("2024-05-03 09.07") + dash + QString(59, 'a')},
        {"year unpadded", QDateTime(QDate(987, 1, 2), QTime(3, 4), Qt::LocalTime), std::nullopt,
         QStringLiteral("987-01-02 03.04")},
    };
    for (const NameCase &c : cases)
        EXPECT_EQ(sessionName(c.started, c.label), c.expected) << c.title;
}

TEST(SessionNameTest, UniqueNameCountsFromTwo)
{
    const QStringList taken = {QStringLiteral("Anna"), QStringLiteral("Anna (2)")};
    const auto isTaken = [&taken](const QString &name) { return taken.contains(name); };
    EXPECT_EQ(uniqueName(QStringLiteral("Lan"), isTaken), QStringLiteral("Lan"));
    // "Anna" and "Anna (2)" are both taken, so the count goes on to 3.
    EXPECT_EQ(uniqueName(QStringLiteral("Anna"), isTaken), QStringLiteral("Anna (3)"));
}

QJsonObject parse(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

TEST(BoothSessionRecordTest, WritesEveryKeyInOrder)
{
    BoothSession session;
    session.name = QStringLiteral("2024-05-03 09.07");
    session.started = kStart;
    session.folder = QStringLiteral("/photos/2024-05-03 09.07");
    session.shots = 4;
    session.orderId = QStringLiteral("A-17");
    // Values that are not set are written as null and not left out, so the record has all eight
    // keys. Times are local, with milliseconds and no offset.
    EXPECT_EQ(json::write(session.toJson()),
              QByteArray(R"({"name":"2024-05-03 09.07","started":"2024-05-03T09:07:00.000",)"
                         R"("folder":"/photos/2024-05-03 09.07","driveFolderId":null,"shareLink":null,)"
                         R"("finished":null,"shots":4,"orderId":"A-17"})"));

    session.finished = kStart.addSecs(600);
    session.driveFolderId = QStringLiteral("d1");
    // The present time passed in differs from kStart, so an equal start must have come from the
    // record.
    const BoothSession back = BoothSession::fromJson(QJsonDocument::fromJson(json::write(session.toJson())).object(),
                                                     QDateTime::currentDateTime());
    EXPECT_EQ(back.started, kStart);
    EXPECT_EQ(back.finished, kStart.addSecs(600));
    EXPECT_EQ(back.driveFolderId, QStringLiteral("d1"));
    EXPECT_EQ(back.orderId, QStringLiteral("A-17"));
}

TEST(BoothSessionRecordTest, ReadsOlderAndLooseRecords)
{
    const QDateTime now(QDate(2026, 1, 1), QTime(12, 0), Qt::LocalTime);
    // "yesterday" is no date, so the start becomes the given time; "never" leaves the session
    // unfinished; 3.9 shots are cut to 3. Keys that are absent read as not set.
    const BoothSession older = BoothSession::fromJson(
        parse(R"({"name":"n","folder":"/f","started":"yesterday","finished":"never","shots":3.9})"), now);
    EXPECT_EQ(older.started, now);
    EXPECT_FALSE(older.finished);
    EXPECT_EQ(older.shots, 3);
    EXPECT_FALSE(older.orderId);
    EXPECT_FALSE(older.driveFolderId);

    EXPECT_EQ(BoothSession::fromJson(parse(R"({"name":"n","folder":"/f"})"), now).shots, 0);
}

TEST(BoothSessionRecordTest, RefusesDamagedRecords)
{
    const QDateTime now = QDateTime::currentDateTime();
    // A wrong kind is refused even for a key that may be null, such as driveFolderId.
    const char *damaged[] = {
        R"({"folder":"/f"})",
        R"({"name":7,"folder":"/f"})",
        R"({"name":"n","folder":null})",
        R"({"name":"n","folder":"/f","driveFolderId":5})",
        R"({"name":"n","folder":"/f","shots":"many"})",
    };
    for (const char *text : damaged)
        EXPECT_THROW(BoothSession::fromJson(parse(text), now), json::TypeError) << text;
}

} // namespace
} // namespace lumivare
