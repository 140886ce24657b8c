/*
 * Sizes and centres the main window on the screen and switches it in and out of kiosk mode.
 * Entering kiosk stores the geometry, flags and state that leaving puts back; while it is locked,
 * both closing the window and quitting the application are refused.
 */
#include "host/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>

#include <utility>

namespace lumivare::host {

QRect initialFrame(const QRect &available)
{
    // A screen 200 pixels wider than the maximum leaves 100 on each side; a smaller screen is
    // filled.
    const int width = std::min(available.width(), MainWindow::kMaxWidth);
    const int height = std::min(available.height(), MainWindow::kMaxHeight);
    return QRect(available.x() + (available.width() - width) / 2, available.y() + (available.height() - height) / 2,
                 width, height);
}

MainWindow::MainWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName("main-window");
    setWindowTitle("Lumivare");
    setMinimumSize(kMinWidth, kMinHeight);
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen && !QGuiApplication::screens().isEmpty())
        screen = QGuiApplication::screens().first();
    if (screen)
        placeOn(screen->availableGeometry());
}

void MainWindow::placeOn(const QRect &available)
{
    const QRect frame = initialFrame(available);
    resize(frame.size());
    move(frame.topLeft());
}

void MainWindow::setKiosk(bool locked)
{
    // A repeated lock would otherwise overwrite the stored state with the kiosk's own.
    if (locked == isKioskLocked())
        return;
    // Read before the flags change, so that a window not yet shown stays hidden.
    const bool shown = isVisible();
    if (locked) {
        beforeKiosk_ = BeforeKiosk{geometry(), windowFlags(), windowState()};
        QScreen *target = screen();
        if (!target)
            target = QGuiApplication::primaryScreen();
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        if (target)
            setGeometry(target->geometry());
        // A minimized window would stay out of sight, so that bit is cleared.
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowFullScreen);
        qApp->installEventFilter(this);
    } else {
        // Empties the stored state while taking it, which requires that a lock has filled it
        // before.
        const BeforeKiosk before = *std::exchange(beforeKiosk_, std::nullopt);
        qApp->removeEventFilter(this);
        setWindowFlags(before.flags);
        setWindowState(before.states);
        setGeometry(before.geometry);
        setWindowTitle("Lumivare");
    }
    // Changing the flags hides the window.
    if (shown)
        show();
    activate();
}

void MainWindow::activate()
{
    raise();
    activateWindow();
    // Keyboard focus goes to the first direct child widget, if there is one.
    if (QWidget *content = findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        content->setFocus(Qt::ActiveWindowFocusReason);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (isKioskLocked())
        event->ignore();
    else
        QWidget::closeEvent(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Quit is sent to the application object, not to this window, hence the filter on qApp;
    // returning true stops the event there.
    if (watched == qApp && event->type() == QEvent::Quit && isKioskLocked()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lumivare::host
