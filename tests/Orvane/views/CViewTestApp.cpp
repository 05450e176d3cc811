#include "CViewTestApp.h"

#include <QApplication>

// The pictures live in the views' static library; as in the program, a call pulls them in.
// Outside any namespace, as Qt's macro requires.
static void LoadPictures()
{
    Q_INIT_RESOURCE(resources);
}

void CViewTestApp::Ensure()
{
    static int nArgc = 1;
    static char szName[] = "OrvaneProgramTests";
    static char* argv[] = {szName, nullptr};
    if (QApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process: destroyed among the exit handlers, it would outlive
    // Qt's own statics and crash.
    new QApplication(nArgc, argv);
    LoadPictures();
}

// Fontconfig keeps a cache for the life of the process and never frees it; LeakSanitizer's
// finding there is not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
