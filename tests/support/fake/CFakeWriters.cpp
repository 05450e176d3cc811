/*
 * Stands in for writing views and functions to a server by adding their names to the fake database
 * and the trace. SetDBConnection must come before Write, which gets its connection through Require
 * and then works under the server's lock.
 */
#include "CFakeWriters.h"

#include "CFakeConnection.h"
#include "CFakeException.h"
#include "query/CZxQueryInfo.h"

namespace
{
CFakeConnection& Require(CFakeConnection* pConnection)
{
    if (pConnection == nullptr)
        throw CFakeException(u"No fake connection given to the writer.");
    return *pConnection;
}
} // namespace

void CFakeQuery::Write()
{
    CFakeConnection& connection = Require(m_pConnection);
    auto lock = connection.GetServer().Lock();
    connection.GetServer().Call("WriteView " + m_queryInfo.GetName().ToUtf8());
    connection.GetDatabase().views.insert(m_queryInfo.GetName());
}

void CFakeQuery::SetDBConnection(CZxDatabaseConnection* pConnection)
{
    // A connection of another kind becomes null here without an error; the next Write then throws
    // in Require.
    m_pConnection = dynamic_cast<CFakeConnection*>(pConnection);
}

void CFakeFunction::Write()
{
    CFakeConnection& connection = Require(m_pConnection);
    auto lock = connection.GetServer().Lock();
    connection.GetServer().Call("WriteFunction " + GetName().ToUtf8());
    // Appends each time, so writing the same function twice leaves two entries.
    connection.GetDatabase().functions.push_back(GetName());
}

void CFakeFunction::SetDBConnection(CZxDatabaseConnection* pConnection)
{
    m_pConnection = dynamic_cast<CFakeConnection*>(pConnection);
}
