#pragma once
// The names of an enumeration written once, as one table of rows {member, "name", "label",
// "description"}: the stored name of each member and back, the text form "Type.member", and the
// English user texts of members that have them. The user texts are answered untranslated; the
// caller shows them through tr where they are user texts.

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

namespace lumivare {

template <typename Enum>
struct EnumName {
    Enum value{};
    const char *name = nullptr;        // ASCII
    const char *label = nullptr;       // UTF-8; none for a member without a user label
    const char *description = nullptr; // UTF-8; a longer user text, where the family has one
};

template <typename Enum, std::size_t N>
class EnumNames {
public:
    constexpr EnumNames(const char *type, const EnumName<Enum> (&rows)[N]) : type_(type)
    {
        for (std::size_t i = 0; i < N; ++i)
            rows_[i] = rows[i];
    }

    // The member's name; empty for a value without a row (a number cast to the enumeration).
    QString name(Enum value) const { return latin1(row(value), &EnumName<Enum>::name); }
    // The member's name; the fallback's for a value without a row.
    QString name(Enum value, Enum fallback) const { return name(row(value) ? value : fallback); }
    // The member with exactly this name; none for any other text.
    std::optional<Enum> fromName(QStringView name) const
    {
        for (const EnumName<Enum> &row : rows_)
            if (name == QLatin1String(row.name))
                return row.value;
        return std::nullopt;
    }
    // "Type.member"
    QString text(Enum value) const { return QString::fromLatin1(type_) + QLatin1Char('.') + name(value); }
    QString text(Enum value, Enum fallback) const { return text(row(value) ? value : fallback); }

    // The English label; empty without a row or a label.
    QString label(Enum value) const { return utf8(row(value), &EnumName<Enum>::label); }
    // The English label; the fallback's for a value without a row.
    QString label(Enum value, Enum fallback) const { return label(row(value) ? value : fallback); }
    // The English description; empty without a row or a description.
    QString description(Enum value) const { return utf8(row(value), &EnumName<Enum>::description); }
    // The English description; the fallback's for a value without a row.
    QString description(Enum value, Enum fallback) const { return description(row(value) ? value : fallback); }

    // The members in table order.
    constexpr std::array<Enum, N> values() const
    {
        std::array<Enum, N> members{};
        for (std::size_t i = 0; i < N; ++i)
            members[i] = rows_[i].value;
        return members;
    }

private:
    using Column = const char *EnumName<Enum>::*;

    constexpr const EnumName<Enum> *row(Enum value) const
    {
        for (const EnumName<Enum> &row : rows_)
            if (row.value == value)
                return &row;
        return nullptr;
    }
    static QString latin1(const EnumName<Enum> *row, Column column)
    {
        return row && row->*column ? QString::fromLatin1(row->*column) : QString();
    }
    static QString utf8(const EnumName<Enum> *row, Column column)
    {
        return row && row->*column ? QString::fromUtf8(row->*column) : QString();
    }

    const char *type_;
    std::array<EnumName<Enum>, N> rows_{};
};

// constexpr EnumName<CropRatio> kNameRows[] = {{CropRatio::original, "original"}, ...};
// constexpr auto kNames = enumNames("CropRatio", kNameRows);
template <typename Enum, std::size_t N>
constexpr EnumNames<Enum, N> enumNames(const char *type, const EnumName<Enum> (&rows)[N])
{
    return EnumNames<Enum, N>(type, rows);
}

} // namespace lumivare
