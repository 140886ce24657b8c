// The staff shortcuts: which presses they take, where they are inert and what they leave to the
// screen below, through the kiosk's design canvas.
#include "kiosk/staff/kiosk_keys.h"
#include "kiosk_controls/control_page.h"
#include "support/case_name.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// Counts the key presses that reach a widget.
class PressProbe : public QObject {
public:
    int presses = 0;
    // Watches whichever widget it is installed on and counts its key presses alone; releases,
    // focus changes and other events pass by uncounted.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        // False lets the event go on to the widget, so counting a press does not change what
        // happens to it.
        return false;
    }
};

// One press, the state it meets, and how often each of the two shortcuts must run. Both counts at
// zero mean that the press is left to the screen.
struct KeyCase {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool inTextField;
    bool autoRepeat;
    bool overlayAbove;
    int escapes;  // runs of the Escape shortcut
    int commands; // runs of the Ctrl+Return shortcut
};

class KioskKeysTest : public ::testing::TestWithParam<KeyCase> {};

// Runs one row of the table against a fresh page. The order matters: shortcuts first, then the
// overlay if the row has one, then focus, then the probe, then the press.
TEST_P(KioskKeysTest, TakesOnlyItsExactPressesWhileItsScreenIsOnTop)
{
    const KeyCase &c = GetParam();
    ControlPage page;
    auto *column = new QVBoxLayout(page.page);
    auto *field = new QLineEdit(page.page);
    field->setObjectName(QStringLiteral("field"));
    column->addWidget(field);
    // A plain QWidget has the policy Qt::NoFocus, yet the rows outside the text field put the
    // focus on the page itself.
    page.page->setFocusPolicy(Qt::StrongFocus);
    int escapes = 0;
    int commands = 0;
    // No pointer is kept, because the keys belong to the screen they are given and end with it, as
    // the last test checks.
    new KioskKeys(*page.page, {{KioskShortcut{Qt::Key_Escape}, [&] { ++escapes; }},
                               {KioskShortcut{Qt::Key_Return, Qt::ControlModifier}, [&] { ++commands; }}});
    // The overlay goes above the screen that holds the shortcuts, so the same press that ran one
    // before must now run none.
    if (c.overlayAbove)
        page.canvas.routes()->push(new QWidget, {QStringLiteral("prompt"), RouteKind::popup}, {.overlay = true});
    drainEvents();
    page.canvas.activateWindow();
    page.canvas.setFocus();
    (c.inTextField ? static_cast<QWidget *>(field) : page.page)->setFocus();
    drainEvents();
    // Confirms the set-up before the press. Without it, a field that failed to get focus would
    // turn a text field row into a plain one. Under an overlay the focus is not checked.
    if (!c.overlayAbove) {
        ASSERT_EQ(KioskKeys::typingInText(), c.inTextField);
    }
    // Installed only now, so that nothing from the focus set-up can be counted.
    PressProbe probe;
    QWidget *below = c.inTextField ? static_cast<QWidget *>(field) : page.page;
    below->installEventFilter(&probe);

    // Only a press is sent and no release, so a shortcut has to run on the press itself. The last
    // argument marks the press as an auto-repeat.
    QKeyEvent down(QEvent::KeyPress, c.key, c.modifiers, QString(), c.autoRepeat);
    QApplication::sendEvent(QApplication::focusWidget(), &down);
    drainEvents();

    EXPECT_EQ(escapes, c.escapes);
    EXPECT_EQ(commands, c.commands);
    // Escape expects 1 + 0 runs, so it is taken and the probe must stay at 0.
    // CtrlReturnInTextField expects 0 + 0, so the field must see exactly 1 press.
    const bool taken = c.escapes + c.commands > 0;
    if (!c.overlayAbove) {
        EXPECT_EQ(probe.presses, taken ? 0 : 1) << "a taken press reaches nothing else, any other does";
    }
}

// Neighbouring rows differ in one respect. Escape works inside a text field while Ctrl+Return does
// not, the keypad flag makes no difference, and one more or one other modifier makes it a
// different press.
INSTANTIATE_TEST_SUITE_P(
    Presses, KioskKeysTest,
    ::testing::Values(
        KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, false, false, false, 1, 0},
        KeyCase{"EscapeInTextField", Qt::Key_Escape, Qt::NoModifier, true, false, false, 1, 0},
        KeyCase{"CtrlReturn", Qt::Key_Return, Qt::ControlModifier, false, false, false, 0, 1},
        KeyCase{"CtrlReturnInTextField", Qt::Key_Return, Qt::ControlModifier, true, false, false, 0, 0},
        KeyCase{"KeypadFlagIgnored", Qt::Key_Return, Qt::ControlModifier | Qt::KeypadModifier, false, false, false, 0,
                1},
        KeyCase{"ShiftEscape", Qt::Key_Escape, Qt::ShiftModifier, false, false, false, 0, 0},
        KeyCase{"ShiftEscapeInTextField", Qt::Key_Escape, Qt::ShiftModifier, true, false, false, 0, 0},
        KeyCase{"CtrlEscape", Qt::Key_Escape, Qt::ControlModifier, false, false, false, 0, 0},
        KeyCase{"CtrlEscapeInTextField", Qt::Key_Escape, Qt::ControlModifier, true, false, false, 0, 0},
        KeyCase{"CtrlShiftReturn", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, false, false, false, 0, 0},
        KeyCase{"CtrlShiftReturnInTextField", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, true, false,
                false, 0, 0},
        KeyCase{"PlainReturn", Qt::Key_Return, Qt::NoModifier, false, false, false, 0, 0},
        KeyCase{"AutoRepeatedEscape", Qt::Key_Escape, Qt::NoModifier, false, true, false, 0, 0},
        KeyCase{"EscapeUnderAnOverlay", Qt::Key_Escape, Qt::NoModifier, false, false, true, 0, 0},
        KeyCase{"CtrlReturnUnderAnOverlay", Qt::Key_Return, Qt::ControlModifier, false, false, true, 0, 0}),
    CaseName{});

TEST(KioskKeys, AHiddenScreenOrAPageAboveItTakesNothingAndTheKeysGoWithTheirScreen)
{
    ControlPage page;
    page.page->setFocusPolicy(Qt::StrongFocus);
    int escapes = 0;
    auto *keys = new KioskKeys(*page.page, {{KioskShortcut{Qt::Key_Escape}, [&] { ++escapes; }}});
    // Sends to the canvas directly instead of the focus widget, so the same call serves while the
    // canvas is hidden and after its screen is deleted.
    const auto pressEscape = [&] {
        page.canvas.setFocus();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&page.canvas, &down);
        drainEvents();
    };
    pressEscape();
    // Shows that the shortcut works at first; without this, the unchanged counts below would prove
    // nothing.
    ASSERT_EQ(escapes, 1);

    auto *above = new QWidget;
    page.canvas.routes()->push(above, {QStringLiteral("next"), RouteKind::page});
    drainEvents();
    pressEscape();
    EXPECT_EQ(escapes, 1) << "a page lies above";
    page.canvas.routes()->pop();
    drainEvents();
    pressEscape();
    // The count goes from 1 to 2 with the same keys object, so the page above only suspended the
    // shortcut.
    EXPECT_EQ(escapes, 2);

    page.canvas.hide();
    pressEscape();
    EXPECT_EQ(escapes, 2) << "hidden";
    // Shown again before the deletion, so that the last press fails for want of the keys and not
    // because the canvas is hidden.
    page.canvas.show();

    // A QPointer becomes null when its object is destroyed, which makes the end of the keys
    // visible without touching them.
    QPointer<KioskKeys> guard(keys);
    delete page.page;
    EXPECT_TRUE(guard.isNull());
    pressEscape();
    EXPECT_EQ(escapes, 2);
}

} // namespace
