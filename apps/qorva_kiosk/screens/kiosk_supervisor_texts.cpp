/*
 * Supplies the French texts of the supervisor sheet, as constant labels and as lines built from
 * live values. Nothing is stored: every function is static and works from its arguments, so a
 * caller asks again when the lock, lease, cache or catalogue changes. The value builders settle
 * the missing or expired cases first and return early, which lets the lines after them use the
 * optional values directly.
 */
#include "kiosk_supervisor_texts.h"

namespace qorva {

QString KioskSupervisorTexts::title() {
    return QStringLiteral("Diagnostic & Réseau Borne");
}

QString KioskSupervisorTexts::closeTooltip() {
    return QStringLiteral("Fermer");
}

QString KioskSupervisorTexts::pinGateNotice() {
    return QStringLiteral(
        "Saisissez le code PIN superviseur pour accéder aux diagnostics réseau et actions borne.");
}

QString KioskSupervisorTexts::pinFieldLabel() {
    return QStringLiteral("Code PIN Superviseur");
}

QString KioskSupervisorTexts::pinFieldHint() {
    return QStringLiteral("••••");
}

QString KioskSupervisorTexts::emptyPin() {
    return QStringLiteral("Veuillez saisir le code PIN superviseur.");
}

QString KioskSupervisorTexts::pinRefused() {
    return QStringLiteral("Code PIN superviseur invalide.");
}

QString KioskSupervisorTexts::unlockButton() {
    return QStringLiteral("Déverrouiller les diagnostics");
}

QString KioskSupervisorTexts::masterRowLabel() {
    return QStringLiteral("Caisse Master POS");
}

QString KioskSupervisorTexts::leaseRowLabel() {
    return QStringLiteral("Expiration du bail LAN");
}

QString KioskSupervisorTexts::mediaRowLabel() {
    return QStringLiteral("Médias en cache local");
}

QString KioskSupervisorTexts::catalogRowLabel() {
    return QStringLiteral("Catalogue synchronisé");
}

QString KioskSupervisorTexts::syncButton() {
    return QStringLiteral("Synchroniser");
}

QString KioskSupervisorTexts::syncNote() {
    return QStringLiteral("Catalogue et identité synchronisés.");
}

QString KioskSupervisorTexts::switchMasterButton() {
    return QStringLiteral("Changer de Caisse Master");
}

QString KioskSupervisorTexts::subtitle(bool unlocked, const std::optional<QString>& supervisorName,
                                       const QString& deviceName) {
    // The locked text returns before supervisorName is looked at, so a name passed in too early
    // does not show.
    if (!unlocked)
        return QStringLiteral("Vérification PIN superviseur · ") + deviceName;
    QString text = QStringLiteral("Accès superviseur");
    if (supervisorName)
        text += QStringLiteral(" (") + *supervisorName + u')';
    return text + QStringLiteral(" · ") + deviceName;
}

QString KioskSupervisorTexts::masterValue(const std::optional<QString>& masterIp, qint64 masterPort) {
    // The presence test must come first, since the trim dereferences the optional. Trimming serves
    // the blank test alone; the address is printed as it was given.
    if (!masterIp || masterIp->trimmed().isEmpty())
        return QStringLiteral("Non configurée");
    return *masterIp + u':' + QString::number(masterPort);
}

QString KioskSupervisorTexts::leaseValue(const std::optional<LanLeaseToken>& lease, const DateTime& now) {
    if (!lease)
        return QStringLiteral("Aucune session active");
    const qint64 nowMs = now.millisSinceEpoch();
    // Both lease calls use the same nowMs, so the validity test and the time left refer to one
    // instant. An expired lease leaves here and never reaches the arithmetic below.
    if (!lease->isValidAt(nowMs))
        return QStringLiteral("Expiré — reconnexion requise");
    // Whole minutes, with the rest dropped: 18479000 ms gives 307, shown as "5h 07m" (307 / 60 and
    // 307 % 60), although 59 seconds more remain.
    const qint64 remainingMinutes = lease->remainingDurationAt(nowMs).count() / 60000;
    const DateTime end = DateTime::fromMillisSinceEpoch(lease->validUntilMs);
    // Pads to two places in base 10, so 7 becomes "07".
    const auto twoDigits = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    // The hours are neither padded nor wrapped at a day: 1500 minutes read "25h 00m". The end is a
    // clock time without its date.
    return QString::number(remainingMinutes / 60) + QStringLiteral("h ") +
           twoDigits(static_cast<int>(remainingMinutes % 60)) + QStringLiteral("m (jusqu'à ") +
           twoDigits(end.hour()) + u':' + twoDigits(end.minute()) + u')';
}

QString KioskSupervisorTexts::mediaValue(qsizetype cachedEntries, qsizetype manifestEntries) {
    // With a total of zero the second number is left out, so the row never reads "12 / 0
    // fichiers".
    if (manifestEntries == 0)
        return QString::number(cachedEntries) + QStringLiteral(" fichiers");
    return QString::number(cachedEntries) + QStringLiteral(" / ") + QString::number(manifestEntries) +
           QStringLiteral(" fichiers");
}

QString KioskSupervisorTexts::catalogValue(qsizetype products, qsizetype categories) {
    return QString::number(products) + QStringLiteral(" articles · ") + QString::number(categories) +
           QStringLiteral(" catégories");
}

} // namespace qorva
