#pragma once

#include "engine/model/adjustments.h"
#include "kiosk/style/style_views_host.h"
#include "library/photo.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;

namespace lumivare {

class KioskLayout;
class KioskSecondaryButton;
class StyleComparePreview;
class StyleLookControls;
namespace ui {
class BusySpinner;
}

// Makes one control of the editor's action row; called again whenever the editor switches
// between its portrait and landscape arrangement.
using StyleActionMaker = std::function<QWidget *()>;

// The big-photo area: the photo being styled with its press-to-compare, else a message; over
// its top right corner "New sample photo" when the editor has the callback.
class StylePhotoArea : public QWidget {
    Q_OBJECT
public:
    StylePhotoArea(StyleViewsHost &host, StyleCaches caches, std::function<void()> newSample,
                   QWidget *parent = nullptr);

    void refresh();
    StyleComparePreview *compare() const { return compare_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    StyleViewsHost &host_;
    StyleCaches caches_;
    std::function<void()> newSample_;
    StyleComparePreview *compare_ = nullptr;
    QWidget *message_;
    QLabel *messageGlyph_;
    ui::BusySpinner *messageRing_;
    QLabel *messageText_;
    KioskSecondaryButton *sample_ = nullptr;
    ui::BusySpinner *sampleRing_ = nullptr;
};

// What the style step's screen and the in-session sheet share: the big photo with its
// press-to-compare and the look controls, beside each other on a landscape area (a 470-wide
// band of 5 columns at the right) or above each other on a portrait one (a 620-high band of 8
// columns at the bottom), and the caller's action row right-aligned below. Rebuilt in place
// from the host on each of its notifications.
class StyleEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLandscapeBand = 470;
    static constexpr int kPortraitBand = 620;
    static constexpr int kLandscapeColumns = 5;
    static constexpr int kPortraitColumns = 8;

    StyleEditor(StyleViewsHost &host, StyleCaches caches, QList<StyleActionMaker> actions,
                std::function<void()> newSample = {}, QWidget *parent = nullptr);

    // The offered look ids: the empty one always, any other only when the look store has it.
    static QStringList offeredLooks(const QStringList &lookIds, const PresetStore &presets);
    // The tiles' adjustments: the photo's geometry, with the look at full strength when the store
    // has it (the photo's crop, frame, rotation and flips kept).
    static Adjustments withLook(const PresetStore &presets, const Photo &photo, const QString &id);

    bool portrait() const;
    StyleLookControls *lookControls() const;
    StylePhotoArea *photoArea() const;

    void refresh();

private:
    QWidget *arrange(bool portrait, QWidget *place);

    StyleViewsHost &host_;
    StyleCaches caches_;
    QList<StyleActionMaker> actions_;
    std::function<void()> newSample_;
    KioskLayout *layout_;
};

} // namespace lumivare
