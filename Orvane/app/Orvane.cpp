#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "CPelmixApp.h"
#include "CPmxCoreCopyDriver.h"

// The program. A session run ("/Session:name") needs no display: no window system is touched.
int main(int argc, char** argv)
{
    try
    {
        std::vector<CString> arguments;
        for (int i = 1; i < argc; ++i)
            arguments.emplace_back(argv[i]);
        CPelmixApp app(std::make_unique<CPmxCoreCopyDriver>());
        return app.Run(arguments);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
