#pragma once

#include "base/clock.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace lumivare::ui {

class QrView;
class SelectableText;

// A Drive folder's link for a customer to take away: its QR code (200 wide, dark on white, in a
// white box with a 12 margin, "folder-qr"), the caption, the link as selectable text, and
// "Copy link" ("folder-copy", the whole width), which puts the link on the clipboard and says
// "Link copied". Linux desktops have no share sheet to hand the link to, so there is no "Share".
class DriveLinkCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kQrSize = 200;
    static constexpr int kQrMargin = 12;
    static constexpr int kButtonHeight = 44;

    // caption: the English text, shown translated.
    DriveLinkCard(QString link, QString name, QString caption, Clock &clock = Clock::system(),
                  QWidget *parent = nullptr);

    const QString &link() const { return link_; }
    const QString &name() const { return name_; }
    // Updates the card in place.
    void setLink(const QString &link, const QString &name);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restyle();
    void copyLink();

    QString link_, name_, caption_;
    Clock &clock_;
    QrView *qr_;
    QLabel *captionLabel_;
    SelectableText *linkText_;
    QPushButton *copy_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
