#pragma once

#include <QWidget>

class QLabel;

namespace lumivare::ui {

// The application's root view inside the host window. For now it shows the program's name
// until the start-up screens take its place.
class RootView : public QWidget {
    Q_OBJECT
public:
    explicit RootView(QWidget *parent = nullptr);

private:
    void rebuild();

    QLabel *title_;
};

} // namespace lumivare::ui
