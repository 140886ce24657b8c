#pragma once

#include <QCoro/QCoroTask>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace lumivare {

class KioskController;
class KioskSettings;

namespace ui {
class RouteStack;
}

// The way staff get behind the kiosk: the staff PIN, then the staff menu, then its action on the
// session. One flow at a time; a request while one runs is ignored. The dialogs go on the routes
// of the page's canvas; "Exit the kiosk" resets the session and takes the page off its own
// route stack. Lives as long as the page (its parent); a page gone mid-flow ends it without acting.
class StaffFlow : public QObject {
    Q_OBJECT
public:
    StaffFlow(KioskController &kiosk, KioskSettings &settings, QWidget &page, ui::RouteStack &dialogs);

    bool open() const { return open_; }

    // The whole flow; returns when it has ended. An error of an action passes on, the flow ended.
    QCoro::Task<> run();
    // Starts run without waiting for it (the shortcuts' and the logo's entry); an error is logged.
    void start();
    // start as a callback for the screens.
    std::function<void()> entry();

private:
    bool pageShown() const;

    KioskController &kiosk_;
    KioskSettings &settings_;
    QPointer<QWidget> page_;
    QPointer<ui::RouteStack> dialogs_;
    bool open_ = false;
};

} // namespace lumivare
