#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class BusyButton;
class DriveLinkCard;
class ElidedLabel;

// "Customer session": the current session's card, finishing it ("booth-finish") or starting the
// next customer's ("booth-customer", "booth-start"), a finished session's Drive card, the sign-in
// hint, the booth's problem and the recent sessions.
class SessionSection : public QWidget {
public:
    SessionSection(AppController &app, QWidget *parent = nullptr);

    // Brings every control in line with the booth, in place.
    void refresh();

private:
    void startSession();
    void finishSession();
    void refreshRecent();
    void showQr(const QString &link, const QString &name);

    AppController &app_;
    QFrame *card_;
    QLabel *cardIcon_;
    ElidedLabel *cardName_;
    QLabel *cardLine_;
    BusyButton *finish_;
    QWidget *startRow_;
    QLineEdit *customer_;
    BusyButton *start_;
    QWidget *linkHolder_;
    DriveLinkCard *linkCard_ = nullptr;
    QLabel *signInHint_;
    QLabel *problem_;
    QLabel *recentTitle_;
    QWidget *recentList_;
    QVBoxLayout *recentRows_;
    // What the recent rows show now, so that they are made again only when it changes.
    QStringList recentShown_;
    QString cardLook_;
};

} // namespace lumivare::ui
