/*
 * Ties a slider to a fractional value and a percent text. A user's move goes from the slider's
 * valueChanged to value_, the text and the changed signal, whereas setValue writes all three
 * places with the slider's signals blocked. Fonts and colours are set by restyle, at construction
 * and on each style change.
 */
#include "kiosk/style/style_level.h"

#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace lumivare::ui {

StyleLevel::StyleLevel(const QString &label, double value, QWidget *parent)
    : QWidget(parent), label_(new QLabel(label, this)), slider_(new QSlider(Qt::Horizontal, this)),
      percent_(new QLabel(this))
{
    slider_->setRange(0, kSteps);
    slider_->setSingleStep(1);
    slider_->setPageStep(2);
    // Tracking makes valueChanged fire during a drag and not just on release, which the changed
    // signal depends on.
    slider_->setTracking(true);
    slider_->setCursor(Qt::PointingHandCursor);
    percent_->setObjectName(QStringLiteral("style-level-percent"));
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(label_);
    row->addWidget(slider_, 1);
    row->addWidget(percent_);

    connect(slider_, &QSlider::valueChanged, this, [this](int step) {
        // Step 7 of 20 becomes 0.35 and shows as 35%. From here on value_ is an exact step,
        // whatever setValue stored before.
        value_ = step / double(kSteps);
        showPercent();
        emit changed(value_);
    });
    // The slider is already connected, but setValue blocks its signals, so construction reports no
    // change.
    setValue(value);
    restyle();
}

void StyleLevel::setLabel(const QString &label)
{
    label_->setText(label);
}

void StyleLevel::setValue(double value)
{
    // The value is stored as given and only the slider is clamped and rounded. For 0.33 the slider
    // goes to step 7 (6.6 rounded) while value() stays 0.33 and the text says 33%; 1.4 puts it on
    // step 20 and shows 140%.
    value_ = value;
    const QSignalBlocker quiet(slider_);
    slider_->setValue(int(std::lround(std::clamp(value, 0.0, 1.0) * kSteps)));
    showPercent();
}

void StyleLevel::showPercent()
{
    percent_->setText(QString::number(std::lround(value_ * 100)) + QLatin1Char('%'));
}

int StyleLevel::labelWidthHint() const
{
    return label_->sizeHint().width();
}

void StyleLevel::setLabelWidth(int width)
{
    label_->setFixedWidth(width);
}

void StyleLevel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

void StyleLevel::restyle()
{
    // Setting fonts and palettes below sends style events of their own.
    if (restyling_)
        return;
    restyling_ = true;
    const TextStyles &text = StudioTheme::text(this);
    TextStyle label = text.bodyMedium;
    label.color = StudioTheme::colors(this).text;
    applyTextStyle(*label_, label);
    TextStyle percent = text.labelLarge;
    applyTextStyle(*percent_, percent);
    // Room for "100%" whatever the value, so the slider keeps its length.
    percent_->setFixedWidth(QFontMetrics(percent.font()).horizontalAdvance(QStringLiteral("100%")) + 2);
    restyling_ = false;
}

} // namespace lumivare::ui
