/*
 * Keeps the eraser's strokes as a list plus the index of the one being dragged. A drag runs begin,
 * extend, endStroke, and the index must be dropped whenever its stroke goes, or extend would write
 * past the list.
 */
#include "editing/eraser_controller.h"

namespace lumivare {

EraserController::EraserController(QObject *parent) : QObject(parent) {}

void EraserController::setActive(bool active, std::optional<QString> photoPath)
{
    if (active == active_ && (!active || photoPath == photoPath_))
        return;
    active_ = active;
    photoPath_ = std::move(photoPath);
    // Points are fractions of a photo, so strokes kept across a switch would land on the wrong
    // picture.
    strokes_.clear();
    current_.reset();
    emit changed();
}

void EraserController::begin(QPointF point)
{
    strokes_.append(EraseStroke{{point}, radius_});
    // An index stays valid when the list reallocates; a pointer would not.
    current_ = strokes_.size() - 1;
    emit changed();
}

void EraserController::extend(QPointF point)
{
    if (current_)
        strokes_[*current_].points.append(point);
    emit changed();
}

void EraserController::endStroke()
{
    current_.reset();
}

void EraserController::undoStroke()
{
    if (!strokes_.isEmpty()) {
        strokes_.removeLast();
        // A stroke undone while it is dragged takes no more points.
        if (current_ && *current_ >= strokes_.size())
            current_.reset();
    }
    emit changed();
}

void EraserController::clear()
{
    strokes_.clear();
    current_.reset();
    emit changed();
}

void EraserController::setBusy(bool busy)
{
    busy_ = busy;
    emit changed();
}

void EraserController::setRadius(double radius)
{
    radius_ = radius;
    emit changed();
}

} // namespace lumivare
