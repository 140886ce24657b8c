#pragma once

#include <QAbstractButton>
#include <QString>

namespace lumivare::ui {

// A look chip: a rounded chip with a label. On, it is filled with the theme's primary colour
// and shows a check mark before the label; off, it is only outlined. A tap reports clicked; the
// owner decides what that changes and sets on again from the stored state.
class StylePick : public QAbstractButton {
    Q_OBJECT
public:
    StylePick(const QString &label, bool on, QWidget *parent = nullptr);

    bool isOn() const { return on_; }
    void setOn(bool on);
    void setLabel(const QString &label);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool on_;
};

} // namespace lumivare::ui
