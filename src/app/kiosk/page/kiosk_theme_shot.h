#pragma once

#include "kiosk/looks/kiosk_theme.h"

#include <QImage>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

namespace lumivare {

// A look's preview shot of one kiosk screen: a 16:10 frame on the panel colour with a thin
// outline, the picture cut to cover it; a centred image glyph when the picture cannot be loaded.
// The picture is decoded off the UI thread, once per process.
class KioskThemeShot : public QWidget {
    Q_OBJECT
public:
    KioskThemeShot(const KioskTheme &look, const QString &screen, qreal radius, QWidget *parent = nullptr);

    // Shows another look or screen in the same frame.
    void setShot(const KioskTheme &look, const QString &screen);

    // The picture could not be loaded: the frame shows the glyph.
    bool showsPlaceholder() const { return missing_; }
    // The picture is being decoded.
    bool loading() const { return loading_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> load();
    QRectF frame() const;

    QString path_;
    QImage image_;
    bool missing_ = false;
    bool loading_ = false;
    qreal radius_;
    quint64 generation_ = 0;
};

} // namespace lumivare
