#pragma once

#include "booth/core/frame_styles.h"
#include "library/photo.h"

#include <QList>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class BusyButton;
class FrameChooser;

// "Photo strip": the layout ("booth-strip-layout"), the caption, the strip frame
// ("booth-strip-frames"), which photos go in, and making the strip ("booth-make-strip"), which
// ends in the "Strip ready" dialog.
class StripSection : public QWidget {
public:
    StripSection(AppController &app, QWidget *parent = nullptr);

    void refresh();
    bool making() const { return making_; }

    // The photos of the next strip, oldest first: the ticked ones in library order, else the
    // newest that fill the layout; the earliest of them when there are more than cells.
    static QList<PhotoPtr> stripPhotos(const QList<PhotoPtr> &photos, const QStringList &checked, int cells);

private:
    void chooseLayout(int index);
    QCoro::Task<> chooseFrame(std::optional<BoothFrameStyle> style, std::optional<QString> picked);
    QCoro::Task<> pickFrame();
    QCoro::Task<> makeStrip();
    void showStrip(const QString &path);

    AppController &app_;
    QComboBox *layout_;
    QLineEdit *caption_;
    QLabel *frameTitle_;
    FrameChooser *frames_;
    QLabel *info_;
    BusyButton *make_;
    bool making_ = false;
};

} // namespace lumivare::ui
