#pragma once
#include "CString.h"
#include "PlatformTypes.h"

class CZxFieldInfo;
class CZxForeignKeyInfo;
class CZxIndexInfo;
class CZxTableInfo;

// The structure statements of SQL Server, as texts: every name in brackets with "]" doubled,
// every literal with its apostrophes doubled. strTable is always the qualified [schema].[table].
class CZxMSSQLStatements
{
public:
    // [schema].[table], or [table] without a schema.
    static CString QualifiedName(const CString& strSchema, const CString& strTable);
    // [name] type [IDENTITY(seed,step)] NULL|NOT NULL [DEFAULT literal]; the column must be one
    // of the family's.
    static CString ColumnDefinition(CZxFieldInfo& field);
    // CREATE TABLE with the selected columns and the primary key when it is selected; empty
    // when no column is selected.
    static CString CreateTable(const CString& strTable, CZxTableInfo& table);
    static CString AddColumn(const CString& strTable, CZxFieldInfo& field);
    // ALTER COLUMN: type and nullability (SQL Server changes neither identity nor default there).
    static CString AlterColumn(const CString& strTable, CZxFieldInfo& field);
    static CString DropColumn(const CString& strTable, const CString& strColumn);
    static CString RenameColumn(const CString& strTable, const CString& strOld, const CString& strNew);
    static CString AddDefault(const CString& strTable, CZxFieldInfo& field);
    static CString DropConstraint(const CString& strTable, const CString& strName);
    // A primary key as a constraint; any other index as CREATE [UNIQUE] [NON]CLUSTERED INDEX.
    static CString AddIndex(const CString& strTable, CZxIndexInfo& index);
    static CString DropIndex(const CString& strTable, const CString& strName);
    // The key with its referenced table in strSchema; empty when a column cannot be found.
    static CString AddForeignKey(const CString& strTable, const CString& strSchema, CZxForeignKeyInfo& key);
    static CString DropTable(const CString& strTable);
    static CString TruncateTable(const CString& strTable);
    static CString DeleteAll(const CString& strTable);
    static CString RenameTable(const CString& strTable, const CString& strNewName);
    // The default's literal: numbers bare, texts '' (N'' for national types), dates '', bytes
    // 0x, the current moment as SQL Server names it.
    static CString DefaultLiteral(CZxFieldInfo& field);

private:
    // The index's columns "[a] ASC, [b] DESC"; empty when one cannot be found.
    static CString IndexColumns(CZxIndexInfo& index);
    static CString ColumnName(CZxTableInfo* pTable, const CString& strFieldID, const CString& strName);
    // Whether another selected index of the table is clustered (a table has one at most).
    static BOOL HasOtherClustered(CZxTableInfo& table, const CZxIndexInfo* pExcept);
};
