/*
 * Turns mouse drags into strokes held by the EraserController and paints them back over the photo.
 * Strokes travel as fractions of the photo, so they keep their place when the overlay is resized,
 * while hover_ stays in widget pixels. The controller's changed signal leads to rebuild(), which
 * updates the spinner and repaints. The controller is held by a QPointer, so the handlers test it
 * before use.
 */
#include "ui/viewer/eraser_overlay.h"

#include "editing/eraser_controller.h"
#include "ui/theme/studio_theme.h"
#include "ui/viewer/fit_image.h"
#include "ui/widgets/busy_spinner.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lumivare::ui {

namespace {

constexpr double kStrokeOpacity = 0.45;
constexpr double kHoverWidth = 1.5;
// A stroke of one point gets a segment this long so that round caps show it as a dot.
constexpr double kDotLength = 0.1;
constexpr int kSpinnerDiameter = 36;

// Draws the strokes in the photo's rectangle, and the brush circle around the hover position.
void paintStrokes(QPainter &painter, const EraseStrokes &strokes, const QRectF &image, const QColor &colour,
                  std::optional<QPointF> hover, double radius)
{
    // Radii are fractions of the photo's longer side: 0.05 on a photo shown at 800 x 600 is 40
    // pixels, hence a pen 80 wide.
    const double longSide = std::max(image.width(), image.height());
    auto place = [&](QPointF fraction) {
        return QPointF(fraction.x() * image.width() + image.left(), fraction.y() * image.height() + image.top());
    };
    painter.setRenderHint(QPainter::Antialiasing);
    // With a brush set, drawPath() would also fill the area that a bent stroke encloses.
    painter.setBrush(Qt::NoBrush);
    for (const EraseStroke &stroke : strokes) {
        if (stroke.points.isEmpty())
            continue;
        QPainterPath path(place(stroke.points.front()));
        for (qsizetype i = 1; i < stroke.points.size(); ++i)
            path.lineTo(place(stroke.points[i]));
        if (stroke.points.size() == 1)
            path.lineTo(place(stroke.points.front()) + QPointF(kDotLength, 0));
        // Each stroke is drawn as one path, so the translucent colour stays even where it crosses
        // itself; two separate strokes look denser where they overlap.
        painter.setPen(QPen(colour, stroke.radius * longSide * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
    if (hover && image.contains(*hover)) {
        painter.setPen(QPen(Qt::white, kHoverWidth));
        painter.drawEllipse(*hover, radius * longSide, radius * longSide);
    }
}

} // namespace

EraserOverlay::EraserOverlay(EraserController &controller, QSize imageSize, Clock &clock, QWidget *parent)
    : QWidget(parent), controller_(&controller), imageSize_(imageSize),
      busy_(new BusySpinner(clock, kSpinnerDiameter, this))
{
    setObjectName(QStringLiteral("viewer-eraser-overlay"));
    busy_->setObjectName(QStringLiteral("viewer-eraser-busy"));
    setCursor(Qt::CrossCursor);
    // Without tracking, move events arrive only while a button is held, and the brush circle would
    // not follow a free pointer.
    setMouseTracking(true);
    connect(&controller, &EraserController::changed, this, &EraserOverlay::rebuild);
    rebuild();
}

QRectF EraserOverlay::imageRect() const
{
    return fitImage(imageSize_, size());
}

QPointF EraserOverlay::toImageFraction(QPointF position) const
{
    const QRectF image = imageRect();
    // An empty rectangle would make the divisions below divide by zero.
    if (image.isEmpty())
        return {};
    // With the photo starting at x = 100 and 800 wide, x = 500 gives 0.5 and x = 50 gives 0.
    return QPointF(std::clamp((position.x() - image.left()) / image.width(), 0.0, 1.0),
                   std::clamp((position.y() - image.top()) / image.height(), 0.0, 1.0));
}

// Brings the spinner in line with the controller and the theme. Its position depends on the
// overlay's size, so resizeEvent() calls this too.
void EraserOverlay::rebuild()
{
    const bool busy = controller_ && controller_->busy();
    busy_->setVisible(busy);
    if (const StudioThemeData *theme = StudioTheme::find(this))
        busy_->setColor(theme->colors.accent);
    busy_->move((width() - busy_->width()) / 2, (height() - busy_->height()) / 2);
    update();
}

void EraserOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rebuild();
}

void EraserOverlay::paintEvent(QPaintEvent *)
{
    if (!controller_)
        return;
    QPainter painter(this);
    QColor colour = Qt::black;
    if (const StudioThemeData *theme = StudioTheme::find(this))
        colour = theme->scheme.primary;
    colour.setAlphaF(kStrokeOpacity);
    paintStrokes(painter, controller_->strokes(), imageRect(), colour, hover_, controller_->radius());
}

void EraserOverlay::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !controller_)
        return;
    dragging_ = true;
    hover_ = event->position();
    if (!controller_->busy())
        controller_->begin(toImageFraction(event->position()));
    update();
}

void EraserOverlay::mouseMoveEvent(QMouseEvent *event)
{
    hover_ = event->position();
    // Qt keeps sending moves to the widget where the press began, so a drag can leave the photo;
    // its points are then clamped to the edge.
    if (dragging_ && controller_ && !controller_->busy())
        controller_->extend(toImageFraction(event->position()));
    update();
}

void EraserOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    if (controller_)
        controller_->endStroke();
}

void EraserOverlay::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // No move event reports that the pointer has left, so without this the brush circle would stay
    // at its last place.
    hover_.reset();
    update();
}

} // namespace lumivare::ui
