#pragma once

#include <QWidget>

namespace lumivare::ui {

// The top bar of the start pages: 56 high with a rule along its bottom and the product lockup at
// its left (the mode picker's has no actions).
class StartTopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;
    static constexpr qreal kLockupSize = 26;

    explicit StartTopBar(QWidget *parent = nullptr);

    // Places a button at the right-hand end, after those already there.
    void addButton(QWidget *button);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lumivare::ui
