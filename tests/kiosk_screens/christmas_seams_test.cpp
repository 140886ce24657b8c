// The shooting screen's end question and style sheet take the Christmas forms under the Christmas
// look and the plain ones under the classic look, under the same keys, and their buttons act.

#include "kiosk/screens/kiosk_end_question.h"
#include "kiosk/skins/christmas_prompts.h"
#include "kiosk/skins/christmas_style_sheet.h"
#include "kiosk/skins/xmas_pill.h"
#include "kiosk/style/style_panel.h"
#include "shooting_rig.h"

namespace lumivare::testing {
namespace {

// Adds nothing to ShootingRig but a suite name. The tests put the controller into a state with
// askEnd or openStyle, then check which widget type answers to the shared key.
class ChristmasSeams : public ShootingRig {};

TEST_F(ChristmasSeams, TheLookChoosesTheEndQuestionAndTheStyleSheet)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0001.jpg"));
    // Both looks run over one session with its single shot, so each pass has to end with the
    // question dropped and the style sheet closed.
    for (const bool christmas : {true, false}) {
        SCOPED_TRACE(christmas);
        const QString look = christmas ? QStringLiteral("christmas") : QStringLiteral("classic");
        app_->kiosk().update({.themeId = look});
        // The look goes into the settings above and to the canvas here, so both name the same one.
        showShooting({1280, 800}, look);

        kiosk().askEnd();
        drainEvents();
        ASSERT_TRUE(shown(QStringLiteral("kiosk-end-confirm")));
        QWidget *question = keyed(QStringLiteral("kiosk-end-question"));
        // qobject_cast gives null for another type. Comparing with the flag therefore checks two
        // things: the form is there under its own look and absent under the other.
        EXPECT_EQ(qobject_cast<ChristmasEndQuestion *>(question) != nullptr, christmas);
        EXPECT_EQ(qobject_cast<KioskEndQuestion *>(question) != nullptr, !christmas);
        if (christmas) {
            EXPECT_TRUE(keyed<XmasPill>(QStringLiteral("kiosk-end-ok"))->spec().red);
            EXPECT_TRUE(keyed<XmasGhostPill>(QStringLiteral("kiosk-end-cancel")));
            // The 1 is the one shot that arrived before the loop.
            EXPECT_TRUE(textOf(QStringLiteral("kiosk-end-text")).contains(QStringLiteral("Your 1 photos")));
        }
        // The card keeps the question, "Keep shooting" drops it.
        click(QStringLiteral("kiosk-end-confirm"));
        EXPECT_TRUE(kiosk().askingEnd());
        click(QStringLiteral("kiosk-end-cancel"));
        EXPECT_FALSE(kiosk().askingEnd());
        EXPECT_FALSE(shown(QStringLiteral("kiosk-end-confirm")));

        kiosk().openStyle(kiosk().shots().first());
        drainEvents();
        ASSERT_TRUE(kiosk().styleOpen());
        ASSERT_TRUE(shown(QStringLiteral("kiosk-style-panel")));
        QWidget *panel = keyed(QStringLiteral("kiosk-style-panel"));
        // Under the classic look the keyed widget is the StylePanel itself. Under the Christmas
        // look it is a different widget, and the sheet's type is found on its parent.
        EXPECT_EQ(qobject_cast<StylePanel *>(panel) == nullptr, christmas);
        EXPECT_EQ(qobject_cast<ChristmasStyleSheet *>(panel->parentWidget()) != nullptr, christmas);
        // Cancelling also clears the way for the next pass, which starts with askEnd.
        click(QStringLiteral("kiosk-style-cancel"));
        EXPECT_FALSE(kiosk().styleOpen());
        EXPECT_FALSE(shown(QStringLiteral("kiosk-style-panel")));
    }
}

TEST_F(ChristmasSeams, TheChristmasStyleSheetClosesByItsButtonsAndApplies)
{
    app_->kiosk().update({.themeId = QStringLiteral("christmas")});
    ASSERT_NO_FATAL_FAILURE(startShooting());
    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0001.jpg"));
    showShooting({1280, 800}, QStringLiteral("christmas"));
    // Each button closes the sheet, so every pass opens it again on the same shot.
    for (const char *key : {"kiosk-style-close", "kiosk-style-apply", "kiosk-style-cancel"}) {
        SCOPED_TRACE(key);
        kiosk().openStyle(kiosk().shots().first());
        drainEvents();
        ASSERT_TRUE(shown(QStringLiteral("kiosk-style-panel")));
        // A tap on the layer above the sheet does nothing.
        QTest::mouseClick(canvas_->viewport(), Qt::LeftButton, {}, QPoint(8, 8));
        drainEvents();
        // Still open after the tap outside, which shows that the close checked below comes from
        // the button.
        EXPECT_TRUE(kiosk().styleOpen());
        click(QString::fromLatin1(key));
        EXPECT_FALSE(kiosk().styleOpen());
        EXPECT_FALSE(shown(QStringLiteral("kiosk-style-panel")));
    }
}

} // namespace
} // namespace lumivare::testing
