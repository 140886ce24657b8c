#pragma once

#include "base/clock.h"

#include <QString>
#include <QWidget>

namespace lumivare {

class MireloCard;
class SkinText;

namespace ui {
class QrView;
}

// The share of the QR time still left, 0..1: the time left against the whole QR time, which
// counts as one second when it is zero or less.
qreal mireloTimeShare(Milliseconds left, qint64 qrSeconds);

// A bar 6 high with round ends: the share in the accent over the skin's border colour.
class MireloTimeBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 6;

    explicit MireloTimeBar(QWidget *parent = nullptr);

    qreal share() const { return share_; }
    void setShare(qreal share);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal share_ = 0;
};

// The QR code of an address in the accent on white, 236 across, in a white box with a margin of
// 16, a 2 accent border and corners of 18. The code itself carries the key "kiosk-online-qr".
class MireloQrBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCode = 236;
    static constexpr int kMargin = 16;
    static constexpr qreal kBorder = 2;
    static constexpr qreal kRadius = 18;

    explicit MireloQrBox(QWidget *parent = nullptr);

    ui::QrView *code() const { return code_; }
    void setAddress(const QString &address);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ui::QrView *code_;
};

// What one feature card shows: an icon on a rounded accent square, a title and a line.
struct MireloFeature {
    MireloCard *card = nullptr;
    SkinText *title = nullptr;
    SkinText *line = nullptr;
};
MireloFeature mireloFeatureCard(char32_t icon, QWidget *parent);

// A figure card: a capital label with a small icon, the value in the display face and, when
// asked, a note below it.
struct MireloFigure {
    MireloCard *card = nullptr;
    SkinText *label = nullptr;
    SkinText *value = nullptr;
    SkinText *note = nullptr; // none unless asked
};
MireloFigure mireloFigureCard(char32_t icon, bool withNote, QWidget *parent);

} // namespace lumivare
