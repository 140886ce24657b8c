// The shooting screen (no camera; live with a countdown; the capture error; the end question;
// five shots with mixed upload states) through the canvas in the classic look's shooting theme,
// at 1280 x 800 and 1080 x 1920, in English and Vietnamese, written as PNG files under the build
// folder's "screenshots" for a person to look at.

#include "l10n/language.h"
#include "shooting_rig.h"

#include <QBuffer>
#include <QDir>

#include <functional>

namespace lumivare::testing {
namespace {

// Brings the session into one state per test and photographs the screen in it, four pictures each:
// two languages by two window sizes. A test sets up the state first and then calls takeEach, which
// builds a new screen for each picture; state held by the controller lasts across them, and the
// prepare callback renews what does not. The run also fails by itself if a picture has the wrong
// size or a visible text reaches outside the screen.
class ShootingScreenshots : public ShootingRig {
protected:
    void takeEach(const QString &name, const std::function<void()> &prepare = {})
    {
        ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            // Set before the screen is built, so that its texts are made in this language from the
            // start.
            l10n::Language::instance().set(language);
            for (const QSize window : {QSize(1280, 800), QSize(1080, 1920)}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(name, code).arg(window.width()).toStdString());
                showShooting(window);
                if (prepare)
                    prepare();
                drainEvents(20);
                // Two kinds of time have to pass before the picture: the rig's clock is moved on
                // by 400 ms, and then events are processed for the full 300, as the condition
                // never becomes true.
                advance(Milliseconds(400));
                processEventsUntil([] { return false; }, 300);
                const QImage image = canvas_->grab().toImage().convertToFormat(QImage::Format_RGB32);
                ASSERT_EQ(image.size(), window);
                // For example kiosk-shooting-no-camera-en-1280x800.png. A later run writes over
                // the same names.
                const QString file = QStringLiteral("kiosk-shooting-%1-%2-%3x%4.png")
                                         .arg(name, code)
                                         .arg(window.width())
                                         .arg(window.height());
                EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
                QWidget *content = canvas_->content();
                for (QLabel *label : content->findChildren<QLabel *>()) {
                    if (!label->isVisibleTo(content) || label->text().isEmpty())
                        continue;
                    // A translation can be longer than the English text, so each visible label is
                    // mapped into the content and must lie wholly inside it.
                    const QRect placed(label->mapTo(content, QPoint(0, 0)), label->size());
                    EXPECT_TRUE(content->rect().contains(placed)) << label->text().toStdString();
                }
            }
        }
        // The language is shared by the whole process, so it is put back for the tests that
        // follow.
        l10n::Language::instance().set(l10n::AppLanguage::en);
    }
};

TEST_F(ShootingScreenshots, NoCamera)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    host_.sendStatus("waiting");
    ASSERT_TRUE(processEventsUntil([&] { return app_->camera().status() == CameraStatus::waiting; }));
    takeEach(QStringLiteral("no-camera"));
}

TEST_F(ShootingScreenshots, LiveWithACountdown)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    const QByteArray frame = [] {
        QImage image(640, 426, QImage::Format_RGB32);
        image.fill(QColor(90, 130, 170));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        return bytes;
    }();
    takeEach(QStringLiteral("countdown"), [&] {
        // This runs once per picture, and shoot() during a countdown would cancel it, so it is
        // called only when none is running.
        if (!app_->shutter().countdown())
            kiosk().shoot();
        host_.sendLiveViewFrame(frame);
        processEventsUntil([] { return false; }, 200);
    });
    // Cancels the countdown that the pictures left running.
    kiosk().shoot();
}

TEST_F(ShootingScreenshots, CaptureError)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    app_->tether().setCountdown(0);
    host_.script("capture", CameraAnswer::success(QStringLiteral("Out of focus")));
    kiosk().shoot();
    ASSERT_TRUE(processEventsUntil([&] { return app_->shutter().error().has_value(); }));
    takeEach(QStringLiteral("error"));
}

TEST_F(ShootingScreenshots, EndQuestion)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    shotArrives("DSC_0001.jpg");
    // The question is part of the controller's state, so asking once is enough for all four
    // pictures.
    kiosk().askEnd();
    takeEach(QStringLiteral("end-question"));
}

TEST_F(ShootingScreenshots, FiveShots)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    const QColor colours[] = {QColor(200, 120, 90), QColor(90, 160, 120), QColor(120, 110, 200), QColor(220, 190, 90),
                              QColor(90, 170, 200)};
    for (int i = 0; i < 5; ++i) {
        const QString name = QStringLiteral("DSC_%1.jpg").arg(i + 1, 4, 10, QChar(u'0'));
        const qsizetype before = kiosk().shots().size();
        host_.sendShot(writeJpeg(QDir(*kiosk().sessionFolder()).filePath(name), colours[i]));
        // Each shot has to be in the list before the next is sent, which keeps names, colours and
        // order in step.
        ASSERT_TRUE(processEventsUntil([&] { return kiosk().shots().size() == before + 1; }));
    }
    // Waits for the first upload to finish, but does not insist on it: the pictures are taken even
    // if the limit passes first.
    processEventsUntil([&] { return app_->drive().stateOf(kiosk().shots().first()->path) == UploadState::done; }, 5000);
    takeEach(QStringLiteral("five-shots"));
}

} // namespace
} // namespace lumivare::testing
