#pragma once

#include "base/clock.h"
#include "ui/update/update_texts.h"

#include <QFrame>
#include <QPointer>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;

namespace lumivare::ui {

class BusySpinner;
class TwoLineLabel;

// The strip that offers a new version ("update-banner") and follows its download and install:
// nothing (no space at all) without an offer, else an icon, the stage's sentence
// ("update-banner-<stage>"), a progress bar while downloading, "What’s new" when the offer has
// points or a picture, the stage's action, and a close button except while installing. While it
// is on screen it also opens the what's-new dialog of a version just installed, once.
class UpdateBanner : public QWidget {
    Q_OBJECT
public:
    UpdateBanner(UpdateCheck &updates, OpenAddress open, Clock &clock = Clock::system(), QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void arrange();
    void considerWhatsNew();
    void download();

    QPointer<UpdateCheck> updates_;
    OpenAddress open_;
    Clock &clock_;
    QFrame *strip_;
    QHBoxLayout *topRow_;
    QHBoxLayout *bottomRow_;
    QWidget *actions_;
    QLabel *icon_;
    TwoLineLabel *text_;
    QProgressBar *progress_;
    QPushButton *details_;
    QPushButton *download_;
    QPushButton *install_;
    BusySpinner *busy_;
    QPushButton *close_;
    bool shownOnce_ = false;
    bool narrow_ = false;
    bool refreshing_ = false;
};

} // namespace lumivare::ui
