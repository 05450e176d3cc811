/*
 * Applies row changes to a fake table and then plays the part of its triggers. Write checks
 * foreign keys, changes the rows and passes the same old and new row to Capture, which decides
 * whether a trigger fires and which states to record. Mark then updates or adds the entry for that
 * table and key in the history store. The functions keep no state of their own and take no lock,
 * so callers hold the server's lock around them.
 */
#include "CFakeHistory.h"

#include <algorithm>
#include <functional>
#include <string>

#include "CFakeException.h"
#include "CTestFieldInfo.h"
#include "CTestIndexFieldInfo.h"
#include "CTestIndexInfo.h"
#include "CTestTableInfo.h"

namespace
{
const char16_t* const kHistoryStore = u"history_store";
constexpr int STATE_INSERTED = 1;
constexpr int STATE_UPDATED = 2;
constexpr int STATE_DELETED = 3;

// NULL and an empty string give the same text, so a caller that must tell them apart also compares
// IsNULL.
CString TextOf(const CZxVariant& value)
{
    return value.IsNULL() ? CString() : CString(value.GetWString());
}

// The element name of a column as the SQL Server triggers write it: ASCII letters, and digits
// after the first unit, stay; every other unit is "_" and four upper-case hex digits.
CString ElementName(const CString& strName)
{
    // For example, "order id" becomes "order_0020id", and "1st" becomes "_0031st" because a digit
    // may not come first.
    CString strElement;
    for (int i = 0; i < strName.GetLength(); ++i)
    {
        const char16_t ch = strName[i];
        const bool bLetter = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
        if (bLetter || (i > 0 && ch >= u'0' && ch <= u'9'))
            strElement += ch;
        else
            strElement.AppendFormat(u"_%04X", static_cast<unsigned>(ch));
    }
    return strElement;
}

// The value as the triggers' REPLACE calls escape it, "&" first.
CString ElementText(CString strValue)
{
    // Replaced later, it would also hit the ampersands of the other escapes and turn "&lt;" into
    // "&amp;lt;".
    strValue.Replace(u"&", u"&amp;");
    strValue.Replace(u"<", u"&lt;");
    strValue.Replace(u">", u"&gt;");
    return strValue;
}
} // namespace

// Joins one element per key column in key order: an "id" of 7 and a "code" of A&B give
// "<id>7</id><code>A&amp;B</code>". A table without a key gives an empty text.
CString CFakeHistory::KeyOf(const CFakeTable& table, const CRow& row)
{
    CString strKey;
    for (int nColumn : table.KeyColumns())
    {
        const CString strElement = ElementName(table.columns[static_cast<std::size_t>(nColumn)].strName);
        strKey += u"<" + strElement + u">" + ElementText(TextOf(row[static_cast<std::size_t>(nColumn)])) + u"</" +
                  strElement + u">";
    }
    return strKey;
}

CString CFakeHistory::StoredKey(const CFakeTable& history, const CString& strKey)
{
    // The column must exist, since a position of -1 would index out of range; Mark checks this
    // before it calls. A length of zero or less means no limit.
    const int nLength = history.columns[static_cast<std::size_t>(history.FindColumn(u"pk_date_dest"))].nLength;
    if (nLength <= 0 || strKey.GetLength() <= nLength)
        return strKey;
    // The mark has 26 characters, ten of text and sixteen hex digits. std::hash is only sure to
    // repeat within one run of the program, so tests should compute the mark through this function
    // and not store it.
    CString strMark;
    strMark.Format(u"#long key %016llX",
                   static_cast<unsigned long long>(std::hash<std::u16string_view>{}(strKey.View())));
    return strMark;
}

void CFakeHistory::Write(CFakeDatabase& database, CFakeTable& table, const CRow* pOld, const CRow* pNew,
                         const CString& strNow)
{
    // Comes before any change, so a refused row leaves both the table and the history untouched.
    if (pNew != nullptr)
        database.CheckKeys(table, *pNew);
    if (pOld != nullptr)
    {
        // A positioned change finds its row by the key, as a server does; a row gone meanwhile
        // is left alone.
        const std::vector<int> key = table.KeyColumns();
        const auto found = std::ranges::find_if(table.rows, [&](const CRow& row) {
            // Without a key the whole row has to be equal, and the first such row is taken.
            if (key.empty())
                return row == *pOld;
            return std::ranges::all_of(key, [&](int n) {
                return TextOf(row[static_cast<std::size_t>(n)]) == TextOf((*pOld)[static_cast<std::size_t>(n)]) &&
                       row[static_cast<std::size_t>(n)].IsNULL() == (*pOld)[static_cast<std::size_t>(n)].IsNULL();
            });
        });
        // Leaves before Capture, so a change that found no row writes no history either.
        if (found == table.rows.end())
            return;
        if (pNew != nullptr)
            *found = *pNew;
        else
            table.rows.erase(found);
    }
    else if (pNew != nullptr)
        table.rows.push_back(*pNew);
    Capture(database, table, pOld, pNew, strNow);
}

void CFakeHistory::Capture(CFakeDatabase& database, const CFakeTable& table, const CRow* pOld, const CRow* pNew,
                           const CString& strNow)
{
    CFakeTable* pHistory = database.FindTable(kHistoryStore);
    // Changes to the store itself are not captured, and a table without a key has nothing to
    // identify its rows by.
    if (pHistory == nullptr || pHistory == &table || table.KeyColumns().empty())
        return;
    // One trigger per kind of change: an insert into "orders" is captured only if "a_i_orders" is
    // among the table's triggers.
    const CString strPrefix = pOld == nullptr ? u"a_i_" : (pNew == nullptr ? u"a_d_" : u"a_u_");
    if (!table.triggers.contains(strPrefix + table.strName))
        return;
    const CString strOld = pOld != nullptr ? KeyOf(table, *pOld) : CString();
    const CString strNew = pNew != nullptr ? KeyOf(table, *pNew) : CString();
    // A changed key counts as two events: moving id 5 to 6 marks "<id>5</id>" deleted and
    // "<id>6</id>" inserted.
    if (pOld != nullptr && pNew != nullptr && strOld == strNew)
        Mark(*pHistory, table.strName, strNew, STATE_UPDATED, strNow);
    else
    {
        if (pOld != nullptr)
            Mark(*pHistory, table.strName, strOld, STATE_DELETED, strNow);
        if (pNew != nullptr)
            Mark(*pHistory, table.strName, strNew, STATE_INSERTED, strNow);
    }
}

void CFakeHistory::Mark(CFakeTable& history, const CString& strTable, const CString& strKey, int nState,
                        const CString& strNow)
{
    const int nTime = history.FindColumn(u"timemark");
    const int nTable = history.FindColumn(u"table_name");
    const int nSrc = history.FindColumn(u"pk_date_src");
    const int nDest = history.FindColumn(u"pk_date_dest");
    const int nState0 = history.FindColumn(u"record_state");
    if (std::min({nTime, nTable, nSrc, nDest, nState0}) < 0)
        throw CFakeException(u"The history store lacks a column.");
    const CZxVariant time(strNow, DT_DATETIME);
    const CString strStored = StoredKey(history, strKey);
    for (CRow& row : history.rows)
    {
        // Matched on the stored form, so a long key finds its earlier entry through its mark.
        if (TextOf(row[nTable]) != strTable || TextOf(row[nDest]) != strStored)
            continue;
        row[nTime] = time;
        const int nWas = static_cast<int>(row[nState0].GetDouble());
        // A deletion wins over what was there; any other change turns 3 into 2 and keeps the rest.
        // So 1 then an update stays 1, 3 then an insert gives 2, and 2 then a delete gives 3.
        const int nNow = nState == STATE_DELETED ? STATE_DELETED : (nWas == STATE_DELETED ? STATE_UPDATED : nWas);
        row[nState0] = CZxVariant(static_cast<short>(nNow), DT_NUMBER);
        return;
    }
    CRow row(history.columns.size());
    row[nTime] = time;
    row[nTable] = CZxVariant(strTable, DT_TEXT);
    // The source column gets the full key text even where the destination column holds only the
    // mark.
    row[nSrc] = CZxVariant(strKey, DT_TEXT);
    row[nDest] = CZxVariant(strStored, DT_TEXT);
    row[nState0] = CZxVariant(static_cast<short>(nState), DT_NUMBER);
    history.rows.push_back(row);
}

// Nothing here keeps the new object, so the caller has to release it; the same goes for the three
// functions below.
CZxTableInfo* CFakeHistory::CreateTableInfo()
{
    auto* pTable = new CTestTableInfo();
    pTable->SetName(kHistoryStore);
    pTable->SetSrcName(kHistoryStore);
    return pTable;
}

CZxFieldInfo* CFakeHistory::CreateField(const char16_t* pszName, const char16_t* pszType, int nLength)
{
    auto* pField = new CTestFieldInfo();
    pField->SetName(pszName);
    pField->SetSrcName(pszName);
    pField->SetSQLType(pszType);
    pField->SetSQLLength(nLength);
    return pField;
}

CZxIndexInfo* CFakeHistory::CreateKey()
{
    auto* pKey = new CTestIndexInfo();
    pKey->SetName(u"PK_history_store");
    pKey->SetPrimaryKey(1);
    pKey->SetUnique(1);
    return pKey;
}

CZxIndexFieldInfo* CFakeHistory::CreateKeyColumn()
{
    return new CTestIndexFieldInfo();
}
