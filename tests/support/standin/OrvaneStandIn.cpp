#include <memory>
#include <vector>

#include "shell/CFakeOperationDriver.h"
#include "app/CPelmixApp.h"
#include "shell/CShellTestKind.h"
#include "CZxDatabaseConnectionInfo.h"

// The program in session mode with the engine's test kind as source and destination and a
// scripted driver: the destination's database name names the script.
int main(int argc, char** argv)
{
    CShellTestKind::Register();
    std::vector<CString> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    auto pDriver = std::make_unique<CFakeOperationDriver>([](CFakeOperationDriver& driver) {
        return CFakeOperationDriver::Named(driver.GetDestinationSeen()->GetDatabaseName())(driver);
    });
    CPelmixApp app(std::move(pDriver));
    return app.Run(arguments);
}
