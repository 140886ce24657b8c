// Renders the selfbooth style panel offscreen into PNG files under the build folder's
// "screenshots": with looks offered, with none and with the remote on, in English and
// Vietnamese, light and dark, so that a person can look at them.
#include "style_panel_rig.h"

#include "kiosk/style/style_pick.h"
#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

class SelfboothStyleScreenshots : public StylePanelRig {};

// One set of settings to draw; the name becomes part of the picture's file name.
struct PanelState {
    const char *name;
    KioskSettingsUpdate settings;
};

TEST_F(SelfboothStyleScreenshots, OfferedNoneAndRemoteInBothLanguagesLightAndDark)
{
    // QImage::save does not create missing folders, so the folder has to exist before the first
    // picture.
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    const QStringList offered = {"", "booth-korean", "natural-clean", "film-warm", "bw-classic"};
    // The states are applied one after another to the same kiosk_. Each sets the remote itself,
    // because "remote" leaves it on and the next round begins with "offered".
    const PanelState states[] = {
        {"offered",
         {.lookIds = offered,
          .remoteShutter = false,
          .defaultLookId = QStringLiteral("booth-korean"),
          .defaultBeauty = QMap<QString, double>{{"skinSmooth", 0.45}, {"eyeBrighten", 0.3}}}},
        {"none",
         {.lookIds = QStringList{""},
          .remoteShutter = false,
          .defaultLookId = QString(),
          .defaultBeauty = QMap<QString, double>{}}},
        {"remote", {.lookIds = offered, .remoteShutter = true, .defaultLookId = QString()}},
    };
    tether_.setMirror(true);
    // Two brightnesses, two languages and three states give twelve pictures, each with its own
    // file name.
    for (const auto &[brightness, look] :
         {std::pair{Brightness::light, "light"}, std::pair{Brightness::dark, "dark"}}) {
        applyTheme(*qApp, buildTheme(brightness, false));
        const StudioColors colors = brightness == Brightness::light ? StudioColors::light() : StudioColors::dark();
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            l10n::Language::instance().set(language);
            for (const PanelState &state : states) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(state.name, code, look).toStdString());
                kiosk_.update(state.settings);
                // Built again for each state, after the theme, the language and the settings are
                // in place.
                makePanel(QSize(900, 1240));
                // The whole column fits, so the picture shows all of it.
                EXPECT_FALSE(panel_->findChild<QScrollArea *>()->verticalScrollBar()->isVisible());
                // A format without alpha makes the pixel read below opaque, so it can be compared
                // with the theme's colour.
                const QImage image = panel_->grab().toImage().convertToFormat(QImage::Format_RGB32);
                const QString file = QStringLiteral("selfbooth-style-%1-%2-%3.png").arg(state.name, code, look);
                EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();

                // A spot near the lower left corner, where the bare page shows. It proves that the
                // theme of this round reached the picture.
                EXPECT_EQ(QColor(image.pixel(4, image.height() - 4)), StudioTheme::of(panel_.get()).pageBackground);
                for (QLabel *label : panel_->findChildren<QLabel *>()) {
                    if (!label->isVisible() || label->text().isEmpty())
                        continue;
                    // Wrapped text is cut off when its label is too low for its width, single-line
                    // text when the label is too narrow. Both are measured, as the same label
                    // differs in length between the languages.
                    if (label->wordWrap())
                        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                            << label->text().toStdString();
                    else
                        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
                    // Compares only the light or dark side of the colour, so muted text passes
                    // too, but dark text left over in the dark theme fails.
                    EXPECT_EQ(label->palette().color(QPalette::WindowText).value() > 128, colors.text.value() > 128)
                        << label->text().toStdString();
                }
                const QWidget *area = panel_->findChild<QWidget *>(QStringLiteral("style-offers"));
                for (const StylePick *pick : area->findChildren<StylePick *>())
                    EXPECT_LE(pick->geometry().right(), area->width() - 1) << pick->objectName().toStdString();
            }
        }
    }
}

} // namespace
