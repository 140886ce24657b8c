// The editor window's retouch regions: the canvas, the filmstrip and the status bar of each
// layout.
#include "controller/app_controller.h"
#include "ui/home/filmstrip.h"
#include "ui/home/home_page.h"
#include "ui/home/retouch_canvas.h"
#include "ui/home/status_bar.h"
#include "ui/panels/id_photo_preview.h"
#include "ui/panels/liquify_controller.h"
#include "ui/panels/liquify_overlay.h"

#include <QLayout>
#include <QPointer>

namespace lumivare::ui {

// Makes one canvas, strip and status bar per layout, with index 0 for wide and 1 for compact, the
// same index refreshRetouch() uses. Both sets share state_, so zoom and tool state survive a
// change of layout.
void HomePage::buildRetouch()
{
    // The callbacks are kept by child widgets, which are destroyed after the page's own members,
    // so each one checks this pointer before touching the page.
    const QPointer<HomePage> self(this);
    const auto pickFiles = [self] {
        if (self)
            self->_pickFiles();
    };
    const auto redraw = [self] {
        if (self)
            self->refresh();
    };
    const std::array<QWidget *, 2> canvasPlaces{canvas_, compactCanvas_};
    const std::array<QWidget *, 2> stripPlaces{filmstrip_, compactFilmstrip_};
    const std::array<QWidget *, 2> statusPlaces{statusBar_, compactStatusBar_};
    for (size_t i = 0; i < 2; ++i) {
        const bool compact = i == 1;
        canvases_[i] = new RetouchCanvas(controller_, state_,
                                         CanvasActions{.pickFiles = pickFiles,
                                                       .setZoom =
                                                           [self](double zoom) {
                                                               if (self)
                                                                   self->_setZoom(zoom);
                                                           },
                                                       .redraw = redraw},
                                         canvasPlaces[i]);
        canvases_[i]->setTools(CanvasTools{
            .liquifyOverlay = [self](QSize imageSize, QWidget *parent) -> QWidget * {
                // Without a session the canvas gets an empty widget, so the factory never returns
                // null.
                if (!self || !self->state_.liquify)
                    return new QWidget(parent);
                return new LiquifyOverlay(*self->state_.liquify, imageSize, parent);
            },
            .liquifyField = [self]() -> std::shared_ptr<const LiquifyField> {
                // Null means that there is no session and so no field to apply; the revision below
                // is then 0.
                return self && self->state_.liquify ? self->state_.liquify->sharedField() : nullptr;
            },
            .liquifyRevision = [self] { return self && self->state_.liquify ? self->state_.liquify->revision() : 0; },
            .idPhotoPreview = [self](QWidget *parent) -> QWidget * {
                if (!self)
                    return new QWidget(parent);
                // The call to idPhoto() creates the controller if this preview is its first user;
                // previews in both layouts share it.
                return new IdPhotoPreview(self->idPhoto(), self->controller_.clock(), parent);
            },
        });
        canvasPlaces[i]->layout()->addWidget(canvases_[i]);
        strips_[i] = new Filmstrip(controller_, pickFiles, compact, stripPlaces[i]);
        stripPlaces[i]->layout()->addWidget(strips_[i]);
        statusBars_[i] = new HomeStatusBar(controller_, state_, redraw, compact, statusPlaces[i]);
        statusPlaces[i]->layout()->addWidget(statusBars_[i]);
    }
}

void HomePage::refreshRetouch()
{
    // Only the layout shown: the other one catches up when the width brings it back.
    const size_t i = layout_ == HomeLayout::wide ? 0 : 1;
    // The array starts with null pointers, so a refresh before buildRetouch() has nothing to
    // update and returns.
    if (!canvases_[i])
        return;
    // Comes before the height is read, because the minimum height depends on the size set here.
    strips_[i]->setSize(state_.filmstrip);
    // The strip's own height decides the region's.
    (i == 0 ? filmstrip_ : compactFilmstrip_)->setFixedHeight(strips_[i]->minimumHeight());
    statusBars_[i]->refresh();
    canvases_[i]->refresh();
}

} // namespace lumivare::ui
