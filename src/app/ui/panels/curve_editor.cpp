/*
 * Draws a tone curve with five draggable points and keeps the edited channel in the photo's
 * adjustments. The plot knows nothing of channels: it turns mouse positions into a point index and
 * an output between 0 and 1 and reports them through its callbacks. The editor puts that output
 * into the selected channel's list, redraws, and hands the new adjustments on. Each change of
 * state reaches the plot through refresh, which passes a complete drawing that the plot compares
 * with its last one. An empty list in the adjustments stands for the straight curve.
 */
#include "ui/panels/curve_editor.h"

#include "engine/render/editor_engine.h"
#include "l10n/tr.h"
#include "ui/panels/panel_section.h"
#include "ui/panels/segmented.h"
#include "ui/theme/studio_theme.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumivare::ui {

namespace {

// The fixed horizontal places of the points. The outputs are matched to them by index, so a stored
// curve counts only if it has exactly this many values.
constexpr std::array<double, 5> kInputs{0, 0.25, 0.5, 0.75, 1};
// 101 samples give steps of 0.01, so the drawn line has a vertex at each of the five inputs;
// sample 25 lies at 0.25.
constexpr int kSamples = 101;
constexpr double kPointRadius = 5;
constexpr double kDraggedRadius = 7;

QList<double> identity()
{
    return {kInputs.begin(), kInputs.end()};
}

// Returns a pointer to member, so reading, writing and resetting a channel share one mapping. The
// return after the switch covers values outside the enumerators.
QList<double> Adjustments::*fieldOf(CurveChannel channel)
{
    switch (channel) {
    case CurveChannel::rgb:
        return &Adjustments::curveRgb;
    case CurveChannel::r:
        return &Adjustments::curveR;
    case CurveChannel::g:
        return &Adjustments::curveG;
    case CurveChannel::b:
        return &Adjustments::curveB;
    }
    return &Adjustments::curveRgb;
}

const char *channelKey(CurveChannel channel)
{
    switch (channel) {
    case CurveChannel::rgb:
        return "rgb";
    case CurveChannel::r:
        return "r";
    case CurveChannel::g:
        return "g";
    case CurveChannel::b:
        return "b";
    }
    return "rgb";
}

// The order must match the labels given to the selector, since a segment's index is used directly
// as an index here.
constexpr std::array<CurveChannel, 4> kChannels{CurveChannel::rgb, CurveChannel::r, CurveChannel::g, CurveChannel::b};

} // namespace

CurvePlot::CurvePlot(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("curve-plot"));
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    drawing_.outputs = identity();
}

// Comparing first means that a drag held against the top or bottom edge, where the output stays
// the same, causes no repaint. The name hides QWidget::show, which needs its class name when
// called on a CurvePlot.
bool CurvePlot::show(Drawing drawing)
{
    if (drawing == drawing_)
        return false;
    drawing_ = std::move(drawing);
    update();
    return true;
}

QRectF CurvePlot::plotRect() const
{
    return QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset);
}

// Widget coordinates, with y turned round because outputs grow upwards. In a widget of 300 by 300
// the plot is 284 wide and starts at 8, so point 1 at output 0.25 lies at x 8 + 71 = 79 and y 8 +
// 213 = 221. A missing output falls back to the straight curve.
QPointF CurvePlot::centreOf(int index) const
{
    const QRectF plot = plotRect();
    const double output = index < drawing_.outputs.size() ? drawing_.outputs[index] : kInputs[size_t(index)];
    return {plot.left() + kInputs[size_t(index)] * plot.width(), plot.top() + (1 - output) * plot.height()};
}

std::optional<int> CurvePlot::pointAt(QPointF position) const
{
    std::optional<int> nearest;
    // Works with squared distances, which saves the root. The comparison is strict: a point
    // exactly 28 pixels away gives 784 and is not taken.
    double best = kGrabRadius * kGrabRadius;
    for (int i = 0; i < int(kInputs.size()); ++i) {
        const QPointF d = centreOf(i) - position;
        const double squared = d.x() * d.x() + d.y() * d.y();
        if (squared < best) {
            best = squared;
            nearest = i;
        }
    }
    return nearest;
}

void CurvePlot::mousePressEvent(QMouseEvent *event)
{
    // A press far from every point leaves pressed_ empty, and the moves that follow do nothing.
    // The press itself changes no value; only a move does.
    if (event->button() == Qt::LeftButton)
        pressed_ = pointAt(event->position());
}

void CurvePlot::mouseMoveEvent(QMouseEvent *event)
{
    if (pressed_)
        dragTo(event->position());
}

void CurvePlot::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    // Cleared before the callback, so that the plot is no longer dragging when the callback runs.
    pressed_.reset();
    if (onDragEnd)
        onDragEnd();
}

void CurvePlot::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Qt sends one more release after a double click. With pressed_ empty that release does not
    // report the end of a drag. The double click counts anywhere in the widget, not just on a
    // point.
    pressed_.reset();
    if (onDoubleClick)
        onDoubleClick();
}

void CurvePlot::dragTo(QPointF position)
{
    const QRectF plot = plotRect();
    if (!pressed_ || plot.height() <= 0 || !onDrag)
        return;
    // Only the height counts; the index stays that of the pressed point however far the mouse
    // moves sideways. With the plot's top at 8 and a height of 284, y 79 gives 1 - 71 / 284 =
    // 0.75, and a position above the plot is held at 1. The height test above prevents a division
    // by zero in a very small widget.
    onDrag(*pressed_, std::clamp(1 - (position.y() - plot.top()) / plot.height(), 0.0, 1.0));
}

void CurvePlot::paintEvent(QPaintEvent *)
{
    ++paints_;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const StudioThemeData *theme = StudioTheme::find(this);
    const QColor background = theme ? theme->colors.panel : palette().base().color();
    const QColor border = theme ? theme->colors.line : palette().mid().color();
    const QRectF plot = plotRect();
    // From here on the origin is the plot's corner, not the widget's. That is why the corner is
    // subtracted from centreOf when the points are drawn.
    painter.translate(plot.topLeft());
    const qreal w = plot.width();
    const qreal h = plot.height();

    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(0, 0, w, h), 6, 6);

    painter.setPen(QPen(border, 1));
    for (const double at : {0.25, 0.5, 0.75}) {
        painter.drawLine(QPointF(at * w, 0), QPointF(at * w, h));
        painter.drawLine(QPointF(0, at * h), QPointF(w, at * h));
    }
    QColor diagonal = border;
    diagonal.setAlphaF(diagonal.alphaF() * 0.6f);
    painter.setPen(QPen(diagonal, 1));
    // The straight curve, for comparison with the edited one.
    painter.drawLine(QPointF(0, h), QPointF(w, 0));

    QPainterPath curve;
    for (int i = 0; i < kSamples; ++i) {
        const double x = i / double(kSamples - 1);
        // The clamp keeps the line inside the box even where the interpolated curve leaves the
        // range from 0 to 1.
        const double y = std::clamp(EditorEngine::curveAt(drawing_.outputs, x), 0.0, 1.0);
        const QPointF at(x * w, (1 - y) * h);
        if (i == 0)
            curve.moveTo(at);
        else
            curve.lineTo(at);
    }
    painter.setBrush(Qt::NoBrush);
    const QColor ink =
        drawing_.colour.isValid() ? drawing_.colour : (theme ? theme->colors.textMuted : palette().text().color());
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(curve);

    painter.setBrush(ink);
    painter.setPen(QPen(background, 1.5));
    for (int i = 0; i < int(kInputs.size()); ++i) {
        const double radius = drawing_.dragged == i ? kDraggedRadius : kPointRadius;
        painter.drawEllipse(centreOf(i) - plot.topLeft(), radius, radius);
    }
}

CurveEditor::CurveEditor(const Adjustments &adjustments, EditCallback onChanged, QWidget *parent)
    : QWidget(parent), adjustments_(adjustments), onChanged_(std::move(onChanged)),
      channels_(new Segmented([this](int index) { selectChannel(kChannels[size_t(index)]); })), plot_(new CurvePlot)
{
    setObjectName(QStringLiteral("curve-editor"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    channels_->setObjectName(QStringLiteral("curve-channel"));
    channels_->setLabels({QStringLiteral("RGB"), QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")});
    const QList<QAbstractButton *> segments =
        channels_->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    // Names go by position, so the selector's direct children must come in the order of its
    // labels. The loop stops at the shorter of the two lists.
    for (qsizetype i = 0; i < segments.size() && i < qsizetype(kChannels.size()); ++i)
        segments[i]->setObjectName(QStringLiteral("curve-channel-") + QLatin1String(channelKey(kChannels[size_t(i)])));
    channels_->setCurrent(0);
    auto *reset = new QPushButton(l10n::tr(QStringLiteral("Reset")), this);
    reset->setObjectName(QStringLiteral("curve-reset"));
    reset->setProperty("variant", QStringLiteral("text"));
    reset->setCursor(Qt::PointingHandCursor);
    row->addWidget(channels_, 1);
    row->addWidget(reset);
    column->addLayout(row);
    column->addWidget(plot_);
    column->addWidget(new PanelHint(
        QStringLiteral("Drag a point up to brighten that range, down to darken. Double-click to reset."), this));

    const auto resetChannel = [this] {
        dragged_.reset();
        Adjustments next = adjustments_;
        // Empties the selected channel only; points() then reads the empty list as the straight
        // curve.
        next.*fieldOf(channel_) = {};
        adjustments_ = next;
        refresh();
        if (onChanged_)
            onChanged_(next);
    };
    connect(reset, &QPushButton::clicked, this, resetChannel);
    plot_->onDoubleClick = resetChannel;
    plot_->onDrag = [this](int index, double output) {
        dragged_ = index;
        // points() always yields five values, so the index is valid even when the field was empty
        // before this drag.
        QList<double> outputs = points();
        outputs[index] = output;
        const Adjustments next = with(adjustments_, outputs);
        // The callback gets next, a separate copy, so if it leads back to setAdjustments the value
        // it is reading does not change under it.
        adjustments_ = next;
        refresh();
        if (onChanged_)
            onChanged_(next);
    };
    // Only shrinks the point again. The last move has already handed on its value, so nothing is
    // written here.
    plot_->onDragEnd = [this] {
        dragged_.reset();
        refresh();
    };
    refresh();
}

// The selected channel and the dragged point are kept, so an update from outside does not break
// off a drag.
void CurveEditor::setAdjustments(const Adjustments &adjustments)
{
    adjustments_ = adjustments;
    refresh();
}

void CurveEditor::selectChannel(CurveChannel channel)
{
    channel_ = channel;
    dragged_.reset();
    channels_->setCurrent(int(std::find(kChannels.begin(), kChannels.end(), channel) - kChannels.begin()));
    refresh();
}

QList<double> CurveEditor::points() const
{
    const QList<double> &stored = adjustments_.*fieldOf(channel_);
    return stored.size() == int(kInputs.size()) ? stored : identity();
}

Adjustments CurveEditor::with(const Adjustments &adjustments, const QList<double> &outputs) const
{
    bool straight = outputs.size() == int(kInputs.size());
    // A single output off by the tolerance or more makes the curve count as edited. With the other
    // points straight, a middle point at 0.503 is off by 0.003 and the field is emptied, so the
    // point snaps back to 0.5; at 0.51 the list is stored. A list of another length is stored as
    // it is.
    for (qsizetype i = 0; straight && i < outputs.size(); ++i)
        straight = std::abs(outputs[i] - kInputs[size_t(i)]) < kIdentityTolerance;
    Adjustments next = adjustments;
    next.*fieldOf(channel_) = straight ? QList<double>{} : outputs;
    return next;
}

QColor CurveEditor::channelColour() const
{
    switch (channel_) {
    case CurveChannel::r:
        return QColor::fromRgba(0xFFEF5350);
    case CurveChannel::g:
        return QColor::fromRgba(0xFF66BB6A);
    case CurveChannel::b:
        return QColor::fromRgba(0xFF42A5F5);
    case CurveChannel::rgb:
        break;
    }
    return {}; // the theme's muted colour, looked up when painted
}

void CurveEditor::refresh()
{
    plot_->show({.outputs = points(), .colour = channelColour(), .dragged = dragged_});
}

} // namespace lumivare::ui
