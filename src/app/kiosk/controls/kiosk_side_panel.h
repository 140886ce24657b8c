#pragma once

#include <QWidget>

namespace lumivare {

// A column beside a screen's main content: the theme's panel colour, 24 of padding on every
// side, the child centred in it.
class KioskSidePanel : public QWidget {
    Q_OBJECT
public:
    KioskSidePanel(qreal width, QWidget *child, QWidget *parent = nullptr);

    static constexpr int kPadding = 24;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lumivare
