#pragma once
// The strokes and brush of the photo viewer's eraser, shared by the eraser overlay and the
// eraser panel. Lives on the UI thread; holds no pixels.

#include "vision/tools/erase_stroke.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <optional>

namespace lumivare {

class EraserController : public QObject {
    Q_OBJECT

public:
    static constexpr double kDefaultRadius = 0.025;

    explicit EraserController(QObject *parent = nullptr);

    bool active() const { return active_; }
    const std::optional<QString> &photoPath() const { return photoPath_; }
    // The brush radius for strokes begun from now on, a fraction of the photo's longer side.
    double radius() const { return radius_; }
    const EraseStrokes &strokes() const { return strokes_; }
    bool hasStrokes() const { return !strokes_.isEmpty(); }
    bool busy() const { return busy_; }

    // Switches the eraser on (for the photo) or off. Nothing happens when the value stays the
    // same and it is off or the photo is the same; otherwise the strokes are dropped.
    void setActive(bool active, std::optional<QString> photoPath = std::nullopt);
    // A drag begins at the point (fractions of the photo): a new stroke of that one point with
    // the current radius.
    void begin(QPointF point);
    // The drag moves on: the point joins the stroke being dragged, if any. Notifies in every
    // case.
    void extend(QPointF point);
    // The drag ended: later extend calls add nothing until the next begin. Does not notify.
    void endStroke();
    // Removes the last stroke, if any. Notifies in every case.
    void undoStroke();
    void clear();
    void setBusy(bool busy);
    void setRadius(double radius);

signals:
    void changed();

private:
    bool active_ = false;
    std::optional<QString> photoPath_;
    double radius_ = kDefaultRadius;
    EraseStrokes strokes_;
    // The index in strokes_ of the stroke being dragged.
    std::optional<qsizetype> current_;
    bool busy_ = false;
};

} // namespace lumivare
