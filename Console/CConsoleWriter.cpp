/*
 * Turns texts into UTF-8 bytes and writes them straight to two descriptors, with no buffer in
 * between. Messages and progress figures share one output line, and two fields remember its state:
 * whether it still needs a line end, and the last figure shown on it. The public methods that
 * touch this state hold one lock for their whole sequence of writes. The lock is recursive because
 * they call each other while holding it, as WriteError does with EndLine.
 */
#include "CConsoleWriter.h"

#include <cerrno>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{
constexpr int kFallbackWidth = 80;
} // namespace

CConsoleWriter::CConsoleWriter(int hOutput, int hErrors)
    : m_hOutput(hOutput), m_hErrors(hErrors), m_bTerminal(::isatty(hOutput) != 0)
{
}

void CConsoleWriter::WriteBytes(int hTarget, const std::string& strBytes)
{
    // A write may take only part of the bytes, so the loop resumes after those taken; a signal
    // that interrupts it before any byte just repeats it.
    std::size_t nDone = 0;
    while (nDone < strBytes.size())
    {
        const ssize_t nWritten = ::write(hTarget, strBytes.data() + nDone, strBytes.size() - nDone);
        if (nWritten < 0 && errno == EINTR)
            continue;
        if (nWritten <= 0)
            return;    // a console that has gone away does not stop the run
        nDone += static_cast<std::size_t>(nWritten);
    }
}

int CConsoleWriter::GetWidth() const
{
    struct winsize size {};
    // Asked anew for each figure, so a resized window is followed; a reported width of 0 counts as
    // unknown.
    if (::ioctl(m_hOutput, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return kFallbackWidth;
}

void CConsoleWriter::WriteBytes(const std::string& strBytes)
{
    WriteBytes(m_hOutput, strBytes);
}

void CConsoleWriter::WriteErrorLine(const CString& strText)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    std::string strBytes = strText.ToUtf8();
    if (strBytes.empty() || strBytes.back() != '\n')
        strBytes += '\n';
    WriteBytes(m_hErrors, strBytes);
}

void CConsoleWriter::Write(const CString& strText)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_bQuiet)
        return;
    WriteBytes(strText.ToUtf8());
    // An empty text leaves the line as it was.
    if (!strText.IsEmpty())
        m_bLineOpen = strText.Right(1) != u"\n";
}

void CConsoleWriter::WriteFailure(const CString& strText)
{
    if (m_bQuiet)
        WriteErrorLine(strText);
    else
        Write(strText);
}

void CConsoleWriter::WriteAtRight(const CString& strText)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_bQuiet)
        return;
    if (!m_bTerminal)
    {
        // Appended rather than prefixed: GCC 12's optimiser warns falsely on " " + std::string.
        std::string strBytes(1, ' ');
        strBytes += strText.ToUtf8();
        WriteBytes(strBytes);
        m_bLineOpen = true;
        return;
    }
    // Column (width - 5), counted from 0; the terminal counts from 1.
    const int nColumn = GetWidth() - 5 > 0 ? GetWidth() - 4 : 1;
    // At width 80 this is column 76: four characters fill 76 to 79 and the last column stays free.
    WriteBytes("\x1b[" + std::to_string(nColumn) + "G" + strText.ToUtf8());
}

// The caller holds m_lock. The old figure must be blanked before the line feed, while the cursor
// is still on its line.
void CConsoleWriter::StartLine(const CString& strText)
{
    if (m_bTerminal)
        WriteAtRight(u"    ");
    WriteBytes(m_bLineOpen || m_bTerminal ? "\n" : "");
    WriteBytes(strText.ToUtf8());
    m_bLineOpen = true;
    // Lets a pipe show the same percentage again under the new text.
    m_nLastProgress = -1;
}

void CConsoleWriter::WriteMessage(const CString& strText)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!m_bQuiet)
        StartLine(strText);
}

void CConsoleWriter::WriteReportedError(const CString& strText)
{
    if (m_bQuiet)
        WriteErrorLine(strText);
    else
        WriteMessage(strText);
}

void CConsoleWriter::WriteError(const CString& strText)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The error starts a line of its own, wherever both outputs meet.
    EndLine();
    WriteErrorLine(u"-- " + strText);
}

void CConsoleWriter::WriteProgress(int nPercent)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_bQuiet)
        return;
    // A pipe keeps everything written: each figure is written once per line.
    if (!m_bTerminal && nPercent == m_nLastProgress)
        return;
    CString strFigure;
    strFigure.Format(u"%d%%", nPercent);
    // Padding to four characters overwrites a longer figure: "7%" gets two blanks, which clear the
    // rest of "100%".
    WriteAtRight(m_bTerminal ? strFigure + CString(u' ', 4 - strFigure.GetLength() > 0 ? 4 - strFigure.GetLength() : 0)
                             : strFigure);
    m_nLastProgress = nPercent;
}

void CConsoleWriter::EndLine()
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_bLineOpen && !m_bQuiet)
        WriteBytes("\n");
    m_bLineOpen = false;
    m_nLastProgress = -1;
}
