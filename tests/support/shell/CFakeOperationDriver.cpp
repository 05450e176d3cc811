/*
 * Stands in for an engine run by calling a script function. OperationStart keeps the callbacks and
 * arguments, then runs the script on the calling thread; the script reports through Progress,
 * Message and Error, and its return value is the operation's result. Stopping is cooperative: a
 * script must poll IsStopRequested.
 */
#include "CFakeOperationDriver.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "CZxWarning.h"

CFakeOperationDriver::Script CFakeOperationDriver::Named(const CString& strName)
{
    if (strName == u"good")
        return [](CFakeOperationDriver& d) {
            d.Progress(0, 0);
            d.Message(u"Process started.");
            // Holds characters with a meaning in markup, so a receiver that wraps texts in tags
            // has to escape them to keep this one whole.
            d.Message(u"Table <a> & \"b\" </OPERATION> copied");
            for (int i = 10; i <= 100; i += 10)
                d.Progress(i, i);
            d.Message(u"Process finished.");
            return 0;
        };
    if (strName == u"warnings")
        return [](CFakeOperationDriver& d) {
            d.Message(u"Process started.");
            CZxWarning::Report(u"The view \"v1\" is left out: its source \"t9\" is not among the selected tables and views.");
            // As workers of a run do, from threads of their own.
            std::thread([] { CZxWarning::Report(u"The key pk_staff of table staff is left out."); }).join();
            // Each thread is joined before the next starts, so the three warnings are told in a
            // fixed order.
            std::thread([] { CZxWarning::Report(u"The column staff.photo becomes BLOB(2G)."); }).join();
            d.Progress(100, 100);
            d.Message(u"Process finished.");
            return 0;
        };
    if (strName == u"errors")
        return [](CFakeOperationDriver& d) {
            d.Message(u"Process started.");
            d.Error(u"Table T1 was not created.");
            d.Progress(100, 100);
            return 2;
        };
    if (strName == u"markup")
        return [](CFakeOperationDriver& d) {
            d.Message(u"Copying <PROGRESS>99</PROGRESS> rows of Tom &amp; Jerry \U0001F600");
            d.Error(u"Table a</ERROR>b");
            d.Progress(40, 40);
            return 2;
        };
    if (strName == u"long")
        return [](CFakeOperationDriver& d) {
            // The markers show whether either end was cut: 7 characters, then 2990, then 5, so
            // 3002 in all.
            CString strText(u'x', 2990);
            d.Error(u"[begin]" + strText + u"[end]");
            return 2;
        };
    if (strName == u"slow")
        return [](CFakeOperationDriver& d) {
            d.Message(u"Copying rows.");
            // Left alone, 750 rounds of 20 ms take about 15 seconds. The stop request is looked at
            // once a round, so it is noticed within about 20 ms.
            for (int i = 0; i < 750; ++i)
            {
                if (d.IsStopRequested())
                {
                    d.Message(u"Process aborted by user.");
                    return 3;
                }
                // Progress runs from 0 to 99 and starts again at 0, so it never reports 100.
                d.Progress(i % 100, i % 100);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return 0;
        };
    if (strName == u"throws")
        return [](CFakeOperationDriver&) -> int { throw std::runtime_error("driver broke"); };
    return [](CFakeOperationDriver&) { return 1; };
}

int CFakeOperationDriver::OperationStart(CZxDatabaseConnectionInfo* pSource, CZxDatabaseConnectionInfo* pDestination,
                                         CZxDatabaseInfo* pTarget, CZxDatabaseInfo* pSourceStructure,
                                         ProgressCallback fnProgress, TextCallback fnError, TextCallback fnMessage)
{
    // Cleared before the script runs: a stop raised before the start has no effect, while one
    // raised during the run is kept.
    m_nStop = 0;
    ++m_nStarts;
    m_pSource = pSource;
    m_pDestination = pDestination;
    m_pTarget = pTarget;
    m_pSourceStructure = pSourceStructure;
    // The callbacks must be in place before the script is called, since Progress, Message and
    // Error call them without a null check.
    m_fnProgress = fnProgress;
    m_fnError = fnError;
    m_fnMessage = fnMessage;
    return m_script(*this);
}

void CFakeOperationDriver::Progress(int nOperation, int nTotal) const
{
    m_fnProgress(nOperation, nTotal);
}

void CFakeOperationDriver::Message(const CString& strText) const
{
    // The callback gets a local copy, so whatever it does to the string leaves the caller's text
    // alone.
    CString strCopy = strText;
    m_fnMessage(strCopy);
}

void CFakeOperationDriver::Error(const CString& strText) const
{
    CString strCopy = strText;
    m_fnError(strCopy);
}
