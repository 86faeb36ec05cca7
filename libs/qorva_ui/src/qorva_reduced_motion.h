#pragma once

// Whether the program's motions are to be left out (the platform's reduced-motion setting).
// When they are, a view shows the final frame of a motion at once.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace qorva {

class QorvaMotionPreferenceSource {
public:
    virtual ~QorvaMotionPreferenceSource() = default;
    virtual bool animationsDisabled() const = 0;
};

// The program's source: `QORVA_REDUCED_MOTION` when it is set to a truth value ("1", "true",
// "yes", "on" or "0", "false", "no", "off", letter case ignored), else the platform's setting
// (the macOS accessibility switch; other platforms have none and animate).
class QorvaSystemMotionPreference final : public QorvaMotionPreferenceSource {
public:
    bool animationsDisabled() const override;

    // The variable's truth value, none when unset or not a truth value.
    static std::optional<bool> parseEnvironmentValue(const QString& value);
};

// The process-wide preference, also the QML singleton `QorvaReducedMotion`.
class QorvaReducedMotion final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool animationsDisabled READ animationsDisabled NOTIFY changed)

public:
    static QorvaReducedMotion* instance();
    static QorvaReducedMotion* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    bool animationsDisabled() const;
    // `milliseconds`, or 0 when animations are disabled.
    Q_INVOKABLE int duration(int milliseconds) const;

    // Replaces where the preference comes from (none: the system source).
    void setSource(std::shared_ptr<QorvaMotionPreferenceSource> source);
    // Forces the answer, for tests; none lifts the override.
    void setOverride(std::optional<bool> animationsDisabled);

Q_SIGNALS:
    void changed();

private:
    QorvaReducedMotion();

    std::shared_ptr<QorvaMotionPreferenceSource> _source;
    std::optional<bool> _override;
};

} // namespace qorva
