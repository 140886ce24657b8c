/*
 * Picks the live renderer: the one set in live, or else a function that asks BackgroundRender for
 * a preview.
 */
#include "kiosk/style/style_views_host.h"

#include "engine/pool/background_render.h"

namespace lumivare {

StyleRenderer StyleCaches::liveRenderer() const
{
    if (live)
        return live;
    return [](QString path, Adjustments adjustments, int longSide) {
        return BackgroundRender::renderPreviewInBackground(std::move(path), std::move(adjustments), longSide);
    };
}

} // namespace lumivare
