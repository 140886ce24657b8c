#pragma once

#include <QWidget>

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

// The way into the photo editor: asks the studio account to refresh itself once when first
// shown (not awaited) and shows the editor window.
class EditorGate : public QWidget {
    Q_OBJECT
public:
    explicit EditorGate(AppController &controller, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppController &controller_;
    bool refreshed_ = false;
};

} // namespace lumivare::ui
