#pragma once

#include "utils/enum_text.h"

#include <QStringView>

namespace qorva {

// The course a line is served in; travels by member name.
enum class CourseType { starter, main, side, dessert, drinks };

template <> struct EnumInfo<CourseType> {
    static constexpr std::string_view typeName = "CourseType";
    static constexpr std::array<std::string_view, 5> names = {"starter", "main", "side", "dessert", "drinks"};
};

// Lower-cased (not trimmed) and compared whole, with the French synonyms "boissons", "entree"
// and "accompagnement"; anything else, and no text, gives `main`.
template <> CourseType fromString<CourseType>(QStringView text);

} // namespace qorva
