#pragma once

// The typefaces compiled into the library's resources: the four text families and the Material
// Icons in their Round and Outlined styles; with Qt before 6.7, which cannot switch on the "tnum"
// feature, also copies of the text fonts that have it, whose digits are the tabular ones, under
// "<family> Tabular" (written at build time by tools/make_tabular_font.py).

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

    // Appended to a family's name to name its tabular copy.
    static constexpr const char* tabularSuffix = " Tabular";

    // The font files in the resources (":/qorva/fonts/..."), the tabular copies apart.
    static QStringList resourcePaths();
    // The tabular copies in the resources (":/qorva/fonts/tabular/..."); none with Qt 6.7 or later.
    static QStringList tabularResourcePaths();

    // Adds every font of the resources, the tabular copies too, to the application's font
    // database (once; later calls answer the same list) and makes the style names above resolve to
    // their families. Needs a QGuiApplication. Answers the families registered (each font's
    // typographic family), in file order, without repeats, the tabular copies apart.
    static QStringList registerAll();
    // Adds only the fonts the first screen draws with (Plus Jakarta Sans with its tabular copies,
    // and Material Icons Round), as registerAll() does, so that the application's first frame does
    // not wait for the others; registerAll() adds the rest later. Once; does nothing after
    // registerAll().
    static void registerStartupFonts();
    // The font files registerStartupFonts() adds, in file order.
    static QStringList startupResourcePaths();
    // The tabular copies' families that registerAll() registered ("Plus Jakarta Sans Tabular", ...),
    // in file order, without repeats. Registers the fonts first, as registerAll() does.
    static QStringList tabularFamilies();

    // The family a style name resolves to ("PlusJakartaSans" -> "Plus Jakarta Sans"); the name
    // itself when it is not one of the four.
    static QString familyFor(const QString& styleName);
    // The family of the tabular copy of a family or style name ("PlusJakartaSans" and "Plus Jakarta
    // Sans" -> "Plus Jakarta Sans Tabular"); empty when it has none, or before its font was
    // registered (registerAll(), or registerStartupFonts() for the first screen's).
    // Safe without a QGuiApplication.
    static QString tabularFamilyFor(const QString& familyOrStyleName);
};

} // namespace qorva
