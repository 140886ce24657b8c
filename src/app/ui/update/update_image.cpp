/*
 * Loads a picture from a local file or over HTTP in a coroutine that the constructor starts and
 * nobody awaits, has it decoded on another thread and paints it with rounded corners. load() ends
 * in finish(), which moves state_ from loading to shown or failed and asks for a repaint;
 * paintEvent() just reads state_ and image_. The coroutine may outlive the widget, so it tests its
 * QPointer after each wait before it goes on.
 */
#include "ui/update/update_image.h"

#include "base/off_thread.h"
#include "cloud/cloud_log.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QDebug>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <QCoro/QCoroNetworkReply>

#include <memory>

namespace lumivare::ui {

namespace {

constexpr char32_t kPlaceholderGlyph = 0xE3AD; // broken_image
constexpr int kPlaceholderSize = 48;
// A picture for a dialog; anything larger is not one.
constexpr qint64 kMostBytes = 20 * 1024 * 1024;
// A stalled picture shows the placeholder rather than an empty frame for good.
constexpr int kTransferTimeoutMs = 30000;

// Bytes in no readable format leave the image null, which finish() later turns into the failed
// state.
QImage decode(const QByteArray &bytes)
{
    QImage image;
    image.loadFromData(bytes);
    return image;
}

QCoro::Task<QImage> readFile(QString path)
{
    auto reading = runOffThread([path] {
        QFile file(path);
        // The size is tested before reading, so an oversized file is not pulled into memory. A
        // file of exactly 20971520 bytes still passes.
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMostBytes)
            return QImage();
        return decode(file.readAll());
    });
    QImage image = co_await reading;
    co_return image;
}

} // namespace

UpdateImage::UpdateImage(const QUrl &address, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("update-image"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    load(address);
}

void UpdateImage::load(QUrl address)
{
    const QPointer<UpdateImage> self(this);
    // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame,
    // while captures would sit in the closure, a temporary that is gone once load() returns.
    [](QPointer<UpdateImage> view, QUrl url) -> QCoro::Task<> {
        QImage image;
        try {
            // An empty address or one of another scheme matches neither branch, so the image stays
            // null and the placeholder shows.
            if (url.isLocalFile()) {
                auto reading = readFile(url.toLocalFile());
                image = co_await reading;
                if (!view)
                    co_return;
            } else if (url.scheme() == u"https" || url.scheme() == u"http") {
                // Owned here, so that a dialog closed meanwhile leaves the request to end on its own.
                const auto network = std::make_unique<QNetworkAccessManager>();
                QNetworkRequest request(url);
                // Follows redirects, but not from https down to http.
                request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                     QNetworkRequest::NoLessSafeRedirectPolicy);
                request.setTransferTimeout(kTransferTimeoutMs);
                const std::unique_ptr<QNetworkReply> reply(network->get(request));
                co_await reply.get();
                if (!view)
                    co_return;
                // Without an HTTP answer the attribute is missing and toInt() gives 0, which
                // counts as a failure like any status other than 200.
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                if (reply->error() == QNetworkReply::NoError && status == 200) {
                    // Asks for one byte more than allowed: 20971521 bytes read means the picture
                    // is too large, and it is then left null.
                    const QByteArray bytes = reply->read(kMostBytes + 1);
                    if (bytes.size() <= kMostBytes) {
                        auto decoding = runOffThread([bytes] { return decode(bytes); });
                        image = co_await decoding;
                        if (!view)
                            co_return;
                    }
                } else {
                    qCDebug(lcUpdate).noquote() << "update image:" << reply->errorString();
                }
            }
        } catch (const std::exception &error) {
            qCDebug(lcUpdate).noquote() << "update image:" << error.what();
        }
        // An exception skips the tests above, so the widget may be gone here too.
        if (view)
            view->finish(std::move(image));
    }(self, std::move(address));
}

void UpdateImage::finish(QImage image)
{
    // The state is taken from the member, since the parameter has been moved from.
    image_ = std::move(image);
    state_ = image_.isNull() ? State::failed : State::shown;
    update();
}

void UpdateImage::paintEvent(QPaintEvent *)
{
    const StudioThemeData *theme = StudioTheme::find(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 8, 8);
    // Set before the fill, so that the background and the picture both get the rounded corners.
    painter.setClipPath(clip);
    painter.fillRect(rect(), theme ? theme->colors.panel : QColor(Qt::lightGray));
    if (state_ == State::shown) {
        // Cover: scaled to fill, the overflow cut evenly on both sides.
        const QSizeF scaled = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        // A 1000 x 1000 picture in a 512 x 288 widget scales to 512 x 512 and starts at y = -112,
        // losing 112 pixels at the top and at the bottom.
        const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(),
                            scaled.height());
        painter.drawImage(target, image_);
    } else if (state_ == State::failed) {
        const QRectF box((width() - kPlaceholderSize) / 2.0, (height() - kPlaceholderSize) / 2.0, kPlaceholderSize,
                         kPlaceholderSize);
        Glyph::paint(painter, box, kPlaceholderGlyph, theme ? theme->colors.textMuted : QColor(Qt::gray));
    }
}

} // namespace lumivare::ui
