// Renders the event setup dialog offscreen into PNG files under the build folder's "screenshots",
// in English and Vietnamese, light and dark, so that a person can look at them: empty, with frames
// chosen and the print settings open, with an error, and while the studio frames load.
#include "event_setup_dialog/setup_dialog_rig.h"

#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// Drives the rig's dialog through its states and photographs each one. The rig supplies the
// window, the fake backend and the open and close steps; this class adds the camera and an
// unchecked click.
class SetupDialogScreenshots : public SetupDialogRig {
protected:
    // Pending events run first so that late layout and repaints are in the picture. The name is
    // built from state, language and look, for example event-setup-empty-vi-dark.png. Failures are
    // EXPECTs, so one bad picture does not stop the rest.
    void shoot(const QString &state, const char *code, const char *look)
    {
        drainEvents(10);
        const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString file = QStringLiteral("event-setup-%1-%2-%3.png").arg(state, code, look);
        EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
        // No text is cut off in height.
        for (QLabel *label : dialog().findChildren<QLabel *>()) {
            // Wrapping labels are the ones whose needed height depends on their width; hidden and
            // empty ones have nothing to cut off.
            if (!label->isVisibleTo(&dialog()) || label->text().isEmpty() || !label->wordWrap())
                continue;
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << file.toStdString() << " " << label->objectName().toStdString();
        }
    }

    // The button is used without a null check, so the name must exist in the open dialog.
    void press(const QString &name) { dialog().findChild<QAbstractButton *>(name)->click(); }
};

TEST_F(SetupDialogScreenshots, EveryStateInBothLanguagesLightAndDark)
{
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    addStudioFrame(QStringLiteral("garden"), QStringLiteral("Garden arch"));
    window->resize(1000, 860);
    for (const auto &[brightness, look] :
         {std::pair{Brightness::light, "light"}, std::pair{Brightness::dark, "dark"}}) {
        applyTheme(*qApp, buildTheme(brightness, false));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(look, code).toStdString());
            l10n::Language::instance().set(language);

            // Loading: the studio's answer is held.
            backend.script("GET", "/kiosk/frames", HttpReply::json({{"frames", QJsonArray()}}).heldHead());
            // Must not wait for frames: the held answer would never let that wait end.
            open(false);
            press(QStringLiteral("event-frame-filter-all"));
            ASSERT_TRUE(processEventsUntil([this] { return backend.heldHeads() > 0; }));
            auto *search = dialog().findChild<QLineEdit *>(QStringLiteral("event-frame-search"));
            search->setText(QStringLiteral("garden"));
            shoot(QStringLiteral("loading"), code, look);
            // The dialog goes before the held answer is released, and the script is cleared last,
            // so the next open gets the real list with the garden frame in it.
            closeDialog();
            backend.releaseHeads();
            drainEvents(20);
            backend.clearScripts();

            open();
            shoot(QStringLiteral("empty"), code, look);

            dialog().findChild<QLineEdit *>(QStringLiteral("event-name"))->setText(QStringLiteral("Lan & Minh"));
            // Garden becomes entry 0 and wedding entry 1, so the button pressed two lines on
            // belongs to wedding and adds a second layout of it.
            press(QStringLiteral("event-frame-studio-garden"));
            press(QStringLiteral("event-frame-wedding"));
            press(QStringLiteral("event-chosen-1-another"));
            press(QStringLiteral("event-print-open"));
            dialog().findChild<QLineEdit *>(QStringLiteral("event-limit"))->setText(QStringLiteral("120"));
            drainEvents();
            auto *scroll = dialog().findChild<QScrollArea *>(QStringLiteral("event-setup-scroll"));
            shoot(QStringLiteral("chosen"), code, look);
            // The lower part of the dialog, with the print settings, is out of view until the
            // scroll area is at its end.
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            shoot(QStringLiteral("print"), code, look);

            backend.script("POST", "/kiosk/events", HttpReply::error(503, QStringLiteral("The studio is closed.")));
            press(QStringLiteral("event-start"));
            // Starting has to make the garden frame ready before it reaches the scripted refusal,
            // hence the longer limit.
            ASSERT_TRUE(processEventsUntil([this] { return !dialog().isStarting(); }, 20000));
            shoot(QStringLiteral("error"), code, look);
            closeDialog();
            backend.clearScripts();
        }
    }
}

} // namespace
