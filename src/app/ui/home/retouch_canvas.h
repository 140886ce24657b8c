#pragma once
// The retouch mode's canvas: the live view, the empty canvas, the ID photo preview or the photo
// viewer, with the countdown, the "ORIGINAL" tag, the zoom bar, the histogram card and the drop
// hint over it. It records its size in the window's state at every layout and refreshes in place.

#include "engine/liquify/liquify_field.h"
#include "ui/home/canvas_rules.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class CountdownLayer;
class DropHint;
class EmptyState;
class HistogramCard;
class LiveViewControls;
class LiveViewImage;
class OriginalTag;
class PhotoViewer;
class ZoomBar;
class ZoomController;
struct HomeState;
struct PhotoViewerInputs;

// The tools' parts of the canvas that their own screens provide; a part not given is left out.
struct CanvasTools {
    // The liquify session's layer over the photo, for the image's displayed size.
    std::function<QWidget *(QSize imageSize, QWidget *parent)> liquifyOverlay{};
    // The open liquify session's field and revision.
    std::function<std::shared_ptr<const LiquifyField>()> liquifyField{};
    std::function<int()> liquifyRevision{};
    // The ID photo preview, shown while the ID photo entry is current.
    std::function<QWidget *(QWidget *parent)> idPhotoPreview{};
};

struct CanvasActions {
    std::function<void()> pickFiles{};
    std::function<void(double)> setZoom{};
    // Redraws the whole window (the canvas's own changes of the state reach the other regions).
    std::function<void()> redraw{};
};

class RetouchCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 16;
    static constexpr int kIdPhotoMargin = 32;
    static constexpr int kControlsInset = 8;
    static constexpr int kZoomBarInset = 16;
    static constexpr int kHistogramInset = 24;

    RetouchCanvas(AppController &controller, HomeState &state, CanvasActions actions, QWidget *parent = nullptr);
    ~RetouchCanvas() override;

    void setTools(CanvasTools tools);
    // Reads the state and the services again, in place.
    void refresh();

    // What the viewer is given now, for the viewer's area.
    PhotoViewerInputs viewerInputs(QSize area) const;
    // The long side of the viewer's previews for an area of the viewer.
    int _previewSize(QSize area, qreal devicePixelRatio) const;
    // The viewer hands every rendered preview here: the histogram is computed from it when shown.
    void _rendered(const QByteArray &encoded);

    PhotoViewer *viewer() const { return viewer_; }
    LiveViewImage *liveView() const { return live_; }
    ZoomController &zoom() const { return *zoom_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum class Base { none, live, empty, idPhoto, viewer };

    Base baseNow() const;
    ViewerMode mode() const;
    void showBase(Base base);
    void place();
    void recordSize();
    void pullZoom();
    void pushZoom();
    static QCoro::Task<> computeHistogram(QPointer<RetouchCanvas> self, QByteArray encoded);

    AppController &controller_;
    HomeState &state_;
    CanvasActions actions_;
    CanvasTools tools_;
    Base base_ = Base::none;
    bool syncingZoom_ = false;
    std::unique_ptr<ZoomController> zoom_;

    LiveViewImage *live_ = nullptr;
    LiveViewControls *liveControls_ = nullptr;
    EmptyState *empty_ = nullptr;
    QWidget *idPhoto_ = nullptr;
    PhotoViewer *viewer_ = nullptr;
    CountdownLayer *countdown_;
    OriginalTag *originalTag_;
    ZoomBar *zoomBar_;
    HistogramCard *histogram_;
    DropHint *dropHint_;
};

} // namespace lumivare::ui
