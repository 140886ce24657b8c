#pragma once

#include "ui/home/home_page.h"

#include <QWidget>

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

// The way into the photo editor: asks the studio account to refresh itself once when first
// shown (not awaited) and shows the editor window with the ways out that the gate gives it.
class EditorGate : public QWidget {
    Q_OBJECT
public:
    explicit EditorGate(AppController &controller, QWidget *parent = nullptr, HomeActions actions = {});

    HomePage *home() const { return home_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppController &controller_;
    HomePage *home_;
    bool refreshed_ = false;
};

} // namespace lumivare::ui
