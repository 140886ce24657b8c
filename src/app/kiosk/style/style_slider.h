#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QSlider;

namespace lumivare {

// The signed whole number of a value text: x rounded half away from zero, "+" before a positive
// one ("+5", "0", "-35").
QString signedText(double x);

// A slider row of the style editor: the label, the slider from `bottom` to 1 and the value text
// right-aligned after it. While the slider is dragged every move reports previewed; the release
// reports committed with the final value, and so does a click or a key that moves it without a
// drag. Values set from code report nothing, and never move the slider under the finger.
class StyleSlider : public QWidget {
    Q_OBJECT
public:
    // steps: the slider's positions between bottom and 1.
    StyleSlider(const QString &key, const QString &label, double bottom, int steps, QWidget *parent = nullptr);

    // The value, clamped into the range, with its text.
    void present(double value, const QString &text, bool enabled = true);

    QSlider *slider() const { return slider_; }
    QLabel *label() const { return label_; }
    QLabel *valueLabel() const { return value_; }
    double value() const;
    // The value a slider position stands for.
    double valueAt(int position) const;

    void setLabelWidth(int width);
    int labelWidthHint() const;
    // Takes the fonts of the theme in force.
    void restyle();

signals:
    void previewed(double value);
    void committed(double value);

protected:
    void changeEvent(QEvent *event) override;

private:
    double bottom_;
    int steps_;
    QLabel *label_;
    QSlider *slider_;
    QLabel *value_;
    bool restyling_ = false;
};

} // namespace lumivare
