/*
 * Checks how a slot frame is written to JSON text and read back, and how reading a backend record
 * differs from reading a stored one. Stored records go through fromJson, which fills gaps with
 * defaults; backend records go through fromBackendJson, which ignores local claims and throws on
 * ids it does not accept.
 */
#include "base/json_read.h"
#include "base/json_text.h"
#include "booth/slot_frame.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

// Text that does not parse gives an empty object, not an error, so a typo in a literal shows up as
// missing fields.
QJsonObject parsed(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

TEST(SlotFrameJson, RoundTripKeepsSlotsTiltsAndSource)
{
    SlotFrame frame;
    frame.id = QStringLiteral("12");
    frame.name = QStringLiteral("Garden");
    frame.width = 1200;
    frame.height = 1800;
    frame.slotRects = {QRectF(10.5, 20, 300, 400), QRectF(400, 20, 300, 400)};
    frame.tilts = {std::nullopt, SlotTilt{-4.5, 280, 380}};
    frame.imageUrl = QStringLiteral("https://studio.example/f/12.png");

    const QByteArray text = json::write(frame.toJson());
    // Compared as text because parsing would hide the field order: a QJsonObject sorts its keys
    // and would put "category" first.
    EXPECT_EQ(text.left(text.indexOf("\"slots\"")),
              R"({"id":"12","name":"Garden","category":"","width":1200,"height":1800,)");
    EXPECT_TRUE(text.endsWith(R"("source":"studio","imageUrl":"https://studio.example/f/12.png","path":null})"))
        << text.toStdString();
    const SlotFrame back = SlotFrame::fromJson(parsed(text));
    EXPECT_EQ(back.key(), "studio:12");
    EXPECT_EQ(back.name, frame.name);
    EXPECT_EQ(back.width, 1200);
    EXPECT_EQ(back.slotRects, frame.slotRects);
    EXPECT_EQ(back.tilts, frame.tilts);
    EXPECT_EQ(back.imageUrl, frame.imageUrl);
    EXPECT_FALSE(back.path);
}

TEST(SlotFrameJson, ATiltOfZeroIsNoTiltAndAMissingSourceIsTheStudio)
{
    // The numeric id becomes the string "7", and 10.9 is cut to 10, not rounded to 11.
    const SlotFrame frame = SlotFrame::fromJson(parsed(
        R"({"id": 7, "width": 10.9, "height": 20, "slots": [{"x": 1, "y": 2, "w": 3, "h": 4, "tilt": 0, "tiltW": 3, "tiltH": 4}]})"));
    EXPECT_EQ(frame.key(), "studio:7");
    EXPECT_EQ(frame.width, 10);
    // The slot without a tilt still has its entry, which keeps tilts and slotRects matched by
    // index.
    ASSERT_EQ(frame.tilts.size(), 1);
    EXPECT_FALSE(frame.tilts[0]);
    EXPECT_EQ(frame.slotRects, (QList<QRectF>{QRectF(1, 2, 3, 4)}));
}

TEST(SlotFrameJson, TheBackendNeverChoosesALocalPath)
{
    // A record that names a local file and claims to be local stays a studio frame without a path.
    const SlotFrame frame = SlotFrame::fromBackendJson(parsed(
        R"({"id": "garden_2-b", "width": 1, "height": 1, "source": "local", "path": "/home/user/.ssh/id_rsa"})"));
    EXPECT_EQ(frame.source, SlotFrameSource::studio);
    EXPECT_FALSE(frame.path);
    // The raw string leaves \n to the JSON parser, so that id is an x followed by a real line
    // break. Such ids are refused outright, not cleaned up; letters, digits, "_" and "-" pass, as
    // in garden_2-b above.
    for (const char *unsafe :
         {R"({"id": "../../x", "width": 1, "height": 1})", R"({"id": "a/b", "width": 1, "height": 1})",
          R"({"id": "x\n", "width": 1, "height": 1})", R"({"id": "", "width": 1, "height": 1})"}) {
        SCOPED_TRACE(unsafe);
        EXPECT_THROW(SlotFrame::fromBackendJson(parsed(unsafe)), json::TypeError);
    }
}

} // namespace
} // namespace lumivare
