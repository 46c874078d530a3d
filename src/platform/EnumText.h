#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>

// One case of an enum and the text that stands for it in a file, a setting or a key.
template<typename Enum>
struct EnumName
{
    Enum value;
    QStringView text;
};

// Reads a table of EnumNames both ways, so that each enum's texts are written once.
// Texts match exactly ("Dark" is not "dark"); a value the table lacks has no text.
namespace EnumText {

template<typename Enum, std::size_t N>
QString text(const EnumName<Enum> (&table)[N], Enum value)
{
    for (const EnumName<Enum> &name : table) {
        if (name.value == value)
            return name.text.toString();
    }
    return QString();
}

template<typename Enum, std::size_t N>
std::optional<Enum> value(const EnumName<Enum> (&table)[N], QStringView text)
{
    for (const EnumName<Enum> &name : table) {
        if (name.text == text)
            return name.value;
    }
    return std::nullopt;
}

} // namespace EnumText
