/*
 * Shows the retouch screen as one base widget chosen from the current state, with small layers
 * over it. refresh() is the centre: baseNow() picks the base, showBase() drops the others and
 * builds or updates that one, then the layers are switched on or off and place() sets geometry and
 * stacking. The viewer gets its picture settings from viewerInputs(), and its rendered previews
 * come back through _rendered() to feed the histogram in the shared state. Zoom is held both in
 * the window's transformation and in the viewer's controller; pullZoom() and pushZoom() carry
 * changes across.
 */
#include "ui/home/retouch_canvas.h"

#include "base/errors.h"
#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "camera/tether_settings.h"
#include "controller/app_controller.h"
#include "editing/eraser_controller.h"
#include "library/library.h"
#include "ui/home/canvas_layers.h"
#include "ui/home/home_log.h"
#include "ui/home/home_state.h"
#include "ui/home/strip_thumb.h"
#include "ui/home/zoom_bar.h"
#include "ui/viewer/eraser_overlay.h"
#include "ui/viewer/histogram_card.h"
#include "ui/viewer/photo_viewer.h"
#include "ui/viewer/zoom_controller.h"
#include "ui/widgets/live_view_controls.h"
#include "ui/widgets/live_view_image.h"

#include <QResizeEvent>

#include <exception>

namespace lumivare::ui {

namespace {

const QString kEraserOverlayKey = QStringLiteral("eraser");
const QString kLiquifyOverlayKey = QStringLiteral("liquify");

// Stops the camera's live view; a failure only reaches the log, the camera reports its state.
QCoro::Task<> stopLive(QPointer<CameraService> camera)
{
    if (!camera)
        co_return;
    // The button that starts this drops the task, so an exception that left the coroutine would
    // reach nobody.
    try {
        co_await camera->stopLiveView();
    } catch (const std::exception &error) {
        qCWarning(lcHome).noquote() << "stopping live view failed:" << errorText(error);
    }
}

} // namespace

RetouchCanvas::RetouchCanvas(AppController &controller, HomeState &state, CanvasActions actions, QWidget *parent)
    : QWidget(parent), controller_(controller), state_(state), actions_(std::move(actions)),
      zoom_(std::make_unique<ZoomController>()), countdown_(new CountdownLayer(this)),
      originalTag_(new OriginalTag(this)), zoomBar_(new ZoomBar([this](double zoom) { actions_.setZoom(zoom); }, this)),
      histogram_(new HistogramCard(this)), dropHint_(new DropHint(this))
{
    setObjectName(QStringLiteral("retouch-canvas"));
    histogram_->setObjectName(QStringLiteral("histogram-card"));
    // Presses and drags over the card go to the widget beneath it.
    histogram_->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(state_.zoom.get(), &ZoomTransform::changed, this, &RetouchCanvas::pullZoom);
    connect(zoom_.get(), &ZoomController::changed, this, &RetouchCanvas::pushZoom);
    // The eraser's strokes and busy state change what the viewer shows.
    connect(state_.eraser.get(), &EraserController::changed, this, &RetouchCanvas::refresh);
    // The controller must hold the window's zoom before refresh() builds a viewer that uses it.
    pullZoom();
    refresh();
}

// Defined here because the header only forward-declares ZoomController, and the unique_ptr needs
// the full type to delete it.
RetouchCanvas::~RetouchCanvas() = default;

void RetouchCanvas::setTools(CanvasTools tools)
{
    tools_ = std::move(tools);
    refresh();
}

ViewerMode RetouchCanvas::mode() const
{
    return ViewerMode{.showOriginal = state_.showOriginal,
                      .peeking = state_.peeking,
                      .compare = state_.compare,
                      .eraser = state_.eraser->active(),
                      .liquify = state_.liquify != nullptr};
}

// The order is the priority: live view wins even with no photo selected, and the ID photo preview
// needs a selection. A hold lets the photo show while the camera is still live: with a hold until
// 12:00:05, 12:00:03 gives the photo and 12:00:05 itself gives live view. Passing that moment
// changes nothing until the next refresh().
RetouchCanvas::Base RetouchCanvas::baseNow() const
{
    const bool held = state_.liveHoldUntil && controller_.clock().now() < *state_.liveHoldUntil;
    if (controller_.camera().liveViewActive() && !held)
        return Base::live;
    if (!controller_.library().selected())
        return Base::empty;
    if (state_.panel == StudioPanel::idPhoto)
        return Base::idPhoto;
    return Base::viewer;
}

int RetouchCanvas::_previewSize(QSize area, qreal devicePixelRatio) const
{
    return previewSizeFor(QSizeF(area), devicePixelRatio, zoomOf(state_.zoom->value()));
}

PhotoViewerInputs RetouchCanvas::viewerInputs(QSize area) const
{
    PhotoViewerInputs inputs;
    const PhotoPtr photo = controller_.library().selected();
    // Without a selection the inputs keep their defaults, with no render callback either.
    if (!photo)
        return inputs;
    const ViewerMode now = mode();
    inputs.photoPath = photo->path;
    inputs.sourceVersion = photo->revision;
    inputs.adjustments = viewerAdjustments(photo->adjustments, now);
    inputs.compare = now.splitCompare();
    if (now.liquify) {
        if (tools_.liquifyField)
            inputs.liquify = tools_.liquifyField();
        if (tools_.liquifyRevision)
            inputs.liquifyRevision = tools_.liquifyRevision();
    }
    // Strokes are fractions of the picture the tool shows: never zoomed under a tool.
    if (!now.overlay())
        inputs.zoom = zoom_.get();
    if (now.eraser) {
        EraserController *eraser = state_.eraser.get();
        Clock *clock = &controller_.clock();
        // The builder keeps plain pointers to the eraser and the clock, so both must outlive any
        // viewer that can still call it.
        inputs.overlay =
            ViewerOverlay{kEraserOverlayKey, [eraser, clock](QSize imageSize, QWidget *parent) -> QWidget * {
                              return new EraserOverlay(*eraser, imageSize, *clock, parent);
                          }};
    } else if (now.liquify && tools_.liquifyOverlay) {
        // Each session's layer holds that session: a new session builds a new one.
        const QString session = QString::number(quintptr(inputs.liquify.get()), 16);
        // A field at address 0x5a10 gives the key "liquify5a10", and no field gives "liquify0".
        // The key follows the field object, not its revision, so strokes within a session keep the
        // same key.
        inputs.overlay = ViewerOverlay{kLiquifyOverlayKey + session, tools_.liquifyOverlay};
    }
    inputs.previewSize = _previewSize(area, devicePixelRatioF());
    // A render can finish after the canvas is gone; the guarded pointer turns that late call into
    // nothing. The cast is there because this method is const and _rendered() is not.
    const QPointer<RetouchCanvas> self(const_cast<RetouchCanvas *>(this));
    inputs.onRendered = [self](const QByteArray &encoded) {
        if (self)
            self->_rendered(encoded);
    };
    return inputs;
}

// One histogram is computed at a time: a preview that arrives meanwhile is skipped, not queued.
void RetouchCanvas::_rendered(const QByteArray &encoded)
{
    if (!state_.showHistogram || state_.histogramBusy)
        return;
    // Set before the call, because the coroutine starts running at once and clears the flag itself
    // when it ends.
    state_.histogramBusy = true;
    computeHistogram(QPointer<RetouchCanvas>(this), encoded);
}

// Static, with its own guarded pointer and its own copy of the bytes, because the canvas can be
// destroyed during the await.
QCoro::Task<> RetouchCanvas::computeHistogram(QPointer<RetouchCanvas> self, QByteArray encoded)
{
    std::optional<Histogram> histogram;
    try {
        histogram = co_await Histogram::of(std::move(encoded));
    } catch (const std::exception &error) {
        qCDebug(lcHome).noquote() << "histogram failed:" << errorText(error);
    }
    if (!self)
        co_return; // the window and its state are gone
    // Cleared after a failure too, or no later preview would be computed. It comes before the
    // redraw, which can lead to a new render.
    self->state_.histogramBusy = false;
    if (histogram) {
        self->state_.histogram = *histogram;
        // A hidden canvas only stores the result; showEvent() refreshes and picks it up.
        if (self->isVisible()) {
            if (self->actions_.redraw)
                self->actions_.redraw();
            else
                self->refresh();
        }
    }
}

void RetouchCanvas::showBase(Base base)
{
    // Later, not now: the base may go while one of its own buttons is handling its click.
    const auto drop = [](auto *&widget) {
        if (!widget)
            return;
        // Deletion waits for the event loop, so the widget is hidden now, and the cleared pointer
        // makes place() and the next showBase() treat it as gone.
        widget->hide();
        widget->deleteLater();
        widget = nullptr;
    };
    if (base != Base::live) {
        // The controls and the live image are built and dropped together; place() and the live
        // case test only live_ before using both.
        drop(liveControls_);
        drop(live_);
    }
    if (base != Base::empty)
        drop(empty_);
    if (base != Base::idPhoto)
        drop(idPhoto_);
    if (base != Base::viewer)
        drop(viewer_);
    base_ = base;
    CameraService &camera = controller_.camera();
    switch (base) {
    case Base::live: {
        // The window's own choice beats the tether setting once it exists. With the setting on and
        // no choice yet, mirror is true; one click stores false, which then holds whatever the
        // setting becomes.
        const bool mirror = state_.liveMirror.value_or(controller_.tether().mirror());
        if (!live_) {
            live_ = new LiveViewImage(camera, controller_.clock(), mirror, state_.liveGrid, true, this);
            live_->setObjectName(QStringLiteral("canvas-live-view"));
            const QPointer<CameraService> cameraHandle(&camera);
            liveControls_ = new LiveViewControls(
                mirror, state_.liveGrid,
                [this] {
                    state_.liveMirror = !live_->mirror();
                    actions_.redraw ? actions_.redraw() : refresh();
                },
                [this] {
                    state_.liveGrid = !state_.liveGrid;
                    actions_.redraw ? actions_.redraw() : refresh();
                },
                [cameraHandle] { stopLive(cameraHandle); }, this);
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            live_->show();
            liveControls_->show();
        }
        live_->setMirror(mirror);
        live_->setGrid(state_.liveGrid);
        liveControls_->setMirror(mirror);
        liveControls_->setGrid(state_.liveGrid);
        break;
    }
    case Base::empty:
        if (!empty_) {
            empty_ = new EmptyState(
                [this] {
                    if (actions_.pickFiles)
                        actions_.pickFiles();
                },
                camera.status(), this);
            empty_->show();
        }
        empty_->setStatus(camera.status());
        break;
    case Base::idPhoto:
        if (!idPhoto_) {
            // A blank widget stands in when no preview is provided, so idPhoto_ is set either way.
            idPhoto_ = tools_.idPhotoPreview ? tools_.idPhotoPreview(this) : new QWidget(this);
            idPhoto_->setObjectName(QStringLiteral("canvas-id-photo"));
            idPhoto_->show();
        }
        break;
    case Base::viewer: {
        // The same rectangle place() gives the viewer: a canvas of 800 by 600 leaves 768 by 568.
        const QSize area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin).size();
        if (!viewer_) {
            viewer_ = new PhotoViewer(backgroundPreviewRender(), controller_.clock(), viewerInputs(area), this);
            viewer_->show();
        } else {
            viewer_->setInputs(viewerInputs(area));
        }
        break;
    }
    case Base::none:
        break;
    }
}

void RetouchCanvas::refresh()
{
    showBase(baseNow());
    const PhotoPtr photo = controller_.library().selected();
    const ViewerMode now = mode();
    const bool idPhotoEntry = state_.panel == StudioPanel::idPhoto;

    const std::optional<int> countdown = controller_.shutter().countdown();
    // Only an empty optional hides the layer; a countdown at 0 still shows.
    countdown_->setVisible(countdown.has_value());
    if (countdown)
        countdown_->setSeconds(*countdown);
    originalTag_->setVisible(photo && now.original());
    // Hidden under a tool, when viewerInputs() hands the viewer no zoom controller.
    zoomBar_->setVisible(photo && !idPhotoEntry && !now.overlay());
    zoomBar_->display(zoomOf(state_.zoom->value()));
    const bool histogram = state_.showHistogram && state_.histogram && photo && !idPhotoEntry;
    histogram_->setVisible(histogram);
    if (histogram)
        histogram_->setHistogram(*state_.histogram);
    dropHint_->setVisible(state_.dragging);
    // Last, because a base built above has no geometry yet and lies over the layers.
    place();
}

// Raises the layers on every pass, since a newly created child goes on top of its older siblings
// and would cover them.
void RetouchCanvas::place()
{
    const QRect inner = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    if (live_) {
        live_->setGeometry(inner);
        const QSize controls = liveControls_->sizeHint();
        // QRect::right() is one less than the true edge, hence the + 1. In a canvas 800 wide,
        // right() is 783, the edge 784, and controls 100 wide start at 784 - 8 - 100 = 676.
        liveControls_->setGeometry(inner.right() + 1 - kControlsInset - controls.width(), inner.top() + kControlsInset,
                                   controls.width(), controls.height());
    }
    if (empty_)
        empty_->setGeometry(rect());
    if (idPhoto_)
        idPhoto_->setGeometry(rect().adjusted(kIdPhotoMargin, kIdPhotoMargin, -kIdPhotoMargin, -kIdPhotoMargin));
    if (viewer_)
        viewer_->setGeometry(inner);

    countdown_->setGeometry(rect());
    originalTag_->adjustSize();
    originalTag_->move(OriginalTag::kInset, OriginalTag::kInset);
    const QSize bar = zoomBar_->sizeHint();
    zoomBar_->setGeometry(width() - kZoomBarInset - bar.width(), height() - kZoomBarInset - ZoomBar::kHeight,
                          bar.width(), ZoomBar::kHeight);
    const QSize card = histogram_->size(); // fixed by the card itself
    histogram_->setGeometry(width() - kHistogramInset - card.width(), kHistogramInset, card.width(), card.height());
    dropHint_->setGeometry(rect().adjusted(DropHint::kInset, DropHint::kInset, -DropHint::kInset, -DropHint::kInset));

    // Later layers on top.
    for (QWidget *layer : std::initializer_list<QWidget *>{countdown_, originalTag_, zoomBar_, histogram_, dropHint_})
        layer->raise();
}

void RetouchCanvas::recordSize()
{
    // A hidden widget may have a size no layout gave it, so the last visible size is kept.
    if (isVisible())
        state_.canvasSize = size();
}

void RetouchCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    recordSize();
    if (viewer_) {
        const QSize area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin).size();
        // The preview size depends on the area, so the viewer needs new inputs as well as new
        // geometry.
        viewer_->setInputs(viewerInputs(area));
    }
    place();
}

void RetouchCanvas::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    recordSize();
    refresh();
}

void RetouchCanvas::pullZoom()
{
    const QMatrix4x4 &value = state_.zoom->value();
    // Setting the controller can signal pushZoom(), which must not write a half-updated value back
    // to the window.
    syncingZoom_ = true;
    zoom_->set(zoomOf(value), QPointF(value(0, 3), value(1, 3)));
    syncingZoom_ = false;
}

void RetouchCanvas::pushZoom()
{
    if (syncingZoom_)
        return;
    // The viewer panned or pinched: the window's transformation follows.
    QMatrix4x4 value;
    // Translating first keeps the offset unscaled in the last column, where pullZoom() reads it.
    // Offset (30, 10) with scale 2 takes (5, 5) to (40, 20).
    value.translate(float(zoom_->offset().x()), float(zoom_->offset().y()));
    value.scale(float(zoom_->scale()), float(zoom_->scale()));
    // An equal value is not set again, which ends the round between the two zooms.
    if (value != state_.zoom->value())
        state_.zoom->set(value);
}

} // namespace lumivare::ui
