#pragma once

#include <QProxyStyle>

namespace lumivare::ui {

// Fusion with what a style sheet cannot say: the theme's button fonts (letter spacing included),
// icon sizes and tooltip delay, each taken from the theme in force at the widget.
class StudioStyle : public QProxyStyle {
    Q_OBJECT
public:
    StudioStyle();

    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};

} // namespace lumivare::ui
