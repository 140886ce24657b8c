#pragma once
// The retouch mode's status bar: where the selected photo stands among the visible ones
// ("status-position"), its name ("status-name", wide form only), its stars ("status-star-1".."5"),
// the mark ("status-mark"), the library's format, sort and filter menus ("status-menu-format",
// "-sort", "-filter"), the filmstrip size ("status-menu-view") and compare ("status-compare").
// Its row scrolls sideways when it does not fit (in the compact form). Refreshed in place.

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
class QToolButton;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class StatusToolButton;
struct HomeState;

class HomeStatusBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    static constexpr int kPadding = 12;
    static constexpr int kNameWidth = 260;
    static constexpr int kStarIcon = 18;

    // redraw: the window redraws after the bar changed its state (the filmstrip size, compare).
    HomeStatusBar(AppController &controller, HomeState &state, std::function<void()> redraw, bool compact,
                  QWidget *parent = nullptr);

    void refresh();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restyle();

    AppController &controller_;
    HomeState &state_;
    std::function<void()> redraw_;
    bool compact_;
    bool restyling_ = false;
    QScrollArea *scroll_;
    QLabel *position_;
    QLabel *name_ = nullptr;
    QList<QToolButton *> stars_;
    QWidget *separator_;
    StatusToolButton *mark_;
    StatusToolButton *format_;
    StatusToolButton *sort_;
    StatusToolButton *filter_;
    StatusToolButton *view_;
    StatusToolButton *compare_;
};

} // namespace lumivare::ui
