/*
 * Carries one language choice to QML as a small value: isArabic is the object's whole state, and
 * the texts are const getters or invokables that QML reads from it. C++ picks the language through
 * of() and hands the result over by value. The properties are CONSTANT, so no signal tells a
 * binding that a text has changed. To switch language, the owner has to replace the whole value
 * and notify for the property that holds it.
 */
#pragma once

// The texts of the kiosk shell: its top bar, step pills, idle warning, abandon confirmation and
// low-reach banner, in French or Arabic.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qorva {

class KioskShellTexts {
    Q_GADGET
    QML_VALUE_TYPE(kioskShellTexts)
    Q_PROPERTY(bool isArabic MEMBER isArabic CONSTANT)
    Q_PROPERTY(QString backTooltip READ backTooltip CONSTANT)
    Q_PROPERTY(QString lowReachTooltip READ lowReachTooltip CONSTANT)
    Q_PROPERTY(QString abandonTooltip READ abandonTooltip CONSTANT)
    Q_PROPERTY(QString abandonShort READ abandonShort CONSTANT)
    Q_PROPERTY(QString abandonLong READ abandonLong CONSTANT)
    Q_PROPERTY(QString frenchLabel READ frenchLabel CONSTANT)
    Q_PROPERTY(QString arabicLabel READ arabicLabel CONSTANT)
    Q_PROPERTY(QString languageSeparator READ languageSeparator CONSTANT)
    Q_PROPERTY(QString pillCatalog READ pillCatalog CONSTANT)
    Q_PROPERTY(QString pillCart READ pillCart CONSTANT)
    Q_PROPERTY(QString pillPayment READ pillPayment CONSTANT)
    Q_PROPERTY(QString abandonTitle READ abandonTitle CONSTANT)
    Q_PROPERTY(QString abandonKeep READ abandonKeep CONSTANT)
    Q_PROPERTY(QString abandonConfirm READ abandonConfirm CONSTANT)
    Q_PROPERTY(QString idleTitle READ idleTitle CONSTANT)
    Q_PROPERTY(QString idleContinue READ idleContinue CONSTANT)
    Q_PROPERTY(QString idleReset READ idleReset CONSTANT)
    Q_PROPERTY(QString lowReachTitle READ lowReachTitle CONSTANT)
    Q_PROPERTY(QString lowReachClose READ lowReachClose CONSTANT)

public:
    // A default-built value is French, so of(false) equals KioskShellTexts() and only of(true)
    // differs from it.
    static KioskShellTexts of(bool arabic) {
        KioskShellTexts t;
        t.isArabic = arabic;
        return t;
    }

    // Public for C++ code, but the property is declared CONSTANT, so QML can read it and not
    // assign it.
    bool isArabic = false;

    // These getters take no argument: isArabic is the one thing in the object they can go by. A
    // new text needs both a getter here and its Q_PROPERTY line above, otherwise QML can't bind to
    // it.
    QString backTooltip() const;
    QString lowReachTooltip() const;
    QString abandonTooltip() const;
    QString abandonShort() const;
    QString abandonLong() const;
    QString frenchLabel() const;
    QString arabicLabel() const;
    QString languageSeparator() const;
    QString pillCatalog() const;
    QString pillCart() const;
    QString pillPayment() const;
    QString abandonTitle() const;
    QString abandonKeep() const;
    QString abandonConfirm() const;
    QString idleTitle() const;
    QString idleContinue() const;
    QString idleReset() const;
    QString lowReachTitle() const;
    QString lowReachClose() const;

    // The pill label of step pill 0 .. 2.
    Q_INVOKABLE QString pillLabel(int index) const;
    // The table-tent chip: "#12" when compact, else "Chevalet 12" / "طاولة 12".
    Q_INVOKABLE QString tentChip(const QString& number, bool compact) const;
    // The idle ring's text: "9s".
    Q_INVOKABLE QString idleSeconds(int seconds) const;
};

} // namespace qorva
