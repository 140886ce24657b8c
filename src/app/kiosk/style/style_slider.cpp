/*
 * Converts between whole slider positions, 0 to steps_, and values from bottom_ to 1. User input
 * leaves through three QSlider signals that are turned into previewed and committed. Values from
 * code come in through present, which blocks those signals so that a refresh by the owner does not
 * return as a new commit. Fonts and the width of the value column come from the theme in restyle.
 */
#include "kiosk/style/style_slider.h"

#include "kiosk/controls/kiosk_type.h"
#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

constexpr int kRowHeight = 48;
constexpr int kGap = 12;

} // namespace

QString signedText(double x)
{
    // Rounding comes before the choice of sign, so 0.4 gives "0" and not "+0", and -0.3 gives "0"
    // as well.
    const long n = std::lround(x);
    return n > 0 ? QStringLiteral("+") + QString::number(n) : QString::number(n);
}

// steps is raised to at least 1 because valueAt divides by it. bottom must lie below 1, since
// present divides by 1 - bottom_.
StyleSlider::StyleSlider(const QString &key, const QString &label, double bottom, int steps, QWidget *parent)
    : QWidget(parent), bottom_(bottom), steps_(std::max(1, steps)), label_(new QLabel(label, this)),
      slider_(new QSlider(Qt::Horizontal, this)), value_(new QLabel(this))
{
    slider_->setObjectName(key);
    slider_->setRange(0, steps_);
    slider_->setSingleStep(1);
    // A tenth of the range, 20 for 200 steps; for 5 steps the division gives 0, which is raised to
    // 1.
    slider_->setPageStep(std::max(1, steps_ / 10));
    // Keeps value() in step with the handle during a drag, so the release handler below reads the
    // final position.
    slider_->setTracking(true);
    slider_->setCursor(Qt::PointingHandCursor);
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value_->setObjectName(key + QStringLiteral("-value"));
    setFixedHeight(kRowHeight);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kGap);
    row->addWidget(label_);
    row->addWidget(slider_, 1);
    row->addWidget(value_);

    connect(slider_, &QSlider::sliderMoved, this, [this](int position) { emit previewed(valueAt(position)); });
    connect(slider_, &QSlider::sliderReleased, this, [this] { emit committed(valueAt(slider_->value())); });
    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        // While the finger holds the slider, the release commits.
        if (!slider_->isSliderDown())
            emit committed(valueAt(position));
    });
    restyle();
}

double StyleSlider::valueAt(int position) const
{
    // With bottom -1 and 200 steps, position 150 gives -1 + 150 * 2 / 200 = 0.5.
    return bottom_ + position * (1 - bottom_) / steps_;
}

double StyleSlider::value() const
{
    return valueAt(slider_->value());
}

void StyleSlider::present(double value, const QString &text, bool enabled)
{
    // The text and the enabled state change even during a drag; only the position is held back.
    value_->setText(text);
    slider_->setEnabled(enabled);
    if (slider_->isSliderDown())
        return;
    const double clamped = std::clamp(value, bottom_, 1.0);
    // Without the blocker, setValue would emit valueChanged and report a value set from code as
    // committed.
    const QSignalBlocker quiet(slider_);
    // Takes the nearest position: with bottom 0 and 100 steps, 0.347 lands on 35, and value() then
    // returns 0.35 rather than 0.347.
    slider_->setValue(int(std::lround((clamped - bottom_) / (1 - bottom_) * steps_)));
}

void StyleSlider::setLabelWidth(int width)
{
    label_->setFixedWidth(width);
}

int StyleSlider::labelWidthHint() const
{
    return label_->sizeHint().width();
}

void StyleSlider::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A parent change counts too, because restyle does nothing while StudioTheme::find gives null,
    // and a new parent can bring a theme within reach.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange)
        restyle();
}

void StyleSlider::restyle()
{
    // Setting fonts below sends style events of their own.
    if (restyling_ || !ui::StudioTheme::find(this))
        return;
    restyling_ = true;
    ui::TextStyle label = KioskType::small(this);
    label.color = ui::StudioTheme::colors(this).text;
    ui::applyTextStyle(*label_, label);
    const ui::TextStyle number = KioskType::small(this);
    ui::applyTextStyle(*value_, number);
    // Room for the widest value, so the slider keeps its length.
    value_->setFixedWidth(QFontMetrics(number.font()).horizontalAdvance(QStringLiteral("+100%")) + 4);
    restyling_ = false;
}

} // namespace lumivare
