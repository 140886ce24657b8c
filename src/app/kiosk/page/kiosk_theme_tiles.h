#pragma once

#include "kiosk/looks/kiosk_theme.h"
#include "kiosk/page/kiosk_look_places.h"

#include <QLabel>
#include <QWidget>

#include <functional>

class QPushButton;

namespace lumivare {

class KioskThemeShot;

// The small pill beside a look's name: "Your studio only" on the ink colour for a look made for
// the studio alone, else "Shared" on the panel colour.
class LookBadge : public QLabel {
public:
    explicit LookBadge(QWidget *parent = nullptr);
    void refresh(bool exclusive);
    bool exclusive() const { return exclusive_; }

private:
    bool exclusive_ = false;
};

// One look in the picker's list ("theme-<id>"): its welcome screen, its name with a check when
// it is in use and its badge, and where it is in use. Framed thicker when it is the look shown.
class ThemeTile : public QWidget {
public:
    ThemeTile(const KioskTheme &look, std::function<void()> tapped, QWidget *parent = nullptr);

    void refresh(const LookPlaces &places, bool exclusive, bool focused);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    const KioskTheme &look_;
    std::function<void()> tapped_;
    KioskThemeShot *shot_;
    QLabel *name_;
    QLabel *check_;
    LookBadge *badge_;
    QLabel *where_;
    bool focused_ = false;
    bool restyling_ = false;
};

// The last card of the list ("theme-custom"), on the ink colour: a design of the studio's own,
// asked for on the maker's chat.
class CustomLookCard : public QWidget {
public:
    explicit CustomLookCard(QWidget *parent = nullptr);
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    QLabel *title_;
    QLabel *text_;
    QPushButton *contact_;
    bool restyling_ = false;
};

} // namespace lumivare
