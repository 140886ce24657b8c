#pragma once

#include "ui/viewer/histogram.h"

#include <QWidget>

namespace lumivare::ui {

// The small card over the photo that draws a Histogram as overlapping filled curves: luminance
// behind, red, green and blue over it, mixed towards white on a dark theme and towards dark on a
// light one. It lets the pointer through to the photo.
class HistogramCard : public QWidget {
public:
    static constexpr int kWidth = 168;
    static constexpr int kPlotHeight = 48;

    explicit HistogramCard(QWidget *parent = nullptr);

    // Repaints only when the histogram differs from the one shown.
    void setHistogram(const Histogram &histogram);
    const Histogram &histogram() const { return histogram_; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool themeIsLight() const;

    Histogram histogram_;
    bool light_ = true;
};

} // namespace lumivare::ui
