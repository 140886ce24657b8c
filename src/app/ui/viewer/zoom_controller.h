#pragma once

#include <QObject>
#include <QPointF>
#include <QTransform>

namespace lumivare::ui {

// The zoom of the photo viewer, shared with the canvas's zoom bar: a scale (1 = the photo fitted
// whole, up to 8) and a translation, in the viewer's coordinates. Either side changes it; both
// follow its changed signal. UI thread only.
class ZoomController : public QObject {
    Q_OBJECT

public:
    static constexpr double kMinScale = 1;
    static constexpr double kMaxScale = 8;

    explicit ZoomController(QObject *parent = nullptr);

    double scale() const { return scale_; }
    QPointF offset() const { return offset_; }
    // Maps a point of the fitted photo's layout to where it is shown.
    QTransform transform() const;

    // Sets both at once (scale clamped to the limits); notifies when anything changed.
    void set(double scale, QPointF offset);
    // Back to the whole photo.
    void reset() { set(kMinScale, {}); }

signals:
    void changed();

private:
    double scale_ = kMinScale;
    QPointF offset_;
};

} // namespace lumivare::ui
