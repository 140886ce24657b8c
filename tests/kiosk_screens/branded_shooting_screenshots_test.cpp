// The branded shooting layouts — framed under the Mirelo look, the Christmas one under its own —
// in each state (no shot; four shots; the enlarged shot; the end question; the remote shutter)
// through the canvas at 1280 x 800 and 1920 x 1080, in English and Vietnamese, written as PNG files
// under the build folder's "screenshots" for a person to look at.

#include "l10n/language.h"
#include "shooting_rig.h"

#include <QDir>

#include <functional>
#include <string>

namespace lumivare::testing {
namespace {

// A look and the name its layout's pictures carry.
struct BrandedLayout {
    // Id of the theme: it goes into the kiosk settings and is passed to showShooting.
    const char *look;
    // Name used for the file and for the test; it differs from the look for "mirelo", whose layout
    // is called "framed".
    const char *layout;
};

// Each test brings the session into one state and leaves the showing, saving and checking to
// takeEach. Five tests under two looks, with four pictures each, make 40 files.
class BrandedShootingScreenshots : public ShootingRig, public ::testing::WithParamInterface<BrandedLayout> {
protected:
    void SetUp() override
    {
        ShootingRig::SetUp();
        app_->kiosk().update({.themeId = QString::fromLatin1(GetParam().look)});
    }

    // Saves four pictures of the current state, two languages by two window sizes. prepare runs
    // after each showing, so a state reached by clicks is made again for every picture.
    void takeEach(const QString &name, const std::function<void()> &prepare = {})
    {
        ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            // Set before showShooting, so that the screen is built with its texts in this
            // language.
            l10n::Language::instance().set(language);
            for (const QSize window : {QSize(1280, 800), QSize(1920, 1080)}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(name, code).arg(window.width()).toStdString());
                showShooting(window, QString::fromLatin1(GetParam().look));
                if (prepare)
                    prepare();
                drainEvents(20);
                advance(Milliseconds(400));
                // The condition never holds, so this runs the event loop up to its limit of 300;
                // the result is ignored on purpose.
                processEventsUntil([] { return false; }, 300);
                const QImage image = canvas_->grab().toImage().convertToFormat(QImage::Format_RGB32);
                // grab() counts device pixels, so this also demands a device pixel ratio of 1.
                ASSERT_EQ(image.size(), window);
                // For example kiosk-framed-shooting-no-shot-en-1280x800.png; each part that varies
                // is in the name, so no picture overwrites another.
                const QString file = QStringLiteral("kiosk-%1-shooting-%2-%3-%4x%5.png")
                                         .arg(QString::fromLatin1(GetParam().layout), name, code)
                                         .arg(window.width())
                                         .arg(window.height());
                EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
                QWidget *content = canvas_->content();
                for (QLabel *label : content->findChildren<QLabel *>()) {
                    if (!label->isVisibleTo(content) || label->text().isEmpty())
                        continue;
                    // The label's rectangle in the content's coordinates; a label even partly
                    // outside fails, with its text as the message.
                    const QRect placed(label->mapTo(content, QPoint(0, 0)), label->size());
                    EXPECT_TRUE(content->rect().contains(placed)) << label->text().toStdString();
                }
            }
        }
        // The language instance is shared by the whole process, and other tests compare English
        // texts.
        l10n::Language::instance().set(l10n::AppLanguage::en);
    }

    // Sends DSC_0001.jpg to DSC_0004.jpg, each in a flat colour of its own so that the pictures
    // tell the shots apart.
    void fourShots()
    {
        const QColor colours[] = {QColor(200, 120, 90), QColor(90, 160, 120), QColor(120, 110, 200),
                                  QColor(220, 190, 90)};
        for (int i = 0; i < 4; ++i) {
            const QString name = QStringLiteral("DSC_%1.jpg").arg(i + 1, 4, 10, QChar(u'0'));
            const qsizetype before = kiosk().shots().size();
            host_.sendShot(writeJpeg(QDir(*kiosk().sessionFolder()).filePath(name), colours[i]));
            // Waiting for each shot before sending the next keeps the list in the order of the
            // file names.
            ASSERT_TRUE(processEventsUntil([&] { return kiosk().shots().size() == before + 1; }));
        }
        // Gives the first shot's upload up to 5000 to finish. The result is not checked, so a slow
        // upload alters the picture but fails nothing.
        processEventsUntil([&] { return app_->drive().stateOf(kiosk().shots().first()->path) == UploadState::done; },
                           5000);
    }
};

TEST_P(BrandedShootingScreenshots, NoShot)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    takeEach(QStringLiteral("no-shot"));
}

TEST_P(BrandedShootingScreenshots, FourShots)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    ASSERT_NO_FATAL_FAILURE(fourShots());
    takeEach(QStringLiteral("four-shots"));
}

TEST_P(BrandedShootingScreenshots, Enlarged)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    ASSERT_NO_FATAL_FAILURE(fourShots());
    takeEach(QStringLiteral("enlarged"), [&] { click(QStringLiteral("kiosk-cell-0-zoom")); });
}

TEST_P(BrandedShootingScreenshots, EndQuestion)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0001.jpg"));
    // The question is state of the controller, so asking once is enough for all four showings and
    // no prepare is needed.
    kiosk().askEnd();
    takeEach(QStringLiteral("end-question"));
}

TEST_P(BrandedShootingScreenshots, RemoteShutter)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    app_->kiosk().update({.remoteShutter = true});
    takeEach(QStringLiteral("remote"));
}

INSTANTIATE_TEST_SUITE_P(Looks, BrandedShootingScreenshots,
                         ::testing::Values(BrandedLayout{"mirelo", "framed"}, BrandedLayout{"christmas", "christmas"}),
                         [](const ::testing::TestParamInfo<BrandedLayout> &param) {
                             // Test names end in the layout, as in NoShot/framed; GoogleTest wants
                             // these suffixes unique and free of spaces and hyphens.
                             return std::string(param.param.layout);
                         });

} // namespace
} // namespace lumivare::testing
