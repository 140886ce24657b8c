#pragma once

#include "engine/model/adjustments.h"
#include "engine/model/hsl.h"
#include "ui/panels/edit_callback.h"

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace lumivare::ui {

class AdjustSlider;

// "+0.00 EV", "-1.50 EV".
QString exposureText(double ev);
// The rounded degrees: "12°", "-13°".
QString hueShiftText(double degrees);

// The Light, White balance and Color sections of the adjust tool. Every change is one new copy
// of the adjustments handed to onChanged.
class AdjustPanel : public QWidget {
public:
    AdjustPanel(const Adjustments &adjustments, EditCallback onChanged, QWidget *parent = nullptr);

    void setAdjustments(const Adjustments &adjustments);

private:
    void change(const Adjustments &next);

    Adjustments adjustments_;
    EditCallback onChanged_;
    AdjustSlider *exposure_;
    AdjustSlider *contrast_;
    AdjustSlider *highlights_;
    AdjustSlider *shadows_;
    AdjustSlider *temperature_;
    AdjustSlider *tint_;
    AdjustSlider *vibrance_;
    AdjustSlider *saturation_;
};

// One round colour band of the HSL row: the band's colour, a white ring when selected, a white
// dot when the band shifts something.
class HslSwatch : public QAbstractButton {
public:
    static constexpr int kSize = 26;

    HslSwatch(HslBand band, QWidget *parent = nullptr);

    HslBand band() const { return band_; }
    void setMarks(bool selected, bool shifted);
    bool isSelected() const { return selected_; }
    bool isShifted() const { return shifted_; }

    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HslBand band_;
    bool selected_ = false;
    bool shifted_ = false;
};

// The eight-band colour editor. The chosen band is view state only, Orange at first.
class HslPanel : public QWidget {
public:
    // The colour a band's swatch is filled with.
    static QColor swatchColour(HslBand band);
    // The hue (degrees) that colours a band and centres its hue slider.
    static double bandHue(HslBand band);

    HslPanel(const Adjustments &adjustments, EditCallback onChanged, QWidget *parent = nullptr);

    void setAdjustments(const Adjustments &adjustments);
    HslBand selected() const { return selected_; }
    void select(HslBand band);

private:
    void buildSliders();
    void refresh();
    void change(const HslAdjustChanges &changes);

    Adjustments adjustments_;
    EditCallback onChanged_;
    HslBand selected_ = HslBand::orange;
    QList<HslSwatch *> swatches_;
    QLabel *bandLabel_;
    QWidget *sliders_ = nullptr;
    QVBoxLayout *slidersColumn_;
    AdjustSlider *hue_ = nullptr;
    AdjustSlider *bandSaturation_ = nullptr;
    AdjustSlider *luminance_ = nullptr;
};

} // namespace lumivare::ui
