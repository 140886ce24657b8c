#pragma once
// The switch and status of Wi-Fi tethering, with its help button that opens the connection sheet:
// the steps, this computer's address and the newest lines of the tether's log, following the
// tether while it is open.

#include "camera/wifi/wifi_tether.h"
#include "ui/widgets/modal_overlay.h"

#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class SwitchRow;

// Which theme colour a status line takes.
enum class StatusTone { muted, warning, success, error };

struct WifiStatusLine {
    QString text;
    StatusTone tone = StatusTone::muted;
    bool operator==(const WifiStatusLine &) const = default;
};

// The status line of the tether's state, translated.
WifiStatusLine wifiStatusLine(WifiTetherStatus status, const std::optional<QString> &error,
                              const std::optional<QString> &camera);

// The newest `count` lines of the log, oldest first.
QStringList newestLogLines(const QStringList &log, int count);

// The sheet "connect_info": the three steps, "This computer: {address}" when known ("connect-address")
// and the newest log lines ("connect-log"), all read again whenever the tether notifies.
class ConnectInfoSheet : public ModalOverlay {
    Q_OBJECT
public:
    static constexpr int kWidth = 560;
    static constexpr int kLogLines = 6;

    // usbCamera: the name of the camera on USB, or none.
    ConnectInfoSheet(WifiTether &tether, std::function<std::optional<QString>()> usbCamera, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
    int cardHeightFor(int width) const override;

private:
    void refresh();
    void restyle();

    QPointer<WifiTether> tether_;
    std::function<std::optional<QString>()> usbCamera_;
    QLabel *title_ = nullptr;
    QList<QLabel *> numbers_;
    QList<QLabel *> stepTitles_;
    QList<QLabel *> stepTexts_;
    QList<QLabel *> examples_;
    QLabel *address_ = nullptr;
    QLabel *log_ = nullptr;
    QWidget *content_ = nullptr;
    bool restyling_ = false;
};

// The help button ("wifi-info", tooltip "How to connect").
class InfoButton : public QToolButton {
    Q_OBJECT
public:
    explicit InfoButton(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restyle();

    bool restyling_ = false;
};

// The Wi-Fi icon (tinted with the status colour while on), "Connect over Wi-Fi" with the help
// button, the status line ("wifi-status") and the switch ("wifi-switch"), which shows the stored
// choice and calls setWifiTether. Refreshes itself in place when the tether notifies.
class WifiTetherSection : public QWidget {
    Q_OBJECT
public:
    explicit WifiTetherSection(AppController &controller, QWidget *parent = nullptr);

    void refresh();
    // The open connection sheet, if any.
    ConnectInfoSheet *infoSheet() const { return sheet_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<> showInfo();

    AppController &controller_;
    QLabel *icon_ = nullptr;
    QLabel *title_ = nullptr;
    InfoButton *info_ = nullptr;
    QLabel *status_ = nullptr;
    SwitchRow *switch_ = nullptr;
    QPointer<ConnectInfoSheet> sheet_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
