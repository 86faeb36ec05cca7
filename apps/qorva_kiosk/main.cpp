/*
 * Starts the toolkit before the root object is built, runs the event loop, then settles sounds
 * before returning its status.
 */
#include "app/qorva_kiosk_app.h"
#include "qorva_sound_cue.h"

#include <QGuiApplication>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    qorva::QorvaKioskApp::prepareToolkitForStartup();
    qorva::QorvaKioskApp root;
    if (!root.show())
        return 1;
    const int status = application.exec();
    qorva::QorvaSoundCue::settleBeforeExit();
    return status;
}
