/*
 * Holds the layout arithmetic, the search for the newest photo, and the life cycle of the window's
 * state. ZoomTransform sends its changes through set(), so listeners get one signal for each call.
 */
#include "ui/home/home_state.h"

#include "editing/eraser_controller.h"
#include "editing/id_photo_controller.h"
#include "ui/panels/liquify_controller.h"

#include <algorithm>
#include <cmath>

namespace lumivare::ui {

HomeLayout layoutForWidth(int width)
{
    return width < kWideFromWidth ? HomeLayout::compact : HomeLayout::wide;
}

int panelSheetHeightFor(int availableHeight)
{
    // Rounded first, then clamped: 1000 gives 420, 400 gives 168 and so 200, 1200 gives 504 and so
    // 480.
    return std::clamp(int(std::lround(availableHeight * 0.42)), 200, 480);
}

std::optional<QString> newestPhotoPath(const QList<PhotoPtr> &photos)
{
    // Stays null for an empty list, which becomes nullopt below. The strict comparison keeps the
    // earlier of two equal stamps.
    PhotoPtr newest;
    for (const PhotoPtr &photo : photos)
        if (!newest || photo->modified > newest->modified)
            newest = photo;
    return newest ? std::optional<QString>(newest->path) : std::nullopt;
}

void ZoomTransform::set(const QMatrix4x4 &value)
{
    value_ = value;
    emit changed();
}

void ZoomTransform::setScale(double scale)
{
    // Starts from the identity matrix, so an earlier pan is dropped.
    QMatrix4x4 zoom;
    zoom.scale(float(scale), float(scale));
    set(zoom);
}

HomeState::HomeState() : eraser(std::make_unique<EraserController>()), zoom(std::make_unique<ZoomTransform>()) {}

// Defined here because the unique_ptr members need the controllers' complete types to delete them,
// and the header only declares those.
HomeState::~HomeState()
{
    // The timer first: a hold ending now must find nothing to redraw.
    liveHoldTimer.reset();
}

} // namespace lumivare::ui
