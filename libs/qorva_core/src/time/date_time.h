#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace qorva {

// A point in time with microsecond precision that remembers whether it is a local or a UTC
// time. Two values are equal when they name the same instant in the same zone kind.
class DateTime {
public:
    DateTime() = default;

    static DateTime fromMicrosSinceEpoch(qint64 micros, bool utc = false) { return DateTime(micros, utc); }
    static DateTime fromMillisSinceEpoch(qint64 millis, bool utc = false) {
        return DateTime(millis * 1000, utc);
    }
    // Local wall-clock fields (month 1-12); nullopt when they name no valid date and time.
    static std::optional<DateTime> fromLocalFields(int year, int month, int day, int hour = 0, int minute = 0,
                                                   int second = 0, int microsecond = 0);
    static std::optional<DateTime> fromUtcFields(int year, int month, int day, int hour = 0, int minute = 0,
                                                 int second = 0, int microsecond = 0);
    // The system clock, as a local or a UTC time.
    static DateTime now();
    static DateTime nowUtc();

    // ISO 8601: a date (with or without '-'), optionally 'T' or a space and a time (hours, then
    // optionally minutes, seconds and a fraction, with or without ':'), optionally 'Z' or a numeric
    // offset. With a zone the result is UTC; without, local. nullopt when it does not parse.
    static std::optional<DateTime> parse(QStringView text);

    qint64 microsSinceEpoch() const { return _micros; }
    qint64 millisSinceEpoch() const;
    bool isUtc() const { return _utc; }
    DateTime toUtc() const { return DateTime(_micros, true); }
    DateTime toLocal() const { return DateTime(_micros, false); }
    DateTime addMicros(qint64 micros) const { return DateTime(_micros + micros, _utc); }

    // Wall-clock fields in this value's zone kind.
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int microsecond() const;
    // 1 = Monday ... 7 = Sunday.
    int weekday() const;

    // 2024-05-01T12:30:05.250 (local), 2024-05-01T12:30:05.250123Z (UTC): milliseconds always,
    // microseconds when not zero.
    QString toIso8601() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    DateTime(qint64 micros, bool utc) : _micros(micros), _utc(utc) {}
    struct Fields {
        int year, month, day, hour, minute, second, microsecond, weekday;
    };
    Fields fields() const;

    qint64 _micros = 0;
    bool _utc = false;
};

} // namespace qorva
