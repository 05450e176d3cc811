/*
 * Keeps databases, tables and rows in memory, and lets a test steer and observe the server that
 * holds them. Names of tables, columns, indexes and keys are matched without regard to case.
 * Operations report to Call, which writes the trace, waits, runs the hook and then decides on an
 * injected failure. Each server method here locks m_lock, and Change calls Database while already
 * holding it, so m_lock has to be a mutex that one thread can take repeatedly.
 */
#include "CFakeDatabase.h"

#include <algorithm>
#include <thread>

#include "CFakeException.h"
#include "CFakeHistory.h"

namespace
{
template <class T>
int FindByName(const std::vector<T>& entries, const CString& strName)
{
    for (std::size_t n = 0; n < entries.size(); ++n)
    {
        if (entries[n].strName.CompareNoCase(strName) == 0)
            return static_cast<int>(n);
    }
    return -1;
}
} // namespace

int CFakeTable::FindColumn(const CString& strName) const
{
    return FindByName(columns, strName);
}

int CFakeTable::FindIndex(const CString& strName) const
{
    return FindByName(indexes, strName);
}

int CFakeTable::FindKey(const CString& strName) const
{
    return FindByName(keys, strName);
}

// A primary key index wins wherever it stands; without one the first unique index serves as the
// key, and without either the result is empty. Unique indexes U1 and U2 give the columns of U1; U1
// followed by a primary key gives those of the primary key.
std::vector<int> CFakeTable::KeyColumns() const
{
    const CFakeIndex* pKey = nullptr;
    for (const CFakeIndex& index : indexes)
    {
        if (index.bPrimaryKey)
            pKey = &index;
    }
    for (const CFakeIndex& index : indexes)
    {
        // Once pKey is set the condition fails, so a later unique index cannot replace the first.
        if (pKey == nullptr && index.bUnique)
            pKey = &index;
    }
    std::vector<int> positions;
    if (pKey != nullptr)
    {
        for (const CString& strColumn : pKey->columns)
            positions.push_back(FindColumn(strColumn));
    }
    return positions;
}

CFakeTable* CFakeDatabase::FindTable(const CString& strName)
{
    const int n = FindByName(tables, strName);
    // The pointer leads into the vector, so adding or removing tables can invalidate it.
    return n < 0 ? nullptr : &tables[n];
}

void CFakeDatabase::CheckKeys(const CFakeTable& table, const std::vector<CZxVariant>& row)
{
    for (const CFakeForeignKey& key : table.keys)
        CheckKey(table, key, row);
}

void CFakeDatabase::CheckKey(const CFakeTable& table, const CFakeForeignKey& key, const std::vector<CZxVariant>& row)
{
    std::vector<CString> values;
    for (const CString& strColumn : key.columns)
    {
        const int nColumn = table.FindColumn(strColumn);
        // One null among the key's columns exempts the whole row, as SQL does by default: for a
        // key on two columns the values 5 and NULL pass without a lookup.
        if (nColumn < 0 || row[static_cast<std::size_t>(nColumn)].IsNULL())
            return;
        values.emplace_back(row[static_cast<std::size_t>(nColumn)].GetWString());
    }
    const CFakeTable* pRef = FindTable(key.strRefTable);
    const auto matches = [&](const std::vector<CZxVariant>& candidate) {
        for (std::size_t n = 0; n < values.size(); ++n)
        {
            const int nColumn = pRef->FindColumn(key.refColumns[n]);
            // Values are compared as the text GetWString gives, so the types of the two columns
            // play no part.
            if (nColumn < 0 || candidate[static_cast<std::size_t>(nColumn)].IsNULL() ||
                CString(candidate[static_cast<std::size_t>(nColumn)].GetWString()) != values[n])
                return false;
        }
        return true;
    };
    // When the key refers to its own table, the row itself counts as a candidate, so it may be its
    // own parent before it is stored. That test compares addresses: table has to be the entry in
    // this database, not a copy. The null check stands first because matches dereferences pRef; a
    // missing referenced table ends in the exception.
    if (pRef != nullptr && ((pRef == &table && matches(row)) || std::ranges::any_of(pRef->rows, matches)))
        return;
    throw CFakeException(u"The row breaks the foreign key '" + key.strName + u"' of table '" + table.strName + u"'.",
                         u"23000");
}

void CFakeServer::Call(const std::string& strCall)
{
    std::lock_guard lock(m_lock);
    // Recorded before anything can fail, so the trace also shows a call that an injected failure
    // stops.
    m_trace.push_back(strCall);
    ++m_nCalls;
    // The wait and the hook run with the lock held. Calls from other threads queue up meanwhile,
    // and a hook that waits for another thread's call to this server would never return.
    if (m_latency.count() > 0)
        std::this_thread::sleep_for(m_latency);
    if (m_fnHook)
        m_fnHook(strCall);
    // Only calls whose whole text is listed advance m_nMatchingCalls. With 1 passing and 2 failing
    // calls, the first match passes, the second and third fail and the fourth passes again; 0
    // failing calls means that every match after the passing ones fails.
    const bool bMatches = m_fault.calls.contains(strCall) && ++m_nMatchingCalls > m_fault.nPassingCalls &&
                          (m_fault.nFailingCalls == 0 || m_nMatchingCalls <= m_fault.nPassingCalls + m_fault.nFailingCalls);
    if ((m_fault.nAtCall && *m_fault.nAtCall == m_nCalls) || bMatches)
        throw CFakeException(CString::FromUtf8("Injected failure: " + strCall), CString::FromUtf8(m_fault.strSqlState),
                             m_fault.bOutputFailed);
}

void CFakeServer::Trace(const std::string& strCall)
{
    std::lock_guard lock(m_lock);
    m_trace.push_back(strCall);
}

bool CFakeServer::Exists(const CString& strName)
{
    std::lock_guard lock(m_lock);
    return m_databases.contains(strName);
}

CFakeDatabase& CFakeServer::Database(const CString& strName)
{
    std::lock_guard lock(m_lock);
    // An unknown name gets a new, empty database. The object sits behind a shared pointer, so the
    // returned reference survives changes to other entries of the map. The lock covers only this
    // lookup, not what the caller does with the reference.
    auto& pDatabase = m_databases[strName];
    if (!pDatabase)
        pDatabase = std::make_shared<CFakeDatabase>();
    return *pDatabase;
}

void CFakeServer::Drop(const CString& strName)
{
    std::lock_guard lock(m_lock);
    m_databases.erase(strName);
}

void CFakeServer::SetFault(CFault fault)
{
    std::lock_guard lock(m_lock);
    m_fault = std::move(fault);
    // Both counters start again, so the fault's call numbers count from here, the next call being
    // number 1. The trace is kept.
    m_nCalls = 0;
    m_nMatchingCalls = 0;
}

void CFakeServer::SetLatency(std::chrono::milliseconds latency)
{
    std::lock_guard lock(m_lock);
    m_latency = latency;
}

void CFakeServer::SetCallHook(std::function<void(const std::string& strCall)> fnHook)
{
    std::lock_guard lock(m_lock);
    m_fnHook = std::move(fnHook);
}

std::vector<std::string> CFakeServer::GetTrace()
{
    std::lock_guard lock(m_lock);
    return m_trace;
}

std::vector<std::string> CFakeServer::GetTrace(const std::vector<std::string>& prefixes)
{
    std::lock_guard lock(m_lock);
    std::vector<std::string> selected;
    for (const std::string& strCall : m_trace)
    {
        for (const std::string& strPrefix : prefixes)
        {
            // Searching backwards from position 0 can only match at the start, which makes this a
            // prefix test.
            if (strCall.rfind(strPrefix, 0) == 0)
            {
                selected.push_back(strCall);
                // Without the break a call that fits two of the prefixes would be listed twice.
                break;
            }
        }
    }
    return selected;
}

void CFakeServer::ClearTrace()
{
    std::lock_guard lock(m_lock);
    // Only the record is emptied; the counters that time a fault go on.
    m_trace.clear();
}

int CFakeServer::GetLiveConnections()
{
    std::lock_guard lock(m_lock);
    return m_nLiveConnections;
}

void CFakeServer::AddLiveConnection(int nDelta)
{
    std::lock_guard lock(m_lock);
    m_nLiveConnections += nDelta;
}

void CFakeServer::SetClock(const CString& strNow)
{
    std::lock_guard lock(m_lock);
    m_strClock = strNow;
}

CString CFakeServer::GetClock()
{
    std::lock_guard lock(m_lock);
    return m_strClock;
}

void CFakeServer::Change(const CString& strDatabase, const CString& strTable, const std::vector<CZxVariant>* pOld,
                         const std::vector<CZxVariant>* pNew)
{
    std::lock_guard lock(m_lock);
    // Database creates a missing database, so an unknown database name also ends in the exception
    // for the missing table.
    CFakeDatabase& database = Database(strDatabase);
    CFakeTable* pTable = database.FindTable(strTable);
    if (pTable == nullptr)
        throw CFakeException(u"No table '" + strTable + u"'.");
    CFakeHistory::Write(database, *pTable, pOld, pNew, m_strClock);
}
