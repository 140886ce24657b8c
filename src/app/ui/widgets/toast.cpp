/*
 * Shows one transient message at a time at the bottom of a window. showToast removes the toast
 * that is up, creates a new one as a child of the screen's window and records it in current(),
 * which shownToast reads. The toast then looks after itself: it follows the window's size through
 * an event filter, and it is dismissed by its timer or by the destruction of the asking screen,
 * whichever comes first.
 */
#include "ui/widgets/toast.h"

#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <memory>

namespace lumivare::ui {

namespace {

constexpr int kMargin = 16; // from the window's edges
constexpr int kMaxWidth = 560;
constexpr int kPaddingH = 16, kPaddingV = 12;

class Toast : public QLabel {
public:
    Toast(QWidget *host, const QString &text, Clock &clock) : QLabel(host), host_(host)
    {
        setObjectName(QStringLiteral("toast"));
        setText(text);
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setContentsMargins(kPaddingH, kPaddingV, kPaddingH, kPaddingV);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        if (const StudioThemeData *theme = StudioTheme::find(host)) {
            look_ = theme->controls.snackBar;
            QFont font = theme->text.bodyMedium.font();
            font.setPixelSize(qRound(look_.textSize));
            setFont(font);
        }
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, look_.foreground.isValid() ? look_.foreground : QColor(Qt::white));
        setPalette(colours);
        host->installEventFilter(this);
        expiry_ = clock.singleShot(kToastDuration, [this] { dismiss(); });
        // Comes after the text, font and margins are set, as the height is worked out from them.
        place();
        raise();
        show();
    }

    // Gone from the screen at once; the object follows when the event loop comes round.
    void dismiss()
    {
        hide();
        // Not deleted directly, because this may be running in the callback of expiry_, which the
        // toast owns and would destroy in the middle of the call.
        deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The toast is not in the window's layout, so it must move itself when the window changes
        // size.
        if (watched == host_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
            place();
        return QLabel::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        {
            // This painter ends with its block, before QLabel opens its own on the same widget to
            // draw the text; two may not be active at once.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(look_.background.isValid() ? look_.background : QColor(50, 50, 50));
            painter.drawRoundedRect(QRectF(rect()), look_.radius, look_.radius);
        }
        QLabel::paintEvent(event);
    }

private:
    void place()
    {
        if (!host_)
            return;
        // A window 1000 wide gives 560, centred at x = 220; one of 400 gives 400 - 32 = 368; a
        // very narrow one still gets 80.
        const int width = qMax(80, qMin(kMaxWidth, host_->width() - 2 * kMargin));
        const int height = heightForWidth(width);
        setGeometry((host_->width() - width) / 2, host_->height() - kMargin - height, width, height);
    }

    QPointer<QWidget> host_;
    SnackBarLook look_;
    std::unique_ptr<Timer> expiry_;
};

// The one slot shared by all windows. The QPointer clears itself when the toast is deleted, so it
// never dangles.
QPointer<Toast> &current()
{
    static QPointer<Toast> toast;
    return toast;
}

} // namespace

void showToast(QWidget *screen, const QString &text, Clock &clock)
{
    if (!screen)
        return;
    // Deleted at once rather than dismissed, so the old toast is gone before the new one is built.
    if (Toast *shown = current())
        delete shown;
    current() = nullptr;
    auto *toast = new Toast(screen->window(), text, clock);
    // Not kept across screens: it goes when the screen that asked for it goes.
    QObject::connect(screen, &QObject::destroyed, toast, [toast] { toast->dismiss(); });
    current() = toast;
}

QLabel *shownToast()
{
    Toast *toast = current();
    // A dismissed toast stays in current() until the event loop deletes it, so a hidden one counts
    // as none.
    return toast && !toast->isHidden() ? toast : nullptr;
}

} // namespace lumivare::ui
