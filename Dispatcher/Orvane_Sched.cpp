#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "CDispatcher.h"
#include "CDispatcherCommandLine.h"
#include "CPlatformException.h"

// Started by cron ("fire <id> <trigger>") or by the scheduler step ("run <id>").
int main(int argc, char** argv)
{
    // A reader that went away must not end the dispatcher while a run lasts.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::optional<CDispatcherCommandLine> commandLine;
    try
    {
        commandLine = CDispatcherCommandLine::Parse(arguments);
    }
    catch (const CPlatformException& error)
    {
        std::cerr << error.GetErrMessage().ToUtf8() << "\n" << CDispatcherCommandLine::GetUsage();
        return 2;
    }
    return CDispatcher(*commandLine, std::cerr).Run();
}
