#pragma once

#include <QWidget>

#include <optional>

class QScreen;

namespace lumivare::host {

// The program's one window, titled "Lumivare": centred on its screen's available area,
// at most 1440 x 900 and at least 1100 x 700.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    // Size and place within the available area of a screen (also used for a re-layout).
    void placeOn(const QRect &available);

    // The kiosk lock. Locking makes the window fill its screen, frameless and above other
    // windows, and refuses closing the window and quitting the program; unlocking brings back
    // the frame, place, style and title it had before. Either way the window is then raised and
    // activated. Locking a locked window or unlocking an unlocked one does nothing.
    void setKiosk(bool locked);
    bool isKioskLocked() const { return beforeKiosk_.has_value(); }

    static constexpr int kMaxWidth = 1440;
    static constexpr int kMaxHeight = 900;
    static constexpr int kMinWidth = 1100;
    static constexpr int kMinHeight = 700;

protected:
    void closeEvent(QCloseEvent *event) override;
    // While locked, watches the application for its quit request.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void activate();

    struct BeforeKiosk {
        QRect geometry;
        Qt::WindowFlags flags;
        Qt::WindowStates states;
    };
    std::optional<BeforeKiosk> beforeKiosk_;
};

// The window's frame for a screen's available area: the smaller of the area and 1440 x 900,
// centred in it.
QRect initialFrame(const QRect &available);

} // namespace lumivare::host
