#include "app/qorva_kiosk_app.h"

#include <QGuiApplication>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    qorva::QorvaKioskApp::prepareToolkitForStartup();
    qorva::QorvaKioskApp root;
    if (!root.show())
        return 1;
    return application.exec();
}
