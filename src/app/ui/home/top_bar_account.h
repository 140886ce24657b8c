#pragma once
// The top bar's studio account button ("studio-account") and the selected photo's Drive state
// (`DriveSyncButton`, "topbar-drive-sync").

#include <QString>
#include <QToolButton>

#include <functional>
#include <optional>

namespace lumivare {
class AppController;
struct BoothAccount;
} // namespace lumivare

namespace lumivare::ui {

// The name the studio account shows: its name when not empty, else its e-mail; none without one.
std::optional<QString> studioAccountName(const std::optional<BoothAccount> &account);

class AccountButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kBadgeRadius = 11, kIcon = 24;

    AccountButton(AppController &controller, std::function<void()> onClick, QWidget *parent = nullptr);
    void refresh();
    // What the icon shows: the badge's letter (empty: the person icon) and the attention dot.
    const QString &letter() const { return letter_; }
    bool marked() const { return marked_; }

private:
    AppController &controller_;
    QString letter_;
    bool marked_ = false;
};

// Stands in the bar only while a photo is selected; its upload state as an icon and a tooltip.
class DriveSyncButton : public QToolButton {
    Q_OBJECT
public:
    DriveSyncButton(AppController &controller, QWidget *parent = nullptr);
    void setPhoto(std::optional<QString> path);
    void refresh();

private:
    AppController &controller_;
    std::optional<QString> path_;
};

} // namespace lumivare::ui
