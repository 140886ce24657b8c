/*
 * Checks that a running event kept in the preferences comes back as it was saved, is gone once
 * forgotten, and counts as no event when its stored text cannot be used. The event is stored as
 * JSON text under "event.current", and the second test writes its samples straight to that key.
 */
#include "base/preferences.h"
#include "event/saved_event.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

class SavedEventTest : public ::testing::Test {
protected:
    // Declared before preferences_, whose file path is made from this folder.
    QTemporaryDir folder_;
    Preferences preferences_{folder_.filePath(QStringLiteral("prefs.json"))};
};

TEST_F(SavedEventTest, RoundTripsAndIsForgotten)
{
    EXPECT_FALSE(SavedEvent::load(preferences_));
    SavedEvent saved;
    saved.event.id = QStringLiteral("ev-7");
    saved.event.name = QStringLiteral("Anna");
    saved.event.folderId = QStringLiteral("drive-folder");
    saved.event.printsId = QStringLiteral("drive-prints");
    saved.setup.printLimit = 2;
    saved.setup.frames = {FrameChoice::ofStyle(*byId(QStringLiteral("tet")), StripLayout::pair4x6)};
    saved.prints = 2;
    saved.save(preferences_);

    const std::optional<SavedEvent> back = SavedEvent::load(preferences_);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->event, saved.event);
    EXPECT_EQ(back->prints, 2);
    // The setups are compared by their written JSON, which covers the frames and the limit
    // together.
    EXPECT_EQ(json::write(back->setup.toJson()), json::write(saved.setup.toJson()));

    SavedEvent::forget(preferences_);
    EXPECT_FALSE(SavedEvent::load(preferences_));
}

TEST_F(SavedEventTest, AnythingUnreadableIsNoEvent)
{
    // A missing count reads as 0, and so does a negative one such as -3.5, but a count given as
    // text rejects the whole event. So does a setup that EventSetup::fromJson would throw on: load
    // returns no value and lets no exception out.
    const struct {
        const char *what;
        const char *text;
        bool reads;
        qint64 prints;
    } cases[] = {
        {"no prints: none made", R"({"event":{"event":{"id":"e"},"drive":{"folderId":"f"}},"setup":{}})", true, 0},
        {"prints below zero: none made",
         R"({"event":{"event":{"id":"e"},"drive":{"folderId":"f"}},"setup":{},"prints":-3.5})", true, 0},
        {"not JSON", "{event", false, 0},
        {"no setup", R"({"event":{"event":{"id":"e"},"drive":{"folderId":"f"}}})", false, 0},
        {"event without a Drive folder", R"({"event":{"event":{"id":"e"},"drive":{}},"setup":{}})", false, 0},
        {"a damaged setup", R"({"event":{"event":{"id":"e"},"drive":{"folderId":"f"}},"setup":{"caption":1}})", false,
         0},
        {"prints as text", R"({"event":{"event":{"id":"e"},"drive":{"folderId":"f"}},"setup":{},"prints":"2"})", false,
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        preferences_.setText(QStringLiteral("event.current"), QString::fromUtf8(c.text));
        const std::optional<SavedEvent> saved = SavedEvent::load(preferences_);
        ASSERT_EQ(saved.has_value(), c.reads);
        if (saved) {
            EXPECT_EQ(saved->prints, c.prints);
        }
    }
}

} // namespace
} // namespace lumivare
