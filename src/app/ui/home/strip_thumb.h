#pragma once
// The filmstrip's photo tile, its corner badge, and the canvas's view when there is no photo.

#include "camera/camera_types.h"
#include "library/photo.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class CoverPicture;
class HeldBadge;

// One icon, 11 px, white on black at 60 % with corner radius 2 and a 2 px margin.
class Badge : public QWidget {
public:
    static constexpr int kIcon = 11;
    static constexpr int kMargin = 2;

    explicit Badge(char32_t glyph, QWidget *parent = nullptr);
    void setGlyph(char32_t glyph);
    char32_t glyph() const { return glyph_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t glyph_;
};

// A filmstrip tile ("strip-tile-{position}"): the photo cropped to fill, its position, the badges
// of its state at the top right, its stars and the check box of the checked set ("-check"). A tile
// narrower than 80 is compact: no stars and no upload badge. The tile refreshes itself from the
// library, the uploader and the quality filter.
class Thumb : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kCompactBelow = 80;
    static constexpr int kDecodeWidth = 240;
    static constexpr int kOverhang = 4;

    Thumb(AppController &controller, PhotoPtr photo, int position, qreal width, QWidget *parent = nullptr);

    void setPhoto(PhotoPtr photo, int position);
    void setTileWidth(qreal width);
    bool compact() const { return width_ < kCompactBelow; }
    const PhotoPtr &photo() const { return photo_; }
    CoverPicture &picture() const { return *picture_; }
    QSize sizeHint() const override;

    // Reads the photo's state again, in place.
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void place();
    QRect frame() const;

    AppController &controller_;
    PhotoPtr photo_;
    int position_;
    qreal width_;
    CoverPicture *picture_ = nullptr;
    QLabel *positionTag_ = nullptr;
    QLabel *stars_ = nullptr;
    QCheckBox *check_ = nullptr;
    QWidget *badges_ = nullptr;
    QHBoxLayout *badgeRow_ = nullptr;
    HeldBadge *held_ = nullptr;
    Badge *upload_ = nullptr;
    Badge *mark_ = nullptr;
    Badge *edited_ = nullptr;
    bool restyling_ = false;
};

// A large muted photo icon, the title by the camera's status, the preset line and "Import photos"
// ("empty-import"), which runs the import action.
class EmptyState : public QWidget {
    Q_OBJECT
public:
    EmptyState(std::function<void()> onImport, CameraStatus status, QWidget *parent = nullptr);
    void setStatus(CameraStatus status);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restyle();

    CameraStatus status_;
    QLabel *icon_ = nullptr;
    QLabel *title_ = nullptr;
    QLabel *line_ = nullptr;
    QPushButton *import_ = nullptr;
    bool restyling_ = false;
};

} // namespace lumivare::ui
