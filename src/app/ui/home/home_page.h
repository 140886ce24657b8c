#pragma once
// The studio's editor window: the state record with its start, the library and shutter handlers,
// the layout by width with its regions, the keyboard shortcuts, import by drop or picker and the
// help and shortcuts sheets.

#include "ui/home/home_keys.h"
#include "ui/home/home_state.h"
#include "ui/home/strip_thumb.h"

#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <array>
#include <functional>
#include <memory>

class QStackedLayout;

namespace lumivare {
class AppController;
class FilePicker;
struct Photo;
} // namespace lumivare

namespace lumivare::ui {

class HomeTools;

// The photo tile of the filmstrip region.
using FilmstripTile = Thumb;

class CompactTopBar;
class Filmstrip;
class HomeStatusBar;
class HomeTopBar;
class RetouchCanvas;

// The ways out of the window into screens that other parts of the program own; an action that is
// not given does nothing.
struct HomeActions {
    // Opens the customer kiosk over the screen.
    std::function<void(QWidget *screen)> openKiosk{};
    // Asks which booth to run (studio kiosk, a new event or the saved one) and opens it over the
    // screen; the top bar's selfbooth button calls it.
    std::function<void(QWidget *screen)> openSelfbooth{};
    std::function<void(QWidget *screen)> openSettings{};
    // Not given: the window's own export dialog.
    std::function<void(QWidget *screen)> openExport{};
    // The kiosk's way in, made for the booth panel's "Customer kiosk" section.
    std::function<QWidget *(QWidget *parent)> kioskActions{};
    // Shows a local folder in the desktop's file manager; not given: the desktop's own opener.
    std::function<void(const QString &folder)> openOnDesktop{};
    // The kiosk opens right after the window first shows (the kiosk's test start).
    bool openKioskAtStart = false;
};

class HomePage : public QWidget {
    Q_OBJECT
public:
    explicit HomePage(AppController &controller, HomeActions actions = {}, QWidget *parent = nullptr);
    ~HomePage() override;

    HomeState &state() { return state_; }
    const HomeState &state() const { return state_; }
    HomeLayout layoutShown() const { return layout_; }
    // The live hold is running now: the canvas shows the newest photo in place of the live view.
    bool liveHoldActive() const;
    // The chooser of _pickFiles and the ID photo's save dialog; a dialog over this window unless
    // set otherwise.
    void setFilePicker(std::unique_ptr<FilePicker> picker);
    FilePicker &filePicker();
    // Made on first use, then kept with the state.
    IdPhotoController &idPhoto();

    // The operations that the regions of the window call.
    void _select(StudioPanel panel);
    void _step(int delta);
    // Runs the action on the selected photo; false (nothing run) without one.
    bool _withPhoto(const std::function<void(Photo &)> &action);
    void _shoot();
    QCoro::Task<> _pickFiles();
    void _showHelp();
    void _showShortcuts();
    // Ctrl+E and the bars' "Export".
    void _openExport();
    void _setZoom(double scale);
    // Starts or stops live view; a failed start shows its error while the window is shown.
    QCoro::Task<> _toggleLive();
    // Opens a liquify session on the selected photo once its stored grid and shape are known
    // (home_liquify.cpp); the session stays as it is when one is already loading or open on it.
    QCoro::Task<> _openLiquify();
    // Ends the session at once, without writing; its controller goes after the next frame.
    void _closeLiquify();
    // A tap on a rail entry in the compact layout: closes the open sheet when it is the current
    // entry (never for the smart eraser or liquify), else opens the sheet on the entry.
    void compactRailTap(StudioPanel panel);
    // The projects grid opens a photo: selected, and the window goes to retouch.
    void openPhoto(const QString &path);
    void setMode(StudioMode mode);
    // Runs a shortcut, as its key would.
    void run(const HomeKey &key);

    // Refreshes every widget from the state and the services, in place.
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void start();
    void onLibraryChanged();
    void onShutterChanged();
    void buildWide();
    void buildCompact();
    // The canvas, filmstrip and status bar of both layouts (home_retouch.cpp).
    void buildRetouch();
    void refreshRetouch();
    // Both top bars (home_top_bars.cpp).
    void buildTopBars();
    void refreshTopBars();
    // The window was pushed as a page over another screen (the selfbooth start page).
    bool pushedOverStart() const;
    void restyle();
    // Shortcuts act while the keyboard focus is in the window on top and not in a text field.
    bool takesKeys() const;
    QCoro::Task<> importPaths(QStringList paths);

    AppController &controller_;
    HomeActions actions_;
    HomeState state_;
    std::unique_ptr<FilePicker> picker_;
    std::unique_ptr<Timer> kioskTimer_;
    HomeLayout layout_ = HomeLayout::wide;
    bool started_ = false;
    bool restyling_ = false;
    QStackedLayout *layouts_;
    QWidget *wide_;
    QWidget *compact_;
    // Wide layout.
    QWidget *topBar_;
    QWidget *banner_;
    QWidget *content_;
    QWidget *grid_;
    QWidget *retouch_;
    QWidget *canvas_;
    QWidget *filmstrip_;
    QWidget *statusBar_;
    QWidget *panelColumn_;
    QWidget *rail_;
    // Compact layout.
    QWidget *compactTopBar_;
    QWidget *compactGrid_;
    QWidget *compactRetouch_;
    QWidget *compactCanvas_;
    QWidget *compactFilmstrip_;
    QWidget *compactStatusBar_;
    QWidget *panelSheet_;
    QWidget *compactRail_;
    // The retouch regions' contents, wide then compact.
    std::array<RetouchCanvas *, 2> canvases_{};
    std::array<Filmstrip *, 2> strips_{};
    std::array<HomeStatusBar *, 2> statusBars_{};
    // The rails and the panel frame in the regions above.
    std::unique_ptr<HomeTools> tools_;
    HomeTopBar *topBarWidget_ = nullptr;
    CompactTopBar *compactBarWidget_ = nullptr;
};

} // namespace lumivare::ui
