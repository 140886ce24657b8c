#pragma once
// The editor window's help sheet and keyboard shortcuts sheet: modal dialogs on the window's
// route stack, each with one "Close" button.

#include "ui/widgets/modal_overlay.h"

#include <QList>

#include <QCoro/QCoroTask>

class QLabel;
class QPushButton;

namespace lumivare::ui {

// Title "Lumivare", the help text 420 points wide ("help-text"), "Close" ("help-close").
class HelpSheet : public ModalOverlay {
    Q_OBJECT
public:
    static constexpr int kTextWidth = 420;
    explicit HelpSheet(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restyle();

    QLabel *title_;
    QLabel *text_;
    QPushButton *close_;
    bool restyling_ = false;
};

// Title "Keyboard shortcuts", 360 points wide: each row's key text ("shortcut-keys-<row>", bold,
// as it stands, in a 120-point column) and its description ("shortcut-text-<row>").
class ShortcutsSheet : public ModalOverlay {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr int kKeyColumn = 120;
    explicit ShortcutsSheet(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restyle();

    QLabel *title_;
    QList<QLabel *> keys_;
    QList<QLabel *> descriptions_;
    QPushButton *close_;
    bool restyling_ = false;
};

// Shown on the route stack that holds the screen, as the routes "help" and "shortcuts".
QCoro::Task<> showHelpSheet(QWidget *screen);
QCoro::Task<> showShortcutsSheet(QWidget *screen);

} // namespace lumivare::ui
