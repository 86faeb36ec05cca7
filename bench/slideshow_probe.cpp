// Cycles the promo slideshow through ten full-screen photos in virtual time and prints the
// process's peak resident memory after the first slide, after one round and after three rounds,
// as "rss-kb <first> <one round> <three rounds>". The slideshow memory benchmark runs it.
#include "app/qorva_kiosk_app.h"
#include "time/scheduler.h"
#include "utils/kiosk_qml_module.h"
#include "widgets/kiosk_diaporama_state.h"
#include "widgets/kiosk_record_values.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <cstdio>

using namespace std::chrono_literals;

namespace {

// Peak resident set size of this process in KiB (VmHWM), 0 when unknown.
long peakRssKb() {
    // The kernel exposes this process's counters as text here, on Linux only; where the file can't
    // be opened the result is 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmHWM:   123456 kB" loses its six-character label, is trimmed to "123456 kB"
    // and split at the space, which leaves 123456.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// A 1080x1920 photo-like JPEG: a gradient with noise, so it does not compress to nothing.
QString writePhoto(const QTemporaryDir& dir, int index) {
    QImage image(1080, 1920, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1080, 1920);
    // Hues lie 36 degrees apart, so the ten slides start at 0, 36 and so on up to 324 and no two
    // photos share a gradient.
    gradient.setColorAt(0, QColor::fromHsv((index * 36) % 360, 180, 220));
    gradient.setColorAt(1, QColor::fromHsv((index * 36 + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    // The seed depends on the index alone, so repeated runs of one build draw the same blots and
    // their memory figures can be compared.
    QRandomGenerator random(static_cast<quint32>(index + 1));
    for (int i = 0; i < 4000; ++i) {
        painter.fillRect(random.bounded(1080), random.bounded(1920), 1 + random.bounded(24),
                         1 + random.bounded(24), QColor::fromRgb(random.generate() | 0xff000000u));
    }
    painter.end();
    const QString path = dir.filePath(QStringLiteral("slide_%1.jpg").arg(index));
    image.save(path, "JPEG", 90);
    return path;
}

// Keeps the event loop turning for `ms` of real time. Image loading and rendering need real time
// even though the slideshow's clock is the manual scheduler.
void pump(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    qorva::QorvaKioskApp::prepareToolkit();
    qorva::registerKioskQmlModules();
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    constexpr int slideCount = 10;
    QList<qorva::KioskPromoBanner> banners;
    for (int i = 0; i < slideCount; ++i) {
        banners.append(
            qorva::KioskPromoBanner{.id = QStringLiteral("slide_%1").arg(i),
                                    .title = QStringLiteral("Promotion %1").arg(i + 1),
                                    .imagePath = QUrl::fromLocalFile(writePhoto(dir, i)).toString(),
                                    .durationSeconds = 3});
    }
    // Declared before the engine so that it is destroyed after it: the QML side holds this
    // object's address.
    qorva::ManualScheduler scheduler;
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Must come before loadData, and each name must match a property declared on the Window below.
    engine.setInitialProperties(
        {{QStringLiteral("banners"), qorva::KioskPromoBannerValue::listOf(banners)},
         {QStringLiteral("identity"), QVariant::fromValue(qorva::KioskIdentityValue())},
         {QStringLiteral("scheduler"), QVariant::fromValue(qorva::KioskSchedulerRef{&scheduler})}});
    engine.loadData(R"(
        import QtQuick
        import Qorva.Kiosk
        Window {
            id: window
            property var banners
            property kioskIdentity identity
            property kioskScheduler scheduler
            width: 1080
            height: 1920
            visible: true
            KioskDiaporamaPlayer {
                anchors.fill: parent
                banners: window.banners
                identity: window.identity
                scheduler: window.scheduler
            }
        }
    )");
    if (engine.rootObjects().isEmpty())
        return 1;
    // Lets the first slide load and render before its figure is taken.
    pump(800);
    const long first = peakRssKb();
    long oneRound = 0;
    // Each step advances by the 3 seconds a banner lasts, so step 10 closes a round at 30 virtual
    // seconds and step 30 closes the third.
    for (int step = 1; step <= 3 * slideCount; ++step) {
        scheduler.advance(3s);
        pump(700);
        if (step == slideCount)
            oneRound = peakRssKb();
    }
    // A peak never falls, so a third figure above the second means that later rounds still needed
    // more memory than the first one.
    std::printf("rss-kb %ld %ld %ld\n", first, oneRound, peakRssKb());
    std::fflush(stdout);
    return 0;
}
