#pragma once

class CConsoleWriter;
class CPipeController;

// The console runner's work: greets, reads the one argument "/Session:name" and runs the
// session. The exit code: the program's, or -1 for usage and connection errors.
int ConsoleMain(int argc, const char* const* argv, CConsoleWriter& writer, CPipeController& controller);
