#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <optional>

namespace lumivare {

// The Mirelo look's card around one content widget: the skin's card decoration (fill, corners,
// ink border and hard shadow) with the given radius and fill, the content inset by the padding.
// The shadow's room is kept beside the card so it shows.
class MireloCard : public QWidget {
    Q_OBJECT
public:
    MireloCard(QWidget *content, QMargins padding, std::optional<qreal> radius = std::nullopt,
               std::optional<QColor> fill = std::nullopt, QWidget *parent = nullptr);

    QWidget *content() const { return content_; }
    // A fill read from the theme where the card is shown; none: the skin's.
    void setFill(std::optional<QColor> fill);
    // The card's own box, without the room of its shadow.
    QRectF cardBox() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeContent();

    QWidget *content_;
    QMargins padding_;
    std::optional<qreal> radius_;
    std::optional<QColor> fill_;
};

} // namespace lumivare
