/*
 * Paints a scrim with one card on it and lets a coroutine wait until that dialog has gone.
 * showModal pushes the overlay on the route stack and suspends; the scrim, Escape and direct calls
 * all end in dismiss, which emits closed and then takes the overlay off. No layout holds the card,
 * so placeCard sets its geometry and has to run after each change of size, edge, mode or content.
 */
#include "ui/widgets/modal_overlay.h"

#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"
#include "ui/widgets/widgets_log.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <QCoro/QCoroSignal>

#include <algorithm>
#include <memory>

namespace lumivare::ui {

namespace {

constexpr int kEdge = 24;    // the least space between a bottom sheet and the stack's top
constexpr int kPadding = 24; // inside the card
const QColor kScrim(0, 0, 0, 110);

} // namespace

ModalOverlay::ModalOverlay(QSize maxSize, QWidget *parent)
    : QWidget(parent), maxSize_(maxSize), card_(new QFrame(this)), column_(new QVBoxLayout(card_))
{
    setObjectName(QStringLiteral("modal-overlay"));
    // The style sheet in restyle selects the card by this name, so the two must stay in step.
    card_->setObjectName(QStringLiteral("modal-card"));
    column_->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column_->setSpacing(16);
    // A change in the column's content reaches the card as a LayoutRequest, which the filter
    // answers with placeCard.
    card_->installEventFilter(this);
    restyle();
}

void ModalOverlay::dismiss()
{
    if (dismissed_)
        return;
    // Set before the signal, so a slot that calls dismiss again returns at once and closed is not
    // sent twice.
    dismissed_ = true;
    emit closed();
    RouteStack *stack = RouteStack::of(this);
    if (!stack) {
        hide();
        // Deletion is deferred because dismiss can be running inside the overlay's own press or
        // key handler.
        deleteLater();
        return;
    }
    // Closing the dialog on top shows the route below again; one further down just goes.
    if (stack->isTop(this))
        stack->pop();
    else
        stack->remove(this);
}

int ModalOverlay::cardHeightFor(int width) const
{
    // The total variants include the margins. Wrapped text grows taller as the card narrows, so
    // the width has to be settled first.
    return column_->hasHeightForWidth() ? column_->totalHeightForWidth(width) : column_->totalSizeHint().height();
}

void ModalOverlay::setEdge(int edge)
{
    if (edge_ == edge)
        return;
    edge_ = edge;
    placeCard();
}

void ModalOverlay::setBottomSheet(bool sheet)
{
    if (sheet_ == sheet)
        return;
    sheet_ = sheet;
    placeCard();
}

void ModalOverlay::placeCard()
{
    if (sheet_) {
        // With maxSize 480 x 640, a 400 x 700 overlay and content 800 tall, the sheet is 400 x 640
        // with its top at 60. Centred with an edge of 24, the card is 352 x 640 with its top at
        // 30. The qMax keeps an overlay smaller than its edges from giving a negative size.
        const int width = qMax(0, qMin(maxSize_.width(), this->width()));
        const int height = qMax(0, std::min({maxSize_.height(), this->height() - kEdge, cardHeightFor(width)}));
        card_->setGeometry((this->width() - width) / 2, this->height() - height, width, height);
        return;
    }
    const int width = qMax(0, qMin(maxSize_.width(), this->width() - 2 * edge_));
    const int height = qMax(0, std::min({maxSize_.height(), this->height() - 2 * edge_, cardHeightFor(width)}));
    card_->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void ModalOverlay::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme || restyling_)
        return;
    // Guards against re-entry should setting the style sheet lead to another change event here.
    restyling_ = true;
    // The outline keeps a dark card apart from the dark page under the scrim.
    const QString look =
        QStringLiteral("QFrame#modal-card { background: %1; border: 1px solid %2; border-radius: %3px; }")
            .arg(theme->controls.dialog.background.name(), theme->colors.line.name())
            .arg(theme->controls.dialog.radius);
    if (card_->styleSheet() != look)
        card_->setStyleSheet(look);
    restyling_ = false;
}

void ModalOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kScrim);
}

void ModalOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCard();
}

void ModalOverlay::mousePressEvent(QMouseEvent *event)
{
    if (!card_->geometry().contains(event->position().toPoint())) {
        // Accepted even while held, so the press does not travel on to the parent widget.
        event->accept();
        if (!held_)
            dismiss();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ModalOverlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (!held_)
            dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ModalOverlay::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new parent counts because restyle does nothing when it finds no theme, as may happen
    // before the overlay is in a stack.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ParentChange)
        restyle();
}

bool ModalOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == card_ && event->type() == QEvent::LayoutRequest)
        placeCard();
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<> showModal(QWidget *screen, ModalOverlay *overlay, QString routeName)
{
    // The screen may itself be the stack; otherwise the stack is looked up from it.
    auto *stack = qobject_cast<RouteStack *>(screen);
    if (!stack)
        stack = RouteStack::of(screen);
    if (!stack) {
        qCWarning(lcWidgets).noquote() << "no route stack to show the dialog on:" << overlay->objectName();
        delete overlay;
        co_return;
    }
    // The watcher lives in the coroutine's frame and is the context of both connections, so they
    // end with the task and a later destroyed signal finds no dead receiver.
    const auto watch = std::make_unique<detail::RouteWatch>();
    detail::RouteWatch *watcher = watch.get();
    // Closed by its own buttons, or taken away with its stack or by another route's owner.
    QObject::connect(overlay, &ModalOverlay::closed, watcher, &detail::RouteWatch::ended);
    QObject::connect(overlay, &QObject::destroyed, watcher, [watcher] { emit watcher->ended(); });
    stack->push(overlay, RouteInfo{routeName, RouteKind::popup}, RouteOptions{.overlay = true});
    co_await qCoro(watcher, &detail::RouteWatch::ended);
}

} // namespace lumivare::ui
