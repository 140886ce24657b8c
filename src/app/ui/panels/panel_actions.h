#pragma once

#include "base/clock.h"
#include "library/photo.h"

#include <QWidget>

class QPushButton;
class QToolButton;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

// The action row below a tool panel, above a top border: "Save preset" ("save-preset"), the sync
// button ("sync-effects") that copies the photo's edits to the photos ticked in the filmstrip,
// and "More sync options" ("sync-more") with "Match colors to this photo" ("match-colors").
// Each action confirms with a toast, only while the row is still on screen. It follows the
// library's notifications in place.
class PanelActions : public QWidget {
    Q_OBJECT
public:
    PanelActions(AppController &app, PhotoPtr photo, Clock &clock = Clock::system(), QWidget *parent = nullptr);

    void setPhoto(PhotoPtr photo);
    void refresh();

    void savePreset();
    void syncEffects();
    void matchColors();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restyle();
    // Shows the text as a toast when this row is still on screen.
    void confirm(const QString &text);

    AppController &app_;
    PhotoPtr photo_;
    Clock &clock_;
    QPushButton *save_;
    QPushButton *sync_;
    QToolButton *more_;
    QWidget *matchItem_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
