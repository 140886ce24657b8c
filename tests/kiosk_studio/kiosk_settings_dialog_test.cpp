// The kiosk settings dialog and the kiosk actions over a controller on the fake backend.
#include "kiosk_studio/studio_kiosk_rig.h"

#include "kiosk/page/kiosk_actions.h"
#include "kiosk/page/kiosk_page.h"
#include "kiosk/page/kiosk_settings_dialog.h"
#include "kiosk/settings/kiosk_settings.h"
#include "support/untranslated_texts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <optional>
#include <vector>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

class KioskSettingsDialogTest : public StudioKioskRig {
protected:
    // The window is shown before a test opens anything, so the dialogs open in a visible window.
    KioskSettingsDialogTest() { window->show(); }

    void open()
    {
        // The task is kept so that a test can tell when the dialog has closed. Opening again
        // replaces the earlier task.
        showing_.emplace(showKioskSettingsDialog(root, *controller));
        drainEvents();
        ASSERT_EQ(topName(), "kiosk-settings");
    }
    // Null when no line edit has the key, which the tests assert before they type.
    QLineEdit *field(const char *key) const { return keyed<QLineEdit>(QString::fromLatin1(key)); }
    // The field emptied as the user does it: everything selected, then deleted.
    static void clear(QLineEdit *edit)
    {
        edit->setFocus();
        edit->selectAll();
        // A real key press makes the line edit emit textEdited, which QLineEdit::clear() would not
        // do.
        QTest::keyClick(edit, Qt::Key_Backspace);
    }

    std::optional<QCoro::Task<>> showing_;
};

// Typing "4a5-b 6" leaves 456: letters, dash and space are dropped one by one, and the digits
// around them are kept.
TEST_F(KioskSettingsDialogTest, FieldsTakeDigitsOnly)
{
    open();
    for (const char *key : {"kiosk-staff-pin", "kiosk-idle-seconds"}) {
        SCOPED_TRACE(key);
        QLineEdit *edit = field(key);
        ASSERT_TRUE(edit);
        clear(edit);
        QTest::keyClicks(edit, QStringLiteral("4a5-b 6"));
        EXPECT_EQ(edit->text(), "456");
    }
}

// The field and the stored PIN may differ while someone types. An unfinished PIN stays in the
// field and the last valid one remains in force.
TEST_F(KioskSettingsDialogTest, StaffPinIsHiddenAndChangesOnlyAtFourToEightDigits)
{
    open();
    QLineEdit *pin = field("kiosk-staff-pin");
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->text(), "1234");
    EXPECT_EQ(pin->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(pin->displayText().contains(QStringLiteral("1234")));

    clear(pin);
    // An empty field and then the three digits 975 leave 1234 stored; the fourth digit makes 9753
    // valid and it is stored at once.
    EXPECT_EQ(controller->kiosk().staffPin(), "1234");
    QTest::keyClicks(pin, QStringLiteral("975"));
    EXPECT_EQ(controller->kiosk().staffPin(), "1234");
    QTest::keyClick(pin, Qt::Key_3);
    EXPECT_EQ(controller->kiosk().staffPin(), "9753");
    // The first four of these bring 9753 to the eight digits 97531234, storing a longer PIN each
    // time. The fifth would make nine, so the stored PIN stays.
    QTest::keyClicks(pin, QStringLiteral("12345"));
    EXPECT_EQ(controller->kiosk().staffPin(), "97531234") << "eight digits are a PIN, nine are not";
}

TEST_F(KioskSettingsDialogTest, IdleTimeIsStoredClampedWhileTheFieldKeepsWhatWasTyped)
{
    struct Case {
        const char *typed;
        std::vector<qint64> stored; // at each keystroke
    };
    // The time is held between 30 and 600 at each keystroke. For "900", 9 is raised to 30, 90 is
    // kept and 900 is lowered to 600. For "120", 1 and 12 both give 30, and the change is reported
    // twice although the value is the same.
    const Case cases[] = {
        {"5", {30}},
        {"900", {30, 90, 600}},
        {"120", {30, 30, 120}},
    };
    open();
    QLineEdit *idle = field("kiosk-idle-seconds");
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->text(), "90");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        clear(idle);
        std::vector<qint64> stored;
        // Connected after the field is emptied, so only the typing is recorded. It is disconnected
        // before the pass ends because the lambda refers to the local vector.
        const auto watch = QObject::connect(&controller->kiosk(), &KioskSettings::changed,
                                            [&] { stored.push_back(controller->kiosk().idleSeconds()); });
        QTest::keyClicks(idle, QString::fromLatin1(c.typed));
        QObject::disconnect(watch);
        EXPECT_EQ(stored, c.stored);
        // Writing the clamped time back would spoil the typing: after the 9 the field would read
        // 30, and the next 0 would make it 300.
        EXPECT_EQ(idle->text(), QString::fromLatin1(c.typed));
    }
    clear(idle);
    // 120 comes from the last case above, so the order of the cases matters here.
    EXPECT_EQ(controller->kiosk().idleSeconds(), 120) << "an empty field keeps the time";

    // Opened again, the field shows what was stored.
    QTest::keyClicks(idle, QStringLiteral("900"));
    click(QStringLiteral("kiosk-settings-close"));
    // The first dialog's task must have finished before open() puts a new one in its place.
    ASSERT_TRUE(processEventsUntil([this] { return showing_->isReady(); }));
    open();
    EXPECT_EQ(field("kiosk-idle-seconds")->text(), "600");
}

TEST_F(KioskSettingsDialogTest, OpenKioskOpensTheKioskPage)
{
    open();
    click(QStringLiteral("kiosk-open"));
    ASSERT_TRUE(processEventsUntil([this] { return topName() == "kiosk-page"; }));
    auto *page = qobject_cast<KioskPage *>(window->top());
    ASSERT_TRUE(page);
    // The page is removed here, while the controller it works on is certainly still alive.
    window->remove(page);
    drainEvents();
}

// Without settings the actions offer only the kiosk itself. The second pass adds the settings
// button and follows it into the dialog.
TEST_F(KioskSettingsDialogTest, TheSettingsButtonIsOfferedOnlyWhenAskedForAndOpensTheDialog)
{
    for (const bool withSettings : {false, true}) {
        SCOPED_TRACE(withSettings);
        auto *actions = new KioskActions(*controller, withSettings, root);
        actions->show();
        drainEvents();
        EXPECT_TRUE(actions->findChild<QPushButton *>(QStringLiteral("kiosk-open")));
        auto *settings = actions->findChild<QPushButton *>(QStringLiteral("kiosk-settings"));
        EXPECT_EQ(settings != nullptr, withSettings);
        if (settings) {
            QTest::mouseClick(settings, Qt::LeftButton);
            drainEvents();
            EXPECT_EQ(topName(), "kiosk-settings");
            // The dialog shows only "Open kiosk".
            EXPECT_TRUE(keyed(QStringLiteral("kiosk-open")));
            // The search starts at the dialog, because the actions widget below it has a button
            // with this same key.
            EXPECT_FALSE(window->top()->findChild<QWidget *>(QStringLiteral("kiosk-settings")));
        }
        // Deleted by hand, since root owns the widget and would keep it beside the one of the next
        // pass.
        delete actions;
    }
}

TEST_F(KioskSettingsDialogTest, EveryTextIsTranslated)
{
    const QStringList left = untranslatedTexts(
        [this] {
            // The dialog is built on a stack of its own, and ownership goes to the caller, so the
            // fixture's window is not involved.
            auto stack = std::make_unique<ui::RouteStack>();
            stack->setRoot(new QWidget);
            stack->resize(1000, 900);
            // The returned task may be dropped: a QCoro task starts running when it is called and
            // is not cancelled when its handle goes.
            showKioskSettingsDialog(stack->top(), *controller);
            return std::unique_ptr<QWidget>(std::move(stack));
        },
        {QStringLiteral("Lumivare")}, QSize(1000, 900));
    EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString();
}

} // namespace
