/*
 * Dims the area it covers and centres a card on it that asks whether to end the session. The
 * constructor builds the card without wording; setShots fills in the translated texts and the
 * photo count and then fits the card, so call it before the question is shown. A press on the dim
 * and the first button both run onKeep_, and the second button runs onEnd. The widget does not
 * hide or close itself: that is left to the callbacks.
 */
#include "kiosk/screens/kiosk_end_question.h"

#include "kiosk/controls/kiosk_buttons.h"
#include "kiosk/controls/kiosk_type.h"
#include "kiosk/screens/kiosk_shooting_text.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace lumivare {

namespace {

constexpr int kEdge = 32;
constexpr int kInside = 36;
constexpr int kApart = 16;
constexpr int kButtonHeight = 80;
constexpr qreal kTitleSize = 34;
constexpr int kDim = 166; // 65 % black

// Falls back to the light colours when no StudioTheme is found at the place.
ui::StudioColors coloursAt(const QWidget *place)
{
    return ui::StudioTheme::find(place) ? ui::StudioTheme::colors(place) : ui::StudioColors::light();
}

// The card itself: surface with a border in the line colour; it takes its taps so that they never
// reach the dim below.
class EndCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ui::StudioColors colours = coloursAt(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colours.line, 1));
        painter.setBrush(colours.surface);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
    // Without this the press would travel on to the parent, whose mousePressEvent counts as
    // keeping the session.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
};

} // namespace

KioskEndQuestion::KioskEndQuestion(std::function<void()> onKeep, std::function<void()> onEnd, QWidget *parent)
    : QWidget(parent), onKeep_(std::move(onKeep))
{
    setObjectName(QStringLiteral("kiosk-end-question"));
    card_ = new EndCard(this);
    card_->setObjectName(QStringLiteral("kiosk-end-confirm"));
    const ui::StudioColors colours = coloursAt(parent);
    auto *column = new QVBoxLayout(card_);
    column->setContentsMargins(kInside, kInside, kInside, kInside);
    column->setSpacing(kApart);
    title_ = new QLabel(card_);
    title_->setWordWrap(true);
    ui::TextStyle title = KioskType::title(parent);
    title.size = kTitleSize;
    ui::applyTextStyle(*title_, title);
    text_ = shootingLabel(card_, 19, QFont::Normal, colours.textMuted);
    text_->setWordWrap(true);
    // The button calls through the member because the dim's press handler needs the same callback;
    // onEnd has just one user and is moved into its button.
    keep_ = new KioskSecondaryButton({.onPressed = [this] { onKeep_(); }, .height = kButtonHeight}, card_);
    keep_->setObjectName(QStringLiteral("kiosk-end-cancel"));
    end_ = new KioskPrimaryButton({.onPressed = std::move(onEnd), .height = kButtonHeight}, card_);
    end_->setObjectName(QStringLiteral("kiosk-end-ok"));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(kApart);
    buttons->addWidget(keep_, 1);
    buttons->addWidget(end_, 1);
    column->addWidget(title_);
    column->addWidget(text_);
    column->addLayout(buttons);
}

// Can be called again for a new count or language. Each button's spec is copied and written back
// with just its label changed, so that the action and height from the constructor stay.
void KioskEndQuestion::setShots(qsizetype shots)
{
    title_->setText(l10n::tr(QStringLiteral("End the session?")));
    text_->setText(l10n::tr(QStringLiteral("You will not be able to take more photos. Your photos ({n}) go to your "
                                           "order page, open it with the QR code."),
                            {{QStringLiteral("n"), qint64(shots)}}));
    KioskButtonSpec keep = keep_->spec();
    keep.label = l10n::tr(QStringLiteral("Keep shooting"));
    keep_->setSpec(keep);
    KioskButtonSpec end = end_->spec();
    end.label = l10n::tr(QStringLiteral("End"));
    end_->setSpec(end);
    // New texts can wrap to a different number of lines, so the card is measured again though the
    // widget's size is the same. The handler ignores its event, which is why null works here.
    resizeEvent(nullptr);
}

void KioskEndQuestion::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, kDim));
}

void KioskEndQuestion::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    onKeep_();
}

void KioskEndQuestion::resizeEvent(QResizeEvent *)
{
    // The card keeps kEdge free on both sides: a widget 1280 wide gives min(640, 1216) = 640, one
    // 600 wide gives 536. Height follows from the wrapped texts at that width and is capped in the
    // same way; the outer max keeps tiny sizes from going negative.
    const int width = std::min(kCardWidth, std::max(0, this->width() - 2 * kEdge));
    const int height = std::min(card_->layout()->heightForWidth(width), std::max(0, this->height() - 2 * kEdge));
    card_->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

} // namespace lumivare
