// Compares two folders of PNG grabs (or two files) pixel by pixel and reports, per image, the
// pixels that differ and their bounding box; exit status 1 when any image differs or is missing.
//
//   build/debug/qorva_png_diff /tmp/shots_before /tmp/shots_after
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QTextStream>

namespace {

// Differing pixels of two images of one size; -1 when the sizes differ or one cannot be read.
qint64 differingPixels(const QString& a, const QString& b, QRect& box) {
    const QImage left = QImage(a).convertToFormat(QImage::Format_ARGB32);
    const QImage right = QImage(b).convertToFormat(QImage::Format_ARGB32);
    if (left.isNull() || right.isNull() || left.size() != right.size())
        return -1;
    qint64 count = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            if (l[x] != r[x]) {
                ++count;
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return count;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc != 3) {
        out << "usage: qorva_png_diff BEFORE AFTER (two PNG files or two folders of them)\n";
        return 2;
    }
    const QString before = QString::fromLocal8Bit(argv[1]);
    const QString after = QString::fromLocal8Bit(argv[2]);
    QList<std::pair<QString, QString>> pairs;
    if (QFileInfo(before).isDir()) {
        for (const QString& name : QDir(before).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
            pairs.append({QDir(before).filePath(name), QDir(after).filePath(name)});
    } else {
        pairs.append({before, after});
    }
    bool same = !pairs.isEmpty();
    for (const auto& [a, b] : pairs) {
        QRect box;
        const qint64 count = differingPixels(a, b, box);
        const QString name = QFileInfo(a).fileName();
        if (count < 0)
            out << name << ": missing, unreadable or of another size\n";
        else if (count == 0)
            out << name << ": identical\n";
        else
            out << name << ": " << count << " pixels differ in " << box.x() << "," << box.y() << " "
                << box.width() << "x" << box.height() << "\n";
        same = same && count == 0;
    }
    return same ? 0 : 1;
}
