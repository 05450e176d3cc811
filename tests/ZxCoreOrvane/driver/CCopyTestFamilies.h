#pragma once
#include "CDumpWorkedExample.h"
#include "CZxDB2DumpDatabaseConnectionInfo.h"
#include "CZxDB2DumpDatabaseInfo.h"
#include "CZxDB2DumpFamily.h"
#include "CZxDB2DumpFieldInfo.h"
#include "CZxDB2DumpForeignKeyFieldInfo.h"
#include "CZxDB2DumpForeignKeyInfo.h"
#include "CZxDB2DumpIndexFieldInfo.h"
#include "CZxDB2DumpIndexInfo.h"
#include "CZxDB2DumpTableInfo.h"
#include "CZxMSSQLDumpDatabaseConnectionInfo.h"
#include "CZxMSSQLDumpDatabaseInfo.h"
#include "CZxMSSQLDumpFamily.h"
#include "CZxMSSQLDumpFieldInfo.h"
#include "CZxMSSQLDumpForeignKeyFieldInfo.h"
#include "CZxMSSQLDumpForeignKeyInfo.h"
#include "CZxMSSQLDumpIndexFieldInfo.h"
#include "CZxMSSQLDumpIndexInfo.h"
#include "CZxMSSQLDumpTableInfo.h"

// The two script families with the type names of the worked structure.
struct CCopyMSSQLFamily : CZxMSSQLDumpFamily
{
    static constexpr const char16_t* INTEGER = u"INT";
    static constexpr const char16_t* TEXT = u"NVARCHAR";
    static constexpr const char16_t* DECIMAL = u"DECIMAL";
    static constexpr const char16_t* TIMESTAMP = u"DATETIME";
    static constexpr const char16_t* BINARY = u"VARBINARY";
};

struct CCopyDB2Family : CZxDB2DumpFamily
{
    static constexpr const char16_t* INTEGER = u"INTEGER";
    static constexpr const char16_t* TEXT = u"VARCHAR";
    static constexpr const char16_t* DECIMAL = u"DECIMAL";
    static constexpr const char16_t* TIMESTAMP = u"TIMESTAMP";
    static constexpr const char16_t* BINARY = u"BLOB";
};

// The worked structure with its tables in the wrong order: orders, which references customer,
// stands first, so the run must sort them.
template <class TFamily>
class CCopyWorkedExample : public CDumpWorkedExample<TFamily>
{
public:
    CCopyWorkedExample()
    {
        CList<CZxTableInfo*>& tables = this->GetDatabase().GetTableInfos();
        tables.AddTail(tables.RemoveHead());
    }
};
