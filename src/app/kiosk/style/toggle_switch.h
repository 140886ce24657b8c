#pragma once

#include <QAbstractButton>

namespace lumivare::ui {

// An on/off switch: a rounded track with a round thumb at its end, in the theme's switch
// colours. Checkable; a click flips it and reports toggled.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lumivare::ui
