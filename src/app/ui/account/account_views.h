#pragma once
// The two inner views of the account panel: the device link waiting for its approval, and the
// signed-in account with the state of the studio's Google Drive.

#include "base/clock.h"

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include <QCoro/QCoroTask>

class QLabel;
class QPushButton;

namespace lumivare {
class AppController;
class KioskAccount;
} // namespace lumivare

namespace lumivare::ui {

class BusyButton;
class BusySpinner;
class SelectableText;

// Runs an action that opens a page in the browser; its failure shows as a toast on the place, so
// that it never looks like success.
void openOrToast(QWidget *place, Clock &clock, const std::function<void()> &open);

// Refreshes the account without anyone waiting: the account reports its own failures; anything
// else that escapes is a fault to log, never to show as success.
QCoro::Task<> refreshAccountInBackground(QPointer<KioskAccount> account);

// The code a manager approves in the browser, with a way back to that page and out of it.
class LinkingView : public QFrame {
public:
    LinkingView(Clock &clock, std::function<void()> reopen, std::function<void()> cancel, QWidget *parent = nullptr);

    // Refreshes the texts and colours in place.
    void refresh(const QString &userCode);

private:
    QLabel *lead_;
    SelectableText *code_;
    QLabel *hint_;
    BusySpinner *spinner_;
    QPushButton *reopen_;
    QPushButton *cancel_;
};

// A circle with the first user-perceived character of a name, in upper case.
class AccountAvatar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 40;

    explicit AccountAvatar(QWidget *parent = nullptr);

    // The letter that a name shows (a whole grapheme cluster, upper-cased); empty for an empty name.
    static QString letterOf(const QString &name);
    const QString &letter() const { return letter_; }
    void setName(const QString &name);

    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString letter_;
};

// Who signed the kiosk in, the kiosk's and studio's names, and whether uploads can go to the
// studio's Drive; the buttons run the account's operations.
class SignedInView : public QWidget {
public:
    SignedInView(AppController &controller, QWidget *parent = nullptr);

    // The name the account shows: its name, else its e-mail, else "Key entered by hand".
    static QString shownName(const KioskAccount &account);
    // The e-mail when it is not the shown name, the kiosk's and the studio's names, joined by " · ".
    static QString detailsLine(const KioskAccount &account);
    void refresh();

private:
    void restyleDrive(bool ready);

    AppController &controller_;
    AccountAvatar *avatar_;
    QLabel *name_;
    QLabel *details_;
    QPushButton *signOut_;
    QFrame *drive_;
    QLabel *driveIcon_;
    QLabel *driveText_;
    QPushButton *driveSetup_;
    BusyButton *refresh_;
    QString driveLook_;
};

} // namespace lumivare::ui
