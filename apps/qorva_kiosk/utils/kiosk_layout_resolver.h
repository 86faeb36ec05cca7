#pragma once

// The attract and menu layouts named by the visual identity's layout keys, and whether the
// screen is a portrait totem.

#include "utils/enum_text.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qorva {

// In this order: the attract view picks its layout by position.
enum class KioskAttractLayoutMode { cinematicFullBleed, editorialSplit, minimalPoster };

template <> struct EnumInfo<KioskAttractLayoutMode> {
    static constexpr std::string_view typeName = "KioskAttractLayoutMode";
    static constexpr std::array<std::string_view, 3> names = {"cinematicFullBleed", "editorialSplit",
                                                              "minimalPoster"};
};

enum class KioskMenuLayoutMode { sidebarGrid, topPillsGrid, editorialList };

template <> struct EnumInfo<KioskMenuLayoutMode> {
    static constexpr std::string_view typeName = "KioskMenuLayoutMode";
    static constexpr std::array<std::string_view, 3> names = {"sidebarGrid", "topPillsGrid", "editorialList"};
};

struct KioskLayoutResolver {
    KioskLayoutResolver() = delete;

    // The key trimmed, then compared exactly.
    static KioskAttractLayoutMode resolveAttractLayout(const QString& key);
    static KioskMenuLayoutMode resolveMenuLayout(const QString& key);
    // The height is more than 1.05 times the width.
    static bool isPortraitTotem(const QSizeF& screenSize);
};

// KioskLayoutResolver for QML, which receives the member names (or the attract layout's position).
class KioskLayoutResolverQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KioskLayoutResolver)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString resolveAttractLayout(const QString& key) const;
    Q_INVOKABLE int attractLayoutIndex(const QString& key) const;
    Q_INVOKABLE QString resolveMenuLayout(const QString& key) const;
    Q_INVOKABLE bool isPortraitTotem(const QSizeF& screenSize) const;
    Q_INVOKABLE bool isPortraitTotem(double width, double height) const;
};

} // namespace qorva
