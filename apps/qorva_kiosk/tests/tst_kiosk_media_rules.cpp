/*
 * Follows a media path through the static rules of KioskMediaRules, without any widget. The path
 * is trimmed and may be replaced by a resolver; the resulting text is classed as fallback, asset,
 * network or local file; an image then gets a painted rectangle and a decode size for its box. The
 * steps are tested separately with plain values, and real files are created only where a path must
 * exist.
 */
#include "widgets/kiosk_media_rules.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qorva;

// Test tables carry their values in QVariant, which knows the enum through this declaration. The
// macro specialises a Qt template, so it has to stand outside any namespace of our own.
Q_DECLARE_METATYPE(KioskImageFit)

// The media surface's effective path, what each path shows, and how an image fills its box.
class TestKioskMediaRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The path column is a QVariant so that an invalid one can stand for an absent path, as
    // opposed to a blank string. Both give an empty result without calling the resolver.
    void effectivePath_data() {
        QTest::addColumn<QVariant>("path");
        QTest::addColumn<int>("resolver"); // 0 none, 1 gives nothing, 2 gives "  cache/a.png ", 3 gives ""
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("calls");
        QTest::newRow("none") << QVariant() << 2 << "" << 0;
        QTest::newRow("blanks, resolver not called") << QVariant(QStringLiteral("   ")) << 2 << "" << 0;
        QTest::newRow("trimmed without resolver")
            << QVariant(QStringLiteral("  logo.png ")) << 0 << "logo.png" << 0;
        QTest::newRow("resolver's text trimmed")
            << QVariant(QStringLiteral(" logo.png")) << 2 << "cache/a.png" << 1;
        // A resolver that returns no value leaves the trimmed original in force, whereas one that
        // returns an empty string replaces the path with nothing. The two rows keep these cases
        // apart.
        QTest::newRow("resolver gives nothing")
            << QVariant(QStringLiteral(" logo.png")) << 1 << "logo.png" << 1;
        QTest::newRow("resolver gives empty") << QVariant(QStringLiteral("logo.png")) << 3 << "" << 1;
    }
    void effectivePath() {
        QFETCH(QVariant, path);
        QFETCH(int, resolver);
        QFETCH(QString, expected);
        QFETCH(int, calls);
        int called = 0;
        QString seen;
        // For resolver 0 this stays empty, so the rule has to check that a resolver was given
        // before calling it.
        KioskMediaPathResolver fn;
        if (resolver != 0)
            fn = [&](const QString& p) -> std::optional<QString> {
                ++called;
                seen = p;
                if (resolver == 1)
                    return std::nullopt;
                return resolver == 2 ? QStringLiteral("  cache/a.png ") : QString();
            };
        const std::optional<QString> given =
            path.isValid() ? std::optional<QString>(path.toString()) : std::nullopt;
        QCOMPARE(KioskMediaRules::resolveEffectivePath(given, fn), expected);
        QCOMPARE(called, calls);
        // The resolver must receive the trimmed text, not the raw path. Without a call there is
        // nothing recorded to compare.
        if (calls)
            QCOMPARE(seen, path.toString().trimmed());
    }

    // The start of the path decides the kind, and its ending decides whether it is animated: .gif
    // and .webp are, .jpg is not. An asset path becomes a qrc:/ URL, a network address is kept as
    // it is, and a fallback has an empty URL.
    void classify_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("animated");
        QTest::newRow("empty") << ""
                               << "fallback"
                               << "" << false;
        QTest::newRow("asset") << "assets/demo_food/hero_attract.jpg"
                               << "asset"
                               << "qrc:/assets/demo_food/hero_attract.jpg" << false;
        QTest::newRow("asset gif") << "assets/promo/loop.gif"
                                   << "asset"
                                   << "qrc:/assets/promo/loop.gif" << true;
        QTest::newRow("http") << "http://10.0.0.5:8089/api/media/a.jpg"
                              << "network"
                              << "http://10.0.0.5:8089/api/media/a.jpg" << false;
        QTest::newRow("https webp clip") << "https://cdn.example/clip.webp"
                                         << "network"
                                         << "https://cdn.example/clip.webp" << true;
        // Prefixes are case-sensitive: a capitalised scheme is a local path, which does not exist.
        QTest::newRow("HTTPS is a local path") << "HTTPS://cdn.example/a.jpg"
                                               << "fallback"
                                               << "" << false;
        QTest::newRow("Assets is a local path") << "Assets/a.jpg"
                                                << "fallback"
                                                << "" << false;
        // A local path counts only if the file exists; otherwise the surface shows its fallback
        // and no URL is kept. The same holds for the URI form in the next row.
        QTest::newRow("missing file") << "/nonexistent/qorva/a.png"
                                      << "fallback"
                                      << "" << false;
        QTest::newRow("missing file URI") << "file:///nonexistent/qorva/a.png"
                                          << "fallback"
                                          << "" << false;
        // The host contains a space and %zz is no valid escape. Such text must end in the fallback
        // like any other path that leads to no file.
        QTest::newRow("malformed file URI") << "file://host name/%zz"
                                            << "fallback"
                                            << "" << false;
    }
    void classify() {
        QFETCH(QString, path);
        QFETCH(QString, kind);
        QFETCH(QString, url);
        QFETCH(bool, animated);
        const KioskMediaSource source = KioskMediaRules::classify(path);
        QCOMPARE(source.kindName(), kind);
        QCOMPARE(source.url.toString(), url);
        QCOMPARE(source.animated, animated);
        QCOMPARE(source.showsFallback(), kind == QLatin1String("fallback"));
    }

    // Real files are needed because a missing one falls back. A plain path and its file URI must
    // lead to the same kind and the same URL. The temporary folder is removed when dir goes out of
    // scope.
    void localFiles() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("logo.png"));
        // The pixels do not matter, since the checks read the kind and the URL alone.
        QImage(4, 4, QImage::Format_ARGB32).save(file);
        for (const QString& path : {file, QUrl::fromLocalFile(file).toString()}) {
            const KioskMediaSource source = KioskMediaRules::classify(path);
            QCOMPARE(source.kindName(), QStringLiteral("localFile"));
            QCOMPARE(source.url, QUrl::fromLocalFile(file));
        }
        // A folder is not an image file.
        QVERIFY(KioskMediaRules::classify(dir.path()).showsFallback());
    }

    // The text "assets/" must open the trimmed path. A leading slash makes it an absolute path,
    // and a folder of that name further inside does not count.
    void assetPaths() {
        QVERIFY(KioskMediaRules::isAssetPath(QStringLiteral(" assets/demo_food/a.jpg")));
        QVERIFY(!KioskMediaRules::isAssetPath(QStringLiteral("/assets/a.jpg")));
        QVERIFY(!KioskMediaRules::isAssetPath(QStringLiteral("media/assets/a.jpg")));
    }

    // The image is four times as wide as it is high. Contain uses the smaller scale, min(200/400,
    // 200/100) = 0.5, giving 200 x 50 and (200 - 50) / 2 = 75 above it. Cover uses the larger, 2,
    // giving 800 x 200 and (200 - 800) / 2 = -300 on the left, so the sides stick out of the box.
    void paintedRect_data() {
        QTest::addColumn<KioskImageFit>("fit");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QRectF>("expected");
        // An image of 400 x 100 in a box of 200 x 200.
        QTest::newRow("contain") << KioskImageFit::contain << int(Qt::AlignCenter) << QRectF(0, 75, 200, 50);
        QTest::newRow("contain top") << KioskImageFit::contain << int(Qt::AlignTop | Qt::AlignHCenter)
                                     << QRectF(0, 0, 200, 50);
        QTest::newRow("cover") << KioskImageFit::cover << int(Qt::AlignCenter) << QRectF(-300, 0, 800, 200);
        QTest::newRow("cover left") << KioskImageFit::cover << int(Qt::AlignLeft | Qt::AlignVCenter)
                                    << QRectF(0, 0, 800, 200);
        QTest::newRow("fill") << KioskImageFit::fill << int(Qt::AlignCenter) << QRectF(0, 0, 200, 200);
        // The width sets the scale, 0.5, and bottom alignment puts all the free height above: 200
        // - 50 = 150.
        QTest::newRow("fitWidth") << KioskImageFit::fitWidth << int(Qt::AlignBottom | Qt::AlignHCenter)
                                  << QRectF(0, 150, 200, 50);
        // The height sets the scale, 2, which for this image gives the same rectangle as cover.
        QTest::newRow("fitHeight") << KioskImageFit::fitHeight << int(Qt::AlignCenter)
                                   << QRectF(-300, 0, 800, 200);
    }
    void paintedRect() {
        QFETCH(KioskImageFit, fit);
        QFETCH(int, alignment);
        QFETCH(QRectF, expected);
        // Alignment flags travel through the table as an int and are turned into a point before
        // the free or overflowing space is shared out.
        QCOMPARE(KioskMediaRules::paintedRect(fit, KioskMediaRules::alignmentPoint(alignment),
                                              QSizeF(200, 200), QSizeF(400, 100)),
                 expected);
    }

    // The decode size is the size the fit needs, never more than the original. Cover on a full
    // screen scales by max(1080/4000, 1920/3000) = 0.64, so 4000 x 3000 is decoded at 2560 x 1920.
    void decodeSize_data() {
        QTest::addColumn<KioskImageFit>("fit");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("cover full screen")
            << KioskImageFit::cover << QSize(1080, 1920) << QSize(4000, 3000) << QSize(2560, 1920);
        QTest::newRow("contain") << KioskImageFit::contain << QSize(200, 200) << QSize(4000, 1000)
                                 << QSize(200, 50);
        // Cover would scale by max(3.6, 9.6) = 9.6. Decoding larger than the original adds no
        // detail, so 300 x 200 is kept.
        QTest::newRow("never above the original")
            << KioskImageFit::cover << QSize(1080, 1920) << QSize(300, 200) << QSize(300, 200);
        // Fill scales the two sides independently, so the ratio of the original is not kept.
        QTest::newRow("fill") << KioskImageFit::fill << QSize(100, 300) << QSize(1000, 1000)
                              << QSize(100, 300);
        // A box without area gives no usable scale, so the original size is returned instead of an
        // empty one.
        QTest::newRow("empty box") << KioskImageFit::cover << QSize(0, 0) << QSize(640, 480)
                                   << QSize(640, 480);
    }
    void decodeSize() {
        QFETCH(KioskImageFit, fit);
        QFETCH(QSize, box);
        QFETCH(QSize, original);
        QFETCH(QSize, expected);
        QCOMPARE(KioskMediaRules::decodeSize(fit, QSizeF(box), original), expected);
    }

    // Fit names are matched with their case; "Cover" is unknown and falls back to contain.
    void fitNames() {
        QCOMPARE(KioskMediaRules::fitFromName(QStringLiteral("fitWidth")), KioskImageFit::fitWidth);
        QCOMPARE(KioskMediaRules::fitFromName(QStringLiteral("Cover")), KioskImageFit::contain);
    }
};

QTEST_GUILESS_MAIN(TestKioskMediaRules)
#include "tst_kiosk_media_rules.moc"
