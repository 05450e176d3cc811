#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CString.h"
#include "values/CZxVariant.h"
#include "DBTypes.h"

// One column of a fake table, as a backend would read it from its catalog.
struct CFakeColumn
{
    CString strName;
    CString strType;
    int nLength = 0;
    int nScale = 0;
    int bNullable = 1;
    int bAutoIncrement = 0;
};

struct CFakeIndex
{
    CString strName;
    int bPrimaryKey = 0;
    int bUnique = 0;
    std::vector<CString> columns;
};

struct CFakeForeignKey
{
    CString strName;
    CString strRefTable;
    std::vector<CString> columns;
    std::vector<CString> refColumns;
};

struct CFakeTable
{
    CString strName;
    std::vector<CFakeColumn> columns;
    std::vector<CFakeIndex> indexes;
    std::vector<CFakeForeignKey> keys;
    std::vector<std::vector<CZxVariant>> rows;
    std::set<CString> triggers;

    // Position by name, ignoring case; -1 when there is none.
    int FindColumn(const CString& strName) const;
    int FindIndex(const CString& strName) const;
    int FindKey(const CString& strName) const;
    // The primary key's columns, else the first unique index's, else none.
    std::vector<int> KeyColumns() const;
};

// One database of the fake kind: its tables, in creation order.
struct CFakeDatabase
{
    std::vector<CFakeTable> tables;
    std::set<CString> views;
    std::vector<CString> functions;

    CFakeTable* FindTable(const CString& strName);
    // Refuses, as a server does (SQLSTATE 23000), a row of the table whose values of one of its
    // foreign keys (or of the key given) are all set but match no row of the referenced table;
    // the row itself counts where the table references itself.
    void CheckKeys(const CFakeTable& table, const std::vector<CZxVariant>& row);
    void CheckKey(const CFakeTable& table, const CFakeForeignKey& key, const std::vector<CZxVariant>& row);
};

// Everything the fake kind keeps, shared by the test and by every connection it opens: the
// server's databases by name (each shared by all connections of one description), the trace of
// backend calls in the order they came, and the failures and latency to inject. One lock guards
// it all; backend objects take it for every call through Lock.
class CFakeServer
{
public:
    // A failure to inject: on the n-th traced call (counted from 1), or on the calls whose trace
    // text equals strCall (e.g. "AddTableEx orders", "Connect shop"): once the first
    // nPassingCalls of them went through, the next nFailingCalls fail (0: every later one, as a
    // connection that drops mid-way). The failure carries the SQLSTATE given, or the mark of an
    // output that cannot be written.
    struct CFault
    {
        CFault() = default;
        CFault(std::optional<long> nAt, std::set<std::string> failingCalls, long nPassing = 0,
               std::string strState = std::string())
            : nAtCall(nAt), calls(std::move(failingCalls)), nPassingCalls(nPassing), strSqlState(std::move(strState))
        {
        }

        std::optional<long> nAtCall;
        std::set<std::string> calls;
        long nPassingCalls = 0;
        std::string strSqlState;
        bool bOutputFailed = false;
        long nFailingCalls = 0;
    };

    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(m_lock); }

    // Under the lock: the trace entry, the latency, the call hook, then the injected failure
    // (CFakeException).
    void Call(const std::string& strCall);
    // The trace entry only, never failing (for destructors).
    void Trace(const std::string& strCall);
    // Whether the database exists; made on demand by Database.
    bool Exists(const CString& strName);
    CFakeDatabase& Database(const CString& strName);
    void Drop(const CString& strName);

    // Set-up and inspection by the test (each takes the lock).
    void SetFault(CFault fault);
    void SetLatency(std::chrono::milliseconds latency);
    // What a test adds to every traced call, on the calling thread and under the lock: latency
    // on chosen calls only, or a message box the backend raises mid-run. Null removes it.
    void SetCallHook(std::function<void(const std::string& strCall)> fnHook);
    std::vector<std::string> GetTrace();
    void ClearTrace();
    // Calls whose text starts with one of the prefixes, in order.
    std::vector<std::string> GetTrace(const std::vector<std::string>& prefixes);
    int GetLiveConnections();
    void AddLiveConnection(int nDelta);

    // The time the triggers stamp on history rows; one fixed text until a test moves it.
    void SetClock(const CString& strNow);
    CString GetClock();
    // A change made outside any run, seen by the table's triggers: an insert (no old row), a
    // delete (no new row) or the old row replaced.
    void Change(const CString& strDatabase, const CString& strTable, const std::vector<CZxVariant>* pOld,
                const std::vector<CZxVariant>* pNew);

private:
    std::recursive_mutex m_lock;
    std::map<CString, std::shared_ptr<CFakeDatabase>> m_databases;
    std::vector<std::string> m_trace;
    long m_nCalls = 0;
    long m_nMatchingCalls = 0;
    CFault m_fault;
    std::chrono::milliseconds m_latency{0};
    std::function<void(const std::string& strCall)> m_fnHook;
    int m_nLiveConnections = 0;
    CString m_strClock = u"2026-01-01 12:00:00";
};
