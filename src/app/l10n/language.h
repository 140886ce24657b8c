#pragma once

#include <QLocale>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace lumivare {
class Preferences;
}

namespace lumivare::l10n {

enum class AppLanguage { system, en, vi };

// "system", "en", "vi": the stored form.
QString toText(AppLanguage language);
std::optional<AppLanguage> appLanguageFromText(const QString &text);
// "System" (pass it through tr), "English", "Tiếng Việt".
QString label(AppLanguage language);

// The app language: one instance for the process, Vietnamese until a stored choice is loaded.
// Emits changed() after load and after every effective set; the root view rebuilds every screen.
class Language : public QObject {
    Q_OBJECT
public:
    static Language &instance();

    AppLanguage language() const { return language_; }
    bool isVietnamese() const;
    // "vi" when Vietnamese, else "en".
    QLocale locale() const;

    // Reads the stored choice under "language"; an absent or unknown value keeps the current one.
    void load(Preferences &preferences);
    // Makes the language current and stores it once the store is loaded; the same language again
    // does nothing.
    void set(AppLanguage language);

    // The language code of the system's locale (QLocale::system()); tests replace it.
    void setSystemLanguageCode(std::function<QString()> provider);
    // Back to the state before load, for tests.
    void resetForTesting();

signals:
    void changed();

private:
    Language();

    AppLanguage language_ = AppLanguage::vi;
    Preferences *preferences_ = nullptr;
    std::function<QString()> systemLanguageCode_;
};

} // namespace lumivare::l10n
