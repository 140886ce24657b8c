#pragma once

#include "kiosk/looks/kiosk_theme.h"
#include "ui/widgets/modal_overlay.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace lumivare {

class AppController;
class TargetRow;

// Asks where a look of the studio's catalogue should show (the customer pages, the booths or
// both) and sends the choice to the studio backend ("theme-apply"). A failed save keeps the
// dialog open with the backend's message.
class ThemeApplyDialog : public ui::ModalOverlay {
    Q_OBJECT
public:
    ThemeApplyDialog(AppController &controller, const KioskTheme &look);

    const QString &target() const { return target_; }
    bool saving() const { return saving_; }
    const std::optional<QString> &error() const { return error_; }
    // The dialog ended with the look applied.
    bool applied() const { return applied_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    friend QCoro::Task<> saveLook(QPointer<ThemeApplyDialog> dialog);

    void choose(const QString &target);
    void refresh();
    void restyle();

    AppController &controller_;
    const KioskTheme &look_;
    std::optional<StoreTheme> store_;
    QString target_;
    bool saving_ = false;
    bool applied_ = false;
    std::optional<QString> error_;
    QLabel *title_;
    QLabel *question_;
    QList<TargetRow *> rows_;
    QLabel *note_;
    QLabel *errorText_;
    QPushButton *cancel_;
    QPushButton *save_;
    bool restyling_ = false;
};

// Shows the dialog over the screen's routes; true when the look was applied.
QCoro::Task<bool> showThemeApplyDialog(QWidget *screen, AppController &controller, const KioskTheme &look);

} // namespace lumivare
