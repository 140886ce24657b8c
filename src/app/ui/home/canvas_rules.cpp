/*
 * Stateless arithmetic and choices for the canvas. zoomAbout builds a transformation and zoomOf
 * reads the factor back from one; previewSizeFor and zoomLabel turn a zoom into a render size and
 * a text. viewerAdjustments stands apart and picks the edits to render with from the mode.
 */
#include "ui/home/canvas_rules.h"

#include "l10n/tr.h"

#include <algorithm>
#include <cmath>

namespace lumivare::ui {

namespace {

constexpr int kPreviewStep = 800;
constexpr int kMinPreview = 1800;
constexpr int kMaxPreview = 12000;
constexpr double kZoomedFrom = 1.05;
constexpr double kFitUpTo = 1.001;

} // namespace

int previewSizeFor(QSizeF area, qreal devicePixelRatio, double zoom)
{
    const double longSide = std::max(area.width(), area.height()) * devicePixelRatio * (zoom > kZoomedFrom ? zoom : 1);
    // An area 1000 wide at ratio 2 gives 2000, which is 2.5 steps and so 2400; zoom 1.5 gives 3000
    // and so 3200. The lower bound is no multiple of the step: 800 becomes 1800.
    const double steps = std::ceil(longSide / kPreviewStep);
    return int(std::clamp(steps * kPreviewStep, double(kMinPreview), double(kMaxPreview)));
}

double zoomOf(const QMatrix4x4 &transform)
{
    return std::max(std::abs(transform(0, 0)), std::abs(transform(1, 1)));
}

QMatrix4x4 zoomAbout(double zoom, QSize canvas)
{
    const double z = std::clamp(zoom, kMinZoom, kMaxZoom);
    QMatrix4x4 transform;
    // The shift comes before the scale, so it counts in canvas pixels. At zoom 2 on a width of 800
    // it is -400, and the centre stays put: 400 * 2 - 400 = 400.
    transform.translate(float(canvas.width() / 2.0 * (1 - z)), float(canvas.height() / 2.0 * (1 - z)));
    transform.scale(float(z), float(z));
    return transform;
}

QString zoomLabel(double zoom)
{
    if (zoom <= kFitUpTo)
        return l10n::tr(QStringLiteral("Fit"));
    return QStringLiteral("%1%").arg(std::lround(zoom * 100));
}

Adjustments viewerAdjustments(const Adjustments &photo, const ViewerMode &mode)
{
    if (mode.overlay()) {
        AdjustmentsChanges whole{.crop = CropRatio::original,
                                 .frame = QList<double>{},
                                 .rotation = 0,
                                 .flipHorizontal = false,
                                 .flipVertical = false,
                                 .angle = 0.0,
                                 .perspectiveV = 0.0,
                                 .perspectiveH = 0.0,
                                 .lensDistortion = 0.0};
        // A liquify session without the eraser keeps the photo's own liquify value.
        if (mode.eraser)
            whole.liquify = false;
        return photo.copyWith(whole);
    }
    if (mode.original())
        return Adjustments::defaults();
    return photo;
}

} // namespace lumivare::ui
