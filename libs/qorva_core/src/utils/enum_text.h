#pragma once

// Enumerations are written by member name and read by a `fromString` of their own.
//
// Each enumeration declares its names once:
//   template <> struct EnumInfo<CourseType> {
//       static constexpr std::string_view typeName = "CourseType";
//       static constexpr std::array<std::string_view, 5> names = {"starter", ...};
//   };
// and specialises `fromString<CourseType>` where its reading rules live.

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <string_view>

namespace qorva {

template <class E> struct EnumInfo;

// The member name: "main".
template <class E> QString enumName(E value) {
    const auto index = static_cast<std::size_t>(value);
    const std::string_view name = index < EnumInfo<E>::names.size() ? EnumInfo<E>::names[index] : "";
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The diagnostic form: "CourseType.main".
template <class E> QString enumDebugText(E value) {
    const std::string_view type = EnumInfo<E>::typeName;
    return QString::fromLatin1(type.data(), static_cast<qsizetype>(type.size())) + u'.' + enumName(value);
}

// The member whose name is exactly `name`, if any.
template <class E> std::optional<E> enumByName(QStringView name) {
    const auto& names = EnumInfo<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == QLatin1String(names[i].data(), static_cast<qsizetype>(names[i].size())))
            return static_cast<E>(i);
    return std::nullopt;
}

// Reading from text, with the enumeration's own synonyms and fallback member.
template <class E> E fromString(QStringView text);

} // namespace qorva
