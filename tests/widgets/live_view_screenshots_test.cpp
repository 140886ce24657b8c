// Renders every state of the live view and its buttons offscreen into PNG files under the build
// folder's "screenshots", in English and Vietnamese, so that a person can look at them.
#include "live_view_rig.h"

#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/live_view_controls.h"

#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// A 3:2 scene with a clear top and left: sky, sun at the top left, a house, and an "F".
QByteArray scene()
{
    // The picture is lopsided on purpose of use: sun at the top left, house at the right, a letter
    // in between. A mirrored or quarter-turned view therefore cannot be mistaken for the plain
    // one.
    return jpegOf(QSize(900, 600), [](QImage &frame) {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, 600);
        sky.setColorAt(0, QColor(70, 130, 200));
        // The stops at 0.7 and 0.71 of a 600-pixel gradient lie at y = 420 and y = 426, so sky
        // turns to grass within six rows and reads as a horizon rather than a slow blend.
        sky.setColorAt(0.7, QColor(190, 220, 240));
        sky.setColorAt(0.71, QColor(80, 150, 70));
        sky.setColorAt(1, QColor(50, 110, 50));
        painter.fillRect(frame.rect(), sky);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(250, 210, 80));
        painter.drawEllipse(QPointF(140, 120), 60, 60);
        painter.setBrush(QColor(180, 70, 50));
        painter.drawRect(QRectF(520, 280, 220, 160));
        QPainterPath roof;
        roof.moveTo(500, 290);
        roof.lineTo(630, 190);
        roof.lineTo(760, 290);
        roof.closeSubpath();
        painter.setBrush(QColor(90, 50, 40));
        painter.drawPath(roof);
        QFont font = QApplication::font();
        font.setPixelSize(220);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(230, 230, 240, 260), Qt::AlignCenter, QStringLiteral("F"));
    });
}

class LiveViewScreenshots : public LiveViewRig {
protected:
    // Pending layout and paint events run first, so the grab shows the settled widget. The name
    // comes without an extension, since ".png" is added here. A failed write is an EXPECT, so the
    // pictures after it are still made.
    void save(QWidget &widget, const QString &name)
    {
        drainEvents();
        const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString file = QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(name + QStringLiteral(".png"));
        EXPECT_TRUE(image.save(file)) << file.toStdString();
    }
};

TEST_F(LiveViewScreenshots, EveryStateInEnglishAndVietnamese)
{
    // Needed before the first save: QImage::save does not create missing folders. mkpath also
    // succeeds when the folder is already there.
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    const QByteArray picture = scene();
    for (const auto &[language, code] :
         {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
        l10n::Language::instance().set(language);
        for (const auto &[brightness, look] :
             {std::pair{ui::Brightness::light, "light"}, std::pair{ui::Brightness::dark, "dark"}}) {
            ui::applyTheme(*qApp, ui::buildTheme(brightness, false));
            SCOPED_TRACE(std::string(code) + " " + look);
            // No source is running here: none has started yet in the first language, and the last
            // one was stopped at the end of the loop body before the second. That leaves the view
            // in its waiting state.
            save(makeImage(QSize(640, 400), false, true, true),
                 QStringLiteral("live-view-waiting-%1-%2").arg(code, look));
        }
        // The loop above ends on the dark theme, so light is put back for the remaining pictures
        // of this language.
        ui::applyTheme(*qApp, ui::buildTheme(ui::Brightness::light, false));

        startUsbLiveView();
        ui::LiveViewImage &usb = makeImage(QSize(640, 480), false, true, true);
        // Twelve frames 83 ms apart bring the manual clock to 996 ms, and the 4 ms after the loop
        // complete one second.
        for (int i = 0; i < 12; ++i) {
            sendFrame(picture);
            clock_.advance(83ms);
        }
        clock_.advance(4ms);
        // One shown picture is enough, so the test does not depend on how many of the twelve
        // frames were decoded.
        ASSERT_TRUE(waitForPictures(usb, 1));
        save(usb, QStringLiteral("live-view-usb-grid-badge-%1").arg(code));
        // The mirror is switched on the same widget with no further frame, so the picture it
        // already holds is what gets saved.
        usb.setMirror(true);
        save(usb, QStringLiteral("live-view-mirrored-%1").arg(code));

        // A new widget has shown nothing yet. It needs a frame of its own after the turn is set,
        // and its pictures are counted separately.
        ui::LiveViewImage &turned = makeImage(QSize(640, 480), false, true, false);
        turned.setQuarterTurns(1);
        sendFrame(picture);
        ASSERT_TRUE(waitForPictures(turned, 1));
        save(turned, QStringLiteral("live-view-turned-%1").arg(code));
        // The widget goes before its source stops, and the stop is awaited so that USB has ended
        // before HDMI starts.
        image_.reset();
        await(camera_.stopLiveView());

        startHdmiLiveView();
        ui::LiveViewImage &hdmi = makeImage(QSize(640, 360), false, false, true);
        // Thirty frames at 33 ms make 990 ms; the 10 ms after the loop round this up to a second
        // as well.
        for (int i = 0; i < 30; ++i) {
            sendFrame(picture);
            clock_.advance(33ms);
        }
        clock_.advance(10ms);
        ASSERT_TRUE(waitForPictures(hdmi, 1));
        save(hdmi, QStringLiteral("live-view-hdmi-badge-%1").arg(code));

        // The buttons at the top right of a live view, as the home page lays them.
        for (const bool highlighted : {false, true}) {
            hdmi.setMirror(highlighted);
            hdmi.setGrid(highlighted);
            // The controls are a child of the live view, so grabbing the view includes them. They
            // are destroyed at the end of each pass, which keeps the "off" buttons out of the "on"
            // picture.
            ui::LiveViewControls controls(
                highlighted, highlighted, [] {}, [] {}, [] {}, &hdmi);
            controls.adjustSize();
            // adjustSize has to come first because the position depends on the width: controls 100
            // wide on this 640-wide view would start at x = 528, leaving 12 pixels at the right.
            controls.move(hdmi.width() - controls.width() - 12, 12);
            controls.show();
            save(hdmi, QStringLiteral("live-view-controls-%1-%2").arg(highlighted ? "on" : "off", code));
        }
        image_.reset();
        await(camera_.stopLiveView());
    }
}

} // namespace
