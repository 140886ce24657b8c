#pragma once

#include "engine/model/adjustments.h"
#include "kiosk/style/style_views_host.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace lumivare {

class StyleBigPhoto;
struct Photo;

// A chip over the big photo: a dark rounded box with light text on one line, cut with an
// ellipsis, and an optional glyph before it.
class StyleChip : public QWidget {
    Q_OBJECT
public:
    explicit StyleChip(std::optional<char32_t> glyph = std::nullopt, QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return text_; }
    // The text is cut to fit the width given.
    void fitWithin(int width);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont textFont() const;

    std::optional<char32_t> glyph_;
    QString text_;
};

// The big photo that shows the original while it is held: a pointer down anywhere on it holds,
// up or cancel releases. Held, it shows the photo's geometry only and never renders live;
// otherwise the styled adjustments, live while the controller's slider is dragged. The label
// chip at the top left says "Original" while held, else "With your changes" once the style was
// changed; the hint chip at the bottom right shows only while not held.
class StyleComparePreview : public QWidget {
    Q_OBJECT
public:
    StyleComparePreview(const Photo &photo, Clock &clock, ThumbnailCache &large, StyleRenderer live,
                        QWidget *parent = nullptr);

    void setInputs(const Photo &photo, const Adjustments &styled, bool changed, bool dragging);

    bool holding() const { return holding_; }
    StyleBigPhoto *bigPhoto() const { return photo_; }
    StyleChip *label() const { return label_; }
    StyleChip *hint() const { return hint_; }

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setHolding(bool holding);
    void refresh();
    void place();

    QString path_;
    Adjustments geometry_;
    Adjustments styled_;
    bool changed_ = false;
    bool dragging_ = false;
    bool holding_ = false;
    StyleBigPhoto *photo_;
    StyleChip *label_;
    StyleChip *hint_;
};

} // namespace lumivare
