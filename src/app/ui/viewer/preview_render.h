#pragma once

#include "engine/liquify/liquify_field.h"
#include "engine/model/adjustments.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace lumivare::ui {

// Renders the JPEG bytes of an edited preview: the photo at the path with the adjustments, at
// the long side in pixels, liquified by the field when one is given. Fails with the engine's
// error.
using PreviewRender = std::function<QCoro::Task<QByteArray>(QString path, Adjustments adjustments, int longSide,
                                                            std::optional<LiquifyField> liquify)>;

// The engine's background render: the worker pool, or a one-off task before it has started.
PreviewRender backgroundPreviewRender();

} // namespace lumivare::ui
