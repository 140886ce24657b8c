#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QSlider;

namespace lumivare::ui {

// A level row: a label, a slider from 0 to 1 in steps of 0.05 and the value as a whole percent
// at the right. Every step the slider passes while it moves reports changed at once; there is
// no separate release. Setting the value from code reports nothing.
class StyleLevel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSteps = 20;

    StyleLevel(const QString &label, double value, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    // The slider sits on the step nearest to the value clamped to 0..1; the percent shows the value.
    void setValue(double value);
    double value() const { return value_; }

    // The width the label needs; rows stacked in a column share the widest (setLabelWidth).
    int labelWidthHint() const;
    void setLabelWidth(int width);

    QSlider *slider() const { return slider_; }

signals:
    void changed(double value);

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();
    void showPercent();

    double value_ = 0;
    QLabel *label_;
    QSlider *slider_;
    QLabel *percent_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
