#pragma once
#include <mutex>

#include "CString.h"
#include "PlatformTypes.h"

// Writes the run's texts to the console as UTF-8. On a terminal the current percentage stands
// at the right edge of the line of the last text, four columns wide from column (width - 5);
// on a pipe or a file, where nothing can be overwritten, each new percentage is appended to
// that line once.
//
// A quiet writer, for runs started by cron or a script, writes nothing to the output: neither
// greeting, nor steps, nor progress. Errors and the cause of a failed start go, a line each, to
// the error descriptor, so that a run that went well leaves no mail. The console's own errors go
// there in either mode, so that a script reading the output never takes one for a step.
class CConsoleWriter
{
public:
    // hOutput: the descriptor written to; whether it is a terminal decides the layout. hErrors:
    // where a quiet writer writes errors.
    explicit CConsoleWriter(int hOutput = 1, int hErrors = 2);

    // Before the run's threads start.
    void SetQuiet(BOOL bQuiet) { m_bQuiet = bQuiet != FALSE; }

    // A text the user reads in passing (the greeting); a quiet writer drops it.
    void Write(const CString& strText);
    // Why the run could not start (the usage); a quiet writer writes it as an error.
    void WriteFailure(const CString& strText);
    void WriteAtRight(const CString& strText);
    // Wipes the percentage and starts a new line with the text.
    void WriteMessage(const CString& strText);
    // An error the run reported: as WriteMessage, or as an error when quiet.
    void WriteReportedError(const CString& strText);
    // The console's own error (the run could not start or be watched): "-- " and the text as a
    // line of the error descriptor, quiet or not, after the output's last line is ended.
    void WriteError(const CString& strText);
    void WriteProgress(int nPercent);
    // Ends the last line, so that whatever follows starts on a line of its own.
    void EndLine();

private:
    void WriteBytes(int hTarget, const std::string& strBytes);
    void WriteBytes(const std::string& strBytes);
    void WriteErrorLine(const CString& strText);
    int GetWidth() const;
    void StartLine(const CString& strText);

    const int m_hOutput;
    const int m_hErrors;
    const bool m_bTerminal;
    bool m_bQuiet = false;
    std::recursive_mutex m_lock;
    int m_nLastProgress = -1;    // under m_lock: the figure shown on the current line
    bool m_bLineOpen = false;    // under m_lock: the current line has text and no line end
};
