#pragma once

#include <QWidget>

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

    static constexpr int kMaxWidth = 1440;
    static constexpr int kMaxHeight = 900;
    static constexpr int kMinWidth = 1100;
    static constexpr int kMinHeight = 700;
};

// The window's frame for a screen's available area: the smaller of the area and 1440 x 900,
// centred in it.
QRect initialFrame(const QRect &available);

} // namespace lumivare::host
