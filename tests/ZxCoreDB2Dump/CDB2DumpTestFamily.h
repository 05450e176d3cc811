/*
 * Binds the shared worked structure and script fixture to DB2 by giving their templates one family
 * type, which supplies the column type names and the initialisation call. The two aliases at the
 * end are what the DB2 dump tests build on.
 */
#pragma once
#include "CDumpScriptTest.h"
#include "CDumpWorkedExample.h"
#include "CZxDB2DumpDatabaseConnection.h"
#include "CZxDB2DumpDatabaseInfo.h"
#include "CZxDB2DumpFamily.h"
#include "CZxDB2DumpFieldInfo.h"
#include "CZxDB2DumpForeignKeyFieldInfo.h"
#include "CZxDB2DumpForeignKeyInfo.h"
#include "CZxDB2DumpIndexFieldInfo.h"
#include "CZxDB2DumpIndexInfo.h"
#include "CZxDB2DumpTableInfo.h"

// The DB2 family with the type names of the worked structure and the library's
// initialisation for the script fixture.
struct CDB2DumpTestFamily : CZxDB2DumpFamily
{
    static constexpr const char16_t* INTEGER = u"INTEGER";
    static constexpr const char16_t* TEXT = u"VARCHAR";
    static constexpr const char16_t* DECIMAL = u"DECIMAL";
    static constexpr const char16_t* TIMESTAMP = u"TIMESTAMP";
    static constexpr const char16_t* BINARY = u"BLOB";
    // Forwards to the DB2 dump library, so the shared fixture can initialise it without knowing
    // its name.
    static int Init(const CString& strFolder) { return ZxDB2DumpInit(strFolder); }
};

using CDB2DumpWorkedExample = CDumpWorkedExample<CDB2DumpTestFamily>;

using CDB2DumpScriptTest = CDumpScriptTest<CDB2DumpTestFamily>;
