/*
 * Builds the description of one DB2 table from the system catalog. Create stores the connection
 * and the name, then reads columns, indexes and foreign keys in that order; columns lead because
 * the key text of an index can only be split by comparing it with their names. Each read fills a
 * statement with the table name and the connection's schema, runs it through ForEachRow and turns
 * the rows into info objects that the base class's lists take over. Columns and indexes may need a
 * second read, for identity numbering and for constraint names. Copying, comparing and serializing
 * rest on the base class.
 */
#include "CZxDB2TableInfo.h"

#include <algorithm>
#include <memory>

#include "CNumberText.h"
#include "CZxDB2DatabaseConnection.h"
#include "CZxDB2Exception.h"
#include "CZxDB2FieldInfo.h"
#include "CZxDB2ForeignKeyFieldInfo.h"
#include "CZxDB2ForeignKeyInfo.h"
#include "CZxDB2IndexFieldInfo.h"
#include "CZxDB2IndexInfo.h"
#include "CZxDB2TableSet.h"
#include "CZxDatabaseInfo.h"
#include "CZxSerializer.h"
#include "CZxSqlText.h"

namespace
{
const char16_t kSection[] = u"DB2";

// The first %s takes the table name and the second the schema, in this and the other catalog
// statements, because CatalogStatement fills them in that order. They stand without quotes since
// the literals bring their own. Sorting by COLNO makes a field's position in the list follow the
// column order of the table.
const char16_t kColumnsSql[] =
    u"SELECT COLUMNS.COLNAME, COLUMNS.TYPENAME, COLUMNS.LENGTH, COLUMNS.SCALE, COLUMNS.\"DEFAULT\", "
    u"COLUMNS.\"NULLS\", COLUMNS.\"IDENTITY\", COLUMNS.CODEPAGE\t\tFROM SYSCAT.COLUMNS AS COLUMNS "
    u"WHERE COLUMNS.TABNAME = %s AND COLUMNS.TABSCHEMA = %s ORDER BY COLUMNS.COLNO ASC";

// The start and increment of the table's identity columns, so that a copy keeps the source's
// numbering instead of starting at 1.
const char16_t kIdentitiesSql[] =
    u"SELECT I.COLNAME, I.\"START\", I.\"INCREMENT\"\t\tFROM SYSCAT.COLIDENTATTRIBUTES AS I "
    u"WHERE I.TABNAME = %s AND I.TABSCHEMA = %s";

// COLNAMES holds all key columns in one text, which AddIndexColumns takes apart. There is no ORDER
// BY, so the indexes come in whatever order DB2 returns them.
const char16_t kIndexesSql[] =
    u"SELECT\t\t\t \t\t\"SYSIBM\".SYSINDEXES.NAME,\t\t\t \t\t\"SYSIBM\".SYSINDEXES.COLNAMES,"
    u"\t\t\t \t\t\"SYSIBM\".SYSINDEXES.COLCOUNT,\t\t\t \t\t\"SYSIBM\".SYSINDEXES.INDEXTYPE,"
    u"\t\t\t \t\t\"SYSIBM\".SYSINDEXES.UNIQUERULE,\t\t\t \t\t\"SYSIBM\".SYSINDEXES.SYSTEM_REQUIRED"
    u"\t\t\t \t\tFROM\t\t\t \t\t\"SYSIBM\".SYSINDEXES\t\t\t \t\tWHERE\t\t\t \t\t"
    u"\"SYSIBM\".SYSINDEXES.TBNAME = %s AND\t\t\t \t\t\"SYSIBM\".SYSINDEXES.TBCREATOR = %s AND"
    u"\t\t\t\t\t\"SYSIBM\".SYSINDEXES.INDEXTYPE = 'REG'";

// The primary key and unique constraints of the table with the index that enforces each.
const char16_t kConstraintsSql[] =
    u"SELECT D.CONSTNAME, D.BNAME, C.TYPE\t\tFROM SYSCAT.CONSTDEP AS D "
    u"JOIN SYSCAT.TABCONST AS C ON C.CONSTNAME = D.CONSTNAME AND C.TABSCHEMA = D.TABSCHEMA "
    u"AND C.TABNAME = D.TABNAME "
    u"WHERE D.BTYPE = 'I' AND D.TABNAME = %s AND D.TABSCHEMA = %s ORDER BY D.CONSTNAME";

// One row per column pair, the pairs of a key together in key order. The pairs come from
// SYSCAT.KEYCOLUSE: the name lists of SYSCAT.REFERENCES are cut for long keys.
const char16_t kForeignKeysSql[] =
    u"SELECT R.CONSTNAME, R.REFTABSCHEMA, R.REFTABNAME, R.DELETERULE, R.UPDATERULE, "
    u"FK.COLNAME AS FK_COLNAME, PK.COLNAME AS PK_COLNAME\t\tFROM SYSCAT.\"REFERENCES\" AS R "
    u"JOIN SYSCAT.KEYCOLUSE AS FK ON FK.CONSTNAME = R.CONSTNAME AND FK.TABSCHEMA = R.TABSCHEMA "
    u"AND FK.TABNAME = R.TABNAME "
    u"JOIN SYSCAT.KEYCOLUSE AS PK ON PK.CONSTNAME = R.REFKEYNAME AND PK.TABSCHEMA = R.REFTABSCHEMA "
    u"AND PK.TABNAME = R.REFTABNAME AND PK.COLSEQ = FK.COLSEQ "
    u"WHERE R.TABNAME = %s AND R.TABSCHEMA = %s ORDER BY R.CONSTNAME, FK.COLSEQ";

CString Text(IAdoRecordset& rows, const char16_t* pszColumn)
{
    return CAdoValue::AsText(rows.GetValue(pszColumn));
}

long Number(IAdoRecordset& rows, const char16_t* pszColumn)
{
    return static_cast<long>(CAdoValue::AsInteger(rows.GetValue(pszColumn)));
}

// A DECIMAL(31,0) of the catalog, read from its exact text: a double would round large values.
long WholeNumber(IAdoRecordset& rows, const char16_t* pszColumn)
{
    return static_cast<long>(CNumberText::ToInt64(Text(rows, pszColumn).View()));
}

// Whether a Y/N flag of the catalog says yes.
BOOL IsYes(IAdoRecordset& rows, const char16_t* pszColumn)
{
    // Only a capital Y counts as yes; an empty text or any other letter is a no.
    return Text(rows, pszColumn).Left(1) == u"Y";
}

// The referential action of a DELETERULE or UPDATERULE letter.
ForeignActions ActionOfRule(const CString& strRule)
{
    const CString strLetter = strRule.Left(1);
    if (strLetter == u"C")
        return FA_CASCADE;
    if (strLetter == u"N")
        return FA_SET_NULL;
    if (strLetter == u"R")
        return FA_RESTRICT;
    // "A", DB2's letter for NO ACTION, ends here, as does any letter not listed above.
    return FA_NO_ACTION;
}

// DECFLOAT's catalog length is its storage size in bytes, not its precision.
long PrecisionOfLength(const CString& strType, long nLength)
{
    if (strType.CompareNoCase(u"DECFLOAT") != 0)
        return nLength;
    // A length of 8 bytes gives 16 digits and a length of 16 bytes gives 34. A VARCHAR length of
    // 50 has already been returned unchanged.
    return nLength == 8 ? 16 : 34;
}

// A catalog default as the value it stands for: a quoted literal (also a graphic G'...' or
// national N'...' one) loses its quotes and the doubling of its inner apostrophes; other texts
// (numbers, special registers) stay as they are. "NULL" is no default.
BOOL DefaultOfCatalog(const CString& strCatalog, CString& strValue)
{
    // Only the bare word NULL is refused. The literal 'NULL' still has its quotes at this point,
    // so it passes and yields the text NULL. On FALSE strValue is left untouched.
    if (strCatalog.IsEmpty() || strCatalog.CompareNoCase(u"NULL") == 0)
        return FALSE;
    if (CZxSqlText::UnquoteLiteral(strCatalog, strValue))
        return TRUE;
    // The length test keeps a one-character default such as 0 away from the prefix check, so
    // Mid(1) is never empty below. G'it''s' loses its prefix first and then gives it's, while
    // CURRENT DATE matches neither form and is kept whole.
    const char16_t chPrefix = strCatalog.GetLength() > 1 ? strCatalog[0] : u'\0';
    if ((chPrefix == u'G' || chPrefix == u'N') && CZxSqlText::UnquoteLiteral(strCatalog.Mid(1), strValue))
        return TRUE;
    strValue = strCatalog;
    return TRUE;
}

BOOL IsSign(char16_t ch)
{
    return ch == u'+' || ch == u'-';
}
} // namespace

// The connection is not taken over from the other object; Create is what sets it.
CZxDB2TableInfo::CZxDB2TableInfo(const CZxDB2TableInfo& other, int bOnlySelected) : CZxTableInfo(other, bOnlySelected)
{
}

CZxDB2TableInfo::~CZxDB2TableInfo() = default;

void CZxDB2TableInfo::Create(CZxDB2TableSet& set, const CString& strName, int bOnlyName)
{
    m_pConnection = set.GetDatabaseConnection();
    SetName(strName);
    SetSrcName(strName);
    // With only the name wanted, the method ends before any database access, so a missing
    // connection goes unnoticed here.
    if (bOnlyName)
        return;
    // Also the check that the table exists: it throws when there are no columns, and the two reads
    // after it do not run.
    CreateFields();
    CreateIndexes();
    CreateForeignKeys();
}

CZxDB2DatabaseConnection& CZxDB2TableInfo::RequireConnection() const
{
    if (m_pConnection == nullptr)
        throw CZxDB2Exception(u"Connection is not established.");
    return *m_pConnection;
}

template <class F>
void CZxDB2TableInfo::ForEachRow(const CString& strSql, F&& fnRow)
{
    // The row reference handed to fnRow is good only during that call, because the recordset then
    // moves on and is freed at the end. Callbacks must take out the values they want to keep.
    std::unique_ptr<IAdoRecordset> pRows = RequireConnection().Execute(strSql);
    // Covers fetching and the callback alike, so an exception raised while a row is being
    // processed passes through Translate too.
    CZxDB2Exception::Translate([&] {
        for (; !pRows->IsEOF(); pRows->MoveNext())
            fnRow(*pRows);
    });
}

CString CZxDB2TableInfo::CatalogStatement(const char16_t* pszFormat)
{
    CString strSql;
    // QuoteLiteral puts the quotes around each name and doubles those inside: a table called T'1
    // goes in as 'T''1'.
    strSql.Format(pszFormat, CZxSqlText::QuoteLiteral(GetName()),
                  CZxSqlText::QuoteLiteral(RequireConnection().GetDatabaseSchema()));
    return strSql;
}

void CZxDB2TableInfo::CreateFields()
{
    // Compared with the count before the read, not with zero, because this class adds to the lists
    // without emptying them first. CZxDB2Table::Create uses a new object for each read.
    const int nBefore = GetFieldInfos().GetCount();
    // These pointers are borrowed. The field list owns the objects, and they stay where they are
    // while it grows.
    std::vector<CZxDB2FieldInfo*> identities;
    ForEachRow(CatalogStatement(kColumnsSql), [&](IAdoRecordset& rows) {
        CZxDB2FieldInfo& field = AddFieldFromRow(rows);
        if (field.GetAutoIncrement())
            identities.push_back(&field);
    });
    if (GetFieldInfos().GetCount() == nBefore)
    {
        CString strMessage;
        strMessage.Format(u"No table %s with such name.", GetName());
        throw CZxDB2Exception(strMessage);
    }
    // The second query is spent only on tables that have an identity column.
    if (!identities.empty())
        ReadIdentities(identities);
}

void CZxDB2TableInfo::ReadIdentities(const std::vector<CZxDB2FieldInfo*>& identities)
{
    ForEachRow(CatalogStatement(kIdentitiesSql), [&](IAdoRecordset& rows) {
        const CString strName = Text(rows, u"COLNAME");
        // Names are matched exactly: "id" and "ID" are two columns.
        const auto it = std::find_if(identities.begin(), identities.end(),
                                     [&](const CZxDB2FieldInfo* pField) { return pField->GetSrcName() == strName; });
        // A row that matches none of the collected columns is passed over; a column without a row
        // keeps the start and step it already had.
        if (it == identities.end())
            return;
        (*it)->SetAutoIncrementStartValue(WholeNumber(rows, u"START"));
        (*it)->SetAutoIncrementStepValue(WholeNumber(rows, u"INCREMENT"));
    });
}

CZxDB2FieldInfo& CZxDB2TableInfo::AddFieldFromRow(IAdoRecordset& rows)
{
    auto pField = std::make_unique<CZxDB2FieldInfo>();
    const CString strName = Text(rows, u"COLNAME");
    pField->SetName(strName);
    pField->SetSrcName(strName);
    const CString strType = Text(rows, u"TYPENAME");
    pField->SetSQLType(strType);
    pField->SetNULLable(IsYes(rows, u"NULLS"));
    pField->SetSQLLength(PrecisionOfLength(strType, Number(rows, u"LENGTH")));
    pField->SetSQLScale(Number(rows, u"SCALE"));
    // Character columns of code page 0 hold bytes (FOR BIT DATA); other types ignore the mark.
    pField->SetForBitData(!rows.GetValue(u"CODEPAGE").IsNull() && Number(rows, u"CODEPAGE") == 0);
    pField->SetAutoIncrement(IsYes(rows, u"IDENTITY"));
    // Taken after the type, length, scale and bit-data mark are set, so that the text can reflect
    // them.
    pField->SetSrcTypeString(pField->GetSQLTypeString());
    CString strDefault;
    if (DefaultOfCatalog(Text(rows, u"DEFAULT"), strDefault))
        pField->SetDefault(strDefault, CString());
    // The reference has to be taken before release(), which empties pField. From AddField on the
    // list owns the object, and the reference lets CreateFields go on using it.
    CZxDB2FieldInfo& added = *pField;
    AddField(pField.release());
    return added;
}

void CZxDB2TableInfo::CreateIndexes()
{
    std::vector<CZxDB2IndexInfo*> keys;
    ForEachRow(CatalogStatement(kIndexesSql), [&](IAdoRecordset& rows) {
        CZxDB2IndexInfo& index = AddIndexFromRow(rows);
        // Only these can be enforcing a primary key or unique constraint, so plain indexes are
        // never offered for renaming.
        if (index.GetPrimaryKey() || index.GetUnique())
            keys.push_back(&index);
    });
    if (!keys.empty())
        NameConstraintIndexes(std::move(keys));
}

CZxDB2IndexInfo& CZxDB2TableInfo::AddIndexFromRow(IAdoRecordset& rows)
{
    auto pIndex = std::make_unique<CZxDB2IndexInfo>();
    const CString strName = Text(rows, u"NAME");
    pIndex->SetName(strName);
    pIndex->SetSrcName(strName);
    const CString strRule = Text(rows, u"UNIQUERULE").Left(1);
    // A primary key's index is not marked unique as well; "D" (duplicates allowed) is neither.
    pIndex->SetPrimaryKey(strRule == u"P");
    pIndex->SetUnique(strRule == u"U");
    // Relies on the fields already being in the list, since the column names are matched against
    // them.
    AddIndexColumns(*pIndex, Text(rows, u"COLNAMES"));
    CZxDB2IndexInfo& added = *pIndex;
    AddIndex(pIndex.release());
    return added;
}

// Gives an index the name of the constraint it enforces: if constraint PK_T depends on index IX1,
// the index is listed as PK_T. The vector is passed by value because matched entries are removed
// from it. An index without such a constraint keeps its own name and is later dropped with DROP
// INDEX.
void CZxDB2TableInfo::NameConstraintIndexes(std::vector<CZxDB2IndexInfo*> keys)
{
    ForEachRow(CatalogStatement(kConstraintsSql), [&](IAdoRecordset& rows) {
        const CString strType = Text(rows, u"TYPE").Left(1);
        if (strType != u"P" && strType != u"U")
            return;
        const CString strIndex = Text(rows, u"BNAME");
        // The source name still holds the index's catalog name here, because an index already
        // renamed has left the vector.
        const auto it = std::find_if(keys.begin(), keys.end(),
                                     [&](const CZxDB2IndexInfo* pIndex) { return pIndex->GetSrcName() == strIndex; });
        if (it == keys.end())
            return;
        CZxDB2IndexInfo& index = **it;
        // An index takes one name: the first of its constraints in name order.
        keys.erase(it);
        const CString strName = Text(rows, u"CONSTNAME");
        index.SetName(strName);
        index.SetSrcName(strName);
        // A primary key is dropped as such, without its name.
        index.SetIsConstraint(!index.GetPrimaryKey());
    });
}

void CZxDB2TableInfo::AddIndexColumns(CZxIndexInfo& index, const CString& strColNames) const
{
    // Each column name is preceded by its sign, + for ascending and - for descending. In
    // "+ID-NAME" the first sign is at 0 and ID has length 2, so the next sign is at 3; NAME has
    // length 4, which moves the position to 8, the end of the text. A text without a sign adds no
    // columns.
    int nAt = strColNames.FindOneOf(u"+-");
    while (nAt >= 0 && nAt < strColNames.GetLength())
    {
        const int nOrder = strColNames[nAt] == u'+' ? 1 : 0;
        const int nLength = MatchColumnName(strColNames, nAt + 1);
        index.AddIndexFieldInfo(new CZxDB2IndexFieldInfo(strColNames.Mid(nAt + 1, nLength), nOrder));
        nAt += 1 + nLength;
    }
}

// Returns the length of the column name that starts at nStart. A name may itself contain + or -,
// so cutting at the next sign is not enough: with the columns A and A-B, the text "+A-B" matches
// both, and the longer one, of length 3, wins. nStart may equal the text's length but not exceed
// it, or substr throws.
int CZxDB2TableInfo::MatchColumnName(const CString& strColNames, int nStart) const
{
    const std::u16string_view rest = strColNames.View().substr(static_cast<std::size_t>(nStart));
    int nBest = -1;
    POSITION pos = GetFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxFieldInfo* pField = GetFieldInfos().GetNext(pos);
        if (pField == nullptr)
            continue;
        const CString strName = pField->GetSrcName();
        const std::size_t nLength = strName.View().size();
        // A match must end at the end of the text or at a sign; otherwise the column ID would
        // match the start of IDX. The size comparison comes first, so rest[nLength] is read only
        // inside the text.
        const bool bEndsAtSign = nLength == rest.size() || (nLength < rest.size() && IsSign(rest[nLength]));
        if (rest.starts_with(strName.View()) && bEndsAtSign && static_cast<int>(nLength) > nBest)
            nBest = static_cast<int>(nLength);
    }
    if (nBest >= 0)
        return nBest;
    // A column this table does not know: its name runs to the next sign.
    const std::size_t nSign = rest.find_first_of(u"+-");
    return static_cast<int>(nSign == std::u16string_view::npos ? rest.size() : nSign);
}

void CZxDB2TableInfo::CreateForeignKeys()
{
    const CString strSchema = RequireConnection().GetDatabaseSchema();
    // These variables carry the current key from one row to the next, since a key of several
    // columns arrives as several rows. The statement's ORDER BY keeps those rows together;
    // scattered, one key would be added more than once. The object itself belongs to the foreign
    // key list.
    CZxDB2ForeignKeyInfo* pKey = nullptr;
    BOOL bSkipKey = FALSE;
    CString strKeyName;
    ForEachRow(CatalogStatement(kForeignKeysSql), [&](IAdoRecordset& rows) {
        const CString strName = Text(rows, u"CONSTNAME");
        // While a key is being skipped pKey stays null, so each of its further rows enters here
        // again and reaches the same decision. For an accepted key of two columns, the first row
        // creates it and adds the first pair, and the second row only adds its pair.
        if (pKey == nullptr || strName != strKeyName)
        {
            strKeyName = strName;
            pKey = nullptr;
            // A key into another schema cannot be made inside this one.
            bSkipKey = Text(rows, u"REFTABSCHEMA") != strSchema;
            if (!bSkipKey)
                pKey = AddForeignKeyFromRow(rows);
        }
        if (pKey != nullptr)
            pKey->AddForeignKeyFieldInfo(
                new CZxDB2ForeignKeyFieldInfo(Text(rows, u"FK_COLNAME"), Text(rows, u"PK_COLNAME")));
    });
}

CZxDB2ForeignKeyInfo* CZxDB2TableInfo::AddForeignKeyFromRow(IAdoRecordset& rows)
{
    auto pKey = std::make_unique<CZxDB2ForeignKeyInfo>();
    const CString strName = Text(rows, u"CONSTNAME");
    pKey->SetName(strName);
    pKey->SetSrcName(strName);
    // The table name is stored without its schema, which loses nothing because CreateForeignKeys
    // lets through only keys that refer to the connection's own schema.
    pKey->SetRefTableName(Text(rows, u"REFTABNAME"));
    pKey->SetActionUpdate(ActionOfRule(Text(rows, u"UPDATERULE")));
    pKey->SetActionDelete(ActionOfRule(Text(rows, u"DELETERULE")));
    CZxDB2ForeignKeyInfo* pAdded = pKey.get();
    AddForeignKey(pKey.release());
    return pAdded;
}

DBTypes CZxDB2TableInfo::GetDBType() const
{
    return DB_DB2;
}

CString CZxDB2TableInfo::GetName() const
{
    return CZxTableInfo::GetName();
}

ZxTypeErrors CZxDB2TableInfo::GetCorrect()
{
    const CZxDatabaseInfo* pDatabase = GetDatabaseInfo();
    if (pDatabase == nullptr)
        return ZX_CORRECT;
    const CString strGarbage = pDatabase->GetGarbageSymbols();
    // The empty set is ruled out before the search. With the symbols $#, the name A#B gives 3 and
    // the name AB gives ZX_CORRECT, as does a table without a database description.
    return !strGarbage.IsEmpty() && GetName().FindOneOf(strGarbage) >= 0 ? 3 : ZX_CORRECT;
}

CZxObjectInfo* CZxDB2TableInfo::Clone(int bOnlySelected) const
{
    // The caller owns the new object.
    return new CZxDB2TableInfo(*this, bOnlySelected);
}

bool CZxDB2TableInfo::operator==(const CZxObjectInfo& other) const
{
    // The qualified call is needed: a plain operator!= would pick the one below, which calls back
    // here without end.
    return !CZxTableInfo::operator!=(other);
}

bool CZxDB2TableInfo::operator!=(const CZxObjectInfo& other) const
{
    return !operator==(other);
}

void CZxDB2TableInfo::Serialize(CZxSerializer* pSerializer)
{
    CZxTableInfo::Serialize(pSerializer);
    // The section is written empty, after the base class's data. UnSerialize enters and leaves it
    // at the same point, so the two must be changed together.
    pSerializer->EnterSection(kSection, TRUE);
    pSerializer->LeaveSection();
}

void CZxDB2TableInfo::UnSerialize(CZxSerializer* pSerializer, CZxClassFactory* pFactory)
{
    CZxTableInfo::UnSerialize(pSerializer, pFactory);
    pSerializer->EnterSection(kSection, FALSE);
    pSerializer->LeaveSection();
}

CString CZxDB2TableInfo::GetCharSet() const
{
    return CString();
}

CString CZxDB2TableInfo::GetExtra() const
{
    return CString();
}
