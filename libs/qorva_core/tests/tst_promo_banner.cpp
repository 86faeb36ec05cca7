// KioskPromoBanner, its reader and writer, getters, the icon table and the
// three built-in slides.

#include "models/kiosk_promo_banner.h"
#include "models/restaurant_visual_identity.h"
#include "time/scheduler.h"
#include "utils/reading_rules.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace qorva;

// QTest's data tables store cells by meta-type, so the two optional types used as columns in
// linkedProductId_data and media_data are declared here, at global scope and ahead of their first
// use.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Takes value() straight from the parse result, so it is meant only for literals that are known to
// be valid JSON.
Json parse(const char* text) {
    return parseJson(std::string_view(text)).value();
}

// {"<key>": <literal>}; the literal "<absent>" gives an empty map.
Json holder(const char* key, const QString& literal) {
    Json map = Json::object();
    // The marker has to be compared before parsing because it is not JSON itself. The literal
    // "null" does go through the parser and gives a key that is present with a null value, so a
    // missing key and a null one stay two separate cases.
    if (literal != u"<absent>")
        map[key] = parseJson(literal.toStdString()).value();
    return map;
}

// Uses the fromMap overload without a clock, so the id of the result depends on the moment of the
// call. Callers look at the one field they set, or at an id they supplied.
KioskPromoBanner readOne(const char* key, const QString& literal) {
    return KioskPromoBanner::fromMap(holder(key, literal));
}

// Comparing maps as printed text lets one QCOMPARE cover all their keys, and a failure then prints
// both documents.
QString dumped(const Json& value) {
    return QString::fromStdString(dumpJson(value));
}

QString iconName(const std::optional<IconRef>& icon) {
    return icon ? icon->debugText() : QStringLiteral("<none>");
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills a table, and the slot of
// the same name then runs once per row. Banners are made in two ways: through fromMap, to check
// how the reader converts and normalises, and by designated initialisers, which bypass the reader
// so that getters can be given raw values it would have corrected. The class has no fields, and
// each test builds its own banners, so the tests do not depend on their order.
class TestPromoBanner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // --- id --------------------------------------------------------------------------------

    void idFromTheReadingTime() {
        // This clock moves only when advance is called, which makes the time-based ids exactly
        // predictable.
        ManualScheduler clock;
        const KioskPromoBanner a = KioskPromoBanner::fromMap(Json::object(), clock);
        clock.advance(std::chrono::milliseconds(1500));
        const KioskPromoBanner b = KioskPromoBanner::fromMap(Json::object(), clock);
        // Banner a was read 1500 ms before the clock's present time, hence the subtraction. If the
        // clock stood at 0 at first, a would be "banner_0" and b "banner_1500".
        QCOMPARE(a.id, QStringLiteral("banner_") + QString::number(clock.nowMillis() - 1500));
        QCOMPARE(b.id, QStringLiteral("banner_") + QString::number(clock.nowMillis()));
        // The id is made once and stored: the same banner keeps it.
        QCOMPARE(QString::fromStdString(a.toMap()["id"].get<std::string>()), a.id);
        // The clock has moved on since a was made, so a reader that ignored the stored id would
        // produce the id of b here.
        QCOMPARE(KioskPromoBanner::fromMap(a.toMap(), clock).id, a.id);
    }

    void idFromTheSystemClock() {
        // The two timestamps bracket the read, as the real clock cannot be predicted, only
        // bounded.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const KioskPromoBanner banner = KioskPromoBanner::fromMap(Json::object());
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(banner.id.startsWith(u"banner_"));
        bool ok = false;
        // The prefix "banner_" is seven characters long, so mid(7) leaves just the digits; ok
        // turns false if anything else follows the prefix.
        const qint64 stamp = banner.id.mid(7).toLongLong(&ok);
        QVERIFY(ok);
        // A second of slack on each side keeps the test from failing when the reader's clock and
        // QDateTime disagree slightly.
        QVERIFY(stamp >= before - 1000 && stamp <= after + 1000);
    }

    void idAsGiven() {
        // A given id is used as it stands, without the "banner_" prefix; a numeric id such as 12
        // becomes the text "12".
        QCOMPARE(readOne("id", "\"promo_1\"").id, QStringLiteral("promo_1"));
        QCOMPARE(readOne("id", "12").id, QStringLiteral("12"));
    }

    // --- defaults and text forms -------------------------------------------------------------

    void emptyMapDefaults() {
        ManualScheduler clock;
        const KioskPromoBanner b = KioskPromoBanner::fromMap(Json::object(), clock);
        QCOMPARE(b.title, QString());
        QCOMPARE(b.subtitle, QString());
        QCOMPARE(b.badgeText, QString());
        QCOMPARE(b.priceText, QString());
        // The image path, linked category and linked product are optionals and stay unset, whereas
        // the plain text fields above fall back to empty strings.
        QVERIFY(!b.imagePath);
        QCOMPARE(b.gradientStartHex, QStringLiteral("#B91C1C"));
        QCOMPARE(b.gradientEndHex, QStringLiteral("#7F1D1D"));
        QVERIFY(!b.linkedCategory);
        QVERIFY(b.isActive);
        QCOMPARE(b.mediaType, QStringLiteral("auto"));
        QCOMPARE(b.transitionStyle, QStringLiteral("kenBurns"));
        QCOMPARE(b.titleAnimation, QStringLiteral("slideUp"));
        QCOMPARE(b.durationSeconds, 6);
        QCOMPARE(b.overlayDarkness, 0.48);
        QVERIFY(!b.linkedProductId);
        QCOMPARE(b.mediaFit, QStringLiteral("cover"));
        QCOMPARE(b.mediaAlignment, QStringLiteral("center"));
        QCOMPARE(b.badgeIcon, QStringLiteral("auto"));
        QCOMPARE(b.priceIcon, QStringLiteral("none"));
        // The struct's own defaults are the reader's.
        KioskPromoBanner built{.id = b.id};
        // Only the id is copied from b, because it carries the clock's stamp. Each other written
        // key has to match through the member defaults alone, so a default changed in the struct
        // but not in the reader, or the reverse, fails here.
        QCOMPARE(dumped(built.toMap()), dumped(b.toMap()));
    }

    // A key that is present with null must act like a missing key, for each kind of field: text,
    // number, boolean, normalised name and optional. Without that rule is_active could read null
    // as false, and the numeric fields could reject it as a wrong type.
    void nullIsDefault() {
        const Json map = parse(
            R"({"title":null,"gradient_start_hex":null,"duration_seconds":null,)"
            R"("overlay_darkness":null,"is_active":null,"media_fit":null,"badge_icon":null,"image_path":null})");
        const KioskPromoBanner b = KioskPromoBanner::fromMap(map);
        QCOMPARE(b.title, QString());
        QCOMPARE(b.gradientStartHex, QStringLiteral("#B91C1C"));
        QCOMPARE(b.durationSeconds, 6);
        QCOMPARE(b.overlayDarkness, 0.48);
        QVERIFY(b.isActive);
        QCOMPARE(b.mediaFit, QStringLiteral("cover"));
        QCOMPARE(b.badgeIcon, QStringLiteral("auto"));
        QVERIFY(!b.imagePath);
    }

    void textForms() {
        QCOMPARE(readOne("title", "12").title, QStringLiteral("12"));
        // The text form follows the kind of JSON number, not just its value: 12 gives "12" while
        // 12.0 keeps its fraction and gives "12.0".
        QCOMPARE(readOne("title", "12.0").title, QStringLiteral("12.0"));
        QCOMPARE(readOne("subtitle", "true").subtitle, QStringLiteral("true"));
        // Free text keeps its outer blanks in the reader. Trimming happens only for particular
        // fields, such as the icon keys further down.
        QCOMPARE(readOne("price_text", "\" 9,90 DH \"").priceText, QStringLiteral(" 9,90 DH "));
        QCOMPARE(readOne("linked_category", "\" Burgers \"").linkedCategory, QStringLiteral(" Burgers "));
        // The reader does not check the media type against a list, so "Photo" is stored unchanged.
        // It is effectiveMediaType that later treats such a value like "auto".
        QCOMPARE(readOne("media_type", "\"Photo\"").mediaType, QStringLiteral("Photo"));
    }

    // --- numbers -----------------------------------------------------------------------------

    void duration_data() {
        // The reader drops the fraction and keeps the result within 3 to 20. Thus 45 becomes 20,
        // -5 becomes 3, and a missing key gives 6, which already lies inside the range.
        QTest::addColumn<QString>("literal");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("1 -> 3") << "1" << qint64(3);
        QTest::newRow("45 -> 20") << "45" << qint64(20);
        // This row tells truncation from rounding: rounding 7.6 would give 8.
        QTest::newRow("7.6 -> 7") << "7.6" << qint64(7);
        QTest::newRow("-5 -> 3") << "-5" << qint64(3);
        QTest::newRow("20") << "20" << qint64(20);
        QTest::newRow("3") << "3" << qint64(3);
        QTest::newRow("missing -> 6") << "<absent>" << qint64(6);
    }
    void duration() {
        QFETCH(QString, literal);
        QFETCH(qint64, expected);
        QCOMPARE(readOne("duration_seconds", literal).durationSeconds, expected);
    }

    void overlay_data() {
        // The stored value is kept within 0 to 0.85, so 0.9 is lowered to 0.85 and -1 is raised to
        // 0.
        QTest::addColumn<QString>("literal");
        QTest::addColumn<double>("expected");
        QTest::newRow("0.9 -> 0.85") << "0.9" << 0.85;
        QTest::newRow("-1 -> 0") << "-1" << 0.0;
        QTest::newRow("0.3") << "0.3" << 0.3;
        // A JSON integer is accepted for this floating-point field and must not be taken for a
        // missing value, which would give 0.48.
        QTest::newRow("integer 0") << "0" << 0.0;
        QTest::newRow("missing -> 0.48") << "<absent>" << 0.48;
    }
    void overlay() {
        QFETCH(QString, literal);
        QFETCH(double, expected);
        // QCOMPARE allows a tiny relative difference between doubles. Relative to 0.0 that
        // tolerance vanishes, so the rows expecting 0.0 need an exact zero.
        QCOMPARE(readOne("overlay_darkness", literal).overlayDarkness, expected);
    }

    // For these two fields a value of the wrong kind is an error, not a reason to use the default.
    // Even text that looks like a number, such as "8", is refused. Missing and null values are not
    // errors; the default tests cover those.
    void numberTypeErrors_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("literal");
        QTest::newRow("duration as text") << "duration_seconds"
                                          << "\"8\"";
        QTest::newRow("duration as boolean") << "duration_seconds"
                                             << "true";
        QTest::newRow("duration as list") << "duration_seconds"
                                          << "[8]";
        QTest::newRow("overlay as text") << "overlay_darkness"
                                         << "\"0.5\"";
        QTest::newRow("overlay as map") << "overlay_darkness"
                                        << "{}";
    }
    void numberTypeErrors() {
        QFETCH(QString, key);
        QFETCH(QString, literal);
        // holder takes a const char*, so the bytes are kept in a named string that outlives the
        // whole call inside the macro.
        const std::string k = key.toStdString();
        QVERIFY_THROWS_EXCEPTION(DomainTypeError, KioskPromoBanner::fromMap(holder(k.c_str(), literal)));
    }

    // Only the boolean false and a numeric zero, whether 0 or 0.0, switch a banner off. Text is
    // not interpreted, so "0" and "false" both leave it active, as do null and a missing key.
    void isActive_data() {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<bool>("active");
        QTest::newRow("0") << "0" << false;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("0.0") << "0.0" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("text 0") << "\"0\"" << true;
        QTest::newRow("text false") << "\"false\"" << true;
        QTest::newRow("missing") << "<absent>" << true;
        QTest::newRow("null") << "null" << true;
    }
    void isActive() {
        QFETCH(QString, literal);
        QFETCH(bool, active);
        QCOMPARE(readOne("is_active", literal).isActive, active);
    }

    // An integer, or text that holds a whole integer, gives an id. Whatever cannot be read that
    // way gives an unset optional and does not throw, unlike the duration and overlay fields.
    void linkedProductId_data() {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<std::optional<qint64>>("expected");
        QTest::newRow("42") << "42" << std::optional<qint64>(42);
        QTest::newRow("text 42") << "\"42\"" << std::optional<qint64>(42);
        QTest::newRow("text -7") << "\"-7\"" << std::optional<qint64>(-7);
        // The kind of number decides, not its value: 42.0 is a floating-point number in JSON and
        // is not taken as an id, although it equals 42.
        QTest::newRow("42.0 is not an integer") << "42.0" << std::optional<qint64>();
        QTest::newRow("text abc") << "\"abc\"" << std::optional<qint64>();
        QTest::newRow("text 4.2") << "\"4.2\"" << std::optional<qint64>();
        QTest::newRow("boolean") << "true" << std::optional<qint64>();
        QTest::newRow("missing") << "<absent>" << std::optional<qint64>();
        QTest::newRow("null") << "null" << std::optional<qint64>();
    }
    void linkedProductId() {
        QFETCH(QString, literal);
        QFETCH(std::optional<qint64>, expected);
        QCOMPARE(readOne("linked_product_id", literal).linkedProductId, expected);
    }

    // --- normalisations ----------------------------------------------------------------------

    void mediaFit_data() {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("expected");
        // The accepted names must come through unchanged. The loop adds quotes around each one,
        // since the literal column holds JSON source and not plain text.
        for (const char* fit : {"contain", "fill", "fitWidth", "fitHeight", "cover"})
            QTest::newRow(fit) << QStringLiteral("\"%1\"").arg(QLatin1String(fit))
                               << QString::fromLatin1(fit);
        // The match is exact, so this row and the ones below fall back to "cover": wrong case, an
        // outer blank, a number or a missing key is enough to miss. No row expects an exception.
        QTest::newRow("Cover") << "\"Cover\""
                               << "cover";
        // "contain" would be accepted, so this row shows that blanks are not trimmed here. Icon
        // keys behave differently, where "  fire " is accepted.
        QTest::newRow("contain with a trailing blank") << "\"contain \""
                                                       << "cover";
        QTest::newRow("fitwidth") << "\"fitwidth\""
                                  << "cover";
        QTest::newRow("number") << "3"
                                << "cover";
        QTest::newRow("missing") << "<absent>"
                                 << "cover";
    }
    void mediaFit() {
        QFETCH(QString, literal);
        QFETCH(QString, expected);
        QCOMPARE(readOne("media_fit", literal).mediaFit, expected);
    }

    void mediaAlignment_data() {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("expected");
        QTest::newRow("top") << "\"top\""
                             << "top";
        QTest::newRow("bottom") << "\"bottom\""
                                << "bottom";
        QTest::newRow("center") << "\"center\""
                                << "center";
        // As with the media fit, case and outer blanks count. "Top" and " top" are therefore
        // unknown names and give "center", not "top".
        QTest::newRow("Top") << "\"Top\""
                             << "center";
        QTest::newRow(" top") << "\" top\""
                              << "center";
        QTest::newRow("centre") << "\"centre\""
                                << "center";
        QTest::newRow("missing") << "<absent>"
                                 << "center";
    }
    void mediaAlignment() {
        QFETCH(QString, literal);
        QFETCH(QString, expected);
        QCOMPARE(readOne("media_alignment", literal).mediaAlignment, expected);
    }

    // Icon keys are trimmed first and then looked up with case taken into account. The fallback
    // differs by field: an unknown, blank or missing key becomes "auto" for the badge but "none"
    // for the price.
    void iconKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("expected");
        // The stored value is the trimmed key, so later lookups, which do not trim, will find it.
        QTest::newRow("badge: fire with blanks") << "badge_icon"
                                                 << "\"  fire \""
                                                 << "fire";
        // Trimming is the only leniency: "Fire" differs from "fire" in case and is treated like
        // the unknown "rocket".
        QTest::newRow("badge: Fire") << "badge_icon"
                                     << "\"Fire\""
                                     << "auto";
        QTest::newRow("badge: rocket") << "badge_icon"
                                       << "\"rocket\""
                                       << "auto";
        QTest::newRow("badge: none") << "badge_icon"
                                     << "\"none\""
                                     << "none";
        QTest::newRow("badge: auto with blanks") << "badge_icon"
                                                 << "\" auto \""
                                                 << "auto";
        QTest::newRow("badge: blank") << "badge_icon"
                                      << "\"   \""
                                      << "auto";
        QTest::newRow("badge: number") << "badge_icon"
                                       << "5"
                                       << "auto";
        QTest::newRow("badge: missing") << "badge_icon"
                                        << "<absent>"
                                        << "auto";
        QTest::newRow("badge: diamond") << "badge_icon"
                                        << "\"diamond\""
                                        << "diamond";
        QTest::newRow("price: rocket") << "price_icon"
                                       << "\"rocket\""
                                       << "none";
        QTest::newRow("price: sell") << "price_icon"
                                     << "\"sell\""
                                     << "sell";
        // "auto" is kept as a valid setting for the price too, even though resolvedPriceIcon
        // yields no icon for it.
        QTest::newRow("price: auto is kept") << "price_icon"
                                             << "\"auto\""
                                             << "auto";
        QTest::newRow("price: blank") << "price_icon"
                                      << "\"\""
                                      << "none";
        QTest::newRow("price: missing") << "price_icon"
                                        << "<absent>"
                                        << "none";
    }
    void iconKeys() {
        QFETCH(QString, key);
        QFETCH(QString, literal);
        QFETCH(QString, expected);
        const std::string k = key.toStdString();
        const KioskPromoBanner b = KioskPromoBanner::fromMap(holder(k.c_str(), literal));
        // One table serves both icon fields, so the key column also selects which member to
        // compare.
        QCOMPARE(key == u"badge_icon" ? b.badgeIcon : b.priceIcon, expected);
    }

    // --- writer ------------------------------------------------------------------------------

    void toMapKeysInOrder() {
        const KioskPromoBanner b{.id = QStringLiteral("x")};
        QStringList keys;
        // The map needs a name because items() refers to it. Looping over the items of a temporary
        // would leave the loop reading a destroyed object.
        const Json map = b.toMap();
        for (const auto& [k, v] : map.items())
            keys << QString::fromStdString(k);
        // The list fixes the order as well as the names, so a key that is moved, renamed or added
        // makes this fail. Only the id was set, which shows that keys with default or unset values
        // are written too.
        QCOMPARE(keys, (QStringList{"id",
                                    "title",
                                    "subtitle",
                                    "badge_text",
                                    "price_text",
                                    "image_path",
                                    "gradient_start_hex",
                                    "gradient_end_hex",
                                    "linked_category",
                                    "is_active",
                                    "media_type",
                                    "transition_style",
                                    "title_animation",
                                    "duration_seconds",
                                    "overlay_darkness",
                                    "linked_product_id",
                                    "media_fit",
                                    "media_alignment",
                                    "badge_icon",
                                    "price_icon"}));
    }

    void toMapValues() {
        // Several inputs are deliberately in loose forms that the reader must settle before they
        // are written: is_active 0 becomes false, duration 9.9 becomes 9, overlay 1 becomes 0.85,
        // the product id "77" becomes the number 77, and " star " becomes "star".
        const Json map = parse(
            R"({"id":"p1","title":"T","subtitle":"S","badge_text":"B","price_text":"P",)"
            R"("image_path":"media/a.jpg","gradient_start_hex":"#111111","gradient_end_hex":"#222222",)"
            R"("linked_category":"Burgers","is_active":0,"media_type":"photo","transition_style":"fade",)"
            R"("title_animation":"shimmer","duration_seconds":9.9,"overlay_darkness":1,"linked_product_id":"77",)"
            R"("media_fit":"fitHeight","media_alignment":"bottom","badge_icon":" star ","price_icon":"payments"})");
        const Json out = KioskPromoBanner::fromMap(map).toMap();
        QCOMPARE(
            QString::fromStdString(dumpJson(out)),
            QStringLiteral(
                R"({"id":"p1","title":"T","subtitle":"S","badge_text":"B","price_text":"P",)"
                R"("image_path":"media/a.jpg","gradient_start_hex":"#111111","gradient_end_hex":"#222222",)"
                R"("linked_category":"Burgers","is_active":false,"media_type":"photo","transition_style":"fade",)"
                R"("title_animation":"shimmer","duration_seconds":9,"overlay_darkness":0.85,"linked_product_id":77,)"
                R"("media_fit":"fitHeight","media_alignment":"bottom","badge_icon":"star","price_icon":"payments"})"));
        // The kind of number must survive as well as its value: the overlay is written as floating
        // point and the duration as an integer.
        QVERIFY(out["overlay_darkness"].is_number_float());
        QVERIFY(out["duration_seconds"].is_number_integer());
        // Reading the written map back gives the same banner.
        QCOMPARE(dumped(KioskPromoBanner::fromMap(out).toMap()), dumped(out));
        // Unset optionals are written as null.
        const Json empty = KioskPromoBanner{.id = QStringLiteral("e")}.toMap();
        // The key must exist and hold null. The reader treats null like a missing key, so an unset
        // field stays unset after a round trip.
        QVERIFY(empty["image_path"].is_null());
        QVERIFY(empty["linked_category"].is_null());
        QVERIFY(empty["linked_product_id"].is_null());
        QVERIFY(empty["overlay_darkness"].is_number_float());
    }

    // --- getters -----------------------------------------------------------------------------

    void media_data() {
        // The effective type is settled in steps. Without usable media it is "gradient", whatever
        // the type says. With media, an explicit "photo" or "animatedVideo" wins over the file;
        // for other values the file decides between the two.
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<std::optional<QString>>("imagePath");
        QTest::addColumn<bool>("hasMedia");
        QTest::addColumn<QString>("effective");
        using P = std::optional<QString>;
        QTest::newRow("no image") << "auto" << P() << false << "gradient";
        // A path made only of blanks counts as no media, although the optional itself is set.
        QTest::newRow("blank image path") << "auto" << P("   ") << false << "gradient";
        QTest::newRow("animatedVideo without media") << "animatedVideo" << P() << false << "gradient";
        // The explicit type wins here: a GIF shown as "photo" is not treated as animated. With
        // "auto", the next row, the same file gives "animatedVideo".
        QTest::newRow("photo with a GIF") << "photo" << P("media/loop.gif") << true << "photo";
        QTest::newRow("auto with a GIF") << "auto" << P("media/loop.gif") << true << "animatedVideo";
        QTest::newRow("auto with a PNG") << "auto" << P("media/still.png") << true << "photo";
        QTest::newRow("animatedVideo with a PNG")
            << "animatedVideo" << P("media/still.png") << true << "animatedVideo";
        // The capital letter makes "Photo" an unrecognised type, so the file decides, and the GIF
        // gives "animatedVideo".
        QTest::newRow("other type with a GIF") << "Photo" << P("media/loop.gif") << true << "animatedVideo";
        QTest::newRow("auto with a remote animated WebP")
            << "auto" << P("http://m/api/media/anim.webp") << true << "animatedVideo";
    }
    void media() {
        QFETCH(QString, mediaType);
        QFETCH(std::optional<QString>, imagePath);
        QFETCH(bool, hasMedia);
        QFETCH(QString, effective);
        const KioskPromoBanner b{.id = QStringLiteral("m"), .imagePath = imagePath, .mediaType = mediaType};
        QCOMPARE(b.hasMedia(), hasMedia);
        QCOMPARE(b.effectiveMediaType(), effective);
        // Both getters are checked on each row, so that isAnimatedVideo cannot drift away from the
        // answer of effectiveMediaType.
        QCOMPARE(b.isAnimatedVideo(), effective == u"animatedVideo");
    }

    // The detector reads the header of a local WebP on every call; nothing is cached.
    void mediaFromALocalWebp() {
        // The directory and the file in it are removed when this object goes out of scope, on a
        // failed check as well.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("slide.webp"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The explicit length is needed because the data contains zero bytes; without it
        // QByteArray would stop at the first one and the file would be cut short.
        f.write(QByteArray("RIFF\x20\0\0\0WEBPVP8X\x0a\0\0\0\x02\0\0\0\0\0\0\0\0\0ANIM\x06\0\0\0\0\0\0\0\0\0",
                           44));
        // Closing flushes the buffered bytes to disk, so the detector, which opens the path on its
        // own, sees the complete file.
        f.close();
        const KioskPromoBanner b{.id = QStringLiteral("w"), .imagePath = path};
        QVERIFY(b.isAnimatedVideo());
        // The same path is rewritten while banner b stays untouched, so a changed answer can only
        // come from looking at the file again. The new content lacks the ANIM marker found in the
        // first one.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("RIFF\x10\0\0\0WEBPVP8 \x04\0\0\0\0\0\0\0", 24));
        f.close();
        QCOMPARE(b.effectiveMediaType(), QStringLiteral("photo"));
    }

    void clampedGetters() {
        // Setting the field directly skips the reader's limits, so the getter has to apply the
        // range of 3 to 20 itself: 100 gives 20 and 0 gives 3. The outer parentheses keep the
        // commas of the initialiser inside a single macro argument.
        QCOMPARE((KioskPromoBanner{.id = "a", .durationSeconds = 100}).clampedDurationSeconds(), 20);
        QCOMPARE((KioskPromoBanner{.id = "a", .durationSeconds = 0}).clampedDurationSeconds(), 3);
        QCOMPARE((KioskPromoBanner{.id = "a", .durationSeconds = 11}).clampedDurationSeconds(), 11);
        // The same upper and lower limits as in the reader apply, so 2 gives 0.85 and -0.5 gives
        // 0.0, while 0.42 passes unchanged.
        QCOMPARE((KioskPromoBanner{.id = "a", .overlayDarkness = 2}).clampedOverlayDarkness(), 0.85);
        QCOMPARE((KioskPromoBanner{.id = "a", .overlayDarkness = -0.5}).clampedOverlayDarkness(), 0.0);
        QCOMPARE((KioskPromoBanner{.id = "a", .overlayDarkness = 0.42}).clampedOverlayDarkness(), 0.42);
    }

    void gradientColours() {
        const KioskPromoBanner defaults{.id = "g"};
        // Colours are packed with alpha in the top byte. A six-digit value has no alpha of its own
        // and becomes opaque, so "#B91C1C" gives 0xFFB91C1C.
        QCOMPARE(defaults.gradientStartColor(), 0xFFB91C1Cu);
        QCOMPARE(defaults.gradientEndColor(), 0xFF7F1D1Du);
        // Eight digits carry their own alpha in front, here 80, and the leading blank is
        // tolerated.
        const KioskPromoBanner custom{
            .id = "g", .gradientStartHex = " #80112233", .gradientEndHex = "#445566"};
        QCOMPARE(custom.gradientStartColor(), 0x80112233u);
        QCOMPARE(custom.gradientEndColor(), 0xFF445566u);
        // Neither the three-digit form nor a colour name is understood. Each getter then falls
        // back to its own default, so a broken start and a broken end still give two different
        // colours.
        const KioskPromoBanner broken{.id = "g", .gradientStartHex = "#FFF", .gradientEndHex = "red"};
        QCOMPARE(broken.gradientStartColor(), 0xFFB91C1Cu);
        QCOMPARE(broken.gradientEndColor(), 0xFF7F1D1Du);
    }

    void cleanBadgeText() {
        // The leading emoji and the blank after it are dropped, while the minus and percent signs
        // of "-20%" remain.
        QCOMPARE(
            (KioskPromoBanner{.id = "c", .badgeText = QString::fromUtf8("🔥 OFFRE -20%")}).cleanBadgeText(),
            QStringLiteral("OFFRE -20%"));
        QCOMPARE((KioskPromoBanner{.id = "c", .badgeText = "  "}).cleanBadgeText(), QString());
    }

    void resolvedBadgeIcon_data() {
        // "none" gives no icon at all, and a known key gives its icon from the table. With "auto"
        // or an unknown key the badge text is searched for keywords, group by group in a fixed
        // order, and local_offer is the last resort.
        QTest::addColumn<QString>("badgeIcon");
        QTest::addColumn<QString>("badgeText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("auto: fire emoji, TOP VENTES")
            << "auto" << QString::fromUtf8("🔥 TOP VENTES") << "thumb_up";
        QTest::newRow("none whatever the text") << "none"
                                                << "NOUVEAU"
                                                << "<none>";
        QTest::newRow("none with no text") << "none"
                                           << ""
                                           << "<none>";
        QTest::newRow("explicit key wins over text") << "pizza"
                                                     << "NOUVEAU"
                                                     << "local_pizza";
        QTest::newRow("OFFRE SIGNATURE") << "auto"
                                         << "OFFRE SIGNATURE"
                                         << "local_fire_department";
        QTest::newRow("NOUVEAUTÉ") << "auto" << QString::fromUtf8("NOUVEAUTÉ") << "auto_awesome";
        QTest::newRow("ZÉRO ATTENTE") << "auto" << QString::fromUtf8("ZÉRO ATTENTE") << "bolt";
        // This row and the next show that the accented "É" and a plain "E" both lead to the same
        // icon, whatever the case of the letters.
        QTest::newRow("Édition") << "auto" << QString::fromUtf8("Édition Limitée") << "auto_awesome";
        QTest::newRow("edition") << "auto"
                                 << "EDITION"
                                 << "auto_awesome";
        QTest::newRow("rapide") << "auto"
                                << "Service rapide"
                                << "bolt";
        // A keyword may sit inside a longer word: "SUPERSTAR" matches through "star".
        QTest::newRow("star") << "auto"
                              << "SUPERSTAR"
                              << "local_fire_department";
        QTest::newRow("populaire") << "auto"
                                   << "Populaire"
                                   << "local_fire_department";
        QTest::newRow("parfait") << "auto"
                                 << "PARFAIT"
                                 << "thumb_up";
        QTest::newRow("recommandé") << "auto" << QString::fromUtf8("Recommandé") << "thumb_up";
        // The text holds keywords of two groups. "TOP" alone would give thumb_up, but the group
        // with "star" is tried earlier and wins, even though "TOP" comes first in the text.
        QTest::newRow("star row before top row") << "auto"
                                                 << "TOP STAR"
                                                 << "local_fire_department";
        // "EXPRESS" alone gives bolt, as a later row shows, yet the group with "nouveau" comes
        // first.
        QTest::newRow("nouveau row first") << "auto"
                                           << "NOUVEAU EXPRESS"
                                           << "auto_awesome";
        QTest::newRow("no keyword") << "auto"
                                    << "-20%"
                                    << "local_offer";
        QTest::newRow("empty text") << "auto"
                                    << ""
                                    << "local_offer";
        // The reader would have turned "rocket" into "auto" already. Building the banner directly
        // checks that the getter copes with an unknown key by itself.
        QTest::newRow("unknown key falls to the text") << "rocket"
                                                       << "EXPRESS"
                                                       << "bolt";
        QTest::newRow("decoration is stripped first")
            << "auto" << QString::fromUtf8("⭐star") << "local_fire_department";
    }
    void resolvedBadgeIcon() {
        QFETCH(QString, badgeIcon);
        QFETCH(QString, badgeText);
        QFETCH(QString, expected);
        const KioskPromoBanner b{.id = "r", .badgeText = badgeText, .badgeIcon = badgeIcon};
        QCOMPARE(iconName(b.resolvedBadgeIcon()), expected);
    }

    void resolvedPriceIcon() {
        QCOMPARE(iconName((KioskPromoBanner{.id = "p"}).resolvedPriceIcon()), QStringLiteral("<none>"));
        // "auto" has nothing to work from for a price: unlike the badge, the price text is not
        // searched for keywords, so the result is no icon.
        QCOMPARE(iconName((KioskPromoBanner{.id = "p", .priceIcon = "auto"}).resolvedPriceIcon()),
                 QStringLiteral("<none>"));
        QCOMPARE(iconName((KioskPromoBanner{.id = "p", .priceIcon = "sell"}).resolvedPriceIcon()),
                 QStringLiteral("sell"));
        // The lookup is case-sensitive, and an unknown key gives no icon; there is no general
        // fallback like the badge's local_offer.
        QCOMPARE(iconName((KioskPromoBanner{.id = "p", .priceIcon = "Sell"}).resolvedPriceIcon()),
                 QStringLiteral("<none>"));
    }

    // --- icon table --------------------------------------------------------------------------

    void resolveIconByKey() {
        // Walking the table itself covers newly added rows without further work. Two rows that
        // share a key but differ in icon would fail here too.
        for (const KioskBadgeIconOption& row : KioskBadgeIconOption::all())
            QCOMPARE(KioskPromoBanner::resolveIconByKey(row.key), row.icon);
        QVERIFY(!KioskPromoBanner::resolveIconByKey(u""));
        // "none" and "auto" are settings for the icon fields, not rows of the table, so a direct
        // lookup finds nothing for them.
        QVERIFY(!KioskPromoBanner::resolveIconByKey(u"none"));
        QVERIFY(!KioskPromoBanner::resolveIconByKey(u"auto"));
        QVERIFY(!KioskPromoBanner::resolveIconByKey(u"Fire"));
        // This lookup does not trim. The reader does so beforehand, which is why " fire" fails
        // here while "  fire " is accepted in a map.
        QVERIFY(!KioskPromoBanner::resolveIconByKey(u" fire"));
        QVERIFY(!KioskPromoBanner::resolveIconByKey(u"rocket"));
    }

    void iconTable() {
        const auto& all = KioskBadgeIconOption::all();
        QCOMPARE(all.size(), std::size_t(52));
        QStringList keys;
        QStringList groups;
        QSet<QString> unique;
        for (const auto& row : all) {
            keys << row.key;
            // A group is noted only when it differs from the one of the row before. A group split
            // into two runs would thus be listed twice and break the comparison of the group list.
            if (groups.isEmpty() || groups.last() != row.group)
                groups << row.group;
            unique.insert(row.key);
            QCOMPARE(row.icon.style, IconStyle::round);
        }
        // The set drops repeated keys, so its size equals the row count only if each key is
        // unique.
        QCOMPARE(unique.size(), 52);
        // Five groups, each in one run, in order.
        QCOMPARE(groups,
                 (QStringList{"Promos", "Plats", "Boissons", "Service", QString::fromUtf8("Qualité")}));
        // The order of the keys is fixed too, so inserting a row in the middle also shifts the
        // numbers used by the checks below.
        QCOMPARE(keys, (QStringList{"fire",     "star",     "sparkles", "bolt",     "percent",  "offer",
                                    "verified", "crown",    "gift",     "trophy",   "burger",   "pizza",
                                    "kebab",    "grill",    "fastfood", "ramen",    "rice",     "restaurant",
                                    "menu",     "bakery",   "setmeal",  "egg",      "coffee",   "espresso",
                                    "drink",    "cocktail", "smoothie", "cake",     "icecream", "cookie",
                                    "wine",     "lounge",   "dinein",   "takeaway", "bag",      "delivery",
                                    "clock",    "timer",    "group",    "favorite", "thumbup",  "celebration",
                                    "sell",     "payments", "savings",  "eco",      "spa",      "spicy",
                                    "cold",     "sunny",    "night",    "diamond"}));
        // Rows are counted from 1 in the checks, hence the subtraction: row 52 is the element at
        // index 51.
        auto row = [&](int n) { return all[static_cast<std::size_t>(n - 1)]; };
        // A failing QCOMPARE returns only from this lambda, so the test is marked as failed but
        // the remaining rows are still checked.
        auto check = [&](int n, const char* key, const char* label, const char* group, const char* icon) {
            const KioskBadgeIconOption r = row(n);
            QCOMPARE(r.key, QString::fromUtf8(key));
            QCOMPARE(r.label, QString::fromUtf8(label));
            QCOMPARE(r.group, QString::fromUtf8(group));
            QCOMPARE(r.icon.name, QString::fromUtf8(icon));
        };
        check(1, "fire", "Star / Chaud", "Promos", "local_fire_department");
        check(5, "percent", "Promo %", "Promos", "percent");
        check(10, "trophy", "Top N°1", "Promos", "emoji_events");
        check(11, "burger", "Burger", "Plats", "lunch_dining");
        check(16, "ramen", "Bol / Pâtes", "Plats", "ramen_dining");
        check(22, "egg", "Petit-Déj", "Plats", "egg_alt");
        check(23, "coffee", "Café", "Boissons", "local_cafe");
        // This pair is easily swapped: the key "espresso" uses the icon named "coffee", while the
        // key "coffee" uses "local_cafe".
        check(24, "espresso", "Espresso", "Boissons", "coffee");
        check(32, "lounge", "Lounge", "Boissons", "nightlife");
        check(34, "takeaway", "À Emporter", "Service", "takeout_dining");
        check(40, "favorite", "Cœur", "Service", "favorite");
        check(42, "celebration", "Spécial", "Service", "celebration");
        check(45, "savings", "Économie", "Qualité", "savings");
        check(48, "spicy", "Épicé", "Qualité", "whatshot");
        check(52, "diamond", "Luxe", "Qualité", "diamond");
    }

    // --- built-in slides ---------------------------------------------------------------------

    void builtInBanners() {
        const QList<KioskPromoBanner>& banners = RestaurantVisualIdentity::defaultPromoBanners();
        // A failing check leaves the test here, so the loop below does not index past the end of a
        // shorter list.
        QCOMPARE(banners.size(), 3);
        // The icon member is not compared with a stored field. It holds the icon expected from the
        // badge text, as these slides leave the badge icon on "auto"; "ZÉRO ATTENTE", for
        // instance, must lead to "bolt".
        struct Expected {
            const char *id, *title, *subtitle, *badge, *price, *start, *end, *transition, *animation, *icon;
        };
        const Expected expected[] = {
            {"promo_signature_menu", "MENU SIGNATURE XL",
             "Préparé à la commande avec ingrédients frais, accompagnement croustillant et boisson",
             "OFFRE SIGNATURE", "Menu Complet", "#DC2626", "#7F1D1D", "kenBurns", "slideUp",
             "local_fire_department"},
            {"promo_chef_special", "CRÉATION DU CHEF",
             "Personnalisez votre recette avec nos sauces maison et suppléments affinés", "NOUVEAUTÉ",
             "Édition Limitée", "#EA580C", "#7C2D12", "zoomFade", "popImpact", "auto_awesome"},
            {"promo_fast_pickup", "COMMANDE EXPRESS SUR BORNE",
             "Commandez en quelques secondes sans file d'attente et suivez votre numéro à l'écran",
             "ZÉRO ATTENTE", "Sur Place & À Emporter", "#059669", "#064E3B", "slide", "shimmer", "bolt"},
        };
        for (int i = 0; i < 3; ++i) {
            const KioskPromoBanner& b = banners[i];
            const Expected& e = expected[i];
            QCOMPARE(b.id, QString::fromUtf8(e.id));
            QCOMPARE(b.title, QString::fromUtf8(e.title));
            QCOMPARE(b.subtitle, QString::fromUtf8(e.subtitle));
            QCOMPARE(b.badgeText, QString::fromUtf8(e.badge));
            QCOMPARE(b.priceText, QString::fromUtf8(e.price));
            QCOMPARE(b.gradientStartHex, QString::fromUtf8(e.start));
            QCOMPARE(b.gradientEndHex, QString::fromUtf8(e.end));
            QCOMPARE(b.transitionStyle, QString::fromUtf8(e.transition));
            QCOMPARE(b.titleAnimation, QString::fromUtf8(e.animation));
            QVERIFY(!b.imagePath);
            QVERIFY(!b.linkedCategory);
            QVERIFY(!b.linkedProductId);
            QVERIFY(b.isActive);
            QCOMPARE(b.mediaType, QStringLiteral("auto"));
            QCOMPARE(b.durationSeconds, 6);
            QCOMPARE(b.overlayDarkness, 0.48);
            QCOMPARE(b.mediaFit, QStringLiteral("cover"));
            QCOMPARE(b.mediaAlignment, QStringLiteral("center"));
            QCOMPARE(b.badgeIcon, QStringLiteral("auto"));
            QCOMPARE(b.priceIcon, QStringLiteral("none"));
            // This ties the wording of the badges to the keyword search: a changed badge text can
            // alter the icon, even though no icon field was touched.
            QCOMPARE(iconName(b.resolvedBadgeIcon()), QString::fromUtf8(e.icon));
            QCOMPARE(b.effectiveMediaType(), QStringLiteral("gradient"));
            // The fallback of 0 exposes a bad colour string: the getter would return its opaque
            // default, parseHexColor would return 0, and the two would differ.
            QCOMPARE(b.gradientStartColor(), RestaurantVisualIdentity::parseHexColor(b.gradientStartHex, 0));
            // The built-in banners survive their own writer and reader.
            QCOMPARE(dumped(KioskPromoBanner::fromMap(b.toMap()).toMap()), dumped(b.toMap()));
        }
    }
};

// The guiless variant creates a QCoreApplication, so the test needs no display. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPromoBanner)
#include "tst_promo_banner.moc"
