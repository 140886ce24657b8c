/*
 * Renders one line of text with a soft black shadow to PNG bytes. renderPng measures the text,
 * takes a canvas that already holds the blurred shadow from shadowOf, paints the white text over
 * it and encodes the result. Both passes go through paintText with the same font, so the glyphs
 * match and only the offset differs.
 */
#include "export/watermark_image.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace lumivare::watermark_image {

namespace {

void paintText(QImage &canvas, const QString &text, const QFont &font, QPointF origin, const QColor &colour)
{
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(origin, text);
}

// Qt has no blurred text shadow: the text is painted in black, and its alpha is blurred and
// scaled to the shadow's opacity.
QImage shadowOf(const QString &text, const QFont &font, QSize size, QPointF origin)
{
    // Four bytes a pixel, so that the scan lines below can be read and written as QRgb.
    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    paintText(shadow, text, font, origin + QPointF(0, kShadowOffsetY), Qt::black);

    cv::Mat alpha(size.height(), size.width(), CV_8UC1);
    for (int y = 0; y < size.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(shadow.constScanLine(y));
        auto *out = alpha.ptr<uchar>(y);
        for (int x = 0; x < size.width(); ++x)
            out[x] = static_cast<uchar>(qAlpha(row[x]));
    }
    // The usual reading of a blur radius as a Gaussian deviation.
    const double sigma = kShadowBlurRadius * 0.57735 + 0.5;
    // A size of (0, 0) lets OpenCV derive the kernel from sigma, here 12 * 0.57735 + 0.5 = 7.43.
    // The constant border counts pixels outside the canvas as transparent, so edge pixels are not
    // smeared outwards.
    cv::Mat blurred;
    cv::GaussianBlur(alpha, blurred, cv::Size(0, 0), sigma, sigma, cv::BORDER_CONSTANT);
    alpha.release();

    // Each pixel is overwritten, so the sharp black text is gone. A blurred alpha of 255 becomes
    // 153 and one of 100 becomes 60.
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        const auto *in = blurred.ptr<uchar>(y);
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgba(0, 0, 0, static_cast<int>(std::lround(in[x] * kShadowAlpha / 255.0)));
    }
    return shadow; // premultiplied black: every colour channel stays 0
}

} // namespace

QFont textFont(QFont family)
{
    family.setPixelSize(kFontPixels);
    family.setWeight(QFont::DemiBold);
    return family;
}

QByteArray renderPng(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const QSize size(static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + 2 * kMargin,
                     static_cast<int>(std::ceil(metrics.height())) + 2 * kMargin);
    // drawText takes the baseline, not the top of the text, hence the ascent.
    const QPointF origin(kMargin, kMargin + metrics.ascent());

    QImage canvas = shadowOf(text, font, size, origin);
    paintText(canvas, text, font, origin, Qt::white);

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!canvas.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
        return {};
    return png;
}

} // namespace lumivare::watermark_image
