/*
 * Defaults for a kind that supports nothing yet: creators return null, the catalog lists leave the
 * caller's list untouched, and the yes/no answers describe a kind that makes databases but cannot
 * read key ranges. A derived kind overrides the slots it has classes for and inherits the rest, as
 * the DB2 kind does for queries and functions. The one working piece is the exception behind the
 * As cast, which refuses objects of another class.
 */
#include "CZxCoreKind.h"

#include "backend/CZxDatabaseConnection.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "backend/CZxField.h"
#include "CZxFieldInfo.h"
#include "CZxFilterInfo.h"
#include "CZxFrameworkException.h"
#include "CZxFilterItemInfo.h"
#include "CZxForeignKeyInfo.h"
#include "backend/CZxFunction.h"
#include "CZxIndexInfo.h"
#include "backend/CZxQuery.h"
#include "query/CZxQueryInfo.h"
#include "backend/CZxRecordset.h"
#include "backend/CZxTable.h"
#include "CZxTableInfo.h"
#include "backend/CZxTableSet.h"

CZxCoreKind::~CZxCoreKind() = default;

// The full class headers are included above because destroying a unique_ptr needs the complete
// type, while the kind's own header only forward declares these classes.
std::unique_ptr<CZxDatabaseConnectionInfo> CZxCoreKind::CreateDatabaseConnectionInfo()
{
    return nullptr;
}

std::unique_ptr<CZxDatabaseInfo> CZxCoreKind::CreateDatabaseInfo()
{
    return nullptr;
}

std::unique_ptr<CZxTableInfo> CZxCoreKind::CreateTableInfo()
{
    return nullptr;
}

std::unique_ptr<CZxQueryInfo> CZxCoreKind::CreateQueryInfo()
{
    return nullptr;
}

std::unique_ptr<CZxFieldInfo> CZxCoreKind::CreateFieldInfo()
{
    return nullptr;
}

std::unique_ptr<CZxIndexInfo> CZxCoreKind::CreateIndexInfo()
{
    return nullptr;
}

std::unique_ptr<CZxForeignKeyInfo> CZxCoreKind::CreateForeignKeyInfo()
{
    return nullptr;
}

std::unique_ptr<CZxFilterInfo> CZxCoreKind::CreateFilterInfo()
{
    return nullptr;
}

std::unique_ptr<CZxFilterItemInfo> CZxCoreKind::CreateFilterItemInfo()
{
    return nullptr;
}

std::unique_ptr<CZxDatabaseConnection> CZxCoreKind::CreateDatabaseConnection(CZxDatabaseConnectionInfo& /*info*/)
{
    return nullptr;
}

std::unique_ptr<CZxTableSet> CZxCoreKind::CreateTableSet(CZxDatabaseConnection& /*connection*/)
{
    return nullptr;
}

std::unique_ptr<CZxTable> CZxCoreKind::CreateTable(const CString& /*strTableName*/, CZxTableSet& /*tableSet*/)
{
    return nullptr;
}

std::unique_ptr<CZxField> CZxCoreKind::CreateField(const CString& /*strFieldName*/, CZxTable& /*table*/)
{
    return nullptr;
}

std::unique_ptr<CZxRecordset> CZxCoreKind::CreateRecordset(CZxTable& /*table*/, CZxFilterInfo* /*pFilter*/,
                                                           int /*nFlag*/, long /*nChunkStart*/, int /*nChunkSize*/,
                                                           const CString& /*strExtra*/)
{
    return nullptr;
}

std::unique_ptr<CZxFunction> CZxCoreKind::CreateFunction(const CString& /*strText*/)
{
    return nullptr;
}

std::unique_ptr<CZxQuery> CZxCoreKind::CreateQuery(CZxQueryInfo& /*queryInfo*/)
{
    return nullptr;
}

void CZxCoreKind::GetDatabaseList(CZxDatabaseConnectionInfo& /*info*/, CStringList& /*lstNames*/)
{
}

void CZxCoreKind::GetSchemaList(CZxDatabaseConnectionInfo& /*info*/, CStringList& /*lstNames*/)
{
}

// A kind has to opt in: without a fixed row order, the chunks 0-99 and 100-199 of one table could
// share rows or miss some.
BOOL CZxCoreKind::ReadsKeyRanges() const
{
    return FALSE;
}

// TRUE is the default, so a kind bound to one existing database must override it, as the DB2 kind
// does.
BOOL CZxCoreKind::CanCreateDatabase() const
{
    return TRUE;
}

BOOL CZxCoreKind::ScriptCreatesDatabase() const
{
    return FALSE;
}

void CZxCoreKind::PrepareTableForCreate(CZxTableInfo& /*table*/, const CZxDatabaseConnectionInfo& /*destination*/)
{
}

// Must not return: As dereferences its null cast result directly after this call.
void CZxCoreKind::ThrowForeignObject() const
{
    CString strMessage;
    // The number is the code of the kind that received the object, not the object's own: a script
    // table given to the DB2 kind reports 18.
    strMessage.Format(u"An object of another database kind was given to kind %d.", static_cast<int>(GetDBType()));
    throw CZxFrameworkException(CZxFrameworkException::ZXFE_INVALID_ARGUMENT, strMessage);
}
