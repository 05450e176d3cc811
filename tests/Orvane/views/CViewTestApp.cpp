#include "CViewTestApp.h"

#include <QApplication>

void CViewTestApp::Ensure()
{
    static int nArgc = 1;
    static char szName[] = "OrvaneProgramTests";
    static char* argv[] = {szName, nullptr};
    if (QApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process: Qt's teardown after main's would come too late.
    new QApplication(nArgc, argv);
}

// Fontconfig keeps a cache for the life of the process that it never frees; under
// LeakSanitizer that is not ours to find.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
