#pragma once

#include "engine/model/adjustments.h"

#include <QAbstractButton>
#include <QImage>
#include <QString>

#include <functional>

class QToolButton;

namespace lumivare {
class ThumbnailCache;
}

namespace lumivare::ui {

// One colour reference of the colour match panel: the photo rendered with it, filling the square
// card, and its name in white over a dark gradient at the bottom. A tap calls onTap; the user's
// own references get a delete button at the top left. A selected card has an accent border and
// a check at its top right. The thumbnail comes from the panel's cache; until it arrives the
// card is a plain surface.
class RefCard : public QAbstractButton {
public:
    struct Options {
        QString id;   // the card is "colormatch-card-<id>"
        QString name; // shown as it is
        std::function<void()> onTap{};
        std::function<void()> onDelete{}; // the user's own references only
    };

    RefCard(ThumbnailCache &cache, Options options, QWidget *parent = nullptr);

    // The picture to show: a new stamp asks the cache again; the same stamp changes nothing.
    void setThumbnail(const QString &path, const QString &stamp, const Adjustments &adjustments);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    bool hasThumbnail() const { return !image_.isNull(); }
    const QString &stamp() const { return stamp_; }
    const QString &id() const { return options_.id; }
    const QString &name() const { return options_.name; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return {150, 150}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    ThumbnailCache &cache_;
    Options options_;
    QString stamp_;
    QImage image_;
    bool selected_ = false;
    QToolButton *delete_ = nullptr;
    bool restyling_ = false;
};

} // namespace lumivare::ui
