#pragma once

#include <QString>
#include <QWidget>

namespace lumivare::ui {

// A text of at most two lines, word-wrapped, the second cut with an ellipsis when the text does
// not fit; the whole text is its tooltip then.
class TwoLineLabel : public QWidget {
    Q_OBJECT
public:
    explicit TwoLineLabel(QWidget *parent = nullptr);

    const QString &text() const { return text_; }
    void setText(const QString &text);
    // The lines as painted at the current width.
    QStringList shownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QStringList linesFor(int width) const;
    void relayout();

    QString text_;
    QStringList lines_;
};

} // namespace lumivare::ui
