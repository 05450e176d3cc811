#pragma once
#include "CDumpScriptTest.h"
#include "CDumpWorkedExample.h"
#include "CZxMSSQLDumpDatabaseConnection.h"
#include "CZxMSSQLDumpDatabaseInfo.h"
#include "CZxMSSQLDumpFamily.h"
#include "CZxMSSQLDumpFieldInfo.h"
#include "CZxMSSQLDumpForeignKeyFieldInfo.h"
#include "CZxMSSQLDumpForeignKeyInfo.h"
#include "CZxMSSQLDumpIndexFieldInfo.h"
#include "CZxMSSQLDumpIndexInfo.h"
#include "CZxMSSQLDumpTableInfo.h"

// The SQL Server family with the type names of the worked structure and the library's
// initialisation for the script fixture.
struct CMSSQLDumpTestFamily : CZxMSSQLDumpFamily
{
    static constexpr const char16_t* INTEGER = u"INT";
    static constexpr const char16_t* TEXT = u"NVARCHAR";
    static constexpr const char16_t* DECIMAL = u"DECIMAL";
    static constexpr const char16_t* TIMESTAMP = u"DATETIME";
    static constexpr const char16_t* BINARY = u"VARBINARY";
    static int Init(const CString& strFolder) { return ZxMSSQLDumpInit(strFolder); }
};

using CMSSQLDumpWorkedExample = CDumpWorkedExample<CMSSQLDumpTestFamily>;

using CMSSQLDumpScriptTest = CDumpScriptTest<CMSSQLDumpTestFamily>;
