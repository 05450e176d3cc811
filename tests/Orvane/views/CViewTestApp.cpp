#include "CViewTestApp.h"

#include <QApplication>
#include <memory>

void CViewTestApp::Ensure()
{
    static int nArgc = 1;
    static char szName[] = "OrvaneProgramTests";
    static char* argv[] = {szName, nullptr};
    static std::unique_ptr<QApplication> pApp;
    if (pApp)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    pApp = std::make_unique<QApplication>(nArgc, argv);
}
