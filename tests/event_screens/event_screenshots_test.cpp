// The event's shooting screen (no camera; live with a countdown; the review of a new shot; the
// shot view with the Drive QR code; the print failure chip) in the dark theme and its print step
// (the frame strip with chips and search; the layout tiles; picks with slot badges; no prints
// left) in the light theme, at 1280 x 800, 1920 x 1080 and 1024 x 768, in English and
// Vietnamese, written as PNG files under the build folder's "screenshots" for a person to look at.

#include "event_screen_rig.h"

#include "camera/shutter.h"
#include "event/screens/event_print_screen.h"
#include "event/screens/event_shoot_screen.h"
#include "l10n/language.h"

#include <QBuffer>
#include <QDir>
#include <QLineEdit>

#include <functional>

namespace lumivare::testing {
namespace {

class EventScreenshots : public EventScreenRig {
protected:
    void takeEach(const QString &name, const std::function<QWidget *()> &build, const KioskLookTheme &look,
                  const std::function<void()> &prepare = {})
    {
        ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            l10n::Language::instance().set(language);
            for (const QSize window : {QSize(1280, 800), QSize(1920, 1080), QSize(1024, 768)}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(name, code).arg(window.width()).toStdString());
                showOnCanvas(build(), look, window);
                if (prepare)
                    prepare();
                drainEvents(20);
                processEventsUntil([] { return false; }, 400);
                const QImage image = canvas_->grab().toImage().convertToFormat(QImage::Format_RGB32);
                ASSERT_EQ(image.size(), window);
                const QString file =
                    QStringLiteral("event-%1-%2-%3x%4.png").arg(name, code).arg(window.width()).arg(window.height());
                EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
                QWidget *content = canvas_->content();
                for (QLabel *label : content->findChildren<QLabel *>()) {
                    if (!label->isVisibleTo(content) || label->text().isEmpty())
                        continue;
                    const QRect placed(label->mapTo(content, QPoint(0, 0)), label->size());
                    EXPECT_TRUE(content->rect().contains(placed)) << label->text().toStdString();
                }
                canvas_.reset();
                drainEvents();
            }
        }
        l10n::Language::instance().set(l10n::AppLanguage::en);
    }

    std::function<QWidget *()> shootScreen()
    {
        return [this] {
            return new EventShootScreen(
                controller(), [] {}, *small_, *large_);
        };
    }
    std::function<QWidget *()> printScreen()
    {
        return [this] { return new EventPrintScreen(controller(), *small_, [] {}); };
    }

    void coloured(int count)
    {
        const QColor colours[] = {QColor(200, 120, 90), QColor(90, 160, 120), QColor(120, 110, 200),
                                  QColor(220, 190, 90), QColor(90, 170, 200), QColor(180, 90, 150)};
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("DSC_%1.jpg").arg(i + 1, 4, 10, QChar(u'0'));
            const qsizetype before = controller().shots().size();
            host_.sendShot(writeJpeg(QDir(*controller().sessionFolder()).filePath(name), colours[i % 6]));
            ASSERT_TRUE(processEventsUntil([&] { return controller().shots().size() == before + 1; }));
        }
    }
};

TEST_F(EventScreenshots, ShootingWithoutACamera)
{
    ASSERT_NO_FATAL_FAILURE(startParty());
    host_.sendStatus("waiting");
    ASSERT_TRUE(processEventsUntil([&] { return app_->camera().status() == CameraStatus::waiting; }));
    takeEach(QStringLiteral("shoot-no-camera"), shootScreen(), darkLook());
}

TEST_F(EventScreenshots, ShootingLiveWithACountdown)
{
    ASSERT_NO_FATAL_FAILURE(startParty());
    ASSERT_NO_FATAL_FAILURE(coloured(3));
    eventAdvance(std::chrono::milliseconds(2500));
    app_->tether().setCountdown(5);
    const QByteArray frame = [] {
        QImage image(640, 426, QImage::Format_RGB32);
        image.fill(QColor(90, 130, 170));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        return bytes;
    }();
    takeEach(QStringLiteral("shoot-countdown"), shootScreen(), darkLook(), [&] {
        if (!app_->shutter().countdown())
            controller().shoot();
        host_.sendLiveViewFrame(frame);
        processEventsUntil([] { return false; }, 200);
    });
    app_->shutter().cancel();
}

TEST_F(EventScreenshots, ShootingReviewsANewShot)
{
    ASSERT_NO_FATAL_FAILURE(startParty());
    ASSERT_NO_FATAL_FAILURE(coloured(2));
    ASSERT_TRUE(controller().reviewed());
    takeEach(QStringLiteral("shoot-review"), shootScreen(), darkLook());
}

TEST_F(EventScreenshots, ShootingViewsAShotWithTheDriveCode)
{
    ASSERT_NO_FATAL_FAILURE(startParty());
    ASSERT_NO_FATAL_FAILURE(coloured(4));
    eventAdvance(std::chrono::milliseconds(2500));
    controller().view(controller().shots().at(1));
    ASSERT_TRUE(processEventsUntil([&] { return controller().shareLink() || controller().shareError(); }));
    EXPECT_TRUE(controller().shareLink());
    takeEach(QStringLiteral("shoot-shot-view"), shootScreen(), darkLook());
}

TEST_F(EventScreenshots, ShootingAfterAFailedPrint)
{
    ASSERT_NO_FATAL_FAILURE(startParty());
    ASSERT_NO_FATAL_FAILURE(coloured(2));
    eventAdvance(std::chrono::milliseconds(2500));
    picker_->confirm = false;
    controller().openPrint();
    controller().printNow();
    ASSERT_TRUE(processEventsUntil([&] { return controller().printing() == 0; }, 60000));
    ASSERT_TRUE(controller().lastFailed());
    takeEach(QStringLiteral("shoot-print-failed"), shootScreen(), darkLook());
}

QList<FrameChoice> fiveStyles()
{
    QList<FrameChoice> choices;
    for (const char *id : {"wedding", "birthday", "tet", "coquette", "halloween"})
        choices.append(FrameChoice::ofStyle(*byId(QString::fromLatin1(id))));
    return choices;
}

TEST_F(EventScreenshots, PrintWithTheFrameStrip)
{
    EventSetup setup;
    setup.frames = fiveStyles();
    ASSERT_NO_FATAL_FAILURE(startParty(setup));
    ASSERT_NO_FATAL_FAILURE(coloured(3));
    eventAdvance(std::chrono::milliseconds(2500));
    controller().openPrint();
    takeEach(QStringLiteral("print-strip"), printScreen(), lightLook(), [&] {
        if (auto *search = keyed<QLineEdit>(QStringLiteral("event-print-frame-search")))
            search->setText(QStringLiteral("e"));
    });
}

TEST_F(EventScreenshots, PrintWithLayoutTiles)
{
    ASSERT_NO_FATAL_FAILURE(startParty());
    ASSERT_NO_FATAL_FAILURE(coloured(2));
    eventAdvance(std::chrono::milliseconds(2500));
    controller().openPrint();
    controller().chooseLayout(StripLayout::pair4x6);
    takeEach(QStringLiteral("print-layouts"), printScreen(), lightLook());
}

TEST_F(EventScreenshots, PrintWithPicksInSlots)
{
    EventSetup setup;
    setup.frames = fiveStyles();
    ASSERT_NO_FATAL_FAILURE(startParty(setup));
    ASSERT_NO_FATAL_FAILURE(coloured(6));
    eventAdvance(std::chrono::milliseconds(2500));
    const PhotoPtr first = controller().shots().first();
    controller().openPrint(first);
    controller().chooseLayout(StripLayout::grid4x6);
    controller().togglePick(controller().shots().at(2));
    controller().togglePick(first);
    takeEach(QStringLiteral("print-picks"), printScreen(), lightLook());
}

TEST_F(EventScreenshots, PrintWithNoPrintsLeft)
{
    EventSetup setup;
    setup.printLimit = 3;
    ASSERT_NO_FATAL_FAILURE(startParty(setup, 0, 3));
    ASSERT_NO_FATAL_FAILURE(coloured(2));
    eventAdvance(std::chrono::milliseconds(2500));
    controller().openPrint();
    takeEach(QStringLiteral("print-no-prints-left"), printScreen(), lightLook());
}

} // namespace
} // namespace lumivare::testing
