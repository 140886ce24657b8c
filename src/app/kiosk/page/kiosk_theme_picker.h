#pragma once

#include "kiosk/looks/kiosk_theme.h"
#include "ui/widgets/modal_overlay.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QString>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace lumivare {

class AppController;
class CustomLookCard;
class KioskThemeShot;
class LookBadge;
class ThemeTile;

// Where the photographer chooses the kiosk look ("theme-picker"): the built-in looks with where
// each is in use, a preview of the one shown on the PIN, shooting or QR screen, and the button
// that uses it: stored as the booth's own look, or, for a look of the studio's catalogue, sent to
// the studio backend for the booths, the customer pages or both. Refreshed in place when the
// studio account or the kiosk settings notify.
class ThemePicker : public ui::ModalOverlay {
    Q_OBJECT
public:
    explicit ThemePicker(AppController &controller);

    // The look shown in the details and the screen it is previewed on.
    const KioskTheme &focused() const { return *focused_; }
    const QString &screen() const { return screen_; }

protected:
    int cardHeightFor(int width) const override;
    void changeEvent(QEvent *event) override;

private:
    void focus(const KioskTheme &look);
    void showScreen(const QString &screen);
    void use();
    void refresh();
    void restyle();

    AppController &controller_;
    const KioskTheme *focused_;
    QString screen_ = QStringLiteral("welcome");
    QLabel *title_;
    QPushButton *close_;
    QList<ThemeTile *> tiles_;
    CustomLookCard *custom_;
    QList<QPushButton *> segments_;
    QButtonGroup *segmentGroup_;
    KioskThemeShot *preview_;
    QLabel *name_;
    LookBadge *badge_;
    QLabel *description_;
    QLabel *where_;
    QPushButton *use_;
    bool restyling_ = false;
};

// Shows the look picker over the screen's routes; completes when it closes.
QCoro::Task<> showKioskThemePicker(QWidget *screen, AppController &controller);

} // namespace lumivare
