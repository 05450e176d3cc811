#include "CConsoleWriter.h"
#include "CPipeController.h"
#include "process/CStopSignals.h"
#include "ConsoleMain.h"

int main(int argc, char** argv)
{
    // Ctrl+C, SIGTERM and a closed terminal become a stop request for the running session.
    CStopSignals::Install();
    CConsoleWriter writer;
    CPipeController controller;
    controller.SetStopProbe(&CStopSignals::IsRaised);
    return ConsoleMain(argc, argv, writer, controller);
}
