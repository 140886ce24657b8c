#pragma once

#include "base/clock.h"
#include "engine/model/adjustments.h"

#include <QAbstractButton>
#include <QImage>
#include <QString>

#include <functional>

class QVariantAnimation;

namespace lumivare {
class ThumbnailCache;
}

namespace lumivare::ui {

class RoundGlyphButton;

// One look of the looks panel: its thumbnail on the photo, its name below. A checkable button,
// so assistive technology announces it as a button with its name and selected state; a tap
// calls onTap. The thumbnail comes from the panel's cache; until it arrives the picture area is
// a plain surface box, then the picture fades in. Own looks get a delete button, shown while
// hovered or after a long press.
class LookCard : public QAbstractButton {
    Q_OBJECT
public:
    struct Options {
        QString id;   // look id, "none" for "Original"; the card is "look-card-<id>"
        QString name; // shown as it is
        std::function<void()> onTap{};
        std::function<void()> onDelete{}; // own looks only
    };

    LookCard(ThumbnailCache &cache, Options options, Clock &clock = Clock::system(), QWidget *parent = nullptr);

    // The picture to show: a new stamp asks the cache again; the same stamp changes nothing.
    void setThumbnail(const QString &path, const QString &stamp, const Adjustments &adjustments);
    void setName(const QString &name);
    void setSelected(bool selected);
    void setAuto(bool automatic);

    bool isSelected() const { return isChecked(); }
    bool isAuto() const { return auto_; }
    bool hasThumbnail() const { return !image_.isNull(); }
    const QString &stamp() const { return stamp_; }
    bool deleteShown() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();
    void showDelete();
    void animateBorder();

    ThumbnailCache &cache_;
    Options options_;
    QString path_;
    QString stamp_;
    Adjustments adjustments_;
    QImage image_;
    double fade_ = 1;
    double border_ = 1; // 1: plain, 2: selected
    bool auto_ = false;
    bool hovered_ = false;
    bool pressedLong_ = false; // the release of a long press is no tap
    bool heldOpen_ = false;    // the delete button stays after a long press
    QVariantAnimation *fader_;
    QVariantAnimation *borderAnimation_;
    RoundGlyphButton *delete_ = nullptr;
};

} // namespace lumivare::ui
