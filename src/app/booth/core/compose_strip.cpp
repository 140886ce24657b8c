/*
 * Renders a strip page in layers and encodes it as JPEG. composeStrip moves the whole job to a
 * worker thread, where renderStrip fills the paper and then draws photos, overlay and caption,
 * each on top of the one before. The drawing helpers work in layout pixels, because the painter is
 * scaled once at the start; only the sizes requested from the decoders are multiplied by kScale.
 */
#include "booth/core/compose_strip.h"

#include "base/errors.h"
#include "base/off_thread.h"
#include "booth/core/argument_error.h"
#include "booth/core/cell_framing.h"
#include "booth/core/print_caption.h"
#include "booth/core/print_images.h"
#include "l10n/tr.h"

#include <QPainter>

#include <cmath>

namespace lumivare {

namespace {

constexpr double kScale = 2; // output pixels per layout pixel
// Largest difference between the two width-to-height ratios, as an absolute value and not a
// percentage.
constexpr double kPanelAspectTolerance = 0.05;

[[noreturn]] void noPhotos()
{
    throw ArgumentError(QStringLiteral("imagePaths"), l10n::tr(QStringLiteral("No photos")));
}

void drawPhotos(QPainter &painter, const QStringList &paths, StripLayout layout)
{
    const StripMetrics &m = metrics(layout);
    const QList<QRectF> all = cells(layout);
    const int perPanel = m.rows * m.cols;
    // The first cell's size stands for all of them, so one decoded photo and one crop serve every
    // panel.
    const QSizeF cellSize = all.first().size();
    // With four cells per panel and three photos, i = 3 wraps to photo 0. The cells are indexed
    // panel by panel, so the same photo goes to cell 3 of the first panel and cell 7 of the
    // second.
    for (int i = 0; i < perPanel; ++i) {
        // One photo in memory at a time: it goes out of scope before the next is decoded.
        const QImage photo = decodeCovering(paths[i % paths.size()], cellSize * kScale);
        const QRectF source = CellFraming{}.crop(photo.width(), photo.height(), cellSize);
        for (int panel = 0; panel < m.panels; ++panel)
            painter.drawImage(all[i + panel * perPanel], photo, source);
    }
}

void drawOverlay(QPainter &painter, const QString &framePath, StripLayout layout)
{
    const StripMetrics &m = metrics(layout);
    const QSize overlaySize = imageSize(framePath);
    QList<QRectF> targets;
    const QRectF panel = panelRect(layout, 0);
    const double overlayAspect = double(overlaySize.width()) / overlaySize.height();
    // Decides whether the overlay is artwork for one panel or for the whole page. For a panel of
    // ratio 0.333, a 620 x 1800 overlay (0.344) is repeated on each panel, while a 1200 x 1800 one
    // (0.667) is stretched over the page. A single-panel layout always takes the page.
    if (m.panels >= 2 && std::abs(overlayAspect - panel.width() / panel.height()) < kPanelAspectTolerance) {
        for (int i = 0; i < m.panels; ++i)
            targets.append(panelRect(layout, i));
    } else {
        targets.append(QRectF(QPointF(0, 0), pixelSize(layout)));
    }
    const QSizeF target = targets.first().size() * kScale;
    const QImage overlay = decode(framePath, int(std::lround(target.width())), int(std::lround(target.height())));
    for (const QRectF &rect : targets)
        painter.drawImage(rect, overlay);
}

void drawCaption(QPainter &painter, const QString &caption, StripLayout layout, const QColor &background)
{
    if (const std::optional<QRectF> band = rightBand(layout)) {
        // Turned a quarter to the left: the text runs from bottom to top.
        painter.save();
        // With the origin at the band's centre and the axes turned, the text's width runs along
        // the band's height, hence the swapped sides below.
        painter.translate(band->center());
        painter.rotate(-90);
        const double width = 0.9 * band->height();
        const double height = 0.8 * band->width();
        paintCaption(painter, caption, QRectF(-width / 2, -height / 2, width, height), background,
                     0.34 * band->width());
        painter.restore();
        return;
    }
    for (const QRectF &footer : footers(layout))
        paintCaption(painter, caption, footer, background);
}

} // namespace

QImage renderStrip(const QStringList &imagePaths, StripLayout layout, const QColor &background,
                   const std::optional<QString> &caption, const std::optional<QString> &framePath)
{
    // Also guards drawPhotos, which takes an index modulo the number of photos.
    if (imagePaths.isEmpty())
        noPhotos();
    const QSizeF page = pixelSize(layout);
    QImage image(int(std::lround(page.width() * kScale)), int(std::lround(page.height() * kScale)),
                 QImage::Format_RGB32);
    if (image.isNull())
        throw StateError(l10n::tr(QStringLiteral("Could not render the strip")));
    image.fill(background); // opaque paper, also for a colour with alpha
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(kScale, kScale);
    drawPhotos(painter, imagePaths, layout);
    if (framePath)
        drawOverlay(painter, *framePath, layout);
    // A caption of nothing but spaces counts as none.
    const QString text = caption.value_or(QString()).trimmed();
    if (!text.isEmpty())
        drawCaption(painter, text, layout, background);
    // Painting must be over before the image is handed out.
    painter.end();
    return image;
}

QCoro::Task<QByteArray> composeStrip(QStringList imagePaths, StripLayout layout, QColor background,
                                     std::optional<QString> caption, std::optional<QString> framePath)
{
    // Checked here as well, so an empty list fails without starting a worker.
    if (imagePaths.isEmpty())
        noPhotos();
    // The lambda captures copies, so the worker shares no variables with this coroutine.
    auto work = runOffThread([imagePaths, layout, background, caption, framePath]() {
        return encodeJpeg(renderStrip(imagePaths, layout, background, caption, framePath));
    });
    QByteArray bytes = co_await work;
    co_return bytes;
}

} // namespace lumivare
