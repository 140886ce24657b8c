// The selfbooth's entry over the fakes: the mode dialog with and without a saved event, what each
// answer opens, the direct entry, a calling view that went away, and the question before a new
// event would replace the saved one.

#include "event_page_rig.h"

#include "cloud/drive/drive_uploader.h"
#include "event/event_controller.h"
#include "event/screens/selfbooth_mode.h"
#include "kiosk/page/kiosk_page.h"

#include <QAbstractButton>
#include <QLabel>

namespace lumivare::testing {
namespace {

class SelfboothModeTest : public EventPageRig {
protected:
    QWidget *find(const QString &key) const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return findKeyed(*windowStack_, key);
    }
    void tap(const QString &key)
    {
        QWidget *control = find(key);
        ASSERT_TRUE(control) << key.toStdString();
        QTest::mouseClick(control, Qt::LeftButton);
        drainEvents();
    }
    void entry(QWidget &caller)
    {
        showWindow();
        running_.emplace(openSelfbooth(caller, *app_, &files_));
        drainEvents();
    }
    // A party that ran and was left: saved, its session folder still routed to its Drive folder.
    StudioEvent leftParty(qint64 prints)
    {
        const StudioEvent party = addEvent(QStringLiteral("Lan & Minh"));
        EXPECT_EQ(startEvent(party, {}, prints), std::nullopt);
        folder_ = *controller().sessionFolder();
        controller().leave();
        event_.reset();
        return party;
    }
    bool nothingOpened() const { return windowStack_->top() == studio_ && windowStack_->depth() == 1; }

    std::optional<QCoro::Task<>> running_;
    QString folder_;
};

TEST_F(SelfboothModeTest, WithoutASavedEventTheDialogHasTheTitleAndTwoCardsAndClosingOpensNothing)
{
    ASSERT_NO_FATAL_FAILURE(entry(*studio_));
    ASSERT_TRUE(find(QStringLiteral("selfbooth-mode")));
    EXPECT_EQ(qobject_cast<QLabel *>(find(QStringLiteral("selfbooth-mode-title")))->text(), "Open selfbooth");
    EXPECT_FALSE(find(QStringLiteral("selfbooth-mode-resume")));
    auto *studio = qobject_cast<QAbstractButton *>(find(QStringLiteral("selfbooth-mode-studio")));
    auto *event = qobject_cast<QAbstractButton *>(find(QStringLiteral("selfbooth-mode-event")));
    ASSERT_TRUE(studio && event);
    EXPECT_EQ(studio->text(), "Studio selfbooth");
    EXPECT_EQ(event->text(), "Event selfbooth");
    EXPECT_EQ(studio->height(), event->height());
    EXPECT_GE(studio->height(), SelfboothModeCard::kMinHeight);
    EXPECT_LE(find(QStringLiteral("selfbooth-mode"))->findChild<QFrame *>()->width(), SelfboothModeDialog::kMaxWidth);

    tap(QStringLiteral("selfbooth-mode-close"));
    EXPECT_TRUE(nothingOpened());
    EXPECT_TRUE(running_->isReady());
}

TEST_F(SelfboothModeTest, GoingOnResumesTheSavedEventWithItsPrintCountUntilThePageCloses)
{
    const StudioEvent party = leftParty(3);
    ASSERT_NO_FATAL_FAILURE(entry(*studio_));
    auto *resume = qobject_cast<QAbstractButton *>(find(QStringLiteral("selfbooth-mode-resume")));
    ASSERT_TRUE(resume);
    EXPECT_EQ(resume->text(), "Go on with the event “Lan && Minh”");
    tap(QStringLiteral("selfbooth-mode-resume"));
    ASSERT_NO_FATAL_FAILURE(findPage());
    ASSERT_TRUE(processEventsUntil([this] { return page_->controller().sessionFolder().has_value(); }));
    EXPECT_EQ(page_->controller().event()->id, party.id);
    EXPECT_EQ(page_->controller().printsMade(), 3);
    EXPECT_EQ(*page_->controller().sessionFolder(), folder_);
    EXPECT_FALSE(running_->isReady());
    ASSERT_NO_FATAL_FAILURE(openStaffMenu());
    click(QStringLiteral("event-staff-leave"));
    ASSERT_NO_FATAL_FAILURE(waitClosed());
    EXPECT_TRUE(processEventsUntil([this] { return running_->isReady(); }));
}

TEST_F(SelfboothModeTest, TheDirectEntryResumesTheSavedEventOrElseOpensTheKiosk)
{
    leftParty(2);
    showWindow();
    running_.emplace(openSelfboothDirectly(*studio_, *app_));
    drainEvents();
    EXPECT_FALSE(find(QStringLiteral("selfbooth-mode")));
    ASSERT_NO_FATAL_FAILURE(findPage());
    ASSERT_TRUE(processEventsUntil([this] { return page_->controller().sessionFolder().has_value(); }));
    EXPECT_EQ(page_->controller().printsMade(), 2);
    ASSERT_NO_FATAL_FAILURE(openStaffMenu());
    click(QStringLiteral("event-staff-end"));
    ASSERT_NO_FATAL_FAILURE(waitClosed());
    ASSERT_TRUE(processEventsUntil([this] { return running_->isReady(); }));

    running_.emplace(openSelfboothDirectly(*studio_, *app_));
    drainEvents();
    EXPECT_TRUE(qobject_cast<KioskPage *>(windowStack_->top()));
    windowStack_->remove(windowStack_->top());
    EXPECT_TRUE(processEventsUntil([this] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return running_->isReady();
    }));
}

TEST_F(SelfboothModeTest, ClosingTheSetupDialogOpensNothing)
{
    ASSERT_NO_FATAL_FAILURE(entry(*studio_));
    tap(QStringLiteral("selfbooth-mode-event"));
    ASSERT_TRUE(processEventsUntil([this] { return find(QStringLiteral("event-setup-close")) != nullptr; }))
        << windowStack_->top()->objectName().toStdString() << " " << windowStack_->depth() << " "
        << running_->isReady();
    tap(QStringLiteral("event-setup-close"));
    EXPECT_TRUE(processEventsUntil([this] { return running_->isReady(); }));
    EXPECT_TRUE(nothingOpened());
}

TEST_F(SelfboothModeTest, ACallingViewGoneWhileTheDialogIsOpenGetsNothingOpened)
{
    leftParty(1);
    auto *caller = new QWidget(studio_);
    caller->show();
    ASSERT_NO_FATAL_FAILURE(entry(*caller));
    ASSERT_TRUE(find(QStringLiteral("selfbooth-mode-resume")));
    delete caller;
    tap(QStringLiteral("selfbooth-mode-resume"));
    EXPECT_TRUE(processEventsUntil([this] { return running_->isReady(); }));
    EXPECT_TRUE(nothingOpened());
    EXPECT_TRUE(EventController::saved(*preferences_));
}

TEST_F(SelfboothModeTest, ANewEventWhileOneIsSavedAsksFirstAndEndItEndsTheSavedOne)
{
    const StudioEvent party = leftParty(1);
    ASSERT_TRUE(app_->drive().routeId(folder_));

    // Cancel keeps it and opens nothing.
    ASSERT_NO_FATAL_FAILURE(entry(*studio_));
    tap(QStringLiteral("selfbooth-mode-event"));
    auto *question = qobject_cast<QLabel *>(find(QStringLiteral("selfbooth-end-event-text")));
    ASSERT_TRUE(question);
    EXPECT_EQ(question->text(), "The event “Lan & Minh” is still open. End it and set up a new one?");
    tap(QStringLiteral("selfbooth-end-event-cancel"));
    EXPECT_TRUE(processEventsUntil([this] { return running_->isReady(); }));
    EXPECT_TRUE(nothingOpened());
    ASSERT_TRUE(EventController::saved(*preferences_));
    EXPECT_TRUE(app_->drive().routeId(folder_));

    // End it: report, routes and "event.current" go before the setup dialog opens.
    ASSERT_NO_FATAL_FAILURE(entry(*studio_));
    tap(QStringLiteral("selfbooth-mode-event"));
    tap(QStringLiteral("selfbooth-end-event-confirm"));
    ASSERT_TRUE(processEventsUntil([this] { return find(QStringLiteral("event-setup-close")) != nullptr; }));
    EXPECT_FALSE(EventController::saved(*preferences_));
    EXPECT_FALSE(app_->drive().routeId(folder_));
    EXPECT_TRUE(processEventsUntil([&] { return backend_.event(party.id)->stats.has_value(); }));
    tap(QStringLiteral("event-setup-close"));
    EXPECT_TRUE(processEventsUntil([this] { return running_->isReady(); }));
    EXPECT_TRUE(nothingOpened());
}

} // namespace
} // namespace lumivare::testing
