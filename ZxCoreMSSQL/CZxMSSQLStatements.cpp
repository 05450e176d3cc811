/*
 * Turns descriptions of tables, columns, indexes and foreign keys into SQL Server statement text;
 * nothing is executed here. Table names arrive already qualified and go in as they are, while
 * column, index and constraint names are bracketed here, so each is quoted once. CreateTable,
 * AddIndex and AddForeignKey return empty text when they have no usable columns, and a caller must
 * check for that before running the result. A primary key written inside CREATE TABLE and one
 * added later share IndexColumns and HasOtherClustered.
 */
#include "CZxMSSQLStatements.h"

#include "CZxDatabaseInfo.h"
#include "CZxForeignKeyFieldInfo.h"
#include "CZxForeignKeyInfo.h"
#include "CZxIndexFieldInfo.h"
#include "CZxMSSQLFieldInfo.h"
#include "CZxMSSQLIndexInfo.h"
#include "CZxMSSQLTypes.h"
#include "CZxSqlText.h"
#include "CZxTableInfo.h"
#include "DBTypes.h"

namespace
{
CString Bracket(const CString& strName)
{
    return CZxMSSQLTypes::QuoteName(strName);
}

// Whether the text names the current moment as a default does ("getdate()", "CURRENT_TIMESTAMP").
BOOL IsCurrentMoment(const CString& strText)
{
    return strText.CompareNoCase(u"getdate()") == 0 || strText.CompareNoCase(u"CURRENT_TIMESTAMP") == 0 ||
           strText.CompareNoCase(u"sysdatetime()") == 0;
}
} // namespace

CString CZxMSSQLStatements::QualifiedName(const CString& strSchema, const CString& strTable)
{
    return strSchema.IsEmpty() ? Bracket(strTable) : Bracket(strSchema) + u"." + Bracket(strTable);
}

// The checks run from the most specific to the most general: no value, bytes, current moment, bare
// number, boolean word, and last a quoted string. Moving the quoted case up would turn numbers and
// function calls into strings.
CString CZxMSSQLStatements::DefaultLiteral(CZxFieldInfo& field)
{
    const CZxVariant* pDefault = field.GetDefault();
    if (pDefault == nullptr || pDefault->IsNULL())
        return u"NULL";
    if (pDefault->GetType() == DT_BINARY)
    {
        int nLength = 0;
        const BYTE* pBytes = pDefault->GetBuffer(nLength);
        return CZxMSSQLTypes::FormatBinary(pBytes, nLength);
    }
    const CString strText = pDefault->GetText();
    // Has to come before the quoting below: inside apostrophes getdate() would be a plain string
    // and not a call that the server evaluates for each inserted row.
    if (IsCurrentMoment(strText))
        return CZxMSSQLTypes::FormatCurrentMoment(strText);
    const DataTypes nKind = field.GetDataType();
    // The column's kind alone is not enough to leave off the apostrophes; the text must also read
    // as a number. A number column whose default is other text falls through to the quoted form.
    if ((nKind == DT_NUMBER || nKind == DT_BOOLEAN) && CZxSqlText::IsNumberText(strText))
        return strText;
    // Numeric text such as 1 has already been returned above, so only words arrive here: "True"
    // gives 1, and whatever else gives 0.
    if (nKind == DT_BOOLEAN)
        return strText.CompareNoCase(u"true") == 0 ? u"1" : u"0";
    return CZxMSSQLTypes::FormatString(strText, nKind == DT_TEXT && CZxMSSQLTypes::IsNational(field.GetSQLType()));
}

CString CZxMSSQLStatements::ColumnDefinition(CZxFieldInfo& field)
{
    auto* pField = dynamic_cast<CZxMSSQLFieldInfo*>(&field);
    if (pField == nullptr)
        return CString();
    CString strText = Bracket(field.GetName()) + u" " + pField->GetSQLTypeString();
    const CZxVariant* pDefault = field.GetDefault();
    // A NULL default adds no clause, although DefaultLiteral could write one; a nullable column
    // without a DEFAULT gets NULL anyway. With the default 5 the text ends in " DEFAULT 5".
    if (pField->HaveDefault() && pDefault != nullptr && !pDefault->IsNULL())
        strText += u" DEFAULT " + DefaultLiteral(field);
    return strText;
}

// The ID is tried first, so a column renamed in the table description is written under its current
// name even if the index or key still holds the old one. The stored name serves when there is no
// table, no ID or no match; empty text means that neither way gave a name.
CString CZxMSSQLStatements::ColumnName(CZxTableInfo* pTable, const CString& strFieldID, const CString& strName)
{
    const CZxFieldInfo* pField = pTable != nullptr && !strFieldID.IsEmpty() ? pTable->GetFieldInfoByID(strFieldID) : nullptr;
    if (pField != nullptr)
        return Bracket(pField->GetName());
    return strName.IsEmpty() ? CString() : Bracket(strName);
}

CString CZxMSSQLStatements::IndexColumns(CZxIndexInfo& index)
{
    CString strColumns;
    POSITION pos = index.GetIndexFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxIndexFieldInfo* pColumn = index.GetIndexFieldInfos().GetNext(pos);
        const CString strName = ColumnName(index.GetTable(), pColumn->GetFieldID(), pColumn->GetFieldName());
        // One unresolved column discards the whole list. Skipping it would build an index over
        // fewer columns, and a unique index or key would then enforce a different rule.
        if (strName.IsEmpty())
            return CString();
        strColumns += (strColumns.IsEmpty() ? u"" : u", ") + strName + (pColumn->GetOrder() ? u" ASC" : u" DESC");
    }
    return strColumns;
}

CString CZxMSSQLStatements::CreateTable(const CString& strTable, CZxTableInfo& table)
{
    CString strColumns;
    POSITION pos = table.GetFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        CZxFieldInfo* pField = table.GetFieldInfos().GetNext(pos);
        if (pField == nullptr || !pField->GetSelected())
            continue;
        strColumns += (strColumns.IsEmpty() ? u"" : u", ") + ColumnDefinition(*pField);
    }
    if (strColumns.IsEmpty())
        return CString();
    CZxIndexInfo* pKey = table.GetPrimaryKeyIndex();
    // A key that is not selected, or whose columns cannot be resolved, is left out and the table
    // is still created without it.
    const CString strKeyColumns = pKey != nullptr && pKey->GetSelected() ? IndexColumns(*pKey) : CString();
    if (!strKeyColumns.IsEmpty())
    {
        const auto* pFamilyKey = dynamic_cast<const CZxMSSQLIndexInfo*>(pKey);
        // SQL Server allows one clustered index per table and gives it to the primary key by
        // default. NONCLUSTERED keeps that place free for the other selected index, whose later
        // CREATE CLUSTERED INDEX would otherwise fail.
        const BOOL bNonClustered = pFamilyKey != nullptr && !pFamilyKey->GetClustered() && HasOtherClustered(table, pKey);
        strColumns += u", CONSTRAINT " + Bracket(pKey->GetName()) + u" PRIMARY KEY" +
                      (bNonClustered ? u" NONCLUSTERED" : u"") + u" (" + strKeyColumns + u")";
    }
    return u"CREATE TABLE " + strTable + u" (" + strColumns + u")";
}

// pExcept is compared by address, so it must be the very object held in the table's list; a copy
// of a clustered key would be found as its own rival.
BOOL CZxMSSQLStatements::HasOtherClustered(CZxTableInfo& table, const CZxIndexInfo* pExcept)
{
    POSITION pos = table.GetIndexInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const auto* pIndex = dynamic_cast<const CZxMSSQLIndexInfo*>(table.GetIndexInfos().GetNext(pos));
        if (pIndex != nullptr && pIndex != pExcept && pIndex->GetSelected() && pIndex->GetClustered())
            return TRUE;
    }
    return FALSE;
}

CString CZxMSSQLStatements::AddColumn(const CString& strTable, CZxFieldInfo& field)
{
    return u"ALTER TABLE " + strTable + u" ADD " + ColumnDefinition(field);
}

CString CZxMSSQLStatements::AlterColumn(const CString& strTable, CZxFieldInfo& field)
{
    auto* pField = dynamic_cast<CZxMSSQLFieldInfo*>(&field);
    if (pField == nullptr)
        return CString();
    // The type is built without the rest of the column definition, because ALTER COLUMN accepts
    // neither IDENTITY nor DEFAULT.
    CString strType = pField->BuildTypeString();
    strType.MakeUpper();
    // Nullability is spelled out each time: when it is omitted, SQL Server does not keep the
    // column's present setting but applies its defaults, and a NOT NULL column could become
    // nullable.
    return u"ALTER TABLE " + strTable + u" ALTER COLUMN " + Bracket(field.GetName()) + u" " + strType +
           (field.GetNULLable() ? u" NULL" : u" NOT NULL");
}

CString CZxMSSQLStatements::DropColumn(const CString& strTable, const CString& strColumn)
{
    return u"ALTER TABLE " + strTable + u" DROP COLUMN " + Bracket(strColumn);
}

CString CZxMSSQLStatements::RenameColumn(const CString& strTable, const CString& strOld, const CString& strNew)
{
    // The old name is a bracketed path inside a string, but the new one is passed plain, since
    // sp_rename would make brackets part of the name. Renaming a to b in [dbo].[T] gives EXEC
    // sp_rename N'[dbo].[T].[a]', N'b', N'COLUMN'.
    return u"EXEC sp_rename N" + CZxSqlText::QuoteLiteral(strTable + u"." + Bracket(strOld)) + u", N" +
           CZxSqlText::QuoteLiteral(strNew) + u", N'COLUMN'";
}

CString CZxMSSQLStatements::AddDefault(const CString& strTable, CZxFieldInfo& field)
{
    // No constraint name is given, so the server generates one; whoever drops this default later
    // has to look that name up first.
    return u"ALTER TABLE " + strTable + u" ADD DEFAULT " + DefaultLiteral(field) + u" FOR " + Bracket(field.GetName());
}

CString CZxMSSQLStatements::DropConstraint(const CString& strTable, const CString& strName)
{
    return u"ALTER TABLE " + strTable + u" DROP CONSTRAINT " + Bracket(strName);
}

CString CZxMSSQLStatements::AddIndex(const CString& strTable, CZxIndexInfo& index)
{
    const CString strColumns = IndexColumns(index);
    if (strColumns.IsEmpty())
        return CString();
    const auto* pFamilyIndex = dynamic_cast<const CZxMSSQLIndexInfo*>(&index);
    // An index that is not of the family's type counts as nonclustered.
    const BOOL bClustered = pFamilyIndex != nullptr && pFamilyIndex->GetClustered();
    if (index.GetPrimaryKey())
    {
        // SQL Server clusters a primary key unless the table has its clustered index already.
        const BOOL bNonClustered = !bClustered && index.GetTable() != nullptr && HasOtherClustered(*index.GetTable(), &index);
        return u"ALTER TABLE " + strTable + u" ADD CONSTRAINT " + Bracket(index.GetName()) + u" PRIMARY KEY" +
               (bNonClustered ? u" NONCLUSTERED" : u"") + u" (" + strColumns + u")";
    }
    return CString(u"CREATE ") + (index.GetUnique() ? u"UNIQUE " : u"") + (bClustered ? u"CLUSTERED" : u"NONCLUSTERED") +
           u" INDEX " + Bracket(index.GetName()) + u" ON " + strTable + u" (" + strColumns + u")";
}

CString CZxMSSQLStatements::DropIndex(const CString& strTable, const CString& strName)
{
    // Index names are unique only within a table, hence the ON part. SQL Server rejects this
    // statement for an index that backs a primary key or unique constraint; DropConstraint serves
    // those.
    return u"DROP INDEX " + Bracket(strName) + u" ON " + strTable;
}

CString CZxMSSQLStatements::AddForeignKey(const CString& strTable, const CString& strSchema, CZxForeignKeyInfo& key)
{
    CZxTableInfo* pTable = key.GetTable();
    const CZxDatabaseInfo* pDatabase = pTable != nullptr ? pTable->GetDatabaseInfo() : nullptr;
    CZxTableInfo* pRefTable = pDatabase != nullptr ? pDatabase->FindTableByID(key.GetRefTableID()) : nullptr;
    // The referenced table's present name is preferred; the name stored in the key is used when
    // the table is not found by its ID.
    const CString strRefTable = pRefTable != nullptr ? pRefTable->GetName() : key.GetRefTableName();
    CString strColumns;
    CString strRefColumns;
    POSITION pos = key.GetForeignKeyFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxForeignKeyFieldInfo* pPair = key.GetForeignKeyFieldInfos().GetNext(pos);
        const CString strColumn = ColumnName(pTable, pPair->GetFieldID(), pPair->GetFieldName());
        const CString strRefColumn = ColumnName(pRefTable, pPair->GetRefFieldID(), pPair->GetRefFieldName());
        if (strColumn.IsEmpty() || strRefColumn.IsEmpty())
            return CString();
        // Taken once, before either list grows, so both lists get the same separator and their
        // columns stay paired by position: (a, b) references (x, y).
        const CString strSeparator = strColumns.IsEmpty() ? u"" : u", ";
        strColumns += strSeparator + strColumn;
        strRefColumns += strSeparator + strRefColumn;
    }
    if (strColumns.IsEmpty() || strRefTable.IsEmpty())
        return CString();
    return u"ALTER TABLE " + strTable + u" ADD CONSTRAINT " + Bracket(key.GetName()) + u" FOREIGN KEY (" + strColumns +
           u") REFERENCES " + QualifiedName(strSchema, strRefTable) + u" (" + strRefColumns + u") ON DELETE " +
           CZxMSSQLTypes::FormatAction(key.GetActionDelete()) + u" ON UPDATE " +
           CZxMSSQLTypes::FormatAction(key.GetActionUpdate());
}

CString CZxMSSQLStatements::DropTable(const CString& strTable)
{
    return u"DROP TABLE " + strTable;
}

CString CZxMSSQLStatements::TruncateTable(const CString& strTable)
{
    // SQL Server refuses TRUNCATE on a table that a foreign key of another table references, even
    // if that table is empty; DeleteAll can work there, though it removes row by row and does not
    // reset the identity counter.
    return u"TRUNCATE TABLE " + strTable;
}

CString CZxMSSQLStatements::DeleteAll(const CString& strTable)
{
    return u"DELETE FROM " + strTable;
}

CString CZxMSSQLStatements::RenameTable(const CString& strTable, const CString& strNewName)
{
    // The new name carries no schema: a dot in it would become part of the table's name, and
    // sp_rename leaves the table in its schema.
    return u"EXEC sp_rename N" + CZxSqlText::QuoteLiteral(strTable) + u", N" + CZxSqlText::QuoteLiteral(strNewName);
}
