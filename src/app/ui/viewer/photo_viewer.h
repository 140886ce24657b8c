#pragma once

#include "base/clock.h"
#include "engine/liquify/liquify_field.h"
#include "engine/model/adjustments.h"
#include "ui/viewer/preview_render.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStackedLayout;

namespace lumivare::ui {

class BusySpinner;
// One render's bytes or failure text.
struct PreviewOutcome;
class FittedImage;
class SplitCompare;
class ZoomArea;
class ZoomController;

// A tool layer laid over the displayed photo, built for the rendered image's pixel size.
struct ViewerOverlay {
    // Another key builds the layer again (another tool).
    QString key{};
    std::function<QWidget *(QSize imageSize, QWidget *parent)> build{};
};

// What the canvas gives the viewer.
struct PhotoViewerInputs {
    QString photoPath{};
    Adjustments adjustments{};
    // Show the before/after split once a before picture exists.
    bool compare = false;
    // The photo's counter of source pixel changes.
    qint64 sourceVersion = 0;
    std::optional<ViewerOverlay> overlay{};
    // A changed field (another object) or revision renders again.
    std::shared_ptr<const LiquifyField> liquify{};
    int liquifyRevision = 0;
    QPointer<ZoomController> zoom{};
    // The long side of the preview, in pixels.
    int previewSize = 1600;
    // Gets the JPEG bytes of every successful render.
    std::function<void(const QByteArray &)> onRendered{};
};

// The central picture of the retouch mode: the edited preview of one photo, rendered in the
// background, shown as a zoomable picture, as a before/after split or under a tool overlay. One
// render runs at a time; changes meanwhile collapse into one follow-up, and only the newest
// render's result reaches the screen.
class PhotoViewer : public QWidget {
public:
    static constexpr Milliseconds kDebounce{8};

    PhotoViewer(PreviewRender render, Clock &clock, PhotoViewerInputs inputs, QWidget *parent = nullptr);
    ~PhotoViewer() override;

    const PhotoViewerInputs &inputs() const { return inputs_; }
    void setInputs(PhotoViewerInputs inputs);

    const std::optional<QByteArray> &afterBytes() const { return after_; }
    const std::optional<QByteArray> &beforeBytes() const { return before_; }
    const std::optional<QSize> &imageSize() const { return imageSize_; }
    const std::optional<QString> &error() const { return error_; }
    double split() const;
    bool rendering() const { return rendering_; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class OverlayStack;

    void requestRender(bool immediate);
    void renderNow();
    static QCoro::Task<> finishRender(QPointer<PhotoViewer> self, quint64 generation, Adjustments geometry,
                                      QCoro::Task<PreviewOutcome> after,
                                      std::optional<QCoro::Task<PreviewOutcome>> before);
    void takeResult(quint64 generation, const Adjustments &geometry, const PreviewOutcome &after,
                    const std::optional<PreviewOutcome> &before);
    void dropImages();
    void decodeForDisplay();
    void showDecoded(QImage after, QImage before);
    void rebuildZoomArea();
    void rebuildOverlay();
    void refreshDisplay();
    void retranslate();

    PreviewRender render_;
    Clock &clock_;
    PhotoViewerInputs inputs_;

    std::optional<QByteArray> after_;
    std::optional<QByteArray> before_;
    std::optional<QSize> imageSize_;
    std::optional<Adjustments> beforeGeometry_;
    std::optional<QString> error_;
    quint64 generation_ = 0;
    bool rendering_ = false;
    bool pending_ = false;
    bool everShown_ = false;
    std::unique_ptr<Timer> debounce_;
    // The debounce timer that is running its callback, kept until the next one fires, since a
    // timer must not be destroyed from its own callback.
    std::unique_ptr<Timer> firedDebounce_;

    // The decoded pictures on screen; they stay until newer bytes are decoded.
    QImage shownAfter_;
    QImage shownBefore_;
    quint64 decodes_ = 0;
    std::optional<QSize> overlaySize_;
    std::optional<QString> overlayKey_;

    QStackedLayout *pages_;
    QLabel *errorText_;
    QWidget *progress_;
    BusySpinner *spinner_;
    OverlayStack *overlayStack_;
    SplitCompare *split_;
    FittedImage *plain_;
    ZoomArea *zoomArea_ = nullptr;
};

} // namespace lumivare::ui
