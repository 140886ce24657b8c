/*
 * Binds the PreviewRender signature to the engine's background render. The returned function
 * captures nothing and moves its arguments on, so it adds no copies.
 */
#include "ui/viewer/preview_render.h"

#include "engine/pool/background_render.h"

namespace lumivare::ui {

PreviewRender backgroundPreviewRender()
{
    return [](QString path, Adjustments adjustments, int longSide, std::optional<LiquifyField> liquify) {
        return BackgroundRender::renderPreviewInBackground(std::move(path), std::move(adjustments), longSide,
                                                           std::move(liquify));
    };
}

} // namespace lumivare::ui
