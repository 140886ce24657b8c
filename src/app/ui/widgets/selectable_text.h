#pragma once

#include <QColor>
#include <QString>
#include <QTextEdit>

namespace lumivare::ui {

// Read-only text that the user can select and copy, wrapped anywhere (a long web address breaks
// inside itself instead of widening the screen), as high as its lines at its width.
class SelectableText : public QTextEdit {
public:
    explicit SelectableText(QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }
    // Keeps the selection when the text is unchanged.
    void setText(const QString &text);
    void setTextAlignment(Qt::Alignment alignment);
    void setTextColor(const QColor &color);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyLook();

    Qt::Alignment alignment_ = Qt::AlignLeft;
    QColor color_;
};

// One line of text cut with an ellipsis at the end when it does not fit; the whole text is its
// tooltip then.
class ElidedLabel : public QWidget {
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    const QString &text() const { return text_; }
    void setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateTooltip();

    QString text_;
};

} // namespace lumivare::ui
