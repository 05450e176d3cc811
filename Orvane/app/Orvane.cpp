#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

#include "app/CPelmixApp.h"
#include "runner/CPmxRunnerEngineAdapter.h"
#include "CPmxQtFrontEnd.h"

namespace
{
bool HasDisplay()
{
    for (const char* pszName : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    {
        const char* pszValue = std::getenv(pszName);
        if (pszValue != nullptr && *pszValue != '\0')
            return true;
    }
    return false;
}

// A session run and /Install never touch the window system, so cron and the console runner
// start the program on a server without a display.
bool NeedsWindows(const std::vector<CString>& arguments)
{
    const bool bInstall = !arguments.empty() && arguments.front().Left(8) == u"/Install";
    return !CPelmixApp::IsSessionRun(arguments) && !bInstall && HasDisplay();
}
} // namespace

int main(int argc, char** argv)
{
    try
    {
        std::vector<CString> arguments;
        for (int i = 1; i < argc; ++i)
            arguments.emplace_back(argv[i]);
        CPelmixApp app(std::make_unique<CPmxRunnerEngineAdapter>());
        if (!NeedsWindows(arguments))
            return app.Run(arguments);
        QApplication application(argc, argv);
        CPmxQtFrontEnd frontEnd;
        app.SetFrontEnd(&frontEnd);
        return app.Run(arguments);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
