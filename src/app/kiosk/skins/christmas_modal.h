#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;

namespace lumivare {

class KioskController;

// The Christmas look's modal: a dark-green layer at 62 % over the whole area that calls the
// dismiss action when tapped, and in its centre a cream card of the given width around the
// content (padding 46 / 44 / 46 / 38), snow-capped with the seed and with a red ribbon hanging
// above its middle. Taps on the card do nothing.
class ChristmasModal : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kLayerOpacity = 0.62;
    static constexpr qreal kRadius = 28;

    ChristmasModal(QWidget *content, int width, std::function<void()> dismiss, int seed, QWidget *parent = nullptr);

    QWidget *card() const { return card_; }
    QWidget *content() const { return content_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Card;
    class Cap;
    void place();

    std::function<void()> dismiss_;
    int seed_;
    QWidget *content_;
    QWidget *card_;
    QWidget *cap_;
};

// The language switch of the Christmas welcome and QR screens: "VI" and "EN" in a cream outline;
// the current language's pill filled and inert, the other one switching the kiosk's language.
class XmasLanguageSwitch : public QWidget {
    Q_OBJECT
public:
    explicit XmasLanguageSwitch(KioskController &kiosk, QWidget *parent = nullptr);

    // Reads the app language again.
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KioskController &kiosk_;
    QAbstractButton *vi_;
    QAbstractButton *en_;
};

} // namespace lumivare
