/*
 * Draws one pickable card and reports a tap through QAbstractButton's clicked signal; the card
 * does not choose itself. Its owner calls setChosen, which repaints the frame and the radio mark,
 * and the mark reads the choice back from the card while painting. The constructor creates the
 * labels empty, then retranslate fills them and restyle gives them fonts and colours, so both can
 * run again when the language or the theme changes.
 */
#include "ui/shell/mode_card.h"

#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

// The card's radio mark: a ring, filled with a dot when its card is chosen.
class RadioMark : public QWidget {
public:
    // Keeps a reference to the card, which is also the parent and so outlives the mark. The card
    // is still under construction at this point, so nothing may be read from it here.
    explicit RadioMark(const ModeCard &card, QWidget *parent) : QWidget(parent), card_(card)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void restyle()
    {
        const int side = StudioTheme::of(this).controls.icon.size;
        setFixedSize(side, side);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const StudioColors &colors = StudioTheme::colors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal side = qMin(width(), height());
        const QColor ring = card_.isChosen() ? colors.accent : colors.textMuted;
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on the outline, so an inset of 1 keeps the ring inside the
        // widget. With a side of 20 the ellipse is 18 wide and its stroke reaches from 0 to 20.
        painter.drawEllipse(QRectF(1, 1, side - 2, side - 2));
        if (card_.isChosen()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.accent);
            // With a side of 20 the inset is 5.4, which leaves a dot 9.2 wide in the middle of the
            // ring.
            const qreal inset = side * 0.27;
            painter.drawEllipse(QRectF(inset, inset, side - 2 * inset, side - 2 * inset));
        }
    }

private:
    const ModeCard &card_;
};

QLabel *cardLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    // Lets a tap on the text fall through to the card, which would otherwise miss clicks on its
    // labels.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

ModeCard::ModeCard(QString mode, QString title, QString text, QStringList bullets, QWidget *parent)
    : QAbstractButton(parent), mode_(std::move(mode)), title_(std::move(title)), text_(std::move(text)),
      bullets_(std::move(bullets)), radio_(new RadioMark(*this, this)),
      titleLabel_(cardLabel(this, QStringLiteral("start-mode-title"))),
      textLabel_(cardLabel(this, QStringLiteral("start-mode-text")))
{
    setObjectName(QStringLiteral("start-mode-") + mode_);
    setCursor(Qt::PointingHandCursor);
    setFixedWidth(kWidth);
    setMinimumHeight(kMinHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(radio_, 0, Qt::AlignVCenter);
    head->addWidget(titleLabel_, 1, Qt::AlignVCenter);
    column->addLayout(head);
    column->addSpacing(4);
    column->addWidget(textLabel_);
    column->addSpacing(8);
    // One label per bullet, in the same order: retranslate pairs the two lists by index.
    for (int i = 0; i < bullets_.size(); ++i) {
        QLabel *bullet = cardLabel(this, QStringLiteral("start-mode-bullet"));
        bulletLabels_ << bullet;
        column->addWidget(bullet);
    }
    column->addStretch(1);

    retranslate();
    restyle();
}

void ModeCard::setChosen(bool chosen)
{
    if (chosen_ == chosen)
        return;
    chosen_ = chosen;
    update();
    radio_->update();
}

void ModeCard::retranslate()
{
    // Translates from the stored source texts, not from what the labels show, so repeated language
    // changes do not build on each other.
    titleLabel_->setText(l10n::tr(title_));
    textLabel_->setText(l10n::tr(text_));
    for (int i = 0; i < bullets_.size(); ++i)
        bulletLabels_[i]->setText(QStringLiteral("\u2022  ") + l10n::tr(bullets_[i]));
}

void ModeCard::restyle()
{
    const TextStyles &text = StudioTheme::text(this);
    const StudioColors &colors = StudioTheme::colors(this);
    TextStyle title = text.titleLarge;
    title.weight = 600;
    applyTextStyle(*titleLabel_, title);
    TextStyle body = text.bodyMedium;
    body.color = colors.text;
    applyTextStyle(*textLabel_, body);
    TextStyle bullet = text.bodyMedium;
    bullet.color = colors.textMuted;
    for (QLabel *label : bulletLabels_)
        applyTextStyle(*label, bullet);
    // The cast holds because the constructor puts a RadioMark in radio_ and nothing reassigns it.
    static_cast<RadioMark *>(radio_)->restyle();
    update();
}

void ModeCard::paintEvent(QPaintEvent *)
{
    const StudioThemeData &theme = StudioTheme::of(this);
    const StudioColors &colors = theme.colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal border = chosen_ ? 2 : 1;
    // Half the border width is taken off each side, since the pen is centred on the outline: 1 for
    // the chosen border of 2, 0.5 for the plain border of 1.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(chosen_ ? colors.accent : theme.scheme.outline, border));
    painter.setBrush(isDown() ? colors.panel : colors.surface);
    const qreal radius = theme.controls.dialog.radius * 2;
    painter.drawRoundedRect(box, radius, radius);
}

} // namespace lumivare::ui
