#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QHBoxLayout;

namespace lumivare::ui {

class SegmentButton;

// A one-of-several choice drawn as joined segments in one outline; the chosen segment wears the
// theme's selected-segment colours. Each segment has an integer id. Setting the choice from code
// reports nothing; a click on a segment reports chosen, also when it is the chosen one already.
class SegmentedChoice : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedChoice(QWidget *parent = nullptr);

    // Appends a segment; objectName names its button.
    void addSegment(int id, const QString &objectName);
    void setSegmentText(int id, const QString &text);
    // Marks the segment of the id chosen; none marks no segment.
    void setChosen(std::optional<int> id);
    std::optional<int> chosen() const;

signals:
    void chosenClicked(int id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QHBoxLayout *row_;
    QButtonGroup *group_;
    QList<SegmentButton *> segments_;
};

// One segment of a SegmentedChoice; it paints its own fill with the outer corners rounded.
class SegmentButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SegmentButton(QWidget *parent = nullptr);

    void setEnds(bool first, bool last);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool first_ = false;
    bool last_ = false;
};

} // namespace lumivare::ui
