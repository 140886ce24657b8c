#pragma once

#include <QList>
#include <QWidget>

#include <functional>

namespace lumivare {

class KioskController;
class MireloButton;
class MireloCard;
class MireloLanguageSwitch;
class MireloPill;
class MireloQrBox;
class MireloTimeBar;
class MireloWordmark;
class SkinText;

// The last screen of a session under the Mirelo look: the photos are ready, the QR code of the
// booking's page with its session code, what the customer can do there, how many photos were
// taken and how many are on the page already, the time until the kiosk starts over and the done
// button. A long press on the wordmark is the staff's way in. Holds nothing of its own: refresh()
// reads the controller and the upload report again on each of their notifications and the
// language's.
class MireloQrScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 360;

    MireloQrScreen(KioskController &kiosk, std::function<void()> onStaff, QWidget *parent = nullptr);
    ~MireloQrScreen() override;

    void refresh();

protected:
    bool event(QEvent *event) override;

private:
    QWidget *header(QWidget *parent);
    QWidget *leftColumn(QWidget *parent);
    QWidget *rightColumn(QWidget *parent);
    QWidget *bottomRow(QWidget *parent);

    KioskController &kiosk_;
    std::function<void()> onStaff_;
    MireloWordmark *wordmark_ = nullptr;
    MireloLanguageSwitch *lang_ = nullptr;
    MireloCard *main_ = nullptr;
    MireloPill *complete_ = nullptr;
    SkinText *ready_ = nullptr;
    SkinText *scan_ = nullptr;
    QList<SkinText *> featureTitles_;
    QList<SkinText *> featureLines_;
    SkinText *takenLabel_ = nullptr;
    SkinText *taken_ = nullptr;
    SkinText *pageLabel_ = nullptr;
    SkinText *uploads_ = nullptr;
    SkinText *uploadsNote_ = nullptr;
    MireloCard *right_ = nullptr;
    MireloPill *code_ = nullptr;
    MireloQrBox *qr_ = nullptr;
    SkinText *phone_ = nullptr;
    SkinText *backIn_ = nullptr;
    MireloPill *countdown_ = nullptr;
    MireloTimeBar *bar_ = nullptr;
    MireloButton *done_ = nullptr;
    SkinText *closing_ = nullptr;
};

} // namespace lumivare
