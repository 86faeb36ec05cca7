#pragma once

// An icon as a value: a Material Design icon name and the style it is drawn in. Core holds no
// font or glyph; the views turn `name` into a code point with `materialIconCodepoint`
// (utils/material_icon_codepoints.h) and draw it with the Material Icons Round or Outlined font.

#include "utils/enum_text.h"

#include <QString>

#include <array>
#include <string_view>

namespace qorva {

// Icons are drawn rounded unless marked outlined.
enum class IconStyle { round, outlined };

template <> struct EnumInfo<IconStyle> {
    static constexpr std::string_view typeName = "IconStyle";
    static constexpr std::array<std::string_view, 2> names = {"round", "outlined"};
};

struct IconRef {
    QString name;
    IconStyle style = IconStyle::round;

    static IconRef round(const QString& name) { return {name, IconStyle::round}; }
    static IconRef outlined(const QString& name) { return {name, IconStyle::outlined}; }

    bool isOutlined() const { return style == IconStyle::outlined; }
    // "lunch_dining" or "build_circle (outlined)", for logs and test messages.
    QString debugText() const {
        return style == IconStyle::outlined ? name + QStringLiteral(" (outlined)") : name;
    }

    friend bool operator==(const IconRef& a, const IconRef& b) {
        return a.name == b.name && a.style == b.style;
    }
    friend bool operator!=(const IconRef& a, const IconRef& b) { return !(a == b); }
};

} // namespace qorva
