#pragma once

#include "engine/model/lab_stats.h"
#include "engine/thumbnails/thumbnail_cache.h"
#include "library/photo.h"
#include "presets/color_ref.h"
#include "ui/panels/panel_frame.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class QGridLayout;
class QLabel;
class QPushButton;

namespace lumivare {
class AppController;
class FilePicker;
} // namespace lumivare

namespace lumivare::ui {

class AdjustSlider;
class BusyButton;
class ChoiceChip;
class RefCard;
class Segmented;

// What the colour match tool remembers while it stays open, across photos and rebuilds: which
// references are shown, whether a reference photo is being added, and the thumbnails.
class ColorMatchState : public QObject {
    Q_OBJECT
public:
    explicit ColorMatchState(ThumbnailCache::Renderer renderer, QObject *parent = nullptr);

    bool mine = false; // the user's references instead of the built-in ones
    ColorRefCategory category = ColorRefCategory::hot;
    bool busy = false;
    ThumbnailCache cache;
    std::weak_ptr<Photo> shownFor{}; // the photo of the last panel made

signals:
    void changed();
};

// The colour match tool: built-in references by category or the user's own, each a card with
// the photo rendered in its colour mood, and the strength of the match the photo has. Edits go
// to the library with their own history labels; follows the library and the reference store.
class ColorMatchPanel : public QWidget {
public:
    using LabStatsOf = std::function<QCoro::Task<LabStats>(QString path)>;
    static constexpr double kStrength = 0.85; // a new match and the slider's neutral value

    // labStats: default AppController::labStats.
    ColorMatchPanel(AppController &app, PhotoPtr photo, ColorMatchState &state, FilePicker &picker,
                    LabStatsOf labStats = {}, QWidget *parent = nullptr);

    // The state lives on the frame while the tool is shown and goes when another tool opens.
    static PanelFrame::BodyMaker maker(FilePicker &picker, ThumbnailCache::Renderer renderer = {},
                                       LabStatsOf labStats = {});

    // Statistics within 1e-6 of each other, of equal length.
    static bool sameStats(const QList<double> &a, const QList<double> &b);

private:
    QList<ColorRef> shownRefs() const;
    void rebuildControls();
    void rebuildCards();
    void refresh();
    void apply(const ColorRef &ref, const QString &shownName);
    void addReference();

    AppController &app_;
    PhotoPtr photo_;
    QPointer<ColorMatchState> state_;
    FilePicker &picker_;
    LabStatsOf labStats_;
    Segmented *source_;
    QWidget *controls_ = nullptr;
    QList<ChoiceChip *> categories_;
    BusyButton *add_ = nullptr;
    bool controlsForMine_ = false;
    QLabel *empty_;
    QWidget *grid_ = nullptr;
    QGridLayout *gridLayout_ = nullptr;
    QList<RefCard *> cards_;
    QStringList cardIds_;
    QWidget *strengthSection_;
    AdjustSlider *strength_;
};

} // namespace lumivare::ui
