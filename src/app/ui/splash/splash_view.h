#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace lumivare::ui {

// One frame of the splash logo at animation value t (0..1): the mark draws its dot during the
// first 45 %, then shrinks from 96 to 64 pixels while the word opens beside it.
struct SplashFrame {
    qreal markProgress = 0;    // the mark's dot progress: t over 0..0.45
    qreal open = 0;            // t over 0.35..0.8, eased in and out
    qreal markSide = 96;       // 96 - 32 x open
    qreal gap = 0;             // 16 x open
    qreal wordOpacity = 0;     // open
    qreal wordWidthFactor = 0; // open: the share of the word shown, from its left edge

    static SplashFrame at(qreal t);
};

// The splash itself, on plain white whatever the theme: the animated logo or, after a failed
// start, the error text in its place.
class Splash : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kInk = 0xFF111214;
    static constexpr qreal kWordSize = 44;

    explicit Splash(QWidget *parent = nullptr);

    qreal progress() const { return progress_; }
    void setProgress(qreal t);

    // The start's error text (empty: an error without text); none shows the logo.
    void setError(std::optional<QString> error);
    const std::optional<QString> &error() const { return error_; }
    // Writes the error text again in the current language.
    void retranslate();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal progress_ = 0;
    std::optional<QString> error_;
    QLabel *errorLabel_;
};

} // namespace lumivare::ui
