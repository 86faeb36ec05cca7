/*
 * Converts between wall-clock fields, ISO 8601 text and a count of microseconds since the epoch,
 * kept with a local-or-UTC flag. The field factories and the parser share one validating helper,
 * while the getters and the formatter share `fields()`, which leaves the calendar work to Qt. Qt's
 * date-time conversions work in milliseconds here, so the finer digits are carried beside them by
 * hand.
 */
#include "time/date_time.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace qorva {

namespace {

// Rounds toward minus infinity, where C++ division truncates toward zero; this matters for
// instants before 1970. For -1 / 1000 the quotient is 0 with remainder -1 and the signs differ, so
// the result is -1. `b` must not be zero.
qint64 floorDiv(qint64 a, qint64 b) {
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

std::optional<DateTime> fromFields(int year, int month, int day, int hour, int minute, int second,
                                   int microsecond, bool utc) {
    const QDate date(year, month, day);
    // 24:00:00 is accepted as the end of the day.
    const bool endOfDay = hour == 24 && minute == 0 && second == 0 && microsecond == 0;
    // QTime has no hour 24, so the end of the day is built as midnight and a day is added further
    // down: in UTC, 2024-05-01 24:00 becomes 2024-05-02 00:00.
    const QTime time(endOfDay ? 0 : hour, minute, second);
    // Rejects impossible fields such as 30 February or second 60. Microseconds need their own
    // check because QTime never receives them.
    if (!date.isValid() || !time.isValid() || microsecond < 0 || microsecond > 999999)
        return std::nullopt;
    const QDateTime dt = utc ? QDateTime(date, time, Qt::UTC) : QDateTime(date, time);
    // `dt` falls on a whole second, so adding the microseconds is right before 1970 too.
    qint64 micros = dt.toMSecsSinceEpoch() * 1000 + microsecond;
    if (endOfDay)
        micros += qint64(24) * 3600 * 1000000;
    return DateTime::fromMicrosSinceEpoch(micros, utc);
}

} // namespace

std::optional<DateTime> DateTime::fromLocalFields(int year, int month, int day, int hour, int minute,
                                                  int second, int microsecond) {
    return fromFields(year, month, day, hour, minute, second, microsecond, false);
}

std::optional<DateTime> DateTime::fromUtcFields(int year, int month, int day, int hour, int minute,
                                                int second, int microsecond) {
    return fromFields(year, month, day, hour, minute, second, microsecond, true);
}

DateTime DateTime::now() {
    // The clock is read in milliseconds, so the last three microsecond digits are zero.
    return DateTime(QDateTime::currentMSecsSinceEpoch() * 1000, false);
}
DateTime DateTime::nowUtc() {
    return DateTime(QDateTime::currentMSecsSinceEpoch() * 1000, true);
}

qint64 DateTime::millisSinceEpoch() const {
    return floorDiv(_micros, 1000);
}

std::optional<DateTime> DateTime::parse(QStringView text) {
    // Groups: 1-3 date, 4-6 time, 7 fraction, 8 zone, 9 offset sign, 10-11 offset hours and
    // minutes. The zone sits inside the optional time group, so a date alone cannot carry one. In
    // "20240501" the year first takes six digits, then backtracks to 2024 to leave two each for
    // month and day.
    static const QRegularExpression re(
        QStringLiteral(R"(^([+-]?[0-9]{4,6})-?([0-9]{2})-?([0-9]{2}))"
                       R"((?:[ T]([0-9]{2})(?::?([0-9]{2})(?::?([0-9]{2})(?:[.,]([0-9]+))?)?)?)"
                       R"(( ?[zZ]| ?([-+])([0-9]{2})(?::?([0-9]{2}))?)?)?$)"));
    const auto m = re.match(text.toString());
    if (!m.hasMatch())
        return std::nullopt;
    // Absent groups count as 0, so "2024-05-01T12" means 12:00:00.
    auto num = [&](int group) { return m.capturedView(group).isEmpty() ? 0 : m.capturedView(group).toInt(); };
    int microsecond = 0;
    if (m.hasCaptured(7)) {
        // Digits past the sixth are dropped, not rounded, and short fractions are padded on the
        // right: ".25" becomes "250000".
        QString fraction = m.captured(7).left(6);
        while (fraction.size() < 6)
            fraction += u'0';
        microsecond = fraction.toInt();
    }
    const bool zoned = m.hasCaptured(8) && !m.capturedView(8).isEmpty();
    // Zoned fields are first read as if they were UTC; a numeric offset is corrected afterwards.
    auto result = fromFields(num(1), num(2), num(3), num(4), num(5), num(6), microsecond, zoned);
    if (!result)
        return std::nullopt;
    if (zoned && m.hasCaptured(9)) {
        const int offsetMinutes = num(10) * 60 + num(11);
        // The pattern admits any two digits, so the offset's range is checked here.
        if (num(10) > 23 || num(11) > 59)
            return std::nullopt;
        // A minus offset lies behind UTC, so its shift is added: 12:00-05:30 moves by 330 minutes
        // to 17:30 UTC.
        const qint64 shift = qint64(offsetMinutes) * 60 * 1000000;
        // 12:00+02:00 is 10:00 UTC.
        return DateTime(result->_micros + (m.capturedView(9) == u"-" ? shift : -shift), true);
    }
    return result;
}

DateTime::Fields DateTime::fields() const {
    const qint64 ms = floorDiv(_micros, 1000);
    // Position within the second, always 0 to 999999. For `_micros` = -1 it is -1 + 1000000 =
    // 999999, which agrees with the 23:59:59 UTC that Qt gives for `ms` = -1.
    const int micro = static_cast<int>(_micros - floorDiv(_micros, 1000000) * 1000000);
    const QDateTime dt =
        _utc ? QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC) : QDateTime::fromMSecsSinceEpoch(ms);
    const QDate d = dt.date();
    const QTime t = dt.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), micro, d.dayOfWeek()};
}

// This getter and those below redo the whole breakdown for one field.
int DateTime::year() const {
    return fields().year;
}
int DateTime::month() const {
    return fields().month;
}
int DateTime::day() const {
    return fields().day;
}
int DateTime::hour() const {
    return fields().hour;
}
int DateTime::minute() const {
    return fields().minute;
}
int DateTime::second() const {
    return fields().second;
}
int DateTime::microsecond() const {
    return fields().microsecond;
}
int DateTime::weekday() const {
    return fields().weekday;
}

QString DateTime::toIso8601() const {
    const Fields f = fields();
    const int millis = f.microsecond / 1000;
    const int micros = f.microsecond % 1000;
    QString year;
    // Years outside four digits get a sign and six digits, a form `parse` also accepts: 12024 is
    // written "+012024".
    if (f.year >= 0 && f.year <= 9999)
        year = QStringLiteral("%1").arg(f.year, 4, 10, QLatin1Char('0'));
    else
        year = (f.year < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
               QStringLiteral("%1").arg(std::abs(f.year), 6, 10, QLatin1Char('0'));
    QString out = QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
                      .arg(year)
                      .arg(f.month, 2, 10, QLatin1Char('0'))
                      .arg(f.day, 2, 10, QLatin1Char('0'))
                      .arg(f.hour, 2, 10, QLatin1Char('0'))
                      .arg(f.minute, 2, 10, QLatin1Char('0'))
                      .arg(f.second, 2, 10, QLatin1Char('0'))
                      .arg(millis, 3, 10, QLatin1Char('0'));
    if (micros != 0)
        out += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
    // Without the mark, `parse` reads the text back as local time.
    if (_utc)
        out += u'Z';
    return out;
}

} // namespace qorva
