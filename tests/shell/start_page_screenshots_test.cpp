// Renders the selfbooth start page offscreen into PNG files under the build folder's
// "screenshots": ready with the countdown, one and four steps missing, and the style tab, wide
// and narrow, light and dark, in English and Vietnamese, so that a person can look at them.
#include "start_page_rig.h"

#include "kiosk/page/kiosk_theme_shot.h"
#include "l10n/language.h"

#include <QDir>
#include <QImage>
#include <QLabel>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

class StartPageScreenshots : public StartPageRig {};

struct State {
    const char *name;
    bool signedIn, camera, pinChanged, styleTab;
};

// Renders 4 states x 2 themes x 2 languages x 2 sizes, so 32 files, for example
// start-page-ready-en-light-wide.png. The file name puts the language before the theme.
TEST_F(StartPageScreenshots, EachStateBothLanguagesLightAndDark)
{
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    const State states[] = {
        {"ready", true, true, true, false},
        {"one-missing", true, true, false, false},
        {"four-missing", false, false, false, false},
        {"style", true, true, true, true},
    };
    for (const State &state : states) {
        // Settings and sign-in would otherwise carry over: the PIN changed for "ready" would still
        // count as changed in "one-missing".
        freshController();
        if (state.signedIn)
            signIn();
        if (state.camera)
            cameraReady();
        if (state.pinChanged)
            changePin();
        for (const auto &[brightness, look] :
             {std::pair{Brightness::light, "light"}, std::pair{Brightness::dark, "dark"}}) {
            applyTheme(*qApp, buildTheme(brightness, false));
            for (const auto &[language, code] :
                 {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
                // Set before showPage() builds a new page, so that its texts are made in this
                // language.
                l10n::Language::instance().set(language);
                for (const auto &[size, shape] :
                     {std::pair{QSize(1440, 900), "wide"}, std::pair{QSize(1100, 760), "narrow"}}) {
                    SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(state.name, look, code, shape).toStdString());
                    // Every picture shows the countdown's first second.
                    AutoOpenOffer::ofThisRun().reset();
                    showPage({}, size);
                    if (state.styleTab)
                        click(find("start-tab-style"));
                    auto *shot = page_->findChild<KioskThemeShot *>();
                    ASSERT_TRUE(shot);
                    // Grabbing earlier could save the theme preview while it is still loading.
                    ASSERT_TRUE(processEventsUntil([&] { return !shot->loading(); }));
                    // The countdown runs only when no step is missing. pinChanged can stand for
                    // that here because the two states that set it also set signedIn and camera; a
                    // new state with the PIN changed but no camera would need another condition.
                    EXPECT_EQ(page_->secondsLeft().has_value(), state.pinChanged);
                    drainEvents();
                    const QImage image = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
                    const QString file =
                        QStringLiteral("start-page-%1-%2-%3-%4.png").arg(state.name, code, look, shape);
                    EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();

                    // No text is cut off.
                    for (QLabel *label : page_->findChildren<QLabel *>()) {
                        // Only wrapped labels are measured, as their needed height depends on the
                        // width the layout gave them.
                        if (!label->isVisible() || label->text().isEmpty() || !label->wordWrap())
                            continue;
                        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                            << label->objectName().toStdString() << ": " << label->text().toStdString();
                    }
                }
            }
        }
    }
    // Language, style sheet and palette belong to the whole process, so they are put back for the
    // tests that run after this one. The window goes first and is not restyled on the way.
    window_.reset();
    l10n::Language::instance().resetForTesting();
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

} // namespace
