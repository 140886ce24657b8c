/*
 * Holds the app's language choice and works out from it whether texts are Vietnamese. The choice
 * is stored under the names in kNameRows, which also give the labels. load keeps a pointer to the
 * Preferences that set later writes through, so that object must live as long as set can be
 * called. While the choice is system, the language code is asked for again at each isVietnamese
 * call.
 */
#include "l10n/language.h"

#include "base/enum_names.h"
#include "base/preferences.h"

namespace lumivare::l10n {

namespace {

const char *const kPreferenceKey = "language";

constexpr EnumName<AppLanguage> kNameRows[] = {
    {AppLanguage::system, "system", "System"},
    {AppLanguage::en, "en", "English"},
    {AppLanguage::vi, "vi", "Tiếng Việt"},
};
constexpr auto kNames = enumNames("AppLanguage", kNameRows);

QString systemCode()
{
    return QLocale::languageToCode(QLocale::system().language(), QLocale::ISO639Part1);
}

} // namespace

QString toText(AppLanguage language)
{
    return kNames.name(language, AppLanguage::vi);
}
std::optional<AppLanguage> appLanguageFromText(const QString &text)
{
    return kNames.fromName(text);
}
QString label(AppLanguage language)
{
    return kNames.label(language, AppLanguage::vi);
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
    // Reached only for system; a code other than "vi", such as "fr", means English.
    return systemLanguageCode_() == "vi";
}

QLocale Language::locale() const
{
    return isVietnamese() ? QLocale(QLocale::Vietnamese) : QLocale(QLocale::English);
}

void Language::load(Preferences &preferences)
{
    preferences_ = &preferences;
    language_ = preferences.member(kPreferenceKey, appLanguageFromText, language_);
    emit changed();
}

void Language::set(AppLanguage language)
{
    if (language == language_)
        return;
    language_ = language;
    // Before load there is no store, so the choice is held in memory only, and a stored value read
    // by a later load replaces it.
    if (preferences_)
        preferences_->setText(kPreferenceKey, toText(language));
    // Sent last, so that listeners already read the new language.
    emit changed();
}

void Language::setSystemLanguageCode(std::function<QString()> provider)
{
    // An empty provider is swapped for systemCode because isVietnamese calls the function
    // unchecked, and calling an empty std::function throws. No changed() is sent from here.
    systemLanguageCode_ = provider ? std::move(provider) : std::function<QString()>(systemCode);
}

void Language::resetForTesting()
{
    language_ = AppLanguage::vi;
    preferences_ = nullptr;
    systemLanguageCode_ = systemCode;
}

} // namespace lumivare::l10n
