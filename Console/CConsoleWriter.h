#pragma once
#include <mutex>

#include "CString.h"
#include "PlatformTypes.h"

// Writes the run's texts to the console as UTF-8. On a terminal the current percentage stands
// at the right edge of the line of the last text, four columns wide from column (width - 5);
// on a pipe or a file, where nothing can be overwritten, each new percentage is appended to
// that line once.
class CConsoleWriter
{
public:
    // hOutput: the descriptor written to; whether it is a terminal decides the layout.
    explicit CConsoleWriter(int hOutput = 1);

    void Write(const CString& strText);
    void WriteAtRight(const CString& strText);
    // Wipes the percentage and starts a new line with the text.
    void WriteMessage(const CString& strText);
    // As WriteMessage, with "-- " before the text.
    void WriteError(const CString& strText);
    void WriteProgress(int nPercent);
    // Ends the last line, so that whatever follows starts on a line of its own.
    void EndLine();

private:
    void WriteBytes(const std::string& strBytes);
    int GetWidth() const;
    void StartLine(const CString& strText);

    const int m_hOutput;
    const bool m_bTerminal;
    std::recursive_mutex m_lock;
    int m_nLastProgress = -1;    // under m_lock: the figure shown on the current line
    bool m_bLineOpen = false;    // under m_lock: the current line has text and no line end
};
