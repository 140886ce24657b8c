#include "l10n/language.h"

#include "base/preferences.h"

namespace lumivare::l10n {

namespace {

const char *const kPreferenceKey = "language";

QString systemCode()
{
    return QLocale::languageToCode(QLocale::system().language(), QLocale::ISO639Part1);
}

} // namespace

QString toText(AppLanguage language)
{
    switch (language) {
    case AppLanguage::system:
        return "system";
    case AppLanguage::en:
        return "en";
    case AppLanguage::vi:
        break;
    }
    return "vi";
}

std::optional<AppLanguage> appLanguageFromText(const QString &text)
{
    for (AppLanguage language : {AppLanguage::system, AppLanguage::en, AppLanguage::vi})
        if (toText(language) == text)
            return language;
    return std::nullopt;
}

QString label(AppLanguage language)
{
    switch (language) {
    case AppLanguage::system:
        return "System";
    case AppLanguage::en:
        return "English";
    case AppLanguage::vi:
        break;
    }
    return QString::fromUtf8("Tiếng Việt");
}

Language &Language::instance()
{
    static Language *language = new Language; // lives to the end of the process
    return *language;
}

Language::Language() : systemLanguageCode_(systemCode) {}

bool Language::isVietnamese() const
{
    switch (language_) {
    case AppLanguage::vi:
        return true;
    case AppLanguage::en:
        return false;
    case AppLanguage::system:
        break;
    }
    return systemLanguageCode_() == "vi";
}

QLocale Language::locale() const
{
    return isVietnamese() ? QLocale(QLocale::Vietnamese) : QLocale(QLocale::English);
}

void Language::load(Preferences &preferences)
{
    preferences_ = &preferences;
    if (const auto stored = preferences.text(kPreferenceKey))
        if (const auto language = appLanguageFromText(*stored))
            language_ = *language;
    emit changed();
}

void Language::set(AppLanguage language)
{
    if (language == language_)
        return;
    language_ = language;
    if (preferences_)
        preferences_->setText(kPreferenceKey, toText(language));
    emit changed();
}

void Language::setSystemLanguageCode(std::function<QString()> provider)
{
    systemLanguageCode_ = provider ? std::move(provider) : std::function<QString()>(systemCode);
}

void Language::resetForTesting()
{
    language_ = AppLanguage::vi;
    preferences_ = nullptr;
    systemLanguageCode_ = systemCode;
}

} // namespace lumivare::l10n
