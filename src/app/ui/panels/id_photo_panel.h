#pragma once

#include "editing/id_photo_controller.h"
#include "library/photo.h"
#include "ui/panels/panel_frame.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVariantAnimation;
class QVBoxLayout;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class AdjustSlider;
class ChoiceChip;
class Segmented;

// One size of the size list: its name on the left, its measures on the right; the current one
// takes the primary colour as border and, faintly, as fill, fading over 200 ms.
class IdSpecCard : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 200;

    IdSpecCard(const IdPhotoSpec &spec, bool selected, QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString name_;
    QString size_;
    bool selected_;
    double amount_;
    QVariantAnimation *fade_;
};

// The ID photo tool's panel: the three tabs (size, beautify, print layout), the fine rotation
// under each and the save footer. Every change goes through the controller; the panel follows
// the controller and the library in place and asks for a new preview each time it refreshes.
class IdPhotoPanel : public QWidget {
public:
    // The home page's controller, made on first use.
    using Tool = std::function<IdPhotoController &()>;

    IdPhotoPanel(AppController &app, IdPhotoController &tool, PhotoPtr photo, QWidget *parent = nullptr);

    static PanelFrame::BodyMaker maker(Tool tool);

private:
    QWidget *buildSizeTab();
    QWidget *buildBeautifyTab();
    QWidget *buildPrintTab();
    QWidget *buildFooter();
    void rebuildSpecs();
    void refresh();
    void save();

    AppController &app_;
    IdPhotoController &tool_;
    PhotoPtr photo_;
    Segmented *tabs_;
    QList<QWidget *> pages_; // one per tab; only the current one is shown, so none holds space
    QList<ChoiceChip *> categories_;
    QVBoxLayout *specList_ = nullptr;
    QList<IdSpecCard *> specCards_;
    QPushButton *showAll_ = nullptr;
    IdCategory shownCategory_{};
    bool shownAll_ = false;
    QList<ChoiceChip *> backgrounds_;
    QList<AdjustSlider *> retouch_;
    QLabel *capacity_ = nullptr;
    QLabel *copies_ = nullptr;
    QPushButton *minus_ = nullptr;
    QPushButton *plus_ = nullptr;
    AdjustSlider *angle_ = nullptr;
    QLabel *status_ = nullptr;
    QPushButton *save_ = nullptr;
};

} // namespace lumivare::ui
