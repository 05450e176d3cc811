#pragma once
#include <atomic>
#include <functional>

#include "CString.h"
#include "runner/IPmxOperationDriver.h"

// An operation driver that plays a script instead of an engine run: the script reports through
// the runner's callbacks and returns the result. As the engine does, a start clears the stop
// request, and a stop only raises it.
class CFakeOperationDriver : public IPmxOperationDriver
{
public:
    using Script = std::function<int(CFakeOperationDriver&)>;

    explicit CFakeOperationDriver(Script script) : m_script(std::move(script)) {}

    // The scripts the tests and the stand-in program share, by name: "good" (messages and
    // progress up to 100, result 0), "warnings" (three warnings told through CZxWarning, two of
    // them from threads of their own, then result 0), "errors" (an error, result 2), "long" (an error of 3000
    // characters, result 2), "markup" (an operation and an error whose texts hold tags, "&",
    // and text beyond the BMP, result 2), "slow" (progress every 20 ms until stopped, result 3,
    // or 0 after 15 s), "throws" (an exception out of the driver). Unknown names fail (result 1).
    static Script Named(const CString& strName);

    int OperationStart(CZxDatabaseConnectionInfo* pSource, CZxDatabaseConnectionInfo* pDestination,
                       CZxDatabaseInfo* pTarget, CZxDatabaseInfo* pSourceStructure, ProgressCallback fnProgress,
                       TextCallback fnError, TextCallback fnMessage) override;
    void OperationStop() override { m_nStop = 1; }

    void Progress(int nOperation, int nTotal) const;
    void Message(const CString& strText) const;
    void Error(const CString& strText) const;
    bool IsStopRequested() const { return m_nStop.load() != 0; }
    int GetStarts() const { return m_nStarts; }
    CZxDatabaseConnectionInfo* GetSourceSeen() const { return m_pSource; }
    CZxDatabaseConnectionInfo* GetDestinationSeen() const { return m_pDestination; }
    CZxDatabaseInfo* GetTargetSeen() const { return m_pTarget; }
    CZxDatabaseInfo* GetSourceStructureSeen() const { return m_pSourceStructure; }

private:
    Script m_script;
    std::atomic<int> m_nStop{0};
    int m_nStarts = 0;
    CZxDatabaseConnectionInfo* m_pSource = nullptr;
    CZxDatabaseConnectionInfo* m_pDestination = nullptr;
    CZxDatabaseInfo* m_pTarget = nullptr;
    CZxDatabaseInfo* m_pSourceStructure = nullptr;
    ProgressCallback m_fnProgress = nullptr;
    TextCallback m_fnError = nullptr;
    TextCallback m_fnMessage = nullptr;
};
