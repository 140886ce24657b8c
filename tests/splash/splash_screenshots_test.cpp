// Renders the splash offscreen into PNG files under the build folder's "screenshots", in English
// and Vietnamese, so that a person can look at them.
#include "l10n/language.h"
#include "ui/splash/splash_view.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::ui;

namespace {

// Share of pixels that are not white.
double inked(const QImage &image)
{
    qint64 count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++count;
    return double(count) / (qint64(image.width()) * image.height());
}

QImage render(Splash &splash, const QString &file)
{
    QCoreApplication::processEvents(); // lets the layout place a newly shown error
    const QImage image = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
    return image;
}

TEST(SplashScreenshots, LogoFramesAndErrorInBothLanguages)
{
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    // The splash stays white under the dark studio theme too.
    applyTheme(*qApp, buildTheme(Brightness::dark, false));
    for (const auto &[language, code] :
         {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
        l10n::Language::instance().set(language);
        Splash splash;
        splash.resize(960, 600);
        splash.show();

        double previous = 0;
        for (const auto &[t, name] : {std::pair{0.0, "000"}, std::pair{0.45, "045"}, std::pair{1.0, "100"}}) {
            splash.setProgress(t);
            const QImage frame = render(splash, QStringLiteral("splash-%1-%2.png").arg(code, name));
            EXPECT_EQ(frame.pixel(2, 2), qRgb(255, 255, 255)) << "white background";
            const double ink = inked(frame);
            EXPECT_GT(ink, previous) << "the dot, then the word, add ink at " << t;
            previous = ink;
        }

        splash.setError(QStringLiteral("Could not create the folder /home/studio/.local/share/Lumivare/models"));
        const QImage error = render(splash, QStringLiteral("splash-error-%1.png").arg(code));
        EXPECT_EQ(error.pixel(2, 2), qRgb(255, 255, 255));
        EXPECT_GT(inked(error), 0.001) << "the error text shows";
    }
    l10n::Language::instance().resetForTesting();
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

} // namespace
