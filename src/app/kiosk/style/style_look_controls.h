#pragma once

#include "engine/model/adjustments.h"
#include "library/photo.h"

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;
class QStackedWidget;

namespace lumivare {

class StyleLookTile;
class StyleSlider;
class StyleViewsHost;
class ThumbnailCache;

// A tab of the look controls: drawn inverted (filled with the text colour, the label in the
// surface colour) when shown, else only outlined.
class StyleTab : public QAbstractButton {
    Q_OBJECT
public:
    explicit StyleTab(const QString &key, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A compact text button: the label alone, in the text colour, muted when disabled.
class StyleTextButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit StyleTextButton(const QString &key, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The look adjustments of a tile: the photo and a look id.
using StyleWithLook = std::function<Adjustments(const Photo &photo, const QString &id)>;

// The look controls of the style editor: the tabs "Colour tone" and "Beauty" over the shown
// tab's content. Colour tone: the look grid (`columns` tiles a row), the Strength slider with its
// suggestion row, Brightness and Contrast. Beauty: one slider per beauty control and two notes.
// Every control calls the controller's booth style; refresh shows its state in place.
class StyleLookControls : public QWidget {
    Q_OBJECT
public:
    StyleLookControls(StyleViewsHost &host, ThumbnailCache &small, int columns, StyleWithLook withLook,
                      QWidget *parent = nullptr);

    void refresh(const QStringList &offered, const PhotoPtr &photo);

    bool beautyShown() const;
    int columns() const { return columns_; }
    QList<StyleLookTile *> tiles() const { return tiles_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *toneTab();
    QWidget *beautyTab();
    void showTab(bool beauty);
    void rebuildTiles(const QStringList &offered);
    void sizeTiles();
    QString nameOf(const QString &id) const;

    StyleViewsHost &host_;
    ThumbnailCache &small_;
    int columns_;
    StyleWithLook withLook_;
    StyleTab *toneButton_;
    StyleTab *beautyButton_;
    QStackedWidget *pages_;
    QWidget *grid_ = nullptr;
    QGridLayout *gridLayout_ = nullptr;
    QStringList offered_;
    QList<StyleLookTile *> tiles_;
    StyleSlider *strength_ = nullptr;
    QAbstractButton *suggested_ = nullptr;
    StyleSlider *exposure_ = nullptr;
    StyleSlider *contrast_ = nullptr;
    QList<StyleSlider *> beauty_;
    QList<QLabel *> notes_;
};

} // namespace lumivare
