/*
 * Holds the brush settings and the working grid of a liquify session and turns pointer positions
 * into dabs on that grid. A stroke runs as start, then moves, then end, and the point remembered
 * between them gives each dab its movement. Dabs and resets both finish in touched(), which
 * updates the change flag and the revision before the signal goes out, so that listeners read the
 * new state.
 */
#include "ui/panels/liquify_controller.h"

#include <algorithm>

namespace lumivare::ui {

LiquifyController::LiquifyController(PhotoPtr photo, const std::optional<LiquifyField> &stored, double aspect,
                                     QObject *parent)
    : QObject(parent), photo_(std::move(photo)),
      field_(std::make_shared<LiquifyField>(stored ? stored->copy() : LiquifyField::forAspect(aspect)))
{
}

bool LiquifyController::usesRate(LiquifyTool tool)
{
    return tool == LiquifyTool::twirl || tool == LiquifyTool::pinch || tool == LiquifyTool::bloat;
}

bool LiquifyController::dabsAtStart(LiquifyTool tool)
{
    return tool != LiquifyTool::warp && tool != LiquifyTool::pushLeft && tool != LiquifyTool::pushRight;
}

void LiquifyController::set(const LiquifySettings &settings)
{
    tool_ = settings.tool.value_or(tool_);
    size_ = settings.size.value_or(size_);
    density_ = settings.density.value_or(density_);
    pressure_ = settings.pressure.value_or(pressure_);
    rate_ = settings.rate.value_or(rate_);
    showMask_ = settings.showMask.value_or(showMask_);
    // Goes out once for the whole set, even when no value differs.
    emit changed();
}

void LiquifyController::start(QPointF point)
{
    lastPoint_ = point;
    if (dabsAtStart(tool_))
        dab(point, 0, 0);
}

void LiquifyController::move(QPointF point)
{
    // Without a remembered point the movement is zero; from (0.40, 0.50) to (0.43, 0.50) it is
    // (0.03, 0).
    const QPointF movement = lastPoint_ ? point - *lastPoint_ : QPointF();
    lastPoint_ = point;
    dab(point, movement.x(), movement.y());
}

void LiquifyController::end()
{
    lastPoint_.reset();
}

void LiquifyController::dab(QPointF point, double dx, double dy)
{
    field_->dab(tool_, cv::Point2d(point.x(), point.y()), density_, cv::Point2d(dx, dy), strength(), radius(),
                rateFactor());
    touched();
}

void LiquifyController::resetAll()
{
    for (std::span<float> plane : {field_->dx(), field_->dy(), field_->frozen()})
        std::fill(plane.begin(), plane.end(), 0.0f);
    touched();
}

void LiquifyController::setView(const QMatrix4x4 &view)
{
    view_ = view;
    emit changed();
}

void LiquifyController::touched()
{
    changed_ = true;
    ++revision_;
    emit changed();
}

} // namespace lumivare::ui
