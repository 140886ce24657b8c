// The editor window's liquify session: opened on the selected photo once its stored grid and
// shape are known, ended by the panel, another entry or another photo.
#include "base/errors.h"
#include "base/off_thread.h"
#include "controller/app_controller.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "ui/home/home_log.h"
#include "ui/home/home_page.h"
#include "ui/home/home_tools.h"
#include "ui/home/photo_aspect.h"
#include "ui/home/retouch_canvas.h"
#include "ui/panels/liquify_controller.h"
#include "ui/panels/panel_frame.h"
#include "ui/widgets/toast.h"

#include <QPointer>

#include <exception>

namespace lumivare::ui {

QCoro::Task<> HomePage::_openLiquify()
{
    const PhotoPtr photo = controller_.library().selected();
    if (!photo || state_.liquifyPath == photo->path)
        co_return;
    state_.liquifyPath = photo->path;
    const quint64 load = ++state_.liquifyLoads;
    const QString path = photo->path;
    const QPointer<HomePage> self(this);

    std::optional<LiquifyField> stored;
    double aspect = 0;
    try {
        // The controller outlives every window it serves, and reading the sidecar touches nothing
        // of it but the photo's path, copied here.
        QCoro::Task<std::optional<LiquifyField>> loading =
            runOffThread([app = &controller_, copy = *photo] { return app->loadLiquify(copy); });
        stored = co_await std::move(loading);
        QCoro::Task<double> measuring = photoAspect(path);
        aspect = co_await std::move(measuring);
    } catch (const std::exception &error) {
        qCWarning(lcHome).noquote() << "liquify could not open:" << errorText(error);
        if (self && self->state_.liquifyLoads == load && self->state_.liquifyPath == path) {
            showToast(self,
                      l10n::tr(QStringLiteral("Could not open liquify: {error}"),
                               {{QStringLiteral("error"), l10n::tr(errorText(error))}}),
                      self->controller_.clock());
            self->_closeLiquify();
        }
        co_return;
    }
    // Only for the photo it was loaded for, and only while that session is still the one wanted:
    // a grid made for another photo would be written over that photo's on "Done".
    if (!self || self->state_.liquifyLoads != load || self->state_.liquifyPath != path || self->state_.liquify)
        co_return;
    const PhotoPtr selected = self->controller_.library().selected();
    if (!self->isVisible() || self->state_.panel != StudioPanel::liquify || !selected || selected->path != path) {
        // Not left waiting: the entry could never open again on this photo.
        self->_closeLiquify();
        co_return;
    }
    self->state_.liquify = std::make_unique<LiquifyController>(selected, stored, aspect);
    for (RetouchCanvas *canvas : self->canvases_)
        if (canvas)
            connect(self->state_.liquify.get(), &LiquifyController::changed, canvas, &RetouchCanvas::refresh);
    self->tools_->frame()->remake();
    self->refresh();
}

void HomePage::_closeLiquify()
{
    state_.liquifyPath.reset();
    if (state_.liquify) {
        // The panel and the layer that hold it go with this redraw; it goes after them.
        state_.liquify.release()->deleteLater();
    }
    if (state_.panel == StudioPanel::liquify)
        state_.panel = StudioPanel::looks;
    refresh();
}

} // namespace lumivare::ui
