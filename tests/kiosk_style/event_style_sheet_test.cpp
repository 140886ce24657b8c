// The in-session style sheet over the event controller: the views read the event through the same
// host as the kiosk's, and the sheet's apply button commits into the event's saved setup.

#include "style_views_rig.h"

#include "base/preferences.h"
#include "event/event_controller.h"
#include "kiosk/settings/kiosk_settings.h"
#include "kiosk/style/event_style_views.h"
#include "kiosk/style/style_panel.h"

#include <QSignalSpy>

namespace lumivare::testing {
namespace {

class EventStyleSheetTest : public StyleViewsRig {
protected:
    void TearDown() override
    {
        canvas_.reset();
        event_.reset();
        StyleViewsRig::TearDown();
    }

    std::unique_ptr<EventController> event_;
};

TEST_F(EventStyleSheetTest, TheSheetAppliesIntoTheEventsSetupAndWatchesTheEvent)
{
    event_ = std::make_unique<EventController>(*app_);
    StudioEvent party;
    party.id = QStringLiteral("party-1");
    party.name = QStringLiteral("Garden party");
    party.folderId = QStringLiteral("drive-folder");
    ASSERT_EQ(await(event_->start(party, EventSetup{}, 0)), std::nullopt);

    EventStyleViews views(*event_);
    EXPECT_FALSE(views.sampling());
    EXPECT_EQ(&views.booth(), static_cast<BoothStyle *>(event_.get()));
    EXPECT_EQ(views.lookIds(), app_->kiosk().lookIds());
    QObject receiver;
    int refreshes = 0;
    views.watch(&receiver, [&] { ++refreshes; });

    event_->openStyle();
    ASSERT_TRUE(event_->styleOpen());
    EXPECT_GT(refreshes, 0);
    showOnCanvas(new StylePanel(*event_, caches()));
    event_->setTone(0.25, std::nullopt);
    click("kiosk-style-apply");
    EXPECT_FALSE(event_->styleOpen());
    EXPECT_DOUBLE_EQ(event_->setup().exposure, 0.25);
    const std::optional<SavedEvent> saved = EventController::saved(*preferences_);
    ASSERT_TRUE(saved);
    EXPECT_DOUBLE_EQ(saved->setup.exposure, 0.25);
}

} // namespace
} // namespace lumivare::testing
