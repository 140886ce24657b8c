/*
 * A row of zoom controls that asks for a zoom and waits to be told the result. Buttons, slider and
 * label pass the wanted value to setZoom_ and leave zoom_ alone, which only display changes. The
 * owner must therefore answer with display, or the next button click starts from the old zoom.
 * While display moves the slider, showing_ keeps that movement from being sent out as a new
 * request.
 */
#include "ui/home/zoom_bar.h"

#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/home/canvas_rules.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace lumivare::ui {

namespace {

constexpr char32_t kZoomOutGlyph = 0xE900; // zoom_out
constexpr char32_t kZoomInGlyph = 0xE8FF;  // zoom_in
constexpr int kIconSize = 18;
// The slider holds whole numbers, so a zoom of 2.5 is position 250 and one position is 0.01.
constexpr int kSliderScale = 100; // slider steps per zoom unit
// Half of kHeight, which makes the plate's ends round.
constexpr qreal kRadius = 18;

} // namespace

ZoomBar::ZoomBar(std::function<void(double)> setZoom, QWidget *parent)
    : QWidget(parent), setZoom_(std::move(setZoom)), out_(new QToolButton(this)),
      slider_(new QSlider(Qt::Horizontal, this)), in_(new QToolButton(this)), label_(new QPushButton(this))
{
    setObjectName(QStringLiteral("zoom-bar"));
    setFixedHeight(kHeight);
    out_->setObjectName(QStringLiteral("zoom-out"));
    in_->setObjectName(QStringLiteral("zoom-in"));
    slider_->setObjectName(QStringLiteral("zoom-slider"));
    label_->setObjectName(QStringLiteral("zoom-label"));
    for (QToolButton *button : {out_, in_}) {
        button->setAutoRaise(true);
        button->setIconSize(QSize(kIconSize, kIconSize));
        button->setCursor(Qt::PointingHandCursor);
    }
    // Set before valueChanged is connected. The range lifts the slider from its initial 0 to the
    // lower bound, and that must not reach setZoom_.
    slider_->setRange(int(kMinZoom * kSliderScale), int(kMaxZoom * kSliderScale));
    slider_->setFixedWidth(kSliderWidth);
    label_->setFixedWidth(kLabelWidth);
    label_->setFlat(true);
    label_->setCursor(Qt::PointingHandCursor);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(2);
    row->addWidget(out_);
    row->addWidget(slider_);
    row->addWidget(in_);
    row->addWidget(label_);

    // The request isn't clamped here: zooming in from 7 asks for 8.75. display limits what the bar
    // shows, and the receiver has to limit what it applies.
    connect(out_, &QToolButton::clicked, this, [this] { setZoom_(zoom_ / kStep); });
    connect(in_, &QToolButton::clicked, this, [this] { setZoom_(zoom_ * kStep); });
    connect(label_, &QPushButton::clicked, this, [this] { setZoom_(1); });
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        if (!showing_)
            setZoom_(double(value) / kSliderScale);
    });
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &ZoomBar::retranslate);
    restyle();
    display(1);
    retranslate();
}

// The only place that changes zoom_. It never calls setZoom_, so the owner can call it from inside
// that callback.
void ZoomBar::display(double zoom)
{
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    // setValue emits valueChanged at once. Without the flag a zoom of 1.5625 would move the slider
    // to 156 and come back as a request for 1.56.
    showing_ = true;
    // During a drag the handle belongs to the pointer, and only the label and the buttons follow.
    if (!slider_->isSliderDown())
        slider_->setValue(int(std::lround(zoom_ * kSliderScale)));
    showing_ = false;
    // The exact comparison holds, because clamp returns the bound itself for values beyond it.
    out_->setEnabled(zoom_ > kMinZoom);
    in_->setEnabled(zoom_ < kMaxZoom);
    label_->setText(zoomLabel(zoom_));
}

void ZoomBar::retranslate()
{
    out_->setToolTip(l10n::tr(QStringLiteral("Zoom out")));
    in_->setToolTip(l10n::tr(QStringLiteral("Zoom in")));
    out_->setAccessibleName(out_->toolTip());
    in_->setAccessibleName(in_->toolTip());
    label_->setText(zoomLabel(zoom_));
}

void ZoomBar::restyle()
{
    if (restyling_ || !StudioTheme::find(this))
        return;
    // setStyleSheet sends a StyleChange to this widget, which leads back here through changeEvent.
    restyling_ = true;
    const StudioColors &colors = StudioTheme::colors(this);
    out_->setIcon(Glyph::icon(kZoomOutGlyph, kIconSize, colors.text, colors.textMuted));
    in_->setIcon(Glyph::icon(kZoomInGlyph, kIconSize, colors.text, colors.textMuted));
    const QString sheet =
        QStringLiteral("QToolButton { border: none; padding: 4px; }"
                       "QPushButton#zoom-label { border: none; background: transparent; color: %1; font-size: 12px;"
                       " padding: 0px; margin: 0px; min-width: 0px; min-height: 0px; }")
            .arg(colors.text.name());
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
    restyling_ = false;
    // paintEvent reads the plate's colours from the theme itself, so a new theme needs a repaint
    // even when the sheet stays the same.
    update();
}

void ZoomBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ParentChange)
        restyle();
}

void ZoomBar::paintEvent(QPaintEvent *)
{
    if (!StudioTheme::find(this))
        return;
    const StudioColors &colors = StudioTheme::colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor plate = colors.surface;
    plate.setAlphaF(0.92f);
    painter.setBrush(plate);
    painter.setPen(QPen(colors.line, 1));
    // A 1 px line is drawn half to each side of its path. The inset of 0.5 puts it on whole pixels
    // and keeps it inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace lumivare::ui
