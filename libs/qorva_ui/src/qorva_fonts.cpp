#include "qorva_fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace qorva {

namespace {

struct StyleFamily {
    const char* styleName;
    const char* family;
};

// The style names are the file names' family part; the fonts call their families by the
// spaced names.
constexpr StyleFamily kStyleFamilies[] = {
    {QorvaFonts::cairo, "Cairo"},
    {QorvaFonts::plusJakartaSans, "Plus Jakarta Sans"},
    {QorvaFonts::barlowCondensed, "Barlow Condensed"},
    {QorvaFonts::playfairDisplay, "Playfair Display"},
};

} // namespace

QStringList QorvaFonts::resourcePaths() {
    QStringList paths;
    const QDir dir(QStringLiteral(":/qorva/fonts"));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}

QStringList QorvaFonts::registerAll() {
    static const QStringList families = [] {
        QStringList registered;
        for (const QString& path : resourcePaths()) {
            const int id = QFontDatabase::addApplicationFont(path);
            if (id < 0) {
                qDebug("[QorvaFonts] cannot load %s", qPrintable(path));
                continue;
            }
            // The first name is the typographic family; the others are per-weight legacy names.
            const QStringList names = QFontDatabase::applicationFontFamilies(id);
            if (!names.isEmpty() && !registered.contains(names.front()))
                registered.append(names.front());
        }
        for (const StyleFamily& entry : kStyleFamilies) {
            const QString styleName = QString::fromLatin1(entry.styleName);
            const QString family = QString::fromLatin1(entry.family);
            if (styleName != family && registered.contains(family))
                QFont::insertSubstitution(styleName, family);
        }
        return registered;
    }();
    return families;
}

QString QorvaFonts::familyFor(const QString& styleName) {
    for (const StyleFamily& entry : kStyleFamilies)
        if (styleName == QLatin1String(entry.styleName))
            return QString::fromLatin1(entry.family);
    return styleName;
}

} // namespace qorva
