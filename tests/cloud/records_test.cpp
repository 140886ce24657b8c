// The records the backend sends and the Drive targets, read and written.
#include "base/json_read.h"
#include "base/json_text.h"
#include "booth/slot_frame.h"
#include "cloud/backend_time.h"
#include "cloud/drive_target.h"
#include "cloud/online_order.h"
#include "cloud/online_order_exception.h"
#include "cloud/studio_event.h"
#include "l10n/language.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace lumivare;

namespace {

// Text that is not valid JSON gives an empty object here, not an error, so a slip in a test's
// literal looks like a record with no fields.
QJsonObject parsed(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// Goes through the written bytes, so the object that is read back holds just what the JSON text
// can carry.
QJsonObject roundTrip(const json::Object &object)
{
    return parsed(json::write(object));
}

class RecordsTest : public ::testing::Test {
protected:
    // The tests compare whole English messages, and the language is shared by the whole process,
    // so it is set before each test.
    RecordsTest() { l10n::Language::instance().set(l10n::AppLanguage::en); }
};

} // namespace

TEST_F(RecordsTest, BackendTimesInEveryForm)
{
    const QDateTime moment(QDate(2026, 3, 1), QTime(8, 30, 15, 250), QTimeZone::utc());
    const qint64 ms = moment.toMSecsSinceEpoch();
    // Six spellings of one moment, 1772353815250 ms. 15:30:15.250 at +07:00 is 08:30:15.250 UTC.
    // In seconds it is 1772353815.25, and the extra 0.0004 makes 15250.4 at the end, which rounds
    // back to 15250. In the last form "_seconds" is a text, so "seconds" is used instead.
    const QJsonValue same[] = {
        QJsonValue("2026-03-01T08:30:15.250Z"),
        QJsonValue("2026-03-01 15:30:15.250+07:00"),
        QJsonValue(ms),
        QJsonValue(QJsonObject{{"_seconds", double(ms) / 1000.0}}),
        QJsonValue(QJsonObject{{"seconds", double(ms) / 1000.0 + 0.0004}}), // rounds to the same millisecond
        QJsonValue(QJsonObject{{"_seconds", "x"}, {"seconds", double(ms) / 1000.0}}),
    };
    for (const QJsonValue &value : same) {
        // A JSON document takes an array or an object at its top, so the value is wrapped in an
        // array to be printed.
        SCOPED_TRACE(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString());
        const auto read = backendTime(value);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->toMSecsSinceEpoch(), ms);
    }
    // A count of milliseconds comes back in UTC, while a text without a zone is read as local
    // time. Such a text therefore means a different moment on a machine in another zone.
    EXPECT_EQ(backendTime(QJsonValue(ms))->timeSpec(), Qt::UTC);
    EXPECT_EQ(backendTime(QJsonValue("2026-03-01T08:30:15"))->timeSpec(), Qt::LocalTime);

    // These give no value instead of throwing, so the caller decides whether a missing time
    // matters. A fraction is accepted in seconds, as above, but not in a bare count of
    // milliseconds.
    const QJsonValue none[] = {
        QJsonValue(),
        QJsonValue(QJsonValue::Null),
        QJsonValue(double(ms) + 0.5),                // a fractional count of milliseconds
        QJsonValue(QJsonObject{{"_seconds", "12"}}), // a text, and no "seconds"
        QJsonValue(QJsonObject{{"nanos", 5}}),
        QJsonValue(QJsonArray{ms}),
        QJsonValue("yesterday"),
        QJsonValue(true),
    };
    for (const QJsonValue &value : none)
        EXPECT_EQ(backendTime(value), std::nullopt);
}

TEST_F(RecordsTest, PreviewDefaultsAndResuming)
{
    // Missing fields are no error. Most become empty or 0, but the status becomes "paid" and the
    // number of people 1, and such a preview does not count as resuming.
    const OnlineOrderPreview empty = OnlineOrderPreview::fromJson(QJsonObject());
    EXPECT_EQ(empty.code, "");
    EXPECT_EQ(empty.status, "paid");
    EXPECT_EQ(empty.people, 1);
    EXPECT_EQ(empty.minutes, 0);
    EXPECT_EQ(empty.prints, 0);
    EXPECT_EQ(empty.total, 0);
    EXPECT_EQ(empty.endsAt, std::nullopt);
    EXPECT_FALSE(empty.resuming());

    const OnlineOrderPreview full = OnlineOrderPreview::fromJson(parsed(R"({
        "id": "o1", "code": "LV-7", "status": "shooting", "customerName": "An", "people": 3.9,
        "packageName": "Duo", "camera": "X-T5", "minutes": 30, "picks": 4, "prints": 2, "total": 350000,
        "endsAt": {"_seconds": 1772353815}, "slotStart": "2026-03-01T08:00:00Z", "queueNo": 2})"));
    EXPECT_EQ(full.code, "LV-7");
    EXPECT_EQ(full.customerName, "An");
    EXPECT_EQ(full.people, 3); // cut to an integer
    EXPECT_EQ(full.packageName, "Duo");
    EXPECT_EQ(full.camera, "X-T5");
    EXPECT_EQ(full.minutes, 30);
    EXPECT_EQ(full.picks, 4);
    EXPECT_EQ(full.total, 350000);
    EXPECT_EQ(full.endsAt->toMSecsSinceEpoch(), 1772353815000);
    EXPECT_TRUE(full.resuming());
}

TEST_F(RecordsTest, WrongTypesRejectTheWholePreview)
{
    // A field that is there with the wrong type is not replaced by its default, unlike a missing
    // one. Nothing is converted either: the text "1000" is not accepted as a total.
    for (const char *text : {R"({"code": 7})", R"({"people": "two"})", R"({"status": true})", R"({"total": "1000"})",
                             R"({"customerName": ["An"]})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(OnlineOrderPreview::fromJson(parsed(text)), json::TypeError);
    }
}

TEST_F(RecordsTest, RedeemedOrdersNeedAFolderAndAnEnd)
{
    // An editedId of null is read like a missing one, so an order can be used without that folder.
    const OnlineOrder order = OnlineOrder::fromJson(parsed(R"({
        "id": "o1", "code": "LV-7", "customerName": "An", "endsAt": {"_seconds": 1772353815},
        "orderUrl": "https://studio.example/o/o1", "minutes": 30,
        "drive": {"folderId": "f", "originalsId": "o", "editedId": null, "videosId": "v", "previewId": "p",
                  "account": "studio@example.com"}})"));
    EXPECT_EQ(order.id, "o1");
    EXPECT_EQ(order.folderId, "f");
    EXPECT_EQ(order.editedId, std::nullopt);
    EXPECT_EQ(order.endsAt.toMSecsSinceEpoch(), 1772353815000);
    EXPECT_EQ(order.orderUrl, "https://studio.example/o/o1");

    // The fields here have acceptable types, but the folder or a readable end time is missing.
    // That gives the exception with a message for the user, and it is not marked as a network
    // failure because an answer did arrive.
    for (const char *unusable :
         {R"({"id": "o1", "endsAt": 1772353815000})", R"({"id": "o1", "endsAt": "soon", "drive": {"folderId": "f"}})",
          R"({"id": "o1", "drive": {"folderId": "f"}})"}) {
        SCOPED_TRACE(unusable);
        try {
            OnlineOrder::fromJson(parsed(unusable));
            // Without this line the test would pass when nothing is thrown, since the checks stand
            // in the catch block.
            ADD_FAILURE() << "read an unusable order";
        } catch (const OnlineOrderException &e) {
            EXPECT_EQ(e.message(), "The studio server sent an order the booth cannot use.");
            EXPECT_FALSE(e.network());
        }
    }
    // These are malformed, not just unusable: the id is missing or a number, or the drive is a
    // text. They raise the type error instead, so callers have two kinds of failure to handle.
    for (const char *broken : {R"({"endsAt": 1772353815000, "drive": {"folderId": "f"}})",
                               R"({"id": 5, "endsAt": 1772353815000, "drive": {"folderId": "f"}})",
                               R"({"id": "o1", "endsAt": 1772353815000, "drive": "f"})"}) {
        SCOPED_TRACE(broken);
        EXPECT_THROW(OnlineOrder::fromJson(parsed(broken)), json::TypeError);
    }
}

TEST_F(RecordsTest, DriveTargetsWriteIdAndNameAlways)
{
    const DriveTarget empty;
    // An unset id or name is written as null, while the other unset fields are left out
    // altogether.
    EXPECT_EQ(json::write(empty.toJson()), R"({"id":null,"n":null})");
    EXPECT_EQ(DriveTarget::fromJson(roundTrip(empty.toJson())), empty);

    DriveTarget named;
    named.id = "f1";
    named.name = "LV-7";
    EXPECT_EQ(json::write(named.toJson()), R"({"id":"f1","n":"LV-7"})");
    EXPECT_EQ(DriveTarget::fromJson(roundTrip(named.toJson())), named);

    DriveTarget full = named;
    full.account = "kiosk";
    full.originals = "o";
    full.edited = "e";
    full.videos = "v";
    full.previews = "pv";
    full.route = "o1";
    full.driveAccount = "studio@example.com";
    // The written text is compared, so the order and the short names of the keys are part of what
    // is checked. Reading back goes by name and does not depend on the order.
    EXPECT_EQ(
        json::write(full.toJson()),
        R"({"id":"f1","n":"LV-7","a":"kiosk","o":"o","e":"e","v":"v","pv":"pv","r":"o1","c":"studio@example.com"})");
    EXPECT_EQ(DriveTarget::fromJson(roundTrip(full.toJson())), full);
    EXPECT_THROW(DriveTarget::fromJson(parsed(R"({"id": 12})")), json::TypeError);
}

TEST_F(RecordsTest, DriveFoldersKeepTheirCreationTime)
{
    const DriveFolder folder{"f1", "Wedding", QDateTime(QDate(2026, 5, 2), QTime(10, 0), QTimeZone::utc())};
    EXPECT_EQ(json::write(folder.toJson()), R"({"id":"f1","name":"Wedding","createdTime":"2026-05-02T10:00:00.000Z"})");
    EXPECT_EQ(DriveFolder::fromJson(roundTrip(folder.toJson())), folder);
    // A creation time that cannot be read is dropped and the folder is kept. An unset time is
    // written as null, so the key stays in the text.
    EXPECT_EQ(DriveFolder::fromJson(parsed(R"({"id":"f","name":"n","createdTime":"last week"})")).createdTime,
              std::nullopt);
    EXPECT_EQ(json::write(DriveFolder{"f", "n", std::nullopt}.toJson()), R"({"id":"f","name":"n","createdTime":null})");
}

TEST_F(RecordsTest, EventsAndTheirDriveTargets)
{
    // With just an id and a folder the event is usable: the missing subfolders stay unset, and the
    // route is "event:" followed by the id.
    const StudioEvent onlyFolder =
        StudioEvent::fromJson(parsed(R"({"event": {"id": "e1"}, "drive": {"folderId": "f"}})"));
    EXPECT_EQ(onlyFolder.target().id, "f");
    EXPECT_EQ(onlyFolder.target().originals, std::nullopt);
    EXPECT_EQ(onlyFolder.target().edited, std::nullopt);
    EXPECT_EQ(onlyFolder.target().route, "event:e1");
    EXPECT_EQ(onlyFolder.target().account, "kiosk");

    const StudioEvent prints = StudioEvent::fromJson(parsed(
        R"({"event": {"id": "e2", "name": "Gala"}, "drive": {"folderId": "f", "printsId": "p", "account": "a@x"}})"));
    EXPECT_EQ(prints.target().edited, "p"); // no edited folder: edited copies go with the prints
    EXPECT_EQ(prints.target().name, "Gala");
    // Both targets put edited copies into "p" here, but the "/prints" at the end of the route
    // keeps the two apart.
    EXPECT_EQ(prints.printsTarget().edited, "p");
    EXPECT_EQ(prints.printsTarget().route, "event:e2/prints");
    EXPECT_EQ(prints.printsTarget().driveAccount, "a@x");
    EXPECT_EQ(prints.target().videos, std::nullopt);

    // One event has all its folders set and the other has gaps; both must survive writing and
    // reading, so toJson has to produce the nested form that fromJson expects.
    StudioEvent full = prints;
    full.originalsId = "o";
    full.editedId = "e";
    EXPECT_EQ(StudioEvent::fromJson(roundTrip(full.toJson())), full);
    EXPECT_EQ(StudioEvent::fromJson(roundTrip(prints.toJson())), prints);

    try {
        StudioEvent::fromJson(parsed(R"({"event": {"name": "no id"}})"));
        ADD_FAILURE() << "read an event without a folder";
    } catch (const OnlineOrderException &e) {
        EXPECT_EQ(e.message(), "The studio server sent no Drive folder for the event."); // checked before the id
    }
    // With the folder present the id is checked: a number, or no event at all, is a type error.
    EXPECT_THROW(StudioEvent::fromJson(parsed(R"({"event": {"id": 3}, "drive": {"folderId": "f"}})")), json::TypeError);
    EXPECT_THROW(StudioEvent::fromJson(parsed(R"({"drive": {"folderId": "f"}})")), json::TypeError);
}

TEST_F(RecordsTest, BackendFramesNeverChooseALocalFile)
{
    // The record claims a local source and a path on this machine. Read as a backend record, it
    // must lose the path and get a "studio:" key, whatever it says about itself.
    const QJsonObject record = parsed(R"({"id": 12, "name": "Hearts", "width": 1200.7, "height": 1800,
        "slots": [{"x": 10, "y": 20, "w": 100, "h": 50, "tilt": 3, "tiltW": 90, "tiltH": 40},
                  {"x": 0, "y": 0, "w": 5, "h": 5, "tilt": 0, "tiltW": 5, "tiltH": 5}],
        "source": "local", "path": "/home/user/.ssh/id_rsa", "imageUrl": "https://x/h.png"})");
    const SlotFrame frame = SlotFrame::fromBackendJson(record);
    EXPECT_EQ(frame.key(), "studio:12");
    EXPECT_EQ(frame.path, std::nullopt);
    // Cut, not rounded: 1200.7 becomes 1200.
    EXPECT_EQ(frame.width, 1200);
    ASSERT_EQ(frame.slotRects.size(), 2);
    EXPECT_EQ(frame.slotRects[0], QRectF(10, 20, 100, 50));
    // The tilts run parallel to the slot rectangles, so index 0 in both lists is the same slot.
    ASSERT_TRUE(frame.tilts[0].has_value());
    EXPECT_EQ(frame.tilts[0]->tilt, 3);
    EXPECT_FALSE(frame.tilts[1].has_value()); // a tilt of 0 is none
    EXPECT_EQ(frame.imageUrl, "https://x/h.png");
    // The local form keeps what a local record says.
    EXPECT_EQ(SlotFrame::fromJson(record).path, "/home/user/.ssh/id_rsa");
    EXPECT_EQ(SlotFrame::fromJson(roundTrip(frame.toJson())).slotRects, frame.slotRects);

    // A whole number such as 12 is accepted as an id above. Refused are ids with path characters
    // or a space, an empty or missing one, and a number with a fraction.
    for (const char *unsafe : {R"({"id": "../../x", "width": 1, "height": 1})",
                               R"({"id": "a b", "width": 1, "height": 1})", R"({"id": "", "width": 1, "height": 1})",
                               R"({"width": 1, "height": 1})", R"({"id": 1.5, "width": 1, "height": 1})"}) {
        SCOPED_TRACE(unsafe);
        EXPECT_THROW(SlotFrame::fromBackendJson(parsed(unsafe)), json::TypeError);
    }
}
