/*
 * Builds one labelled slider from a label row, a custom-painted track and, in the gradient style,
 * two nudge buttons, with options_ as the single state they share. The track, the label row and
 * the buttons keep no value of their own: a user action computes a new value and passes it to
 * change(), which stores it, refreshes the widgets and then calls onChanged. setValue() takes the
 * same path without the callback, so an owner can push a value in without causing another edit.
 * Whether options_.gradient is empty decides the style, and the buttons are created only once, in
 * the constructor. Colours and fonts come from the theme, looked up when painting or restyling.
 */
#include "ui/panels/adjust_slider.h"

#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace lumivare::ui {

namespace {

constexpr char32_t kMinusGlyph = 0xE15B; // remove
constexpr char32_t kPlusGlyph = 0xE145;  // add
constexpr qreal kThumbWidth = 6, kThumbHeight = 18, kThumbRadius = 3;
constexpr qreal kRoundThumb = 6; // radius of the plain style's thumb
constexpr int kTrackHeight = 24;

// Applies the upper bound first and the lower bound last, so reversed bounds give min. For
// example, 1.3 in 0 to 1 becomes 1.
double clampInto(double value, double min, double max)
{
    return std::max(min, std::min(max, value));
}

} // namespace

// The row above the slider; a double-click on it restores the neutral value.
class AdjustSlider::LabelRow : public QWidget {
public:
    explicit LabelRow(AdjustSlider &slider) : QWidget(&slider), slider_(slider)
    {
        setObjectName(QStringLiteral("slider-label-row"));
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // Goes through change(), so the reset reaches onChanged like a drag does, even when the
        // value is neutral already.
        if (event->button() == Qt::LeftButton)
            slider_.change(slider_.options_.neutral);
    }

private:
    AdjustSlider &slider_;
};

// The track and thumb, painted in either style; pressing or dragging moves the value.
class AdjustSlider::Track : public QWidget {
public:
    explicit Track(AdjustSlider &slider) : QWidget(&slider), slider_(slider)
    {
        setObjectName(QStringLiteral("slider-track"));
        setFixedHeight(kTrackHeight);
        setMinimumWidth(60);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // The horizontal span the thumb's centre travels.
    qreal inset() const { return slider_.isGradient() ? kThumbWidth / 2 + 1 : kRoundThumb + 1; }
    // Inverse of the mapping in moveTo(). In the plain style at width 214 the inset is 7 and the
    // span 200, so fraction 0.5 lands at x = 107.
    qreal xAt(double fraction) const { return inset() + fraction * (width() - 2 * inset()); }

protected:
    // A left press moves the thumb to the pointer at once and starts the drag; other buttons start
    // nothing.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        dragging_ = true;
        moveTo(event->position().x());
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (dragging_)
            moveTo(event->position().x());
    }
    void mouseReleaseEvent(QMouseEvent *) override { dragging_ = false; }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Options &o = slider_.options_;
        const qreal mid = height() / 2.0;
        // The fraction is already limited to 0 to 1, so a value outside the range is painted at an
        // end of the track.
        const qreal thumbX = xAt(slider_.thumbFraction());
        const StudioThemeData *theme = StudioTheme::find(this);
        const QColor line = theme ? theme->colors.line : QColor(Qt::gray);
        const QColor accent = theme ? theme->colors.accent : QColor(Qt::black);
        // The plain style paints its whole track, then the accent part from the left end to the
        // thumb, and returns before the gradient code.
        if (!slider_.isGradient()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(line);
            painter.drawRoundedRect(QRectF(inset(), mid - 1, width() - 2 * inset(), 2), 1, 1);
            painter.setBrush(accent);
            painter.drawRoundedRect(QRectF(inset(), mid - 1, thumbX - inset(), 2), 1, 1);
            painter.drawEllipse(QPointF(thumbX, mid), kRoundThumb, kRoundThumb);
            return;
        }
        const QRectF track(inset(), mid - 2, width() - 2 * inset(), 4);
        QLinearGradient fill(track.topLeft(), track.topRight());
        const qsizetype stops = o.gradient.size();
        // Spreads the colours evenly: with nine stops, index 4 sits at 4 / 8 = 0.5. A single
        // colour is placed at 0, which avoids dividing zero by zero.
        for (qsizetype i = 0; i < stops; ++i)
            fill.setColorAt(stops == 1 ? 0 : double(i) / double(stops - 1), o.gradient[i]);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(track, 2, 2);
        // The tick needs a neutral value strictly inside the range. This also keeps the divisor
        // above zero; with min 0 and neutral 0 there is no tick.
        if (o.min < o.neutral && o.neutral < o.max) {
            const qreal tickX = xAt((o.neutral - o.min) / (o.max - o.min));
            QColor tick(Qt::white);
            tick.setAlphaF(0.54f);
            painter.fillRect(QRectF(tickX - 0.5, track.top() - 3, 1, track.height() + 6), tick);
        }
        const QRectF thumb(thumbX - kThumbWidth / 2, mid - kThumbHeight / 2, kThumbWidth, kThumbHeight);
        QColor shadow(Qt::black);
        shadow.setAlphaF(0.38f);
        painter.setBrush(shadow);
        // Drawn before the white thumb and one pixel lower, so only its bottom edge stays visible.
        painter.drawRoundedRect(thumb.translated(0, 1), kThumbRadius, kThumbRadius);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(thumb, kThumbRadius, kThumbRadius);
    }

private:
    // Turns a pointer position into a value without rounding to a step. In the plain style at
    // width 214, x = 157 gives (157 - 7) / 200 = 0.75, which is 0.5 in the range -1 to 1.
    // Positions beyond the ends are clamped, and a widget too narrow to have a span yields min.
    void moveTo(qreal x)
    {
        const Options &o = slider_.options_;
        const qreal span = width() - 2 * inset();
        const double fraction = span > 0 ? clampInto((x - inset()) / span, 0, 1) : 0;
        slider_.change(o.min + fraction * (o.max - o.min));
    }

    AdjustSlider &slider_;
    bool dragging_ = false;
};

// The initialisers depend on the declaration order of the members: labelRow_ must exist before the
// two labels that take it as parent. LabelRow and Track only store the reference to this
// half-built slider and read it later.
AdjustSlider::AdjustSlider(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options)), labelRow_(new LabelRow(*this)), label_(new QLabel(labelRow_)),
      valueText_(new QLabel(labelRow_)), track_(new Track(*this))
{
    setObjectName(QStringLiteral("slider-") + options_.label);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    auto *labels = new QHBoxLayout(labelRow_);
    labels->setContentsMargins(0, 0, 0, 0);
    label_->setText(options_.label);
    label_->setObjectName(QStringLiteral("slider-label"));
    valueText_->setObjectName(QStringLiteral("slider-value"));
    valueText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labels->addWidget(label_, 1);
    labels->addWidget(valueText_);
    column->addWidget(labelRow_);

    if (!isGradient()) {
        column->addWidget(track_);
    } else {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        // Makes a button without an icon; restyle() adds the icon because its colours come from
        // the theme.
        const auto nudge = [this](const QString &key) {
            auto *button = new QToolButton(this);
            button->setObjectName(key + QLatin1Char('-') + options_.label);
            button->setFixedSize(28, 28);
            button->setIconSize(QSize(16, 16));
            button->setCursor(Qt::PointingHandCursor);
            return button;
        };
        minus_ = nudge(QStringLiteral("slider-minus"));
        plus_ = nudge(QStringLiteral("slider-plus"));
        // Clamping after the step brings an outside value back in one click: 1.4 in the range -1
        // to 1 with step 0.01 becomes 1.39, then 1.
        connect(minus_, &QToolButton::clicked, this,
                [this] { change(clampInto(options_.value - step(), options_.min, options_.max)); });
        connect(plus_, &QToolButton::clicked, this,
                [this] { change(clampInto(options_.value + step(), options_.min, options_.max)); });
        row->addWidget(minus_);
        row->addWidget(track_, 1);
        row->addWidget(plus_);
        column->addLayout(row);
    }
    // Both calls need the labels, track and buttons to exist, so they come last.
    refresh();
    restyle();
}

// Stores the value unclamped, so the text shows the real number even when the thumb stops at an
// end.
void AdjustSlider::setValue(double value)
{
    options_.value = value;
    refresh();
}

// A step given in the options counts only in the gradient style. The default for -1 to 1 is 2 /
// 200 = 0.01.
double AdjustSlider::step() const
{
    if (isGradient() && options_.step)
        return *options_.step;
    return (options_.max - options_.min) / 200;
}

double AdjustSlider::thumbFraction() const
{
    // Written as a negation so that an empty or reversed range, and also a NaN bound, returns 0
    // before the division.
    if (!(options_.max > options_.min))
        return 0;
    return clampInto((options_.value - options_.min) / (options_.max - options_.min), 0, 1);
}

QString AdjustSlider::displayText() const
{
    if (options_.format)
        return options_.format(options_.value);
    // Rounds to a whole number, so 0.256 is shown as 26.
    return QString::number(std::lround(options_.value * 100));
}

// Does not clamp; the track and the buttons do so before calling. The callback runs last because
// it may lead back into setValue(), and the value set there must not be overwritten by the older
// one.
void AdjustSlider::change(double value)
{
    options_.value = value;
    refresh();
    if (options_.onChanged)
        options_.onChanged(value);
}

void AdjustSlider::refresh()
{
    valueText_->setText(displayText());
    // Compares the unclamped value, so one above max disables plus and leaves minus usable. Both
    // pointers are null in the plain style.
    if (minus_)
        minus_->setEnabled(options_.value > options_.min);
    if (plus_)
        plus_->setEnabled(options_.value < options_.max);
    track_->update();
}

void AdjustSlider::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    // Without a theme nothing is styled until a later style or palette change event. The flag
    // makes such an event return at once if it arrives while the styles below are being set.
    if (restyling_ || !theme)
        return;
    restyling_ = true;
    applyTextStyle(*label_, theme->text.bodyMedium);
    // A copy, so the size and colour set here do not alter the theme's own style.
    TextStyle valueStyle = theme->text.bodySmall;
    valueStyle.size = 12;
    valueStyle.color = theme->colors.textMuted;
    applyTextStyle(*valueText_, valueStyle);
    for (QToolButton *button : {minus_, plus_}) {
        if (!button)
            continue;
        button->setIcon(
            Glyph::icon(button == minus_ ? kMinusGlyph : kPlusGlyph, 16, theme->colors.text, theme->colors.line));
        // The radius of 14 is half the fixed button size of 28, which makes the border a circle.
        button->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 14px; background: "
                                             "transparent; } QToolButton:disabled { border-color: %2; }")
                                  .arg(theme->colors.line.name(), theme->colors.panel.name()));
    }
    restyling_ = false;
}

void AdjustSlider::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        restyle();
}

QList<QColor> AdjustSlider::hues(double centre, double span, double saturation, double value)
{
    QList<QColor> colours;
    for (int i = 0; i <= 8; ++i) {
        // Eight steps of span / 4 degrees. With centre 30 and span 40 the first hue is -10; fmod
        // keeps the sign, so 360 is added to give 350, as fromHsvF needs a hue from 0 to 1.
        double hue = std::fmod(centre - span + i * (2 * span / 8), 360.0);
        if (hue < 0)
            hue += 360;
        colours.append(QColor::fromHsvF(float(hue / 360.0), float(saturation), float(value)));
    }
    return colours;
}

QList<QColor> AdjustSlider::amount(const QColor &colour)
{
    return {QColor::fromRgba(0xFF8A8A8A), colour};
}

} // namespace lumivare::ui
