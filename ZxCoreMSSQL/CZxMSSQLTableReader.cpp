/*
 * Builds a table description from a live connection in steps that depend on each other. Columns
 * come first, because later steps look fields up by name to mark them as computed, numbered or not
 * nullable. The primary key is read before the indexes, so that the index behind it can be left
 * out, and the clustered mark is set on indexes already in the table. Rows are read inside the
 * connection's Guard, and each new field, index and key object passes to the table through
 * release().
 */
#include "CZxMSSQLTableReader.h"

#include <algorithm>
#include <map>

#include "CZxMSSQLColumnType.h"
#include "CZxMSSQLDatabaseConnection.h"
#include "CZxMSSQLInfoFactory.h"
#include "CZxMSSQLTypes.h"
#include "CZxSqlText.h"

namespace
{
// Column positions of the catalog functions' results, as ODBC defines them.
namespace Columns
{
// Positions count from 0, one less than the ODBC ordinals: the column name is the fourth result
// column and has position 3 here.
constexpr int NAME = 3, DATA_TYPE = 4, TYPE_NAME = 5, SIZE = 6, DIGITS = 8, NULLABLE = 10, DEFAULT = 12;
}
namespace PrimaryKeys
{
constexpr int COLUMN = 3, SEQUENCE = 4, NAME = 5;
}
namespace Statistics
{
constexpr int NON_UNIQUE = 3, NAME = 5, TYPE = 6, POSITION = 7, COLUMN = 8, ORDER = 9;
}
namespace ForeignKeys
{
// The REF_ positions describe the table the key points at; COLUMN is the matching column of the
// table being read.
constexpr int REF_SCHEMA = 1, REF_TABLE = 2, REF_COLUMN = 3, COLUMN = 7, SEQUENCE = 8, UPDATE_RULE = 9,
              DELETE_RULE = 10, NAME = 11;
}

// SQL_TABLE_STAT: a row of SQLStatistics about the table, not an index.
constexpr long STATISTICS_OF_TABLE = 0;

// The seed and step of a SQL Server identity column; the functions exist on every version.
const char16_t kIdentitySql[] = u"SELECT IDENT_SEED(%s), IDENT_INCR(%s)";
// The computed columns of a table with their expressions, by the catalog of the server's version
// (SQL Server 2000 keeps a computed column's text under the column's number).
const char16_t kComputedSql[] = u"SELECT name, definition FROM sys.computed_columns WHERE object_id = OBJECT_ID(%s)";
const char16_t kComputedLegacySql[] =
    u"SELECT c.name, m.text FROM syscolumns c JOIN syscomments m ON m.id = c.id AND m.number = c.colid "
    u"WHERE c.id = OBJECT_ID(%s) AND c.iscomputed = 1";
// The clustered index of a table (at most one), by the catalog of the server's version.
const char16_t kClusteredSql[] = u"SELECT name FROM sys.indexes WHERE object_id = OBJECT_ID(%s) AND type = 1";
// In sysindexes, indid 1 is the clustered index and a table without one has a row with indid 0, so
// such a table gives no row here.
const char16_t kClusteredLegacySql[] = u"SELECT name FROM sysindexes WHERE id = OBJECT_ID(%s) AND indid = 1";

CString Text(IAdoRecordset& rows, int nColumn)
{
    return CAdoValue::AsText(rows.GetValue(nColumn));
}

long Number(IAdoRecordset& rows, int nColumn)
{
    return static_cast<long>(CAdoValue::AsInteger(rows.GetValue(nColumn)));
}

// SQL_CASCADE 0, SQL_RESTRICT 1, SQL_SET_NULL 2, SQL_NO_ACTION 3, SQL_SET_DEFAULT 4.
ForeignActions ActionOfRule(IAdoRecordset& rows, int nColumn)
{
    // Settled before the conversion to a number, because 0 is a real rule, cascade, and a missing
    // rule must not be taken for it.
    if (rows.GetValue(nColumn).IsNull())
        return FA_NO_ACTION;
    switch (Number(rows, nColumn))
    {
    case 0:
        return FA_CASCADE;
    case 1:
        return FA_RESTRICT;
    case 2:
        return FA_SET_NULL;
    case 4:
        return FA_SET_DEFAULT;
    // SQL_NO_ACTION (3) ends here together with codes that are not listed.
    default:
        return FA_NO_ACTION;
    }
}

// Strips the parentheses SQL Server puts around a stored default, "((0))" giving "0".
CString StripParentheses(CString strText)
{
    strText.Trim();
    // Pairs come off one at a time with a trim between them, so "( (0) )" also gives "0" and "()"
    // gives an empty string. The length test keeps the indexing within the text when it is empty
    // or a lone parenthesis.
    while (strText.GetLength() >= 2 && strText[0] == u'(' && strText[strText.GetLength() - 1] == u')')
    {
        strText = strText.Mid(1, strText.GetLength() - 2);
        strText.Trim();
    }
    return strText;
}
} // namespace

CZxMSSQLTableReader::CZxMSSQLTableReader(CZxMSSQLDatabaseConnection& connection) : m_connection(connection)
{
}

BOOL CZxMSSQLTableReader::ParseDefault(const CString& strCatalog, CString& strValue)
{
    CString strText = StripParentheses(strCatalog);
    // "(NULL)" has become NULL by now and counts as no default. strValue is left untouched when
    // FALSE is returned.
    if (strText.IsEmpty() || strText.CompareNoCase(u"NULL") == 0)
        return FALSE;
    // PostgreSQL writes a literal with its cast: 'new'::character varying.
    const int nCast = strText.ReverseFind(u':');
    // The cut needs the last colon to be the second of a pair that follows a closing quote. In
    // 'new'::character varying that colon is at 6, so the first 5 characters, 'new' with its
    // quotes, remain. In '10:30' the character before the colon is a digit and the text stays
    // whole.
    if (nCast > 1 && strText[nCast - 1] == u':' && strText.Left(nCast - 1).Right(1) == u"'")
        strText = strText.Left(nCast - 1);
    if (CZxSqlText::UnquoteLiteral(strText, strValue))
        return TRUE;
    // A national literal such as N'abc' is tried again without its prefix. The text has at least
    // one character here, since the cut above keeps the closing quote.
    if ((strText[0] == u'N' || strText[0] == u'n') && CZxSqlText::UnquoteLiteral(strText.Mid(1), strValue))
        return TRUE;
    // A number or an expression such as getdate() is returned as written, so TRUE does not mean
    // that the default was a quoted literal.
    strValue = strText;
    return TRUE;
}

std::unique_ptr<CZxMSSQLTableInfo> CZxMSSQLTableReader::Read(const CString& strName, int bOnlyName)
{
    std::unique_ptr<CZxMSSQLTableInfo> pTable = m_connection.GetInfoFactory().NewTableInfo();
    pTable->SetName(strName);
    pTable->SetSrcName(strName);
    pTable->SetTableSchema(m_connection.GetSchema());
    // This return comes before the catalog reads, so a name-only result does not show that the
    // table exists; the full read throws when no column is found.
    if (bOnlyName)
        return pTable;
    ReadColumns(*pTable);
    if (m_connection.IsSqlServer())
        ReadComputed(*pTable);
    CString strPrimaryKey;
    const std::vector<CString> primaryKey = ReadPrimaryKey(*pTable, strPrimaryKey);
    ReadIndexes(*pTable, primaryKey, strPrimaryKey);
    if (m_connection.IsSqlServer())
        ReadClustered(*pTable);
    ReadForeignKeys(*pTable);
    return pTable;
}

// Makes one field per catalog row and only notes the identity columns on the way; the further
// statements about numbering run after the loop. The pointers in identities are borrowed, as the
// table owns the fields once they are released to it.
void CZxMSSQLTableReader::ReadColumns(CZxMSSQLTableInfo& table)
{
    std::unique_ptr<IAdoRecordset> pRows = m_connection.OpenCatalog(ADO_CATALOG_COLUMNS, table.GetName());
    std::vector<CZxMSSQLFieldInfo*> identities;
    m_connection.Guard([&] {
        for (; !pRows->IsEOF(); pRows->MoveNext())
        {
            IAdoRecordset& rows = *pRows;
            std::unique_ptr<CZxMSSQLFieldInfo> pField = m_connection.GetInfoFactory().NewFieldInfo();
            const CString strName = Text(rows, Columns::NAME);
            pField->SetName(strName);
            pField->SetSrcName(strName);
            // The digits are NULL for types without a scale and are then passed as 0.
            const CZxMSSQLColumnType type = CZxMSSQLColumnType::Read(
                {Text(rows, Columns::TYPE_NAME), static_cast<int>(Number(rows, Columns::DATA_TYPE)),
                 Number(rows, Columns::SIZE), rows.GetValue(Columns::DIGITS).IsNull() ? 0 : Number(rows, Columns::DIGITS)},
                m_connection.IsSqlServer());
            pField->SetSQLType(type.GetType());
            BOOL bIdentity = type.IsIdentity();
            CString strDefault;
            const BOOL bHasDefault = ParseDefault(Text(rows, Columns::DEFAULT), strDefault);
            // A PostgreSQL serial column numbers itself through its sequence.
            if (!m_connection.IsSqlServer() && bHasDefault && strDefault.Left(8).CompareNoCase(u"nextval(") == 0)
                bIdentity = TRUE;
            pField->SetSQLLength(type.GetLength());
            pField->SetSQLScale(type.GetScale());
            pField->SetNULLable(Number(rows, Columns::NULLABLE) != 0);
            pField->SetAutoIncrement(bIdentity);
            // An identity column takes neither NULL nor a default. A nextval( text is therefore
            // dropped here instead of being kept as a default tied to the source's sequence.
            if (bIdentity)
                pField->SetNULLable(FALSE);
            else if (bHasDefault)
                pField->SetDefault(strDefault, CString());
            // Taken after the type, length, scale and identity mark are set, so that the string
            // reflects them. ReadNumberedColumns takes it again for the same reason when it
            // changes the mark.
            pField->SetSrcTypeString(pField->GetSQLTypeString());
            if (bIdentity)
                identities.push_back(pField.get());
            table.AddField(pField.release());
        }
    });
    // The catalog function answers an unknown table with no rows rather than an error, so an empty
    // field list is the sign that the table is not there.
    if (table.GetFieldInfos().IsEmpty())
    {
        CString strMessage;
        strMessage.Format(u"No table %s with such name.", table.GetName());
        m_connection.ThrowError(strMessage);
    }
    if (m_connection.IsSqlServer())
    {
        for (CZxMSSQLFieldInfo* pField : identities)
            ReadIdentity(table, *pField);
    }
    else
        ReadNumberedColumns(table);
}

// Runs a query whose condition is never true and uses only the column descriptions of its empty
// result, where the driver flags the columns that number themselves.
void CZxMSSQLTableReader::ReadNumberedColumns(CZxMSSQLTableInfo& table)
{
    std::unique_ptr<IAdoRecordset> pRows =
        m_connection.Execute(u"SELECT * FROM " + m_connection.QualifiedName(table.GetName()) + u" WHERE 1 = 0");
    m_connection.Guard([&] {
        for (int i = 0; i < pRows->GetFieldCount(); ++i)
        {
            const CAdoField& column = pRows->GetField(i);
            auto* pField = static_cast<CZxMSSQLFieldInfo*>(table.GetFieldInfoByName(column.GetName()));
            // Fields already marked in ReadColumns through a nextval( default are passed over, as
            // are result columns without a field of that name.
            if (!column.GetAutoIncrement() || pField == nullptr || pField->GetAutoIncrement())
                continue;
            pField->SetAutoIncrement(TRUE);
            pField->SetNULLable(FALSE);
            pField->SetDefault(CString(), CString());
            pField->SetSrcTypeString(pField->GetSQLTypeString());
        }
    });
}

// The statement names only the table, because a SQL Server table has at most one identity column.
// The table's literal goes in twice, once for the seed and once for the step.
void CZxMSSQLTableReader::ReadIdentity(CZxMSSQLTableInfo& table, CZxMSSQLFieldInfo& field)
{
    const CString strObject = m_connection.ObjectLiteral(table.GetName());
    CString strSql;
    strSql.Format(kIdentitySql, strObject, strObject);
    std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(strSql);
    m_connection.Guard([&] {
        // IDENT_SEED gives NULL when it finds no identity column for the object; the field then
        // keeps the seed and step it was made with.
        if (pRows->IsEOF() || pRows->GetValue(0).IsNull())
            return;
        field.SetAutoIncrementStartValue(Number(*pRows, 0));
        field.SetAutoIncrementStepValue(Number(*pRows, 1));
    });
}

void CZxMSSQLTableReader::ReadComputed(CZxMSSQLTableInfo& table)
{
    const BOOL bLegacy = CZxMSSQLTypes::IsLegacyServer(m_connection.GetDBMSVersion());
    CString strSql;
    strSql.Format(bLegacy ? kComputedLegacySql : kComputedSql, m_connection.ObjectLiteral(table.GetName()));
    std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(strSql);
    m_connection.Guard([&] {
        for (; !pRows->IsEOF(); pRows->MoveNext())
        {
            // The expression is stored as the catalog gives it, with any outer parentheses, unlike
            // a default, which goes through ParseDefault.
            if (auto* pField = static_cast<CZxMSSQLFieldInfo*>(table.GetFieldInfoByName(Text(*pRows, 0))))
                pField->SetComputedDefinition(Text(*pRows, 1));
        }
    });
}

std::vector<CString> CZxMSSQLTableReader::ReadPrimaryKey(CZxMSSQLTableInfo& table, CString& strName)
{
    std::unique_ptr<IAdoRecordset> pRows = m_connection.OpenCatalog(ADO_CATALOG_PRIMARY_KEYS, table.GetName());
    // Keyed by sequence number, so the columns come out in key order whatever order the rows
    // arrive in: (2, b) then (1, a) gives a, b.
    std::map<long, CString> columns;
    m_connection.Guard([&] {
        for (; !pRows->IsEOF(); pRows->MoveNext())
        {
            columns[Number(*pRows, PrimaryKeys::SEQUENCE)] = Text(*pRows, PrimaryKeys::COLUMN);
            strName = Text(*pRows, PrimaryKeys::NAME);
        }
    });
    std::vector<CString> keyColumns;
    for (const auto& [nSequence, strColumn] : columns)
    {
        keyColumns.push_back(strColumn);
        // A key column holds no NULL, whatever a driver says of it (SQLite's integer keys).
        if (CZxFieldInfo* pField = table.GetFieldInfoByName(strColumn))
            pField->SetNULLable(FALSE);
    }
    // Without a key no index is added and strName stays as the caller passed it.
    if (keyColumns.empty())
        return keyColumns;
    // The made-up name also goes back to the caller. It need not match any name in the statistics
    // rows, and ReadIndexes then recognises the key's index by its columns.
    if (strName.IsEmpty())
        strName = u"PK_" + table.GetName();
    std::unique_ptr<CZxMSSQLIndexInfo> pIndex = m_connection.GetInfoFactory().NewIndexInfo();
    pIndex->SetName(strName);
    pIndex->SetSrcName(strName);
    pIndex->SetPrimaryKey(TRUE);
    // The 1 means ascending, as in ReadIndexes; the primary key rows carry no direction.
    for (const CString& strColumn : keyColumns)
        pIndex->AddIndexFieldInfo(m_connection.GetInfoFactory().NewIndexFieldInfo(strColumn, 1));
    table.AddIndex(pIndex.release());
    return keyColumns;
}

// Works in two passes: the statistics rows, one per index column, are first gathered by index
// name, then each group becomes an index unless it is the primary key's own.
void CZxMSSQLTableReader::ReadIndexes(CZxMSSQLTableInfo& table, const std::vector<CString>& primaryKey,
                                      const CString& strPrimaryKey)
{
    struct CIndexRows
    {
        CString strName;
        BOOL bUnique = FALSE;
        std::map<long, std::pair<CString, int>> columns;
    };
    std::vector<CIndexRows> indexes;
    std::unique_ptr<IAdoRecordset> pRows = m_connection.OpenCatalog(ADO_CATALOG_STATISTICS, table.GetName());
    m_connection.Guard([&] {
        for (; !pRows->IsEOF(); pRows->MoveNext())
        {
            IAdoRecordset& rows = *pRows;
            if (Number(rows, Statistics::TYPE) == STATISTICS_OF_TABLE || rows.GetValue(Statistics::NAME).IsNull())
                continue;
            const CString strName = Text(rows, Statistics::NAME);
            // The search by name means that rows of one index need not be adjacent, and the vector
            // keeps the indexes in the order they were first met.
            auto it = std::find_if(indexes.begin(), indexes.end(),
                                   [&](const CIndexRows& index) { return index.strName == strName; });
            if (it == indexes.end())
            {
                it = indexes.insert(indexes.end(), CIndexRows{strName, Number(rows, Statistics::NON_UNIQUE) == 0, {}});
            }
            // Only "D" is descending (0); "A" and a missing direction both count as ascending (1).
            const int nOrder = Text(rows, Statistics::ORDER).CompareNoCase(u"D") == 0 ? 0 : 1;
            it->columns[Number(rows, Statistics::POSITION)] = {Text(rows, Statistics::COLUMN), nOrder};
        }
    });
    for (const CIndexRows& index : indexes)
    {
        // The names in index order are compared with the key as a whole. For a key on (a, b), a
        // unique index on (a, b) is left out whatever its name, while one on (b, a) stays. An
        // index here has at least one column, so an empty key matches none.
        std::vector<CString> columns;
        for (const auto& [nPosition, column] : index.columns)
            columns.push_back(column.first);
        // The primary key's own index is the key itself, which SQLPrimaryKeys reported.
        if (index.strName == strPrimaryKey || (index.bUnique && columns == primaryKey))
            continue;
        std::unique_ptr<CZxMSSQLIndexInfo> pIndex = m_connection.GetInfoFactory().NewIndexInfo();
        pIndex->SetName(index.strName);
        pIndex->SetSrcName(index.strName);
        pIndex->SetUnique(index.bUnique);
        for (const auto& [nPosition, column] : index.columns)
            pIndex->AddIndexFieldInfo(m_connection.GetInfoFactory().NewIndexFieldInfo(column.first, column.second));
        table.AddIndex(pIndex.release());
    }
}

void CZxMSSQLTableReader::ReadClustered(CZxMSSQLTableInfo& table)
{
    const BOOL bLegacy = CZxMSSQLTypes::IsLegacyServer(m_connection.GetDBMSVersion());
    CString strSql;
    strSql.Format(bLegacy ? kClusteredLegacySql : kClusteredSql, m_connection.ObjectLiteral(table.GetName()));
    std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(strSql);
    // A table without a clustered index gives an empty name, which leaves each index below marked
    // as not clustered.
    const CString strClustered = m_connection.Guard([&] { return pRows->IsEOF() ? CString() : Text(*pRows, 0); });
    POSITION pos = table.GetIndexInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        auto* pIndex = static_cast<CZxMSSQLIndexInfo*>(table.GetIndexInfos().GetNext(pos));
        pIndex->SetClustered(!strClustered.IsEmpty() && pIndex->GetSrcName() == strClustered);
    }
}

// Turns rows of column pairs into keys, carrying the open key from row to row. The rows of one key
// must follow each other: (FK1, 1), (FK1, 2), (FK2, 1) make two keys, the first with two pairs.
void CZxMSSQLTableReader::ReadForeignKeys(CZxMSSQLTableInfo& table)
{
    const CString strSchema = m_connection.GetSchema();
    std::unique_ptr<IAdoRecordset> pRows = m_connection.OpenCatalog(ADO_CATALOG_FOREIGN_KEYS, table.GetName());
    CZxMSSQLForeignKeyInfo* pKey = nullptr;
    BOOL bSkipKey = FALSE;
    CString strKeyName;
    int nUnnamed = 0;
    m_connection.Guard([&] {
        for (; !pRows->IsEOF(); pRows->MoveNext())
        {
            IAdoRecordset& rows = *pRows;
            const CString strName = Text(rows, ForeignKeys::NAME);
            // A driver that names no key starts each one at the first column pair.
            const BOOL bNewKey = strName.IsEmpty() ? Number(rows, ForeignKeys::SEQUENCE) <= 1 : strName != strKeyName;
            // The second test covers a first row that has no name and a sequence above 1; without
            // it there would be no key to take the pair.
            if (bNewKey || (pKey == nullptr && !bSkipKey))
            {
                strKeyName = strName;
                pKey = nullptr;
                // A key into another schema cannot be made inside this one.
                bSkipKey = !strSchema.IsEmpty() && Text(rows, ForeignKeys::REF_SCHEMA) != strSchema;
                // bSkipKey stays set for the key's remaining rows, so they neither start the key
                // again nor add a pair. An empty schema skips nothing.
                if (bSkipKey)
                    continue;
                std::unique_ptr<CZxMSSQLForeignKeyInfo> pNew = m_connection.GetInfoFactory().NewForeignKeyInfo();
                CString strShown = strName;
                // Only unnamed keys that are kept are counted, so a table Orders gets FK_Orders_1,
                // FK_Orders_2 and so on.
                if (strShown.IsEmpty())
                    strShown.Format(u"FK_%s_%d", table.GetName(), ++nUnnamed);
                pNew->SetName(strShown);
                pNew->SetSrcName(strShown);
                pNew->SetRefTableName(Text(rows, ForeignKeys::REF_TABLE));
                pNew->SetActionUpdate(ActionOfRule(rows, ForeignKeys::UPDATE_RULE));
                pNew->SetActionDelete(ActionOfRule(rows, ForeignKeys::DELETE_RULE));
                // Borrowed so that later rows can add their pairs; the table owns the key from the
                // next statement on.
                pKey = pNew.get();
                table.AddForeignKey(pNew.release());
            }
            if (pKey != nullptr)
                pKey->AddForeignKeyFieldInfo(m_connection.GetInfoFactory().NewForeignKeyFieldInfo(
                    Text(rows, ForeignKeys::COLUMN), Text(rows, ForeignKeys::REF_COLUMN)));
        }
    });
}
