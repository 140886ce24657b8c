/*
 * Drives a live view widget end to end without a camera: JPEG frames built here pass through a
 * scripted host and the camera service into the widget, and its grab is read back as colours. A
 * test first starts USB or HDMI, which also decides the way sendFrame takes, then makes the
 * widget, sends frames and waits for pictures. Decoding is not tied to the sending of a frame, so
 * pictures are counted through the widget's signal. Language and theme belong to the whole
 * process; the rig sets them when built and resets them at the end, after the widget and all
 * decodes are gone.
 */
#include "live_view_rig.h"

#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPalette>
#include <QThreadPool>

namespace lumivare::testing {

QByteArray jpegOf(QSize size, const std::function<void(QImage &)> &paint)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    paint(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The high quality keeps JPEG loss small enough for the colour comparisons.
    EXPECT_TRUE(image.save(&buffer, "JPG", 95));
    return bytes;
}

QByteArray solidJpeg(QSize size, QColor color)
{
    return jpegOf(size, [&](QImage &image) { image.fill(color); });
}

QByteArray splitJpeg(QSize size, QColor left, QColor right)
{
    return jpegOf(size, [&](QImage &image) {
        QPainter painter(&image);
        painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), left);
        // The right part takes the rest of the width, so an odd width leaves no black column: 5
        // splits into 2 and 3.
        painter.fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), right);
    });
}

// Each channel is judged by itself: with a tolerance of 3, (10, 10, 10) matches (13, 7, 12) but
// not (14, 10, 10).
bool near(QColor actual, QColor expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QColor pixelAt(const QImage &image, QPoint point)
{
    return QColor(image.pixel(point));
}

LiveViewRig::LiveViewRig()
{
    l10n::Language::instance().resetForTesting();
    l10n::Language::instance().set(l10n::AppLanguage::en);
    ui::applyTheme(*qApp, ui::buildTheme(ui::Brightness::light, false));
}

LiveViewRig::~LiveViewRig()
{
    // The widget goes first so that it cannot start another decode while the pool is being
    // emptied.
    image_.reset();
    // Decodes still under way end here, so nothing of theirs outlives the test.
    QThreadPool::globalInstance()->waitForDone();
    drainEvents();
    l10n::Language::instance().resetForTesting();
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

void LiveViewRig::startUsbLiveView()
{
    usb_ = true;
    host_.setVideoInputs({}); // no capture card: the service takes USB
    host_.sendStatus(QStringLiteral("ready"), {{"name", "EOS R6"}, {"supportsLiveView", true}, {"canCapture", true}});
    ASSERT_EQ(await(camera_.startLiveView()), std::nullopt);
    ASSERT_EQ(camera_.liveViewSource(), LiveViewSource::usb);
}

void LiveViewRig::startHdmiLiveView()
{
    usb_ = false;
    host_.setVideoInputs({{"card", "Cam Link 4K"}});
    // Not awaited yet: the start cannot finish until the picture sent below arrives, so waiting
    // here would get nowhere.
    auto start = camera_.startLiveView();
    // The service waits for the card's first picture on the clock.
    ASSERT_TRUE(processEventsUntil([&] { return clock_.pendingCount() == 1; }));
    // That picture only confirms the start; the widgets see the frames after it.
    host_.sendHdmiFrame(solidJpeg(QSize(12, 8), Qt::black));
    ASSERT_EQ(await(std::move(start)), std::nullopt);
    ASSERT_EQ(camera_.liveViewSource(), LiveViewSource::hdmi);
}

void LiveViewRig::sendFrame(const QByteArray &jpeg)
{
    if (usb_)
        host_.sendLiveViewFrame(jpeg);
    else
        host_.sendHdmiFrame(jpeg);
    // Lets the frame travel to the widget, but its decode may still be running afterwards; tests
    // that need the picture call waitForPictures.
    drainEvents(10);
}

ui::LiveViewImage &LiveViewRig::makeImage(QSize size, bool mirror, bool grid, bool showBadge)
{
    // The new widget is built before the assignment destroys the previous one. Their addresses
    // therefore differ, and the old one's destroyed handler erases its own count and not the new
    // one.
    image_ = std::make_unique<ui::LiveViewImage>(camera_, clock_, mirror, grid, showBadge);
    ui::LiveViewImage *image = image_.get();
    pictures_[image] = 0;
    // Connected before the widget is shown, so no picture is missed.
    QObject::connect(image, &ui::LiveViewImage::pictureShown, image, [this, image] { ++pictures_[image]; });
    QObject::connect(image, &QObject::destroyed, [this, image] { pictures_.erase(image); });
    image->resize(size);
    image->show();
    drainEvents();
    return *image;
}

bool LiveViewRig::waitForPictures(ui::LiveViewImage &image, int count)
{
    return processEventsUntil([&] { return picturesShown(image) >= count; });
}

int LiveViewRig::picturesShown(const ui::LiveViewImage &image) const
{
    const auto it = pictures_.find(&image);
    // A widget that is gone, or was not made by makeImage, counts as 0, and the lookup adds no
    // entry.
    return it == pictures_.end() ? 0 : it->second;
}

QImage LiveViewRig::grabOf(QWidget &widget)
{
    // Pending layout and repaint events are handled first, so the grab shows the current state.
    drainEvents();
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace lumivare::testing
