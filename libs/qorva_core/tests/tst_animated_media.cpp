// AnimatedMediaDetector, by path and by the first 512 bytes of a local WebP file.

#include "utils/animated_media_detector.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qorva;

namespace {

// Lowest byte first: 10 becomes 0A 00 00 00, the byte order RIFF uses for its sizes.
void appendLE32(QByteArray& out, quint32 v) {
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A RIFF chunk: tag, little-endian size, payload, padded to an even length.
QByteArray chunk(const char* tag, const QByteArray& payload) {
    // Exactly four bytes are taken from `tag`, so a shorter tag needs its own padding, as "VP8 "
    // has.
    QByteArray out(tag, 4);
    // The size is written before the padding is added, so it counts the payload alone: 5 bytes
    // give a size of 5 and a chunk of 14 bytes.
    appendLE32(out, static_cast<quint32>(payload.size()));
    out += payload;
    if (payload.size() % 2)
        out.append('\0');
    return out;
}

// Wraps ready-made chunks in the 12-byte file header, so the first chunk's tag starts at offset
// 12.
QByteArray riffWebp(const QByteArray& chunks) {
    QByteArray out("RIFF");
    // The size counts what follows the field itself: the 4 bytes of "WEBP" plus the chunks.
    appendLE32(out, static_cast<quint32>(4 + chunks.size()));
    out += "WEBP";
    out += chunks;
    return out;
}

// An animated WebP: VP8X (animation flag), ANIM, one ANMF frame.
QByteArray animatedWebp() {
    QByteArray vp8x(10, '\0');
    vp8x[0] = 0x02; // animation flag
    QByteArray anim(6, '\0');
    anim[4] = 0; // loop count 0
    QByteArray frame(16, '\0');
    // VP8X takes 8 + 10 bytes after the header, which puts the ANIM tag at offset 30 and ANMF at
    // 44.
    return riffWebp(chunk("VP8X", vp8x) + chunk("ANIM", anim) + chunk("ANMF", frame));
}

// A still lossy WebP: one VP8 chunk.
QByteArray stillLossyWebp() {
    QByteArray vp8 = QByteArray::fromHex("9d012a0100010002003425a400037000fefb9400");
    return riffWebp(chunk("VP8 ", vp8));
}

// A still lossless WebP: one VP8L chunk.
QByteArray stillLosslessWebp() {
    return riffWebp(chunk("VP8L", QByteArray::fromHex("2f000000100788881008")));
}

// A RIFF/WEBP file of `size` bytes with `tag` starting at `offset` and zeros elsewhere.
QByteArray webpWithTagAt(qsizetype offset, qsizetype size, const char* tag = "ANIM") {
    // `size` includes the 12-byte header, so it must be at least 12. The tag must lie between
    // offset 12 and the end: an earlier one overwrites the header, and a later one changes the
    // length.
    QByteArray out = riffWebp(QByteArray(size - 12, '\0'));
    out.replace(offset, 4, QByteArray(tag, 4));
    return out;
}

// GIF89a, 1x1, one colour, one image.
QByteArray minimalGif() {
    return QByteArray::fromHex("4749463839610100010080000000000000ffffff2c00000000010001000002024401003b");
}

} // namespace

// Qt Test runs a slot once per row of its `_data` twin. The files written by the cases share one
// temporary directory, which is removed with the test object, so their names must not clash.
class TestAnimatedMedia : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

    // `f` is closed when the function returns, so the bytes are on file before the detector opens
    // the path. A failed or short write aborts the whole run, since later results would mean
    // nothing.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = _dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(_dir.isValid()); }

    // Decided from the path alone: no file exists under any of these names.
    void byPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("animated");
        QTest::newRow("GIF in capitals") << "PROMO.GIF" << true;
        QTest::newRow("local GIF path (no file)") << "/no/such/dir/loop.gif" << true;
        QTest::newRow("GIF address with a query") << "http://192.0.2.10:8080/api/media/loop.gif?v=3" << true;
        QTest::newRow("GIF asset") << "assets/demo_food/loop.gif" << true;
        // ".gif?" settles it even though the path ends in ".png".
        QTest::newRow(".gif? anywhere") << "x.gif?.png" << true;
        QTest::newRow("remote WebP with anim") << "http://m/api/media/promo_anim.webp" << true;
        QTest::newRow("remote WebP with VIDEO") << "https://m/api/media/VIDEO_1.webp" << true;
        QTest::newRow("asset WebP with Clip") << "assets/promos/Clip.WEBP" << true;
        // The word stands only in the query, and the query does not hide the extension.
        QTest::newRow("remote WebP with a query") << "https://m/api/media/x.webp?anim=1" << true;
        QTest::newRow("still remote WebP") << "http://m/api/media/burger.webp" << false;
        QTest::newRow("still asset WebP") << "assets/promos/burger.webp" << false;
        // The words count for WebP names only; a PNG or MP4 holding one stays still.
        QTest::newRow("PNG") << "http://m/api/media/anim.png" << false;
        QTest::newRow("MP4") << "assets/video_clip.mp4" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "   " << false;
        QTest::newRow("trimmed GIF") << "  a.gif  " << true;
        QTest::newRow("trimmed remote WebP") << " \thttps://m/anim.webp " << true;
        // The scheme is matched by case, so this is looked up as a local file, and none exists.
        QTest::newRow("HTTP in capitals is a local path") << "HTTP://m/anim.webp" << false;
        QTest::newRow("local WebP that names no file") << "/no/such/dir/anim.webp" << false;
        // The length of 8 is given because the text holds a NUL, which would otherwise end it
        // after "a".
        QTest::newRow("invalid file name") << QString::fromUtf16(u"a\0b.webp", 8) << false;
    }
    void byPath() {
        QFETCH(QString, path);
        QFETCH(bool, animated);
        QCOMPARE(AnimatedMediaDetector::isAnimatedMediaPath(path), animated);
        // A path held in an optional must give the same answer as the plain string.
        QCOMPARE(AnimatedMediaDetector::isAnimatedMediaPath(std::optional<QString>(path)), animated);
    }

    void noPath() { QVERIFY(!AnimatedMediaDetector::isAnimatedMediaPath(std::optional<QString>())); }

    void localFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("animated");
        QTest::newRow("animated WebP") << "anim.webp" << animatedWebp() << true;
        QTest::newRow("still lossy WebP") << "still.webp" << stillLossyWebp() << false;
        QTest::newRow("still lossless WebP") << "lossless.webp" << stillLosslessWebp() << false;
        QTest::newRow("upper-case extension, animated") << "ANIM2.WEBP" << animatedWebp() << true;
        // For a local file the content decides and the name does not, unlike the remote and asset
        // rows of byPath.
        QTest::newRow("still WebP named anim") << "anim_still.webp" << stillLossyWebp() << false;
        QTest::newRow("ANMF alone") << "anmf.webp" << webpWithTagAt(40, 64, "ANMF") << true;
        // The tag fills bytes 508 to 511, the last four of the 512 that are read; one byte
        // further, in the next row, its final letter is lost.
        QTest::newRow("tag ends at byte 511") << "edge_in.webp" << webpWithTagAt(508, 700) << true;
        QTest::newRow("tag begins at byte 509") << "edge_out.webp" << webpWithTagAt(509, 700) << false;
        QTest::newRow("tag far beyond 512") << "far.webp" << webpWithTagAt(4000, 5000) << false;
        QTest::newRow("15 bytes") << "short.webp" << animatedWebp().left(15) << false;
        // The shortest input that can be animated: 12 header bytes and one four-byte tag. The
        // length is explicit because the literal contains NULs.
        QTest::newRow("16 bytes, ANIM at 12")
            << "sixteen.webp" << QByteArray("RIFF\0\0\0\0WEBPANIM", 16) << true;
        QTest::newRow("not RIFF") << "rifx.webp" << QByteArray("RIFX").append(animatedWebp().mid(4)) << false;
        QTest::newRow("empty file") << "empty.webp" << QByteArray() << false;
        QTest::newRow("GIF header under .gif") << "loop.gif" << minimalGif() << true;
        // GIF is recognised by extension, never by content, and the next row shows the same for
        // WebP bytes under another extension.
        QTest::newRow("GIF header under .bin") << "loop.bin" << minimalGif() << false;
        QTest::newRow("animated WebP bytes under .png") << "anim.png" << animatedWebp() << false;
    }
    void localFiles() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, animated);
        const QString path = write(name, bytes);
        QCOMPARE(AnimatedMediaDetector::isAnimatedMediaPath(path), animated);
        // The blanks must be trimmed before the file is opened, or the animated rows would find no
        // file.
        QCOMPARE(
            AnimatedMediaDetector::isAnimatedMediaPath(QStringLiteral("  ") + path + QStringLiteral(" \n")),
            animated);
    }

    // The name passes the extension test, but there is no header to read from a directory, so the
    // answer is false.
    void directoryIsNotAFile() {
        QVERIFY(QDir(_dir.path()).mkdir(QStringLiteral("folder.webp")));
        QVERIFY(!AnimatedMediaDetector::isAnimatedMediaPath(_dir.filePath(QStringLiteral("folder.webp"))));
    }

    // These rows hand bytes straight to the header check, with no path or file involved.
    void header_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("animated");
        QTest::newRow("animated") << animatedWebp() << true;
        QTest::newRow("still") << stillLossyWebp() << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("15 bytes") << QByteArray("RIFF\0\0\0\0WEBPANI", 15) << false;
        QTest::newRow("tag at the last four bytes") << webpWithTagAt(60, 64) << true;
        // Only "ANI" remains at the end, so the search must not match a partial tag or read past
        // the data.
        QTest::newRow("tag cut by the end") << webpWithTagAt(60, 64).left(63) << false;
        // ANIM sits at offset 16, where the VP8 chunk's size would be: the tag is searched for as
        // bytes, without stepping from chunk to chunk.
        QTest::newRow("size bytes not looked at")
            << QByteArray("RIFF\xff\xff\xff\xffWEBPVP8 ANIM", 20) << true;
        // Here ANIM fills bytes 4 to 7, ahead of "WEBP", and must not count.
        QTest::newRow("ANIM inside the size field only")
            << QByteArray("RIFFANIMWEBPVP8 \0\0\0\0", 20) << false;
        QTest::newRow("not WEBP at 8") << QByteArray("RIFF\0\0\0\0WAVEANIM", 16) << false;
        QTest::newRow("lower-case tag") << QByteArray("RIFF\0\0\0\0WEBPanim", 16) << false;
    }
    void header() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, animated);
        QCOMPARE(AnimatedMediaDetector::hasAnimatedWebpHeader(bytes), animated);
    }
};

// No GUI application is created, so the test runs without a display. The moc include below is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAnimatedMedia)
#include "tst_animated_media.moc"
