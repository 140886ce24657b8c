// The event page's staff menu (with and without a print error), its share dialog at window heights
// 800, 1080 and 600, a start that failed, and the selfbooth's mode dialog (with and without a saved
// event) with its question before a saved event is ended, at 1280 x 800 and 1920 x 1080 in English
// and Vietnamese, written as PNG files under the build folder's "screenshots" for a person to look
// at; and no text of these dialogs stays untranslated.

#include "event_page_rig.h"

#include "event/event_controller.h"
#include "event/screens/event_share_dialog.h"
#include "event/screens/event_staff.h"
#include "event/screens/selfbooth_mode.h"
#include "l10n/language.h"
#include "support/untranslated_texts.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

#include <functional>

namespace lumivare::testing {
namespace {

const QSize kWindows[] = {QSize(1280, 800), QSize(1920, 1080)};

class EventPageScreenshots : public EventPageRig {
protected:
    // The same party opens again in every picture: each shot needs a name of its own.
    QString nextShot() { return QStringLiteral("DSC_%1.jpg").arg(++shots_, 4, 10, QChar(u'0')); }

    void save(const QString &name, const QString &code, QSize window)
    {
        ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
        processEventsUntil([] { return false; }, 300);
        const QImage image = windowStack_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), window);
        const QString file = QStringLiteral("%1-%2-%3x%4.png").arg(name, code).arg(window.width()).arg(window.height());
        EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
    }

    // In each language and window: the page opened for the party, `prepare` run on it, a picture.
    void eachPage(const QString &name, const QList<QSize> &windows, const std::function<void()> &prepare)
    {
        const StudioEvent party = addEvent(QStringLiteral("Lan & Minh"));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            for (const QSize window : windows) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(name, code).arg(window.height()).toStdString());
                l10n::Language::instance().set(language);
                ASSERT_NO_FATAL_FAILURE(open(party, window));
                ASSERT_NO_FATAL_FAILURE(prepare());
                ASSERT_NO_FATAL_FAILURE(save(QStringLiteral("event-page-") + name, code, window));
                page_->controller().leave();
                windowStack_->remove(page_);
                ASSERT_NO_FATAL_FAILURE(waitClosed());
                l10n::Language::instance().set(l10n::AppLanguage::en);
            }
        }
    }

    // In each language and window: the selfbooth's entry over the studio, `prepare` run, a picture.
    void eachMode(const QString &name, const std::function<void()> &prepare)
    {
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            for (const QSize window : kWindows) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(name, code).arg(window.height()).toStdString());
                l10n::Language::instance().set(language);
                showWindow(window);
                openSelfbooth(*studio_, *app_, &files_);
                drainEvents();
                ASSERT_TRUE(findKeyed(*windowStack_, QStringLiteral("selfbooth-mode")));
                ASSERT_NO_FATAL_FAILURE(prepare());
                ASSERT_NO_FATAL_FAILURE(save(QStringLiteral("selfbooth-mode-") + name, code, window));
                windowStack_->popToRoot();
                drainEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                l10n::Language::instance().set(l10n::AppLanguage::en);
            }
        }
    }

    // A studio dialog in the studio's light theme.
    static std::unique_ptr<QWidget> themed(const std::function<void(QWidget *)> &make)
    {
        auto holder = std::make_unique<QWidget>();
        ui::applyTheme(*holder, ui::buildTheme(ui::Brightness::light, false));
        auto *column = new QVBoxLayout(holder.get());
        make(holder.get());
        for (QWidget *child : holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            column->addWidget(child);
        return holder;
    }

    void saveAnEvent()
    {
        const StudioEvent party = addEvent(QStringLiteral("Lan & Minh"));
        SavedEvent{party, EventSetup{}, 3}.save(*preferences_);
    }

    int shots_ = 0;
};

TEST_F(EventPageScreenshots, StaffMenu)
{
    eachPage(QStringLiteral("staff-menu"), {kWindows[0], kWindows[1]}, [this] { openStaffMenu(); });
}

TEST_F(EventPageScreenshots, StaffMenuAfterAFailedPrint)
{
    eachPage(QStringLiteral("staff-menu-print-error"), {kWindows[0], kWindows[1]}, [this] {
        shotOnPage(nextShot());
        failAPrint();
        openStaffMenu();
    });
}

TEST_F(EventPageScreenshots, ShareDialog)
{
    eachPage(QStringLiteral("share"), {kWindows[0], kWindows[1], QSize(1024, 600)}, [this] {
        shotOnPage(nextShot());
        page_->controller().openPrint();
        drainEvents();
        click(QStringLiteral("event-print-share"));
        ASSERT_TRUE(processEventsUntil([this] { return page_->controller().shareLink().has_value(); }));
    });
}

TEST_F(EventPageScreenshots, FailedStart)
{
    const QString broken = home_.path() + "/broken";
    await(app_->openFolder(broken));
    for (const QString &path : {broken, AppController::defaultWorkingFolder()}) {
        QDir(path).removeRecursively();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    eachPage(QStringLiteral("failed-start"), {kWindows[0], kWindows[1]}, [this] { ASSERT_TRUE(page_->startError()); });
}

TEST_F(EventPageScreenshots, ModeDialog)
{
    eachMode(QStringLiteral("plain"), [] {});
    saveAnEvent();
    eachMode(QStringLiteral("saved-event"), [] {});
    eachMode(QStringLiteral("end-question"), [this] {
        QWidget *card = findKeyed(*windowStack_, QStringLiteral("selfbooth-mode-event"));
        ASSERT_TRUE(card);
        QTest::mouseClick(card, Qt::LeftButton);
        drainEvents();
        ASSERT_TRUE(findKeyed(*windowStack_, QStringLiteral("selfbooth-end-event")));
    });
}

TEST_F(EventPageScreenshots, NoTextOfTheDialogsStaysUntranslated)
{
    const StudioEvent party = addEvent(QStringLiteral("Lan & Minh"));
    ASSERT_EQ(startEvent(party), std::nullopt);
    eventShot(QStringLiteral("DSC_0001.jpg"));
    eventAdvance(std::chrono::milliseconds(2500));
    picker_->confirm = false;
    controller().openPrint(controller().shots().first());
    controller().printNow();
    controller().closePrint();
    ASSERT_TRUE(processEventsUntil([&] { return controller().printing() == 0 && controller().lastFailed(); }, 60000));
    // The job's own error is the print service's text; the fallback is ours.
    controller().jobs().last()->error.reset();

    const QStringList allowed = {QStringLiteral("Lan & Minh")};
    struct Case {
        const char *name;
        std::function<std::unique_ptr<QWidget>()> build;
    };
    const Case cases[] = {
        {"staff menu", [&] { return std::make_unique<EventStaffMenu>(controller()); }},
        {"share dialog", [&] { return std::make_unique<EventShareDialog>(controller(), 800); }},
        {"mode dialog", [&] { return themed([&](QWidget *parent) { new SelfboothModeDialog(party, parent); }); }},
        {"end question",
         [&] { return themed([&](QWidget *parent) { new SelfboothEndQuestion(party.name, parent); }); }},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const QStringList left = untranslatedTexts(test.build, allowed);
        EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString();
    }
}

} // namespace
} // namespace lumivare::testing
