// The start gate's routing by the stored start mode, the mode picker's choice and what both
// report as screen views, offscreen and found by object name.
#include "shell_fixture.h"

#include "cloud/account/kiosk_account.h"
#include "fakes/fake_studio_backend.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/shell/mode_card.h"
#include "ui/shell/mode_picker_page.h"
#include "ui/shell/start_gate.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

class StartGateTest : public ShellFixture {
protected:
    // The theme is set on the application, so every gate a test builds afterwards is styled by it.
    StartGateTest() { applyTheme(*qApp, buildTheme(Brightness::light, false)); }

    // makeController must have run, since the gate is built on *controller_. The caller owns the
    // gate and drops it before resetting the controller or the usage queue.
    std::unique_ptr<StartGate> showGate()
    {
        auto gate = std::make_unique<StartGate>(*controller_, nullptr, usage_.get());
        gate->resize(1200, 800);
        gate->show();
        drainEvents();
        return gate;
    }
    // The raw JSON text as stored, or an empty string when the key is absent.
    QString storedStartMode() const { return prefs_.text(kKioskSettingsKey).value_or(QString()); }

    // Events are drained after the click, so callers can check its effects directly. The function
    // returns void because gtest's ASSERT macros require it.
    static void click(QWidget *widget)
    {
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        drainEvents();
    }
};

struct RouteCase {
    std::optional<QString> stored; // none: a fresh install
    QString screenObject;
    QString screenName;
};

// Only the exact strings "selfbooth" and "editor" lead to their own screens; the other rows,
// stored or not, end at the mode picker.
TEST_F(StartGateTest, RoutesByTheStoredStartMode)
{
    const RouteCase cases[] = {
        {"selfbooth", "selfbooth-start-page", "selfbooth_start"},
        {"editor", "editor-gate", "library"},
        {std::nullopt, "mode-picker", "mode_picker"},
        {"", "mode-picker", "mode_picker"},
        {"Editor", "mode-picker", "mode_picker"}, // the comparison is exact
        {"kiosk", "mode-picker", "mode_picker"},
    };
    for (const RouteCase &c : cases) {
        SCOPED_TRACE(c.stored.value_or("(none)").toStdString());
        // The queue is replaced before the gate is built because the gate receives its raw
        // pointer. It also starts the case with no events from the one before.
        resetUsage();
        makeController(c.stored);
        auto gate = showGate();
        ASSERT_TRUE(gate->currentScreen());
        EXPECT_EQ(gate->currentScreen()->objectName(), c.screenObject);
        EXPECT_TRUE(gate->currentScreen()->isVisible());
        // The whole list is compared, so a second view or a stray leave during start-up fails as
        // well.
        EXPECT_EQ(screenEvents(), QStringList{"view:" + c.screenName});
        EXPECT_EQ(usage_->rootScreenName(), c.screenName);
        // The gate goes first because it was built on the controller. Removing the key then keeps
        // cases apart: the fresh install case stores nothing itself and would otherwise load
        // "editor" from the row before it.
        gate.reset();
        controller_.reset();
        prefs_.remove(kKioskSettingsKey);
    }
}

TEST_F(StartGateTest, ContinueStoresTheChosenModeAndTheGateShowsItsScreen)
{
    struct PickCase {
        QStringList tapped; // cards tapped before "Continue", in order
        QString stored;
        QString screenObject;
        QString screenName;
    };
    const PickCase cases[] = {
        {{}, "selfbooth", "selfbooth-start-page", "selfbooth_start"}, // the picker starts at selfbooth
        {{"editor"}, "editor", "editor-gate", "library"},
        {{"editor", "selfbooth"}, "selfbooth", "selfbooth-start-page", "selfbooth_start"},
    };
    // Taps only move the choice within the picker; "Continue" is what stores it and switches the
    // screen. With no taps, the picker's initial choice is stored.
    for (const PickCase &c : cases) {
        SCOPED_TRACE(c.tapped.join(",").toStdString());
        resetUsage();
        // The previous case stored a mode through "Continue", which would take this one past the
        // picker.
        prefs_.remove(kKioskSettingsKey);
        makeController();
        auto gate = showGate();
        auto *picker = gate->findChild<ModePickerPage *>("mode-picker");
        ASSERT_TRUE(picker);
        for (const QString &mode : c.tapped) {
            auto *card = picker->findChild<ModeCard *>("start-mode-" + mode);
            click(card);
            EXPECT_TRUE(card->isChosen());
            EXPECT_EQ(controller_->kiosk().startMode(), "") << "a tap stores nothing";
            EXPECT_EQ(gate->currentScreen(), picker);
        }
        click(picker->findChild<QPushButton *>("start-mode-continue"));

        EXPECT_EQ(controller_->kiosk().startMode(), c.stored);
        // The search text has no spaces, so it relies on the preferences holding compact JSON such
        // as "startMode":"editor".
        EXPECT_TRUE(storedStartMode().contains("\"startMode\":\"" + c.stored + "\""))
            << storedStartMode().toStdString();
        ASSERT_TRUE(gate->currentScreen());
        EXPECT_EQ(gate->currentScreen()->objectName(), c.screenObject);
        // The picker is hidden but must still exist here. Once the deferred deletions below have
        // run, the pointer may no longer be used.
        EXPECT_FALSE(picker->isVisible());
        // Deleted later, once the event loop is back from the button's click.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(gate->findChildren<ModePickerPage *>().isEmpty()) << "the picker is gone";
        // The order matters: the picker is left before the new screen is viewed, as in
        // view:mode_picker, leave:mode_picker, view:library.
        EXPECT_EQ(screenEvents(), (QStringList{"view:mode_picker", "leave:mode_picker", "view:" + c.screenName}));
        gate.reset();
        controller_.reset();
    }
}

// While covered, the gate still switches screens and updates the root screen name; only the view
// and leave events are held back.
TEST_F(StartGateTest, ACoveredGateFollowsTheSettingsWithoutReportingViews)
{
    makeController(QStringLiteral("editor"));
    auto gate = showGate();
    QWidget *editor = gate->currentScreen();
    ASSERT_EQ(editor->objectName(), "editor-gate");

    // The same mode again keeps the screen it shows, with its state.
    controller_->kiosk().update({.autoOpen = false});
    // Comparing pointers shows that the screen was kept, where an equal object name would also fit
    // a rebuilt one.
    EXPECT_EQ(gate->currentScreen(), editor);

    gate->setCovered(true);
    controller_->kiosk().update({.startMode = QStringLiteral("selfbooth")});
    EXPECT_EQ(gate->currentScreen()->objectName(), "selfbooth-start-page");
    EXPECT_EQ(usage_->rootScreenName(), "selfbooth_start");
    EXPECT_EQ(screenEvents(), QStringList{"view:library"}) << "nothing reported while covered";

    gate->setCovered(false);
    // By now the switch made under cover must be reported exactly once, as the leave of the last
    // reported screen and the view of the present one.
    controller_->kiosk().update({.autoOpen = true});
    EXPECT_EQ(screenEvents(), (QStringList{"view:library", "leave:library", "view:selfbooth_start"}));
}

// The gate sits in a real route stack here, since the settings pages open as routes above it and
// are checked through the stack's depth and top.
TEST_F(StartGateTest, TheSelfboothStartPageOffersTheWaysOutOfTheStart)
{
    makeController(QStringLiteral("selfbooth"));
    ui::RouteStack window(nullptr, usage_.get());
    ui::applyTheme(window, ui::buildTheme(ui::Brightness::light, false));
    auto *gate = new StartGate(*controller_, nullptr, usage_.get());
    window.setRoot(gate);
    window.resize(1200, 800);
    window.show();
    drainEvents();
    QWidget *page = gate->currentScreen();
    ASSERT_EQ(page->objectName(), "selfbooth-start-page");
    // The lookup uses the common base class because the buttons differ in kind; "start-settings",
    // for one, is a QToolButton below.
    for (const char *key : {"start-open-selfbooth", "start-open-editor", "start-settings", "start-auto-open"}) {
        auto *button = page->findChild<QAbstractButton *>(QString::fromLatin1(key));
        ASSERT_TRUE(button) << key;
        EXPECT_TRUE(button->isVisible()) << key;
    }
    click(page->findChild<QToolButton *>(QStringLiteral("start-settings")));
    ASSERT_EQ(window.depth(), 2);
    EXPECT_EQ(window.top()->objectName(), "settings-dialog");
    // After the pop, pending deletions are run so that the closed page is gone before the next one
    // is opened from the same start page.
    window.pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(window.depth(), 1);

    // The staff PIN is changed in the kiosk settings.
    auto *pinStep = page->findChild<QWidget *>(QStringLiteral("step-pin"));
    ASSERT_TRUE(pinStep);
    // The button is looked up within the step, so the result does not depend on whether other
    // steps use the name "step-action" too.
    click(pinStep->findChild<QPushButton *>(QStringLiteral("step-action")));
    ASSERT_EQ(window.depth(), 2);
    EXPECT_EQ(window.top()->objectName(), "kiosk-settings");
    window.pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.depth(), 1);
}

TEST_F(StartGateTest, EachEditorGateRefreshesTheStudioAccountOnceWhenFirstShown)
{
    FakeStudioBackend backend;
    ASSERT_TRUE(backend.listen());
    // This must come before makeController, because environment() copies apiBase_ into the kiosk
    // defaults when the controller is built. The backend is already listening by then.
    apiBase_ = backend.apiBase();
    makeController(QStringLiteral("editor"));
    // The key is in the settings before the gate exists, so the first refresh already finds it.
    controller_->kiosk().update({.kioskKey = backend.addKioskKey()});
    auto gate = showGate();
    ASSERT_EQ(gate->currentScreen()->objectName(), "editor-gate");
    EXPECT_TRUE(gate->currentScreen()->findChild<QWidget *>("home-page"));
    auto refreshes = [&] { return backend.countOf("GET", "/kiosk/me"); };
    // Both conditions are needed: the backend can have counted the request while the account is
    // still working on the reply.
    ASSERT_TRUE(processEventsUntil([&] { return refreshes() == 1 && !controller_->account().refreshing(); }));

    // Rebuilds and showing it again keep the gate: no second refresh.
    controller_->kiosk().update({.autoOpen = false});
    gate->hide();
    gate->show();
    drainEvents();
    EXPECT_EQ(refreshes(), 1);

    // A new gate refreshes again.
    controller_->kiosk().update({.startMode = QStringLiteral("selfbooth")});
    // Going to selfbooth and back is what creates a new editor gate; an update to the mode already
    // in force would keep the old one.
    controller_->kiosk().update({.startMode = QStringLiteral("editor")});
    EXPECT_TRUE(processEventsUntil([&] { return refreshes() == 2 && !controller_->account().refreshing(); }));
}

// The heading, button and picker pointers are taken before the language changes and read after it,
// so the texts must change on the same widgets.
TEST_F(StartGateTest, ThePickerReTranslatesInPlaceAndKeepsItsChoice)
{
    makeController();
    auto gate = showGate();
    auto *picker = gate->findChild<ModePickerPage *>("mode-picker");
    ASSERT_TRUE(picker);
    click(picker->findChild<ModeCard *>("start-mode-editor"));
    auto *heading = picker->findChild<QLabel *>("mode-picker-heading");
    auto *continueButton = picker->findChild<QPushButton *>("start-mode-continue");
    EXPECT_EQ(heading->text(), "How do you use Lumivare?");
    EXPECT_EQ(continueButton->text(), "Continue");

    l10n::Language::instance().set(l10n::AppLanguage::vi);
    EXPECT_EQ(gate->findChild<ModePickerPage *>("mode-picker"), picker) << "not built anew";
    EXPECT_EQ(heading->text(), "Bạn dùng Lumivare như thế nào?");
    EXPECT_EQ(continueButton->text(), "Tiếp tục");
    auto *editorCard = picker->findChild<ModeCard *>("start-mode-editor");
    const QStringList bullets = [&] {
        QStringList texts;
        // The bullets are compared as an ordered list, so their sequence on the card counts as
        // well as their wording.
        for (QLabel *label : editorCard->findChildren<QLabel *>("start-mode-bullet"))
            texts << label->text();
        return texts;
    }();
    EXPECT_EQ(bullets, (QStringList{"\u2022  Chụp nối máy, preset và xuất ảnh",
                                    "\u2022  Vẫn mở được selfbooth từ thanh trên cùng"}));
    // The editor card was tapped before the switch, and as the picker starts at selfbooth, this
    // would fail if the choice had been reset.
    EXPECT_EQ(picker->chosen(), "editor");
}

TEST_F(StartGateTest, TheCardsWrapOntoTwoLinesOnANarrowWindow)
{
    makeController();
    auto gate = showGate();
    auto *selfbooth = gate->findChild<ModeCard *>("start-mode-selfbooth");
    auto *editor = gate->findChild<ModeCard *>("start-mode-editor");
    ASSERT_TRUE(selfbooth && editor);
    // Positions are mapped into the gate's coordinates, so the two cards can be compared whatever
    // their parents are.
    auto positionOf = [&](ModeCard *card) { return card->mapTo(gate.get(), QPoint(0, 0)); };
    EXPECT_EQ(positionOf(selfbooth).y(), positionOf(editor).y());
    // In one row the cards sit exactly one card width plus one gap apart, with no stretching
    // between them.
    EXPECT_EQ(positionOf(editor).x() - positionOf(selfbooth).x(), ModeCard::kWidth + ModePickerPage::kCardGap);

    gate->resize(600, 700);
    drainEvents();
    EXPECT_EQ(positionOf(selfbooth).x(), positionOf(editor).x());
    // Stacked cards share an x, and the distance is a lower bound because a card may grow beyond
    // its minimum height to fit its text.
    EXPECT_GE(positionOf(editor).y() - positionOf(selfbooth).y(), ModeCard::kMinHeight + ModePickerPage::kCardGap);
}

} // namespace
