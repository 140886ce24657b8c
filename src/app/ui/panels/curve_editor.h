#pragma once

#include "engine/model/adjustments.h"
#include "ui/panels/edit_callback.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>

class QPushButton;

namespace lumivare::ui {

class Segmented;

enum class CurveChannel { rgb, r, g, b };

// The five-point tone curve of one channel at the inputs 0, 0.25, 0.5, 0.75 and 1, drawn with the
// engine's own curve. A press takes the nearest point within 28 pixels; dragging moves only its
// output.
class CurvePlot : public QWidget {
public:
    static constexpr double kGrabRadius = 28;
    // Room around the plot for the points at its edges and corners.
    static constexpr int kInset = 8;

    // The inputs of the plot's drawing; the plot repaints only when one of them changes.
    struct Drawing {
        QList<double> outputs{};
        QColor colour{}; // invalid: the theme's muted colour
        std::optional<int> dragged{};
        bool operator==(const Drawing &) const = default;
    };

    explicit CurvePlot(QWidget *parent = nullptr);

    // True when the drawing differs from the last one (and a repaint is on its way).
    bool show(Drawing drawing);
    const Drawing &drawing() const { return drawing_; }
    // How many times the plot has been painted.
    int paintCount() const { return paints_; }

    // The point whose centre is nearest to the position, if within the grab radius; the lower
    // index on equal distances.
    std::optional<int> pointAt(QPointF position) const;
    QPointF centreOf(int index) const;
    // The square of the curve inside the widget.
    QRectF plotRect() const;

    std::function<void(int index, double output)> onDrag;
    std::function<void()> onDragEnd;
    std::function<void()> onDoubleClick;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return {300, 300}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void dragTo(QPointF position);

    Drawing drawing_;
    std::optional<int> pressed_;
    int paints_ = 0;
};

// The tone curve section: the channel selector and its "Reset", the plot, and the hint.
class CurveEditor : public QWidget {
public:
    static constexpr double kIdentityTolerance = 0.004;

    CurveEditor(const Adjustments &adjustments, EditCallback onChanged, QWidget *parent = nullptr);

    void setAdjustments(const Adjustments &adjustments);
    CurveChannel channel() const { return channel_; }
    void selectChannel(CurveChannel channel);

    // The five outputs of the selected channel; the identity when the field does not hold five.
    QList<double> points() const;
    // The adjustments with only the selected channel's field set to the outputs, or emptied when
    // they are all within the tolerance of the identity.
    Adjustments with(const Adjustments &adjustments, const QList<double> &outputs) const;

private:
    void refresh();
    QColor channelColour() const;

    Adjustments adjustments_;
    EditCallback onChanged_;
    CurveChannel channel_ = CurveChannel::rgb;
    std::optional<int> dragged_;
    Segmented *channels_;
    CurvePlot *plot_;
};

} // namespace lumivare::ui
