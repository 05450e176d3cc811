/*
 * Builds the T-SQL text of the insert, update and delete triggers that record changed keys, and
 * fills info objects that describe the table they write to. KeyColumnsOf reads a table's key into
 * the list a CTarget carries; from that list FragmentExpression makes the key text, Keys turns it
 * into a SELECT over inserted or deleted, Mark wraps that SELECT in an UPDATE and an INSERT on the
 * history, and Trigger adds the header and body frame. Nothing is executed and no state is kept
 * here: each trigger method returns text for the caller to run.
 */
#include "CZxMSSQLHistoryStore.h"

#include "CZxFieldInfo.h"
#include "CZxIndexFieldInfo.h"
#include "CZxIndexInfo.h"
#include "history/CZxKeyFragment.h"
#include "CZxMSSQLTypes.h"
#include "CZxTableInfo.h"

namespace
{
// ZxRecordStates as the triggers write them.
const char16_t* const kInserted = u"1";
// These digits are pasted into the SQL as they stand, so the 3 and 2 inside kRevived must stay
// equal to kDeleted and kUpdated.
const char16_t* const kUpdated = u"2";
const char16_t* const kDeleted = u"3";
// A key deleted and written again before the history is read is an update for the other side.
const char16_t* const kRevived = u"CASE h.[record_state] WHEN 3 THEN 2 ELSE h.[record_state] END";

// Returns the pointer it was given, so a Describe method can pass on its result directly. A length
// of 0 goes with types that take none, and -1 stands for (max).
CZxFieldInfo* Describe(CZxFieldInfo* pField, const char16_t* pszName, const char16_t* pszType, int nLength,
                       int bNullable)
{
    pField->SetName(pszName);
    pField->SetSrcName(pszName);
    pField->SetSQLType(pszType);
    pField->SetSQLLength(nLength);
    pField->SetNULLable(bNullable);
    return pField;
}

// The comparison is exact, so the caller passes a normalized type name and the lists hold
// upper-case names.
bool IsOneOf(const CString& strUpper, std::initializer_list<const char16_t*> names)
{
    for (const char16_t* pszName : names)
        if (strUpper == pszName)
            return true;
    return false;
}

// The column's value as text that reads back as the same value: full date-time precision in ISO
// form, all digits of floating and money values, binary values in hex.
CString ValueText(const CString& strColumn, const CString& strType)
{
    const CString strUpper = CZxMSSQLTypes::NormalizeType(strType);
    if (IsOneOf(strUpper, {u"DATETIME", u"SMALLDATETIME", u"DATETIME2", u"DATETIMEOFFSET", u"DATE", u"TIME"}))
        return u"CONVERT(nvarchar(max), " + strColumn + u", 126)";
    // Style 2 matters for money: 1234.5678 gives 1234.5678, while the default style rounds it to
    // 1234.57.
    if (IsOneOf(strUpper, {u"FLOAT", u"REAL", u"MONEY", u"SMALLMONEY"}))
        return u"CONVERT(nvarchar(max), " + strColumn + u", 2)";
    // A plain CONVERT would take the bytes themselves as characters; the function writes them as
    // 0x and hex digits.
    if (IsOneOf(strUpper, {u"BINARY", u"VARBINARY", u"TIMESTAMP", u"ROWVERSION"}))
        return u"CONVERT(nvarchar(max), master.sys.fn_varbintohexstr(" + strColumn + u"))";
    return u"CONVERT(nvarchar(max), " + strColumn + u")";
}

// The ampersand must be replaced first. "a<b&c" becomes "a<b&amp;c" and then "a&lt;b&amp;c";
// replaced last, it would also hit the ampersand of "&lt;" and give "&amp;lt;".
CString EscapedText(const CString& strValue)
{
    return u"REPLACE(REPLACE(REPLACE(" + strValue + u", N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;')";
}

// Each part is quoted alone, so a dot inside a name is not taken for the separator.
CString Qualified(const CString& strSchema, const CString& strName)
{
    return CZxMSSQLTypes::QuoteName(strSchema) + u"." + CZxMSSQLTypes::QuoteName(strName);
}

CString History(const CZxMSSQLHistoryStore::CTarget& target)
{
    return Qualified(target.strSchema, CZxMSSQLHistoryStore::TABLE_NAME);
}

// The key text "pk_date_dest" holds: the fragment itself when the column takes it whole, else the
// long-key mark and the SHA-1 of the key values' own SHA-1s. Each value is hashed alone, so no
// input nears HASHBYTES' 8000 bytes before SQL Server 2016: an index key holds at most 1700.
CString StoredKey(const CZxMSSQLHistoryStore::CTarget& target, const CString& strAlias)
{
    // The hashes are joined as bytes, 20 per key column, and hashed once more. ISNULL is needed
    // because one NULL would make the whole sum NULL, and "pk_date_dest" is not nullable. A NULL
    // value hashes like an empty text, just as both give the same fragment.
    CString strHashes;
    for (const CZxMSSQLHistoryStore::CKeyColumn& key : target.keys)
    {
        if (!strHashes.IsEmpty())
            strHashes += u" + ";
        strHashes += u"HASHBYTES('SHA1', ISNULL("
            + ValueText(strAlias + u"." + CZxMSSQLTypes::QuoteName(key.strName), key.strType) + u", N''))";
    }
    CString strBytes;
    // DATALENGTH counts bytes and nvarchar takes two per character, so the limit is 2 * 322 = 644:
    // a fragment of 322 characters is stored whole, one of 323 (646 bytes) is replaced by its
    // digest.
    strBytes.Format(u"%d", 2 * CZxMSSQLHistoryStore::KEY_TEXT_LENGTH);
    return u"CASE WHEN DATALENGTH(x.[pk]) <= " + strBytes + u" THEN x.[pk] ELSE N'" + CZxKeyFragment::LONG_KEY_MARK
        + u"' + master.sys.fn_varbintohexstr(HASHBYTES('SHA1', " + strHashes + u")) END";
}

// Each changed row's key: its fragment as [pk] and what "pk_date_dest" holds for it as [dest].
CString Keys(const CZxMSSQLHistoryStore::CTarget& target, const char16_t* pszAlias, const char16_t* pszTable,
             bool bDistinct)
{
    // CROSS APPLY gives the fragment the name x.[pk], which the CASE from StoredKey refers to; the
    // alias x must therefore stay the same in both. pszAlias has to name the same row source in
    // the fragment, the hashes and the FROM.
    return CString(u"SELECT ") + (bDistinct ? u"DISTINCT " : u"") + u"x.[pk], " + StoredKey(target, pszAlias)
        + u" AS [dest] FROM " + pszTable + u" AS " + pszAlias + u" CROSS APPLY (SELECT "
        + CZxMSSQLHistoryStore::FragmentExpression(target, pszAlias) + u" AS [pk]) AS x";
}

// Marks every key of the set: its history row gets the time and strExisting as its state, a key
// without one gets a new row in state pszNew.
CString Mark(const CZxMSSQLHistoryStore::CTarget& target, const CString& strKeys, const CString& strExisting,
             const char16_t* pszNew)
{
    // Both statements match on table name and stored key, the columns of the history's primary
    // key. The UPDATE handles keys that already have a row, and NOT EXISTS keeps the INSERT from
    // adding them a second time. With kRevived as strExisting, a key in state 1 that is updated
    // stays 1; once deleted it is 3, and written again it becomes 2.
    const CString strHistory = History(target);
    const CString strTable = CZxMSSQLTypes::FormatString(target.strTable, TRUE);
    const CString strMatch = u"h.[table_name] = " + strTable + u" AND h.[pk_date_dest] = c.[dest]";
    return u"    UPDATE h SET [timemark] = GETDATE(), [record_state] = " + strExisting + u"\n"
        + u"        FROM " + strHistory + u" AS h\n"
        + u"        JOIN (" + strKeys + u") AS c ON " + strMatch + u";\n"
        + u"    INSERT INTO " + strHistory
        + u" ([timemark], [table_name], [pk_date_src], [pk_date_dest], [record_state])\n"
        + u"        SELECT GETDATE(), " + strTable + u", c.[pk], c.[dest], " + pszNew + u"\n"
        + u"        FROM (" + strKeys + u") AS c\n"
        + u"        WHERE NOT EXISTS (SELECT * FROM " + strHistory + u" AS h WHERE " + strMatch + u");\n";
}

// CREATE fails when the trigger exists and ALTER when it does not, so bExists has to reflect the
// database at the time the text runs. SQL Server fires the trigger once per statement with all its
// rows, even when there are none; the body then finds no keys and changes nothing. NOCOUNT keeps
// the row counts of the history writes from reaching the client along with those of the user's
// statement.
CString Trigger(const CZxMSSQLHistoryStore::CTarget& target, const CString& strTrigger, int bExists,
                const char16_t* pszEvent, const CString& strBody)
{
    return CString(bExists ? u"ALTER" : u"CREATE") + u" TRIGGER " + Qualified(target.strSchema, strTrigger) + u" ON "
        + Qualified(target.strSchema, target.strTable) + u" AFTER " + pszEvent + u" AS\n"
        + u"BEGIN\n"
        + u"    SET NOCOUNT ON;\n"
        + strBody
        + u"END\n";
}
}

CZxTableInfo* CZxMSSQLHistoryStore::DescribeTable(CZxTableInfo* pTable)
{
    pTable->SetName(TABLE_NAME);
    pTable->SetSrcName(TABLE_NAME);
    return pTable;
}

CZxFieldInfo* CZxMSSQLHistoryStore::DescribeTimeMark(CZxFieldInfo* pField)
{
    return Describe(pField, u"timemark", u"datetime", 0, FALSE);
}

CZxFieldInfo* CZxMSSQLHistoryStore::DescribeTableName(CZxFieldInfo* pField)
{
    return Describe(pField, u"table_name", u"nvarchar", 128, FALSE);
}

CZxFieldInfo* CZxMSSQLHistoryStore::DescribeKeySource(CZxFieldInfo* pField)
{
    return Describe(pField, u"pk_date_src", u"nvarchar", -1, TRUE);
}

// The length is tied to the index limit: 322 characters take 644 bytes and the 128 of "table_name"
// take 256, together exactly 900. Making either column wider breaks that limit.
CZxFieldInfo* CZxMSSQLHistoryStore::DescribeKeyDestination(CZxFieldInfo* pField)
{
    return Describe(pField, u"pk_date_dest", u"nvarchar", KEY_TEXT_LENGTH, FALSE);
}

CZxFieldInfo* CZxMSSQLHistoryStore::DescribeRecordState(CZxFieldInfo* pField)
{
    return Describe(pField, u"record_state", u"smallint", 0, FALSE);
}

// Sets the name and the flags only; the key's columns are not added here.
CZxIndexInfo* CZxMSSQLHistoryStore::DescribePrimaryKey(CZxIndexInfo* pIndex)
{
    pIndex->SetName(KEY_NAME);
    pIndex->SetSrcName(KEY_NAME);
    pIndex->SetPrimaryKey(TRUE);
    pIndex->SetUnique(TRUE);
    return pIndex;
}

std::vector<CZxMSSQLHistoryStore::CKeyColumn> CZxMSSQLHistoryStore::KeyColumnsOf(CZxTableInfo& table)
{
    std::vector<CKeyColumn> keys;
    CZxIndexInfo* pIndex = table.GetKeyIndex();
    // A table without a key gives an empty list. No trigger can be built from it, because the key
    // expressions would then be empty text.
    if (!pIndex)
        return keys;
    const CList<CZxIndexFieldInfo*>& fields = pIndex->GetIndexFieldInfos();
    for (POSITION pos = fields.GetHeadPosition(); pos;)
    {
        const CZxIndexFieldInfo* pColumn = fields.GetNext(pos);
        // The field ID takes precedence; the name is used only by a column that has no ID.
        CZxFieldInfo* pField = pColumn->GetFieldID().IsEmpty() ? table.GetFieldInfoByName(pColumn->GetFieldName())
                                                               : table.GetFieldInfoByID(pColumn->GetFieldID());
        if (pField && pField->GetSelected())
            keys.push_back({pField->GetName(), pField->GetSQLType()});
    }
    return keys;
}

CString CZxMSSQLHistoryStore::FragmentExpression(const CTarget& target, const CString& strAlias)
{
    // For key columns Id = 5 and Code = 'a<b', with names that EncodeName leaves as they are, the
    // expression yields <Id>5</Id><Code>a&lt;b</Code>. The elements follow the order of
    // target.keys, so the same columns in another order would give a different key text for the
    // same row.
    CString strExpression;
    for (const CKeyColumn& key : target.keys)
    {
        const CString strElement = CZxKeyFragment::EncodeName(key.strName);
        const CString strValue = ValueText(strAlias + u"." + CZxMSSQLTypes::QuoteName(key.strName), key.strType);
        if (!strExpression.IsEmpty())
            strExpression += u" + ";
        // Without ISNULL a single NULL key value would turn the whole concatenation into NULL.
        strExpression += u"N'<" + strElement + u">' + ISNULL(" + EscapedText(strValue) + u", N'') + N'</"
            + strElement + u">'";
    }
    return strExpression;
}

// A key new to the history gets state 1; one whose history row says deleted becomes an update.
CString CZxMSSQLHistoryStore::InsertTrigger(const CTarget& target, const CString& strTrigger, int bExists)
{
    const CString strKeys = Keys(target, u"i", u"inserted", true);
    return Trigger(target, strTrigger, bExists, u"INSERT", Mark(target, strKeys, kRevived, kInserted));
}

// Splits the statement's keys into three sets that share no key. If an update changes key 1 to 2
// and key 2 to 3, inserted holds {2, 3} and deleted {1, 2}: 2 is in both and counts as updated, 1
// is only in deleted, 3 only in inserted. INTERSECT and EXCEPT drop duplicates themselves, so the
// key lists are built without DISTINCT.
CString CZxMSSQLHistoryStore::UpdateTrigger(const CTarget& target, const CString& strTrigger, int bExists)
{
    const CString strNew = Keys(target, u"i", u"inserted", false);
    const CString strOld = Keys(target, u"d", u"deleted", false);
    return Trigger(target, strTrigger, bExists, u"UPDATE",
                   Mark(target, strNew + u" INTERSECT " + strOld, kRevived, kUpdated)
                       + Mark(target, strOld + u" EXCEPT " + strNew, kDeleted, kDeleted)
                       + Mark(target, strNew + u" EXCEPT " + strOld, kRevived, kInserted));
}

// The deleted state replaces whatever the key's row held, even an insert that has not been read
// yet.
CString CZxMSSQLHistoryStore::DeleteTrigger(const CTarget& target, const CString& strTrigger, int bExists)
{
    const CString strKeys = Keys(target, u"d", u"deleted", true);
    return Trigger(target, strTrigger, bExists, u"DELETE", Mark(target, strKeys, kDeleted, kDeleted));
}
