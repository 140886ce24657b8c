/*
 * Lays a card over a dimmed layer and provides the two-pill language switch. ChristmasModal has no
 * layout of its own: place() sizes the card from its content and centres it, both on a resize and
 * when the event filter sees the card's layout change. The cap is a sibling of the card that reads
 * the card's geometry, so it can paint beyond the card's edges. XmasLanguageSwitch sends a tap to
 * the controller and changes its pills only when the app language reports a change.
 */
#include "kiosk/skins/christmas_modal.h"

#include "kiosk/session/kiosk_controller.h"
#include "kiosk/skins/snow_cap.h"
#include "kiosk/skins/xmas_colors.h"
#include "kiosk/skins/xmas_text.h"
#include "l10n/language.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lumivare {

namespace {

constexpr qreal kCapDrip = 16;
constexpr qreal kCapThickness = 9;
constexpr QSizeF kRibbon{16, 60};
constexpr qreal kLangSize = 12;

} // namespace

// The card: cream, rounded, and deaf to taps so they never reach the layer.
class ChristmasModal::Card : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(xmas::cream);
        painter.drawRoundedRect(rect(), kRadius, kRadius);
    }
    // A mouse event that a widget ignores goes on to its parent, here the modal, whose press
    // handler dismisses. Accepting it stops it at the card.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
};

// The snow and the ribbon over the card's top edge, taking no taps.
class ChristmasModal::Cap : public QWidget {
public:
    Cap(ChristmasModal *modal) : QWidget(modal), modal_(modal) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Card and cap are both children of the modal, so subtracting the cap's own position turns
        // the card's geometry into cap coordinates. With the margins set in place() the card's
        // corner comes out at (4, 62), and the ribbon of 60 fits above it from y 2.
        const QRectF card = QRectF(modal_->card_->geometry()).translated(-pos());
        SnowCapShape{.radius = kRadius, .seed = modal_->seed_, .drip = kCapDrip, .thickness = kCapThickness}.paintOver(
            painter, card);
        painter.fillRect(
            QRectF(QPointF(card.center().x() - kRibbon.width() / 2, card.top() - kRibbon.height()), kRibbon),
            xmas::red);
    }

private:
    ChristmasModal *modal_;
};

ChristmasModal::ChristmasModal(QWidget *content, int width, std::function<void()> dismiss, int seed, QWidget *parent)
    : QWidget(parent), dismiss_(std::move(dismiss)), seed_(seed), content_(content)
{
    card_ = new Card(this);
    card_->setFixedWidth(width);
    auto *column = new QVBoxLayout(card_);
    column->setContentsMargins(46, 44, 46, 38);
    column->setSpacing(0);
    column->addWidget(content);
    // Nothing else would resize the card when its content grows, for example after a longer
    // translation, so its layout requests are watched here.
    card_->installEventFilter(this);
    cap_ = new Cap(this);
}

bool ChristmasModal::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == card_ && event->type() == QEvent::LayoutRequest)
        place();
    // The base class lets the event through, so the card's own layout still handles it.
    return QWidget::eventFilter(watched, event);
}

void ChristmasModal::place()
{
    QLayout *layout = card_->layout();
    // Wrapped text needs more height in a narrower card, so the height is asked for the fixed
    // width when the layout supports that; the plain size hint could cut the text off.
    const int height =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(card_->width()) : layout->totalSizeHint().height();
    card_->setGeometry((this->width() - card_->width()) / 2, (this->height() - height) / 2, card_->width(), height);
    const QRect card = card_->geometry();
    // The cap reaches 62 above the card for the ribbon and 34 down over it for the snow, and is
    // wider than the card on both sides. A taller ribbon or longer drip needs this rectangle to
    // grow with it, as a widget cannot paint outside its own area.
    cap_->setGeometry(card.left() - 4, card.top() - int(kRibbon.height()) - 2, card.width() + 12,
                      int(kRibbon.height() + kCapDrip + 16) + 4);
    cap_->raise();
    cap_->update();
}

void ChristmasModal::resizeEvent(QResizeEvent *)
{
    place();
}

void ChristmasModal::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), xmas::withAlpha(xmas::layerGreen, kLayerOpacity));
    // A deep soft shadow under the card.
    const QRectF card = card_->geometry();
    painter.setPen(Qt::NoPen);
    // Eight faint shapes overlap, so the shadow is darkest near the card, about a quarter black
    // where all of them meet, and fades outwards. The shift of 18 moves it down: the largest shape
    // reaches 6 above the card, 24 to each side and 42 below.
    for (int i = 1; i <= 8; ++i) {
        painter.setBrush(QColor(0, 0, 0, 9));
        const qreal grow = 3.0 * i;
        painter.drawRoundedRect(card.adjusted(-grow, -grow + 18, grow, grow + 18), kRadius + grow, kRadius + grow);
    }
}

void ChristmasModal::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // Calling an empty std::function throws, so a modal made without an action just swallows the
    // tap.
    if (dismiss_)
        dismiss_();
}

namespace {

// One pill of the language switch.
class LanguagePill : public QAbstractButton {
public:
    LanguagePill(const QString &label, QWidget *parent) : QAbstractButton(parent)
    {
        setText(label);
        setAccessibleName(label);
    }

    // Disabling the current pill is what makes it inert: a disabled button emits no click, so the
    // language in use is never set again.
    void setCurrent(bool current)
    {
        current_ = current;
        setEnabled(!current);
        setCursor(current ? Qt::ArrowCursor : Qt::PointingHandCursor);
        update();
    }

    QSize sizeHint() const override
    {
        // The width is measured with the same font paintEvent uses, and the two must stay alike or
        // the label may not fit. It is rounded up and leaves 14 on each side.
        const QFontMetricsF metrics(Xmas::caps(kLangSize).font());
        return {int(std::ceil(metrics.horizontalAdvance(text()))) + 28, 34};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        if (current_) {
            painter.setBrush(xmas::cream);
            painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
        }
        painter.setFont(Xmas::caps(kLangSize).font());
        painter.setPen(current_ ? xmas::pine : xmas::cream);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool current_ = false;
};

} // namespace

XmasLanguageSwitch::XmasLanguageSwitch(KioskController &kiosk, QWidget *parent) : QWidget(parent), kiosk_(kiosk)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(2);
    auto *vi = new LanguagePill(QStringLiteral("VI"), this);
    auto *en = new LanguagePill(QStringLiteral("EN"), this);
    vi->setObjectName(QStringLiteral("kiosk-lang-vi"));
    en->setObjectName(QStringLiteral("kiosk-lang-en"));
    vi_ = vi;
    en_ = en;
    row->addWidget(vi_);
    row->addWidget(en_);
    connect(vi_, &QAbstractButton::clicked, this, [this] { kiosk_.setLanguage(l10n::AppLanguage::vi); });
    connect(en_, &QAbstractButton::clicked, this, [this] { kiosk_.setLanguage(l10n::AppLanguage::en); });
    // The pills follow the app language, not the click, so a change made elsewhere shows here too.
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &XmasLanguageSwitch::refresh);
    refresh();
}

void XmasLanguageSwitch::refresh()
{
    const bool vietnamese = l10n::Language::instance().isVietnamese();
    // The casts hold because the constructor stores nothing but LanguagePill objects in these
    // members. Exactly one pill is current: EN stands for every state that is not Vietnamese.
    static_cast<LanguagePill *>(vi_)->setCurrent(vietnamese);
    static_cast<LanguagePill *>(en_)->setCurrent(!vietnamese);
}

void XmasLanguageSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(xmas::withAlpha(xmas::cream, 0.5), 1.5));
    painter.setBrush(Qt::NoBrush);
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

} // namespace lumivare
