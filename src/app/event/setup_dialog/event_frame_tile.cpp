/*
 * Builds one frame tile and keeps its changing parts up to date. The constructor lays out the
 * preview, code, name and a hidden badge for a frame that stays the same for the tile's life;
 * setCode, setPosition and setRemovable then fill in what the owner knows. A style's picture is
 * decoded by a coroutine and turns up after the tile is built, while a slot frame gets a mock-up
 * straight away. The preview and labels let mouse events through, so a tap lands on the tile
 * itself, and paintEvent draws just the card behind them.
 */
#include "event/setup_dialog/event_frame_tile.h"

#include "kiosk/controls/kiosk_images.h"
#include "kiosk/controls/mock_slot.h"
#include "kiosk/controls/slot_frame_mock.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr int kBadge = 22;
constexpr int kRemove = 22;
constexpr char32_t kCloseGlyph = 0xe5cd;

// The style's preview picture, decoded off the UI thread; nothing when it cannot be loaded.
class StylePreview : public QWidget {
public:
    StylePreview(const BoothFrameStyle &style, QWidget *parent) : QWidget(parent)
    {
        // Sized before load, which takes size() as the box to decode for: 104 - 8 = 96 wide and
        // 110 high.
        setFixedSize(EventFrameTile::kWidth - 8, EventFrameTile::kPreviewHeight);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        load(this, QStringLiteral(":/") + style.previewAsset(), size());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Still null while the picture is being decoded, and for good when decoding gives nothing;
        // the tile then shows its plain card here.
        if (image_.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        drawFitted(painter, image_, QRectF(rect()), KioskFit::contain);
    }

private:
    // The arguments are taken by value because the coroutine outlives the constructor that calls
    // it. The QPointer turns null if the tile is destroyed during the decoding, and the picture is
    // then dropped.
    static QCoro::Task<> load(QPointer<StylePreview> self, QString resource, QSize box)
    {
        auto decoding = decodeResource(resource, box);
        QImage image = co_await decoding;
        if (!self)
            co_return;
        self->image_ = std::move(image);
        self->update();
    }

    QImage image_;
};

} // namespace

// The window comes back without a parent, so whoever asks for it must take it over.
QWidget *greyPhotoWindow(int)
{
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_StyledBackground);
    window->setStyleSheet(QStringLiteral("background: %1;").arg(QColor::fromRgba(MockSlot::kFill).name()));
    return window;
}

// A slot frame with a source named "local" and the id "a1" gives "event-frame-local-a1"; a style
// with the id "film" gives "event-frame-film". A choice without a slot must have a style, which is
// dereferenced unchecked.
QString EventFrameTile::keyOf(const FrameChoice &choice)
{
    if (choice.slot())
        return QStringLiteral("event-frame-%1-%2").arg(slotFrameSourceName(choice.slot()->source), choice.slot()->id);
    return QStringLiteral("event-frame-") + choice.style()->id;
}

EventFrameTile::EventFrameTile(const FrameChoice &choice, QWidget *parent) : QAbstractButton(parent), choice_(choice)
{
    // Set first, as the names of the code, name, badge and remove widgets are built from
    // objectName().
    setObjectName(keyOf(choice));
    setCursor(Qt::PointingHandCursor);
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    if (choice.slot()) {
        auto *mock = new SlotFrameMock(*choice.slot(), std::nullopt, greyPhotoWindow, kPreviewHeight, kWidth - 8, this);
        mock->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *box = new QWidget(this);
        box->setFixedSize(kWidth - 8, kPreviewHeight);
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        mock->setParent(box);
        // Centred by hand in the fixed box: a mock-up 60 wide goes to x = (96 - 60) / 2 = 18.
        mock->move((box->width() - mock->sizeHint().width()) / 2, (box->height() - mock->sizeHint().height()) / 2);
        preview_ = box;
    } else {
        preview_ = new StylePreview(*choice.style(), this);
    }
    column->addWidget(preview_, 0, Qt::AlignHCenter);
    code_ = new QLabel(this);
    code_->setObjectName(objectName() + QStringLiteral("-code"));
    code_->setAlignment(Qt::AlignHCenter);
    QFont bold = code_->font();
    bold.setBold(true);
    code_->setFont(bold);
    name_ = new QLabel(this);
    name_->setObjectName(objectName() + QStringLiteral("-name"));
    name_->setAlignment(Qt::AlignHCenter);
    for (QLabel *label : {code_, name_})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(code_);
    column->addWidget(name_);
    column->addStretch(1);

    // Not in the column: the badge is placed by hand so that it lies over the preview's corner.
    badge_ = new QLabel(this);
    badge_->setObjectName(objectName() + QStringLiteral("-chosen"));
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setFixedSize(kBadge, kBadge);
    badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge_->move(2, 2);
    badge_->hide();
    showName();
}

void EventFrameTile::setCode(const QString &code)
{
    code_->setText(code);
}

void EventFrameTile::setPosition(std::optional<int> position)
{
    chosen_ = position.has_value();
    badge_->setVisible(chosen_);
    if (position) {
        badge_->setText(QString::number(*position));
        const ColorScheme &scheme = StudioTheme::of(this).scheme;
        badge_->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: %3px; font-weight: 600;")
                                  .arg(scheme.primary.name(), scheme.onPrimary.name())
                                  .arg(kBadge / 2));
        // Keeps the badge above the preview it overlaps.
        badge_->raise();
    }
    // The border's colour and width depend on chosen_, so the tile itself must repaint too.
    update();
}

void EventFrameTile::setRemovable(bool allowed)
{
    // The button is made the first time it is needed and afterwards just shown or hidden, so its
    // signal is connected once.
    if (allowed && !remove_) {
        remove_ = new QToolButton(this);
        remove_->setObjectName(objectName() + QStringLiteral("-remove"));
        remove_->setFixedSize(kRemove, kRemove);
        remove_->setAutoRaise(true);
        remove_->setCursor(Qt::PointingHandCursor);
        remove_->setIcon(Glyph::icon(kCloseGlyph, 16, StudioTheme::of(this).scheme.onSurface));
        connect(remove_, &QToolButton::clicked, this, &EventFrameTile::removeAsked);
        remove_->move(width() - kRemove - 2, 2);
        retranslate();
    }
    if (remove_)
        remove_->setVisible(allowed);
}

void EventFrameTile::retranslate()
{
    showName();
    if (remove_)
        remove_->setToolTip(l10n::tr(QStringLiteral("Remove from this computer")));
}

QSize EventFrameTile::sizeHint() const
{
    // The width is fixed, the height comes from the column layout.
    return {kWidth, QAbstractButton::sizeHint().height()};
}

void EventFrameTile::showName()
{
    const QString name = choice_.name();
    name_->setText(name_->fontMetrics().elidedText(name, Qt::ElideRight, kWidth - 10));
    name_->setToolTip(name);
}

void EventFrameTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme &scheme = StudioTheme::of(this).scheme;
    const qreal pen = chosen_ ? 3 : 1;
    painter.setPen(QPen(chosen_ ? scheme.primary : scheme.outlineVariant, pen));
    painter.setBrush(scheme.surfaceContainerLow);
    // The outline is centred on its path, so the rectangle shrinks by half the pen, 1.5 for a
    // chosen frame and 0.5 otherwise, to keep the stroke from being cut off at the edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), 8, 8);
}

void EventFrameTile::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    if (remove_)
        remove_->move(width() - kRemove - 2, 2);
}

} // namespace lumivare::ui
