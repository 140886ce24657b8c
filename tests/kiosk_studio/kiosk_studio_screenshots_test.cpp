// The kiosk settings dialog (signed out and signed in), the look picker on each look and screen,
// and the apply dialog with a failed save, in English and Vietnamese, light and dark, as PNG
// files under the build folder's "screenshots" for a person to look at.
#include "kiosk_studio/studio_kiosk_rig.h"

#include "kiosk/looks/kiosk_theme.h"
#include "kiosk/page/kiosk_settings_dialog.h"
#include "kiosk/page/kiosk_theme_picker.h"
#include "kiosk/page/kiosk_theme_shot.h"
#include "l10n/language.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollArea>

#include <algorithm>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

class KioskStudioScreenshots : public StudioKioskRig {
protected:
    // Waits until the picture is complete, writes it, then checks the wrapped texts of the same
    // state. A failure is reported without stopping the run, so the later pictures are still made.
    void save(const QString &state, const char *language, const char *look)
    {
        // The previews are decoded off the UI thread.
        EXPECT_TRUE(processEventsUntil([this] {
            const auto shots = window->top()->findChildren<KioskThemeShot *>();
            // With no previews on the route the list is empty and none_of is true, so the settings
            // dialogs do not wait.
            return std::none_of(shots.begin(), shots.end(), [](const KioskThemeShot *shot) { return shot->loading(); });
        }));
        drainEvents(10);
        // RGB32 has no alpha channel, so the file shows opaque pixels whatever the viewer's
        // background.
        const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The state, the language and the look go into the name, as in
        // kiosk-studio-settings-signed-out-en-light.png, so no pass overwrites another's pictures.
        const QString file = QStringLiteral("kiosk-studio-%1-%2-%3.png").arg(state, language, look);
        EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
        // Nothing on the route on top is cut off.
        for (QLabel *label : window->top()->findChildren<QLabel *>()) {
            // Only visible labels that wrap are checked, since their needed height depends on
            // their width.
            if (!label->isVisible() || label->text().isEmpty() || !label->wordWrap())
                continue;
            // heightForWidth() gives the height the text needs at the width it was given. A
            // smaller label would lose its last lines.
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << file.toStdString() << ": " << label->text().toStdString();
        }
    }
    void closeTop()
    {
        // Takes down everything above the root at once, which matters at the end of a pass, when
        // the apply dialog lies over the picker.
        window->popToRoot();
        drainEvents();
    }
};

// Two brightnesses by two languages make four passes over the same states. The window and
// controller are shared, so each pass first brings the account back to its starting state.
TEST_F(KioskStudioScreenshots, SettingsPickerAndApplyInBothLanguagesLightAndDark)
{
    // QImage::save() does not create folders, so the folder has to exist before the first picture.
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    window->show();
    for (const auto &[brightness, look] :
         {std::pair{ui::Brightness::light, "light"}, std::pair{ui::Brightness::dark, "dark"}}) {
        // Applied to the whole application, so dialogs opened later in the pass take it up too.
        ui::applyTheme(*qApp, ui::buildTheme(brightness, false));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            SCOPED_TRACE(std::string(look) + " " + code);
            l10n::Language::instance().set(language);
            controller->kiosk().update({.kioskKey = QString()});
            // The previous pass ended signed in. The change is not immediate, so the signed-out
            // picture has to wait for it.
            until([this] { return !controller->account().signedIn(); });
            window->resize(1280, 900);
            showKioskSettingsDialog(root, *controller);
            save(QStringLiteral("settings-signed-out"), code, look);
            closeTop();

            // Signs the account in and gives it a catalogue entry for one look, which the
            // signed-in dialog and the apply dialog need.
            reportAccount({entry("christmas", true, true)}, {{"kiosk", ""}, {"guest", "christmas"}},
                          {QJsonObject{{"id", "christmas"}, {"shared", false}}});
            showKioskSettingsDialog(root, *controller);
            save(QStringLiteral("settings-signed-in"), code, look);
            closeTop();

            window->resize(1280, 800);
            showKioskThemePicker(root, *controller);
            drainEvents();
            for (const KioskTheme &theme : KioskTheme::builtIn()) {
                click(QStringLiteral("theme-") + theme.id);
                for (const char *screen : {"welcome", "shooting", "qr"}) {
                    // The chosen screen is independent of the chosen look, so both are clicked and
                    // each combination gets its own picture.
                    click(QStringLiteral("theme-screen-") + QString::fromLatin1(screen));
                    save(QStringLiteral("picker-%1-%2").arg(theme.id, QString::fromLatin1(screen)), code, look);
                }
            }
            auto *list = keyed<QScrollArea>(QStringLiteral("theme-list"));
            ASSERT_TRUE(list);
            // The list scrolls, and the custom tile may lie outside the visible part; without this
            // it could be missing from the picture.
            list->ensureWidgetVisible(keyed(QStringLiteral("theme-custom")));
            save(QStringLiteral("picker-custom"), code, look);
            // Chosen explicitly, because the loop ends on whichever look comes last. This one has
            // the catalogue entry that makes the action button open the apply dialog.
            click(QStringLiteral("theme-christmas"));
            click(QStringLiteral("theme-use"));
            // The refusal is scripted before the save is clicked, so that it is ready when the
            // request arrives.
            backend.script("POST", QStringLiteral("/kiosk/themes/use"),
                           HttpReply::error(409, QStringLiteral("This look is not available to your studio.")));
            click(QStringLiteral("theme-apply-save"));
            ASSERT_TRUE(processEventsUntil([this] {
                auto *error = keyed<QLabel>(QStringLiteral("theme-apply-error"));
                // The label has to be visible and not merely present, as it can exist while it is
                // hidden.
                return error && error->isVisible();
            }));
            save(QStringLiteral("apply-error"), code, look);
            closeTop();
        }
    }
}

} // namespace
