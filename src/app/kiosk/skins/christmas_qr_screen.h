#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;

namespace lumivare {

class KioskController;
class XmasLanguageSwitch;
class SkinText;

namespace ui {
class QrView;
}

// The last screen of a session under the Christmas look: the QR code of the booking's page on a
// tilted card, what the customer can do there, how many photos were taken and how many are on
// the page already, the done control with the time until the kiosk starts over, and the two
// newest shots as photo cards. Holds nothing of its own: refresh() reads the controller and the
// upload report again, on each of their notifications and the language's.
class ChristmasQrScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kQr = 270;

    ChristmasQrScreen(KioskController &kiosk, std::function<void()> onStaff, QWidget *parent = nullptr);
    ~ChristmasQrScreen() override;

    void refresh();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *qrCard(QWidget *parent);
    QWidget *rightColumn(QWidget *parent);
    void showShots();
    void place();

    KioskController &kiosk_;
    std::function<void()> onStaff_;
    QWidget *content_;
    QWidget *logo_ = nullptr;
    SkinText *studio_ = nullptr;
    XmasLanguageSwitch *lang_ = nullptr;
    QWidget *card_ = nullptr;
    QWidget *bow_ = nullptr;
    ui::QrView *qr_ = nullptr;
    SkinText *scan_ = nullptr;
    QLabel *code_ = nullptr;
    SkinText *phone_ = nullptr;
    QWidget *right_ = nullptr;
    SkinText *ready_ = nullptr;
    QList<SkinText *> stepTitles_;
    QList<SkinText *> stepLines_;
    SkinText *takenLabel_ = nullptr;
    SkinText *taken_ = nullptr;
    SkinText *pageLabel_ = nullptr;
    SkinText *uploads_ = nullptr;
    SkinText *doneText_ = nullptr;
    SkinText *countdown_ = nullptr;
    QWidget *shotsArea_ = nullptr;
    QStringList shownShots_;
};

} // namespace lumivare
