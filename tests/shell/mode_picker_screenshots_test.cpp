// Renders the mode picker offscreen into PNG files under the build folder's "screenshots", in
// English and Vietnamese, light and dark, so that a person can look at them.
#include "shell_fixture.h"

#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/shell/mode_card.h"
#include "ui/shell/mode_picker_page.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// The one test loops over brightness, language and window size, so a run leaves 2 x 2 x 2 = 8 PNG
// files. The picker is built anew for each of them, after the theme and the language are in place.
class ModePickerScreenshots : public ShellFixture {};

TEST_F(ModePickerScreenshots, BothLanguagesLightAndDark)
{
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    makeController();
    for (const auto &[brightness, look] :
         {std::pair{Brightness::light, "light"}, std::pair{Brightness::dark, "dark"}}) {
        applyTheme(*qApp, buildTheme(brightness, false));
        const StudioColors colors = brightness == Brightness::light ? StudioColors::light() : StudioColors::dark();
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            l10n::Language::instance().set(language);
            for (const auto &[size, shape] :
                 {std::pair{QSize(1200, 760), "wide"}, std::pair{QSize(640, 760), "narrow"}}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(look, code, shape).toStdString());
                ModePickerPage picker(*controller_);
                picker.choose(QStringLiteral("editor"));
                picker.resize(size);
                picker.show();
                // Lets the pending layout and paint events run, so that the grab and the label
                // sizes below see the finished page.
                drainEvents();
                const QImage image = picker.grab().toImage().convertToFormat(QImage::Format_RGB32);
                const QString file = QStringLiteral("mode-picker-%1-%2-%3.png").arg(code, look, shape);
                EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();

                // The page is in the theme's colours, and no text is cut off.
                const QPoint belowTopBar(4, picker.height() - 4);
                // The point lies 4 px in from the left and the bottom edge, at y = 756 for a
                // height of 760.
                EXPECT_EQ(QColor(image.pixel(belowTopBar)), StudioTheme::of(&picker).pageBackground);
                for (QLabel *label : picker.findChildren<QLabel *>()) {
                    if (!label->isVisible() || label->text().isEmpty())
                        continue;
                    // heightForWidth gives the height the text needs at the label's present width,
                    // so a wrapped text with a hidden last line fails here.
                    EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                        << label->objectName().toStdString() << ": " << label->text().toStdString();
                    // Only the side of the middle is compared: values of 20 and 90 both count as
                    // dark, so muted text passes too.
                    EXPECT_EQ(label->palette().color(QPalette::WindowText).value() > 128, colors.text.value() > 128)
                        << label->objectName().toStdString();
                }
            }
        }
    }
    // Language, style sheet and palette belong to the whole process and would reach later tests.
    // The loops hold no ASSERT, because one that failed would return past this reset.
    l10n::Language::instance().resetForTesting();
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

} // namespace
