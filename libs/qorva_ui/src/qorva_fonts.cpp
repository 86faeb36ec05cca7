#include "qorva_fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

#include <atomic>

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

QStringList filesIn(const QString& resourceDir) {
    QStringList paths;
    const QDir dir(resourceDir);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}

// Adds the fonts to the database; answers each one's typographic family, without repeats.
QStringList addFonts(const QStringList& paths) {
    QStringList registered;
    for (const QString& path : paths) {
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
    return registered;
}

struct Registered {
    QStringList families;
    QStringList tabularFamilies;
};

// Set once the fonts are registered, for tabularFamilyFor(), which must not register them.
std::atomic<const QStringList*> registeredTabularFamilies{nullptr};

const Registered& registered() {
    static const Registered fonts = [] {
        Registered r{addFonts(QorvaFonts::resourcePaths()), addFonts(QorvaFonts::tabularResourcePaths())};
        for (const StyleFamily& entry : kStyleFamilies) {
            const QString styleName = QString::fromLatin1(entry.styleName);
            const QString family = QString::fromLatin1(entry.family);
            if (styleName != family && r.families.contains(family))
                QFont::insertSubstitution(styleName, family);
        }
        return r;
    }();
    registeredTabularFamilies.store(&fonts.tabularFamilies, std::memory_order_release);
    return fonts;
}

} // namespace

QStringList QorvaFonts::resourcePaths() {
    return filesIn(QStringLiteral(":/qorva/fonts"));
}

QStringList QorvaFonts::tabularResourcePaths() {
    return filesIn(QStringLiteral(":/qorva/fonts/tabular"));
}

QStringList QorvaFonts::registerAll() {
    return registered().families;
}

QStringList QorvaFonts::tabularFamilies() {
    return registered().tabularFamilies;
}

QString QorvaFonts::familyFor(const QString& styleName) {
    for (const StyleFamily& entry : kStyleFamilies)
        if (styleName == QLatin1String(entry.styleName))
            return QString::fromLatin1(entry.family);
    return styleName;
}

QString QorvaFonts::tabularFamilyFor(const QString& familyOrStyleName) {
    const QStringList* tabular = registeredTabularFamilies.load(std::memory_order_acquire);
    if (!tabular)
        return {};
    const QString candidate = familyFor(familyOrStyleName) + QLatin1String(tabularSuffix);
    return tabular->contains(candidate) ? candidate : QString();
}

} // namespace qorva
