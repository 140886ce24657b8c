#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace lumivare {

// A dense number field under its label: admits only the digits 0 to 9 and hands its text, as it
// stands, to the callback after every change. It saves nothing itself.
class KioskIntField : public QWidget {
    Q_OBJECT
public:
    KioskIntField(const QString &key, const QString &initial, std::function<void(const QString &)> changed,
                  QWidget *parent = nullptr);

    // The English label, shown through tr.
    void setLabel(const QString &english);
    // Shows the text as hidden characters, like a password field.
    void setHidden(bool hidden);
    QLineEdit *field() const { return field_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restyle();

    QLabel *label_;
    QLineEdit *field_;
    QString english_;
    bool restyling_ = false;
};

} // namespace lumivare
