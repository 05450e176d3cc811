/*
 * Runs the engine's start and stop as one walk over a list of backends, with the message catalogue
 * last in both directions. Init and Destroy share only that list and the messages reference. No
 * record is kept of which starts succeeded, so Destroy calls the stop of a backend that never
 * started too.
 */
#include "CZxCoreLibrary.h"

#include <utility>

#include "CZxCoreMessages.h"
#include "ZxDB2.h"
#include "ZxDB2Dump.h"
#include "ZxMSSQL.h"
#include "ZxMSSQLAzure.h"
#include "ZxMSSQLDump.h"

CZxCoreLibrary::CZxCoreLibrary(std::vector<CBackend> backends, CZxCoreMessages& messages)
    : m_backends(std::move(backends)), m_messages(messages)
{
}

int CZxCoreLibrary::Init(const CString& strFolder)
{
    for (const CBackend& backend : m_backends)
    {
        if (!backend.fnInit(strFolder))
            return 0;
    }
    return m_messages.Init(strFolder) ? 1 : 0;
}

void CZxCoreLibrary::Destroy()
{
    for (const CBackend& backend : m_backends)
    {
        // Calling an empty std::function throws std::bad_function_call, hence the test.
        if (backend.fnDestroy)
            backend.fnDestroy();
    }
    m_messages.Destroy();
}

CZxCoreLibrary& CZxCoreLibrary::Instance()
{
    // The messages instance is complete before this constructor runs, so at program exit it is
    // destroyed after the library that refers to it.
    static CZxCoreLibrary library(
        {
            {ZxDB2Init, ZxDB2Destroy},
            {ZxDB2DumpInit, ZxDB2DumpDestroy},
            {ZxMSSQLInit, ZxMSSQLDestroy},
            // The SQL Azure library has nothing to stop.
            {ZxMSSQLAzureInit, nullptr},
            {ZxMSSQLDumpInit, ZxMSSQLDumpDestroy},
        },
        CZxCoreMessages::Instance());
    return library;
}
