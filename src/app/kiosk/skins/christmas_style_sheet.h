#pragma once

#include "kiosk/style/style_views_host.h"

#include <QWidget>

#include <memory>

namespace lumivare {

class KioskController;
class StyleEditor;

// The Christmas look's in-session style sheet: a dark-green layer at 45 % that takes taps without
// effect, and on it a 520-high cream sheet along the bottom with rounded top corners and a snow
// cap: "Filter" in the script style and "& retouch", its close button, and the style editor with
// "Close" and "Apply to next photos".
class ChristmasStyleSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSheetHeight = 520;
    static constexpr qreal kRadius = 30;
    static constexpr qreal kLayerOpacity = 0.45;

    ChristmasStyleSheet(KioskController &kiosk, StyleCaches caches, QWidget *parent = nullptr);
    ~ChristmasStyleSheet() override;

    QWidget *sheet() const { return sheet_; }
    StyleEditor *editor() const { return editor_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Cap;

    std::unique_ptr<StyleViewsHost> host_;
    QWidget *sheet_;
    QWidget *cap_;
    StyleEditor *editor_ = nullptr;
};

} // namespace lumivare
