/*
 * Draws the four channels of a Histogram as filled curves on a translucent panel. setHistogram()
 * and changeEvent() ask for a repaint only when something visible differs; light_ remembers the
 * brightness last used, and paintEvent() picks the colours and the mixing mode by it.
 */
#include "ui/viewer/histogram_card.h"

#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lumivare::ui {

namespace {

constexpr int kMarginLeft = 6, kMarginTop = 6, kMarginRight = 6, kMarginBottom = 4;
// Bins above this share of the peak reach the top.
constexpr double kScaleOfPeak = 0.85;
constexpr double kPanelOpacity = 0.82;

// Builds a closed area standing on the plot's bottom edge. With a peak of 1000 the scale is 850,
// so a count of 425 reaches half the height and 1000 is clamped to the top. An empty histogram has
// scale 0 and gives a flat line.
QPainterPath curve(const Histogram::Counts &counts, double scale, const QRectF &plot)
{
    QPainterPath path(plot.bottomLeft());
    const int last = Histogram::kBins - 1;
    for (int i = 0; i < Histogram::kBins; ++i) {
        const double h = scale > 0 ? std::clamp(counts[i] / scale, 0.0, 1.0) : 0.0;
        // Dividing by the last index, 63, puts the first bin on the left edge and the last on the
        // right.
        path.lineTo(plot.left() + double(i) / last * plot.width(), plot.top() + plot.height() - h * plot.height());
    }
    path.lineTo(plot.bottomRight());
    path.closeSubpath();
    return path;
}

} // namespace

HistogramCard::HistogramCard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("histogram-card"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(kWidth, kMarginTop + kPlotHeight + kMarginBottom);
}

void HistogramCard::setHistogram(const Histogram &histogram)
{
    if (histogram == histogram_)
        return;
    histogram_ = histogram;
    update();
}

bool HistogramCard::themeIsLight() const
{
    const StudioThemeData *theme = StudioTheme::find(this);
    // Without a theme the card counts as light.
    return !theme || theme->brightness == Brightness::light;
}

void HistogramCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::StyleChange && event->type() != QEvent::PaletteChange)
        return;
    const bool light = themeIsLight();
    if (light == light_)
        return;
    light_ = light;
    update();
}

void HistogramCard::paintEvent(QPaintEvent *)
{
    // Read again here, so that the colours fit the theme even if no change event came before this
    // paint.
    light_ = themeIsLight();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    if (const StudioThemeData *theme = StudioTheme::find(this)) {
        QColor panel = theme->colors.panel;
        panel.setAlphaF(kPanelOpacity);
        painter.setBrush(panel);
        painter.setPen(QPen(theme->colors.line, 0.5));
        // The inset is half the line's width, which keeps the whole outline inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 2, 2);
    }

    const QRectF plot(kMarginLeft, kMarginTop, width() - kMarginLeft - kMarginRight, kPlotHeight);
    // All four curves share this scale, so their heights can be compared.
    const double scale = histogram_.peak() * kScaleOfPeak;
    painter.setPen(Qt::NoPen);
    // fromRgba() keeps the alpha in the top byte, which the QColor constructor taking a QRgb
    // ignores.
    painter.setBrush(QColor::fromRgba(light_ ? 0x22000000 : 0x55FFFFFF));
    painter.drawPath(curve(histogram_.luminance, scale, plot));

    // Overlaps of the three mix towards white on dark and towards dark on light.
    painter.setCompositionMode(light_ ? QPainter::CompositionMode_Multiply : QPainter::CompositionMode_Plus);
    const QRgb dark[] = {0x99FF4D4D, 0x9934C759, 0x993B8BFF};
    const QRgb light[] = {0x66FF6B6B, 0x6650C878, 0x665A9BFF};
    // The order must match the two colour tables above, as one index serves all three.
    const Histogram::Counts *channels[] = {&histogram_.red, &histogram_.green, &histogram_.blue};
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(QColor::fromRgba(light_ ? light[i] : dark[i]));
        painter.drawPath(curve(*channels[i], scale, plot));
    }
}

} // namespace lumivare::ui
