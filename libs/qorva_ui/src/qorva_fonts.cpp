#include "qorva_fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QSet>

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

// The first screen's fonts, by the start of their file names (the tabular copies start alike).
constexpr const char* kStartupFilePrefixes[] = {"PlusJakartaSans", "material-icons-round"};

QStringList filesIn(const QString& resourceDir) {
    QStringList paths;
    const QDir dir(resourceDir);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}

bool isStartupFont(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    for (const char* prefix : kStartupFilePrefixes)
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

// The fonts added so far, each with its typographic family (empty when it did not load). Only the
// GUI thread registers.
struct Database {
    QHash<QString, QString> familyOfPath;
    QSet<QString> substituted;
    bool complete = false;
};

Database& database() {
    static Database db;
    return db;
}

void addFonts(const QStringList& paths) {
    Database& db = database();
    for (const QString& path : paths) {
        if (db.familyOfPath.contains(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) {
            qDebug("[QorvaFonts] cannot load %s", qPrintable(path));
            db.familyOfPath.insert(path, QString());
            continue;
        }
        // The first name is the typographic family; the others are per-weight legacy names.
        const QStringList names = QFontDatabase::applicationFontFamilies(id);
        db.familyOfPath.insert(path, names.value(0));
    }
}

// The families of `paths` that were added, in order, without repeats.
QStringList familiesOf(const QStringList& paths) {
    const Database& db = database();
    QStringList families;
    for (const QString& path : paths) {
        const QString family = db.familyOfPath.value(path);
        if (!family.isEmpty() && !families.contains(family))
            families.append(family);
    }
    return families;
}

// Makes the style names resolve to those of their families that are registered.
void substituteStyleNames(const QStringList& families) {
    Database& db = database();
    for (const StyleFamily& entry : kStyleFamilies) {
        const QString styleName = QString::fromLatin1(entry.styleName);
        const QString family = QString::fromLatin1(entry.family);
        if (styleName != family && families.contains(family) && !db.substituted.contains(styleName)) {
            QFont::insertSubstitution(styleName, family);
            db.substituted.insert(styleName);
        }
    }
}

// The tabular families registered, for tabularFamilyFor(), which must not register fonts: a list
// that never changes once published (one after the first screen's fonts, one after all).
std::atomic<const QStringList*> registeredTabularFamilies{nullptr};

void publishTabularFamilies(const QStringList* families) {
    registeredTabularFamilies.store(families, std::memory_order_release);
}

} // namespace

QStringList QorvaFonts::resourcePaths() {
    return filesIn(QStringLiteral(":/qorva/fonts"));
}

QStringList QorvaFonts::tabularResourcePaths() {
    return filesIn(QStringLiteral(":/qorva/fonts/tabular"));
}

QStringList QorvaFonts::startupResourcePaths() {
    QStringList paths;
    for (const QString& path : resourcePaths() + tabularResourcePaths())
        if (isStartupFont(path))
            paths.append(path);
    return paths;
}

void QorvaFonts::registerStartupFonts() {
    static const bool registered = [] {
        if (database().complete)
            return true;
        const QStringList paths = startupResourcePaths();
        addFonts(paths);
        substituteStyleNames(familiesOf(paths));
        static const QStringList tabular = familiesOf(tabularResourcePaths());
        if (!registeredTabularFamilies.load(std::memory_order_acquire))
            publishTabularFamilies(&tabular);
        return true;
    }();
    Q_UNUSED(registered);
}

QStringList QorvaFonts::registerAll() {
    static const QStringList families = [] {
        const QStringList paths = resourcePaths();
        const QStringList tabularPaths = tabularResourcePaths();
        addFonts(paths);
        addFonts(tabularPaths);
        const QStringList all = familiesOf(paths);
        substituteStyleNames(all);
        static const QStringList tabular = familiesOf(tabularPaths);
        publishTabularFamilies(&tabular);
        database().complete = true;
        return all;
    }();
    return families;
}

QStringList QorvaFonts::tabularFamilies() {
    registerAll();
    return familiesOf(tabularResourcePaths());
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
