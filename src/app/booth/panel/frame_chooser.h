#pragma once

#include "booth/core/frame_styles.h"

#include <QImage>
#include <QList>
#include <QScrollArea>
#include <QString>

#include <functional>
#include <optional>

namespace lumivare::ui {

class FrameTile;

// One row of frame tiles, 126 high, scrolling sideways: "None" ("frame-none"), the ten styles
// ("frame-<id>", their translated name, the preview the rule names) and "Your PNG…"
// ("frame-custom", the picked file or an icon). The chosen tile is highlighted: the style when
// one is chosen, else "Your PNG…" when a file is picked, else "None".
class FrameChooser : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 126;

    using PreviewRule = std::function<QString(const BoothFrameStyle &)>;
    using Choose = std::function<void(const std::optional<BoothFrameStyle> &)>;

    FrameChooser(PreviewRule preview, Choose onChoose, std::function<void()> onPick, QWidget *parent = nullptr);

    // Updates the highlight and the custom tile in place.
    void setState(const std::optional<BoothFrameStyle> &chosen, const std::optional<QString> &picked);
    // The objectName of the highlighted tile.
    QString chosenKey() const;
    void retranslate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadPreviews();
    void loadPicked();

    PreviewRule preview_;
    FrameTile *none_;
    QList<FrameTile *> styles_;
    FrameTile *custom_;
    std::optional<QString> picked_;
    // The picked file the custom tile shows, and its change time when decoded.
    QString shownPicked_;
    qint64 shownPickedTime_ = -1;
};

} // namespace lumivare::ui
