#pragma once
// The compact layout's top bar: the mode button, the working folder, the compact camera pill,
// "Undo", "Export" (a ring while exporting) and the "More" menu ("topbar-more"), whose entries
// carry their values ("redo", "fit", "compare", "import", "reset", "help") as data.

#include "ui/home/top_bar_hooks.h"
#include "ui/home/top_bar_parts.h"

class QMenu;
class QPushButton;
class QToolButton;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

struct HomeState;

class CompactTopBar : public ThemedTopBar {
    Q_OBJECT
public:
    static constexpr int kHeight = 52, kEdge = 12, kRing = 18;

    CompactTopBar(AppController &controller, HomeState &state, TopBarHooks hooks, QWidget *parent = nullptr);

    void refresh() override;
    QMenu *moreMenu() const { return more_; }

protected:
    QString styleSheetFor(const StudioColors &colors) const override;

private:
    // Fills the "More" menu again from the state (enabling, checks, texts).
    void fillMore();

    AppController &controller_;
    HomeState &state_;
    TopBarHooks hooks_;
    QToolButton *mode_;
    QPushButton *folder_;
    CameraPill *pill_;
    QPushButton *undo_;
    QToolButton *export_;
    QToolButton *moreButton_;
    QMenu *more_;
};

} // namespace lumivare::ui
