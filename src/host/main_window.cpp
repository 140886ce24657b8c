#include "host/main_window.h"

#include <QGuiApplication>
#include <QScreen>

namespace lumivare::host {

QRect initialFrame(const QRect &available)
{
    const int width = std::min(available.width(), MainWindow::kMaxWidth);
    const int height = std::min(available.height(), MainWindow::kMaxHeight);
    return QRect(available.x() + (available.width() - width) / 2,
                 available.y() + (available.height() - height) / 2, width, height);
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

} // namespace lumivare::host
