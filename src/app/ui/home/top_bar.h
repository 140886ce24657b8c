#pragma once
// The wide layout's top bar: the mode switch, zoom, the quick photo actions, the working folder,
// shooting and live view, the camera, the selfbooth, the studio account, export progress, Drive and
// export. Refreshed in place from the window's state and the services.

#include "ui/home/top_bar_hooks.h"
#include "ui/home/top_bar_parts.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class AccountButton;
class DriveSyncButton;
class ProgressButton;
class Segmented;
struct HomeState;

class HomeTopBar : public ThemedTopBar {
    Q_OBJECT
public:
    static constexpr int kHeight = 56, kEdge = 16;
    // Zooms of the menu after "Fit to screen".
    static constexpr double kZooms[] = {1.5, 2, 3, 4, 6};

    HomeTopBar(AppController &controller, HomeState &state, TopBarHooks hooks, QWidget *parent = nullptr);

    void refresh() override;

protected:
    QString styleSheetFor(const StudioColors &colors) const override;

private:
    QToolButton *iconButton(const char *name, char32_t codePoint, std::function<void()> action);
    void setIcon(QToolButton *button, char32_t codePoint, bool highlighted);

    AppController &controller_;
    HomeState &state_;
    TopBarHooks hooks_;
    Segmented *mode_;
    QToolButton *zoom_;
    QToolButton *fit_;
    QToolButton *eraser_;
    QToolButton *undo_;
    QToolButton *redo_;
    EyeButton *eye_;
    QToolButton *mirror_;
    QToolButton *histogram_;
    QPushButton *folder_;
    QToolButton *shoot_;
    QToolButton *live_;
    CameraPill *pill_;
    QToolButton *selfbooth_;
    AccountButton *account_;
    QToolButton *reset_;
    ProgressButton *progress_;
    DriveSyncButton *driveSync_;
    QToolButton *drive_;
    QPushButton *export_;
};

} // namespace lumivare::ui
