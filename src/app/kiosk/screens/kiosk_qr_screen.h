#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace lumivare {

class KioskController;
class KioskLayout;

// The end of a customer session under the classic look: the QR code of the order's page, the
// order code, how far the upload to Drive has come and how long until the kiosk starts over by
// itself. Keeps nothing of its own: refresh() reads the controller and the upload report again,
// and the screen calls it itself on every change of either and of the language.
class OnlineQrScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLandscapeQr = 420;
    static constexpr int kPortraitQr = 640;

    OnlineQrScreen(KioskController &kiosk, std::function<void()> onStaff, QWidget *parent = nullptr);
    ~OnlineQrScreen() override;

    void refresh();

protected:
    bool event(QEvent *event) override;

private:
    struct Parts;
    QWidget *build(QWidget *place, bool portrait);
    QWidget *qr(QWidget *place, int size);
    void restyle();

    KioskController &kiosk_;
    std::function<void()> onStaff_;
    KioskLayout *layout_;
    std::unique_ptr<Parts> parts_;
};

} // namespace lumivare
