#pragma once

// The typefaces compiled into the library's resources: the four text families and the Material
// Icons in their Round and Outlined styles.

#include <QString>
#include <QStringList>

namespace qorva {

struct QorvaFonts {
    QorvaFonts() = delete;

    // The names the styles use for the text families, each answered by the family of that font.
    static constexpr const char* cairo = "Cairo";
    static constexpr const char* plusJakartaSans = "PlusJakartaSans";
    static constexpr const char* barlowCondensed = "BarlowCondensed";
    static constexpr const char* playfairDisplay = "PlayfairDisplay";
    static constexpr const char* materialIconsRound = "Material Icons Round";
    static constexpr const char* materialIconsOutlined = "Material Icons Outlined";

    // The font files in the resources (":/qorva/fonts/...").
    static QStringList resourcePaths();

    // Adds every font of the resources to the application's font database (once; later calls
    // answer the same list) and makes the style names above resolve to their families.
    // Needs a QGuiApplication. Answers the families registered (each font's typographic family), in file
    // order, without repeats.
    static QStringList registerAll();

    // The family a style name resolves to ("PlusJakartaSans" -> "Plus Jakarta Sans"); the name
    // itself when it is not one of the four.
    static QString familyFor(const QString& styleName);
};

} // namespace qorva
