/*
 * Draws a dimmed layer with a centred card and lets a coroutine wait for the result. run pushes
 * the dialog on the routes and suspends in ModalEnd; finish, dismiss or the dialog's destruction
 * wakes it, and run then removes the dialog if it still exists. finish and dismiss meet in end,
 * which lets the first of them through. The resume is queued on the application, so the handler
 * that ended the dialog returns before the dialog is removed.
 */
#include "kiosk/staff/kiosk_modal.h"

#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <coroutine>
#include <memory>

namespace lumivare {

namespace {

constexpr qreal kDim = 0.45;
constexpr int kPadding = 24;
constexpr qreal kRadius = 20;

// Paints the card on the surface colour with rounded corners.
class ModalCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::StudioTheme::colors(this).surface);
        painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    }
};

// Resumes the awaiting coroutine once the dialog ends, or as dismissed when it is destroyed
// first; the result is kept here, since the dialog may be gone by then.
class ModalEnd {
public:
    explicit ModalEnd(KioskModal *modal) : modal_(modal) {}

    // A dialog destroyed before the wait needs no suspension: the result is none.
    bool await_ready() const noexcept { return modal_.isNull(); }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        // Both connections share one handle, and the first signal empties it. Removing the dialog
        // after finish can also emit destroyed; that second call sees the empty handle and returns
        // before it touches this, which lives in a coroutine frame that may be gone.
        auto pending = std::make_shared<std::coroutine_handle<>>(waiting);
        auto finish = [this, pending](std::optional<int> code) {
            if (!*pending)
                return;
            const std::coroutine_handle<> handle = std::exchange(*pending, {});
            code_ = code;
            QMetaObject::invokeMethod(
                qApp, [handle] { handle.resume(); }, Qt::QueuedConnection);
        };
        QObject::connect(modal_, &KioskModal::ended, qApp, [finish](bool hasCode, int code) {
            finish(hasCode ? std::optional<int>(code) : std::nullopt);
        });
        QObject::connect(modal_, &QObject::destroyed, qApp, [finish] { finish(std::nullopt); });
    }

    std::optional<int> await_resume() const noexcept { return code_; }

private:
    QPointer<KioskModal> modal_;
    std::optional<int> code_;
};

} // namespace

KioskModal::KioskModal(qreal width, QWidget *parent) : QWidget(parent), card_(new ModalCard(this))
{
    setFocusPolicy(Qt::StrongFocus);
    ui::applyTheme(*this, ui::buildTheme(ui::Brightness::light, true));
    // The dim layer is painted here; the theme's page fill must not cover it.
    setAutoFillBackground(false);
    card_->setFixedWidth(int(width));
    column_ = new QVBoxLayout(card_);
    column_->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column_->setSpacing(16);
    auto *centre = new QGridLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(card_, 0, 0, Qt::AlignCenter);
}

QCoro::Task<std::optional<int>> KioskModal::run(KioskModal *modal, ui::RouteStack &routes, QString name)
{
    ModalEnd ending(modal);
    routes.push(modal, {std::move(name), RouteKind::popup}, {.overlay = true});
    // Either object may be destroyed during the wait, so both are checked again before the
    // removal.
    const QPointer<ui::RouteStack> stack(&routes);
    const QPointer<KioskModal> self(modal);
    const std::optional<int> code = co_await ending;
    if (stack && self)
        stack->remove(self);
    co_return code;
}

void KioskModal::finish(int code)
{
    end(true, code);
}

void KioskModal::dismiss()
{
    end(false, 0);
}

void KioskModal::end(bool hasCode, int code)
{
    // The dialog stays up until the queued resume, so more input can arrive: finish(1) followed by
    // dismiss() still reports 1.
    if (ended_)
        return;
    ended_ = true;
    emit ended(hasCode, code);
}

void KioskModal::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The alpha is int(255 * 0.45) = 114.
    painter.fillRect(rect(), QColor(0, 0, 0, int(255 * kDim)));
}

void KioskModal::mousePressEvent(QMouseEvent *event)
{
    // A tap on the card's padding keeps the dialog open. The event is accepted either way, so it
    // does not pass on to a parent widget.
    if (!card_->geometry().contains(event->position().toPoint()))
        dismiss();
    event->accept();
}

void KioskModal::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        dismiss();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace lumivare
