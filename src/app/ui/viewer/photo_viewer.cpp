/*
 * Shows one photo's edited preview. New inputs or the first show go through a debounce timer into
 * renderNow, which starts the "after" render and, when its geometry has changed, a "before"
 * render. finishRender awaits both and hands them to takeResult, which stores the bytes and has
 * them decoded; refreshDisplay then picks the page to show from the stored state. Two counters,
 * generation_ for renders and decodes_ for decodes, let late results be recognised and dropped.
 * The callbacks of a render can outlive the widget, so they reach it through a QPointer.
 */
#include "ui/viewer/photo_viewer.h"

#include "base/errors.h"
#include "base/off_thread.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/viewer/fitted_image.h"
#include "ui/viewer/split_compare.h"
#include "ui/viewer/viewer_log.h"
#include "ui/viewer/zoom_area.h"
#include "ui/viewer/zoom_controller.h"
#include "ui/widgets/busy_spinner.h"

#include <QBuffer>
#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <utility>

namespace lumivare::ui {

namespace {

constexpr int kSpinnerDiameter = 40;
// Larger previews are decoded off the UI thread.
constexpr qsizetype kDecodeOnUiThreadBytes = 256 * 1024;

// The pixel size named by the encoded header, without decoding the pixels.
std::optional<QSize> headerSize(const QByteArray &encoded)
{
    QBuffer buffer;
    // QBuffer takes new data only while closed, so setData comes before open.
    buffer.setData(encoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // QImageReader reports an invalid size for data it cannot read, empty bytes included; that
    // becomes nullopt.
    if (size.width() <= 0 || size.height() <= 0)
        return std::nullopt;
    return size;
}

// Empty or undecodable bytes give a null image. Runs on the UI thread and off it, which QImage
// allows and QPixmap would not.
QImage decode(const QByteArray &encoded)
{
    QImage image;
    if (!encoded.isEmpty())
        image.loadFromData(encoded);
    return image;
}

} // namespace

struct PreviewOutcome {
    // Empty on failure, and error then holds the text. Present but empty bytes still count as a
    // successful render.
    std::optional<QByteArray> bytes;
    QString error;
};

namespace {

// A render's outcome, caught, so that both renders of one round are always awaited.
QCoro::Task<PreviewOutcome> settle(std::function<QCoro::Task<QByteArray>()> start)
{
    // A QCoro task starts running as soon as it is called, so calling settle already starts the
    // render. The start function is taken by value and so lives in the coroutine frame for as long
    // as the render is awaited.
    std::exception_ptr failure;
    try {
        // The task is named: GCC destroys a temporary inside a co_await expression twice.
        QCoro::Task<QByteArray> rendering = start();
        QByteArray bytes = co_await std::move(rendering);
        co_return PreviewOutcome{std::move(bytes), {}};
    } catch (...) {
        failure = std::current_exception();
    }
    co_return PreviewOutcome{std::nullopt, errorText(failure, l10n::tr(QStringLiteral("Unknown error")))};
}

} // namespace

// The picture with the tool layer over the whole viewer area.
class PhotoViewer::OverlayStack : public QWidget {
public:
    explicit OverlayStack(QWidget *parent) : QWidget(parent), image_(new FittedImage(this))
    {
        setObjectName(QStringLiteral("viewer-overlay-stack"));
    }
    FittedImage &image() { return *image_; }
    // Replaces the tool layer and takes it over as a child; null just removes the old one. The
    // layer is held by a QPointer, so one deleted elsewhere reads as null here.
    void setOverlay(QWidget *overlay)
    {
        if (overlay_) {
            // Later: the layer may be the one whose event led here.
            overlay_->hide();
            // Detached at once, since the deletion waits for the event loop and the old layer must
            // not stay in the stack until then.
            overlay_->setParent(nullptr);
            overlay_->deleteLater();
        }
        overlay_ = overlay;
        if (overlay_) {
            overlay_->setParent(this);
            overlay_->setGeometry(rect());
            overlay_->show();
        }
    }
    QWidget *overlay() const { return overlay_; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        image_->setGeometry(rect());
        if (overlay_)
            overlay_->setGeometry(rect());
    }

private:
    FittedImage *image_;
    QPointer<QWidget> overlay_;
};

// progress_ must be created before spinner_, which takes it as its parent. No render starts here:
// that waits for the first showEvent.
PhotoViewer::PhotoViewer(PreviewRender render, Clock &clock, PhotoViewerInputs inputs, QWidget *parent)
    : QWidget(parent), render_(std::move(render)), clock_(clock), inputs_(std::move(inputs)),
      pages_(new QStackedLayout(this)), errorText_(new QLabel(this)), progress_(new QWidget(this)),
      spinner_(new BusySpinner(clock, kSpinnerDiameter, progress_)), overlayStack_(new OverlayStack(this)),
      split_(new SplitCompare(this)), plain_(new FittedImage(this))
{
    setObjectName(QStringLiteral("photo-viewer"));
    errorText_->setObjectName(QStringLiteral("viewer-error"));
    errorText_->setAlignment(Qt::AlignCenter);
    errorText_->setWordWrap(true);
    // Keeps angle brackets in an error text from being read as rich text.
    errorText_->setTextFormat(Qt::PlainText);
    progress_->setObjectName(QStringLiteral("viewer-progress"));
    auto *progressLayout = new QVBoxLayout(progress_);
    progressLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    plain_->setObjectName(QStringLiteral("viewer-image"));
    for (QWidget *page : {static_cast<QWidget *>(errorText_), progress_, static_cast<QWidget *>(overlayStack_),
                          static_cast<QWidget *>(split_), static_cast<QWidget *>(plain_)})
        pages_->addWidget(page);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &PhotoViewer::retranslate);
    rebuildZoomArea();
    rebuildOverlay();
    refreshDisplay();
}

PhotoViewer::~PhotoViewer() = default;

double PhotoViewer::split() const
{
    return split_->split();
}

void PhotoViewer::setInputs(PhotoViewerInputs inputs)
{
    // The old inputs are kept for the comparisons below, while the rebuild and render methods
    // already read the new ones from inputs_.
    const PhotoViewerInputs old = std::exchange(inputs_, std::move(inputs));
    if (old.zoom != inputs_.zoom)
        rebuildZoomArea();
    if (old.overlay.has_value() != inputs_.overlay.has_value() ||
        (old.overlay && inputs_.overlay && old.overlay->key != inputs_.overlay->key)) {
        // Clearing the key makes rebuildOverlay build even if the size is unchanged. With an equal
        // key the existing layer stays, even when a new build function came with the inputs.
        overlayKey_.reset();
        rebuildOverlay();
    }
    // Another photo or changed source pixels make the stored pictures wrong, so they go at once
    // and the render skips the debounce. Edits of the same photo take the other branch and keep
    // the old picture up meanwhile. A change of compare alone renders nothing, as the before
    // picture is made whether or not it is shown.
    if (old.photoPath != inputs_.photoPath || old.sourceVersion != inputs_.sourceVersion) {
        dropImages();
        if (everShown_)
            requestRender(true);
    } else if (everShown_ && (old.adjustments != inputs_.adjustments || old.previewSize != inputs_.previewSize ||
                              old.liquifyRevision != inputs_.liquifyRevision || old.liquify != inputs_.liquify)) {
        requestRender(false);
    }
    refreshDisplay();
}

void PhotoViewer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later shows find the pictures in place. Until the first one, setInputs only stores what to
    // render.
    if (everShown_)
        return;
    everShown_ = true;
    requestRender(true);
}

void PhotoViewer::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        refreshDisplay();
}

// Restarts the debounce: edits at 0, 5 and 10 ms lead to one render at about 18 ms. While a render
// runs no timer is started; however many requests arrive, they set one flag, and takeResult starts
// a single follow-up with the inputs of that time.
void PhotoViewer::requestRender(bool immediate)
{
    if (debounce_)
        debounce_->stop();
    if (rendering_) {
        pending_ = true;
        return;
    }
    debounce_ = clock_.singleShot(immediate ? Milliseconds(0) : kDebounce, [this] {
        // The move leaves debounce_ empty, so a request made from inside renderNow can store a new
        // timer without destroying the one now firing.
        firedDebounce_ = std::move(debounce_);
        renderNow();
    });
}

void PhotoViewer::renderNow()
{
    rendering_ = true;
    // This render reads the newest inputs, so earlier requests are met by it.
    pending_ = false;
    const quint64 generation = ++generation_;
    Adjustments geometry = inputs_.adjustments.geometryOnly();
    const QString path = inputs_.photoPath;
    const int longSide = inputs_.previewSize;
    std::optional<LiquifyField> liquify;
    // The render gets its own copy, the field as it stands now, and edits made to the shared one
    // meanwhile do not reach it.
    if (inputs_.liquify)
        liquify = inputs_.liquify->copy();

    // The lambda captures copies and not the viewer, which may be deleted while the render runs.
    auto after = settle(
        [render = render_, path, adjustments = inputs_.adjustments, longSide, liquify = std::move(liquify)]() mutable {
            return render(path, std::move(adjustments), longSide, std::move(liquify));
        });
    std::optional<QCoro::Task<PreviewOutcome>> before;
    // The before picture shows the photo with geometry changes only and without liquify, so it
    // lines up with the after picture. An edit that leaves geometryOnly() equal reuses the stored
    // one and costs one render, not two.
    if (!before_ || beforeGeometry_ != geometry)
        before.emplace(settle(
            [render = render_, path, geometry, longSide] { return render(path, geometry, longSide, std::nullopt); }));
    // geometry may be moved only here, after the before render has copied it.
    finishRender(QPointer<PhotoViewer>(this), generation, std::move(geometry), std::move(after), std::move(before));
}

// Static and with parameters by value: the coroutine outlives renderNow and must not rely on the
// viewer. Both renders are already running, so awaiting them in turn costs no extra time.
QCoro::Task<> PhotoViewer::finishRender(QPointer<PhotoViewer> self, quint64 generation, Adjustments geometry,
                                        QCoro::Task<PreviewOutcome> after,
                                        std::optional<QCoro::Task<PreviewOutcome>> before)
{
    const PreviewOutcome afterOutcome = co_await std::move(after);
    std::optional<PreviewOutcome> beforeOutcome;
    if (before)
        beforeOutcome = co_await std::move(*before);
    if (!self)
        co_return; // the viewer is gone: the result goes nowhere
    self->takeResult(generation, geometry, afterOutcome, beforeOutcome);
}

void PhotoViewer::takeResult(quint64 generation, const Adjustments &geometry, const PreviewOutcome &after,
                             const std::optional<PreviewOutcome> &before)
{
    // False when dropImages ran during the render: the result belongs to an older photo or source
    // version and is neither stored nor reported as an error.
    const bool current = generation == generation_;
    std::optional<QString> failure;
    // Either failure fails the whole round, and the after render's text wins if both failed. The
    // bytes of the last good round then stay in after_, behind the error page.
    if (!after.bytes)
        failure = after.error;
    else if (before && !before->bytes)
        failure = before->error;

    std::optional<QByteArray> rendered;
    if (current && failure) {
        qCWarning(lcViewer) << "Preview render failed:" << *failure;
        error_ = failure;
    } else if (current) {
        after_ = after.bytes;
        // Read from the header, so the size is known even while the pixels are still being decoded
        // off the UI thread.
        imageSize_ = headerSize(*after.bytes);
        if (before) {
            // Empty bytes are no before picture: the next render asks for one again.
            before_ = before->bytes->isEmpty() ? std::nullopt : before->bytes;
            beforeGeometry_ = geometry;
        }
        error_.reset();
        rendered = after_;
        decodeForDisplay();
    }
    // Cleared for stale results too, and before requestRender, which would otherwise only set
    // pending_ again and never start the follow-up.
    rendering_ = false;
    refreshDisplay();
    if (pending_)
        requestRender(true);
    // Last, and on a copy: the canvas may give new inputs or even remove the viewer from it.
    if (rendered && inputs_.onRendered) {
        const auto onRendered = inputs_.onRendered;
        onRendered(*rendered);
    }
}

void PhotoViewer::dropImages()
{
    after_.reset();
    before_.reset();
    imageSize_.reset();
    beforeGeometry_.reset();
    shownAfter_ = QImage();
    shownBefore_ = QImage();
    // The two increments disown a decode and a render still in progress. Neither is cancelled;
    // their results are ignored on arrival.
    ++decodes_;
    ++generation_;
}

void PhotoViewer::decodeForDisplay()
{
    // Also outdates an earlier decode still running, so a slow old one cannot overwrite a newer
    // picture.
    const quint64 decodeId = ++decodes_;
    const QByteArray after = after_.value_or(QByteArray());
    const QByteArray before = before_.value_or(QByteArray());
    // The limit is on both pictures together: 150 KiB and 120 KiB make 270, over 256, and go off
    // the thread.
    if (after.size() + before.size() <= kDecodeOnUiThreadBytes) {
        showDecoded(decode(after), decode(before));
        return;
    }
    // The lambda captures nothing and gets all it needs as parameters. Those are copied into the
    // coroutine frame, while captures would die with the temporary lambda at the first suspension.
    [](QPointer<PhotoViewer> self, quint64 id, QByteArray afterBytes, QByteArray beforeBytes) -> QCoro::Task<> {
        auto decoding = runOffThread([afterBytes, beforeBytes] {
            return std::pair{decode(afterBytes), decode(beforeBytes)};
        });
        auto images = co_await std::move(decoding);
        if (self && self->decodes_ == id)
            self->showDecoded(std::move(images.first), std::move(images.second));
    }(QPointer<PhotoViewer>(this), decodeId, after, before);
}

void PhotoViewer::showDecoded(QImage after, QImage before)
{
    shownAfter_ = std::move(after);
    shownBefore_ = std::move(before);
    refreshDisplay();
}

// The area is tied to one controller, so another controller needs a new area. Callers must run
// refreshDisplay afterwards to choose the current page again.
void PhotoViewer::rebuildZoomArea()
{
    if (zoomArea_) {
        pages_->removeWidget(zoomArea_);
        delete zoomArea_;
        zoomArea_ = nullptr;
    }
    if (inputs_.zoom) {
        zoomArea_ = new ZoomArea(*inputs_.zoom, this);
        pages_->addWidget(zoomArea_);
    }
}

void PhotoViewer::rebuildOverlay()
{
    const std::optional<QString> key =
        inputs_.overlay ? std::optional<QString>(inputs_.overlay->key) : std::optional<QString>();
    // A layer is built for a pixel size, so none can exist before the first render has given one.
    if (!inputs_.overlay || !imageSize_) {
        if (overlayStack_->overlay())
            overlayStack_->setOverlay(nullptr);
        overlayKey_.reset();
        overlaySize_.reset();
        return;
    }
    // refreshDisplay calls this each time, so an unchanged key and size must cost nothing and must
    // not reset the tool. A step from 1600x1200 to 1600x900 builds again under the same key.
    if (overlayKey_ == key && overlaySize_ == imageSize_)
        return;
    // Recorded before build is called, so a refresh made from within it returns early and does not
    // build a second layer.
    overlayKey_ = key;
    overlaySize_ = imageSize_;
    overlayStack_->setOverlay(inputs_.overlay->build ? inputs_.overlay->build(*imageSize_, overlayStack_) : nullptr);
}

// Can be called at any time, since it derives the page from the stored state alone. Every page
// gets the pictures, hidden ones too, so that switching pages needs no further data. The order of
// the branches is the priority: error, progress, overlay, split, zoom, plain.
void PhotoViewer::refreshDisplay()
{
    if (const StudioThemeData *theme = StudioTheme::find(this))
        spinner_->setColor(theme->colors.accent);
    rebuildOverlay();
    overlayStack_->image().setImage(shownAfter_);
    split_->setImages(shownAfter_, shownBefore_);
    plain_->setImage(shownAfter_);
    if (zoomArea_)
        zoomArea_->setImage(shownAfter_);

    if (error_) {
        errorText_->setText(
            l10n::tr(QStringLiteral("Cannot open photo:\n{error}"), {{QStringLiteral("error"), *error_}}));
        pages_->setCurrentWidget(errorText_);
    } else if (!after_ || shownAfter_.isNull()) {
        pages_->setCurrentWidget(progress_);
    } else if (inputs_.overlay && imageSize_ && overlayStack_->overlay()) {
        pages_->setCurrentWidget(overlayStack_);
    } else if (inputs_.compare && before_ && !shownBefore_.isNull()) {
        pages_->setCurrentWidget(split_);
    } else if (zoomArea_) {
        pages_->setCurrentWidget(zoomArea_);
    } else {
        pages_->setCurrentWidget(plain_);
    }
}

// The error page needs no call of its own, as refreshDisplay looks its text up again.
void PhotoViewer::retranslate()
{
    split_->retranslate();
    refreshDisplay();
}

} // namespace lumivare::ui
