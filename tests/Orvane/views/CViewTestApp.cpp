#include "CViewTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace
{
std::unique_ptr<QApplication> g_pApp;

// Ends the application once the tests are over, while Qt's own globals still exist: left to a
// static's destructor, it would outlive them and crash the run at exit.
class CViewTestEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { g_pApp.reset(); }
};

[[maybe_unused]] ::testing::Environment* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CViewTestEnvironment);
} // namespace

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
    if (g_pApp)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_pApp = std::make_unique<QApplication>(nArgc, argv);
    LoadPictures();
}

// Fontconfig keeps a cache for the life of the process and never frees it; LeakSanitizer's
// finding there is not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
