#include "QuendralApp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    quendral::CQuendralApp::SetApplicationNames();

    quendral::CQuendralApp app;
    if (!app.InitInstance(QApplication::arguments().mid(1)))
        return app.ExitCode();
    const int status = application.exec();
    app.ExitInstance();
    return status;
}
