#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace lumivare::ui {

// One value of a tool panel: a label row (label, and the value as text in the muted colour; a
// double-click restores the neutral value) over a slider. Plain style: a thin track with a small
// round thumb. Gradient style (given colours): the track filled with them, a tick at the neutral
// value, a white bar thumb, and minus and plus buttons that nudge the value by one step. Every
// move of the thumb calls onChanged at once, not only at the end of a drag. A value outside the
// range shows the thumb at the nearest end and writes nothing until the user moves it.
class AdjustSlider : public QWidget {
public:
    struct Options {
        QString label; // already translated; also the end of the nudge buttons' element keys
        double value = 0;
        double min = -1;
        double max = 1;
        double neutral = 0;
        std::function<void(double)> onChanged{};
        std::function<QString(double)> format{}; // default: the value times 100, rounded
        QList<QColor> gradient{};                // not empty: the gradient style
        std::optional<double> step{};            // gradient style; default (max - min) / 200
    };

    explicit AdjustSlider(Options options, QWidget *parent = nullptr);

    // The value shown, as the photo has it now (no onChanged).
    void setValue(double value);
    double value() const { return options_.value; }
    double step() const;
    // Where the thumb stands, 0 at min to 1 at max.
    double thumbFraction() const;
    QString displayText() const;
    bool isGradient() const { return !options_.gradient.isEmpty(); }

    // Nine colours of the hue wheel from centre - span to centre + span degrees.
    static QList<QColor> hues(double centre, double span, double saturation = 0.75, double value = 0.9);
    // The gradient of an amount: grey, then the colour.
    static QList<QColor> amount(const QColor &colour);

protected:
    void changeEvent(QEvent *event) override;

private:
    class LabelRow;
    class Track;
    friend class Track;

    // The user's change: shown at once and handed on.
    void change(double value);
    void refresh();
    void restyle();

    Options options_;
    LabelRow *labelRow_;
    QLabel *label_;
    QLabel *valueText_;
    Track *track_;
    QToolButton *minus_ = nullptr;
    QToolButton *plus_ = nullptr;
    bool restyling_ = false;
};

} // namespace lumivare::ui
