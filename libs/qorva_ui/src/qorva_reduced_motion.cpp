/*
 * Decides whether animations run, asking an override first and then a replaceable source, which by
 * default reads an environment variable and then the system setting. Answers are worked out on
 * each call, and changed() is emitted when the override or source is set, not when the system
 * setting changes.
 */
#include "qorva_reduced_motion.h"

#include <QJSEngine>
#include <QSettings>

namespace qorva {

// Surrounding spaces and case are ignored, so " Yes " gives true. Empty or unknown text gives no
// answer, which lets the caller fall through to the system setting.
std::optional<bool> QorvaSystemMotionPreference::parseEnvironmentValue(const QString& value) {
    const QString v = value.trimmed().toLower();
    if (v == u"1" || v == u"true" || v == u"yes" || v == u"on")
        return true;
    if (v == u"0" || v == u"false" || v == u"no" || v == u"off")
        return false;
    return std::nullopt;
}

bool QorvaSystemMotionPreference::animationsDisabled() const {
    if (const auto fromEnvironment = parseEnvironmentValue(qEnvironmentVariable("QORVA_REDUCED_MOTION")))
        return *fromEnvironment;
#ifdef Q_OS_MACOS
    const QSettings accessibility(QStringLiteral("com.apple"), QStringLiteral("universalaccess"));
    return accessibility.value(QStringLiteral("reduceMotion"), false).toBool();
#else
    return false;
#endif
}

QorvaReducedMotion::QorvaReducedMotion() : _source(std::make_shared<QorvaSystemMotionPreference>()) {}

QorvaReducedMotion* QorvaReducedMotion::instance() {
    static QorvaReducedMotion* motion = new QorvaReducedMotion();
    return motion;
}

QorvaReducedMotion* QorvaReducedMotion::create(QQmlEngine*, QJSEngine*) {
    QorvaReducedMotion* motion = instance();
    // The instance is shared and never deleted, so an engine must not take ownership and destroy
    // it while others still use it.
    QJSEngine::setObjectOwnership(motion, QJSEngine::CppOwnership);
    return motion;
}

bool QorvaReducedMotion::animationsDisabled() const {
    if (_override)
        return *_override;
    return _source->animationsDisabled();
}

int QorvaReducedMotion::duration(int milliseconds) const {
    return animationsDisabled() ? 0 : milliseconds;
}

void QorvaReducedMotion::setSource(std::shared_ptr<QorvaMotionPreferenceSource> source) {
    // A null source restores the system one, so _source can be dereferenced without a check.
    _source = source ? std::move(source) : std::make_shared<QorvaSystemMotionPreference>();
    Q_EMIT changed();
}

void QorvaReducedMotion::setOverride(std::optional<bool> animationsDisabled) {
    _override = animationsDisabled;
    Q_EMIT changed();
}

} // namespace qorva
