/*
 * Keeps an ordered list of calls as plain texts with canned answers and plays it back against the
 * code under test. The Expect methods append texts; the Take methods build the text of the actual
 * call with the same helpers and prefixes and hand it to Take. Take compares it with the next
 * entry only, so order matters, and moves the shared position m_nNext on. A mismatch goes through
 * Unexpected and leftover entries through Verify, with m_bVerified keeping the two from both
 * reporting.
 */
#include "CAdoScript.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CAdoException.h"
#include "CNumberText.h"

namespace
{
// The prefix is part of the compared text, so a Prepare of some SQL does not match an Execute
// expected for the same SQL.
const char16_t kOpen[] = u"Open: ";
const char16_t kStatement[] = u"Execute: ";
const char16_t kTables[] = u"Tables: ";
const char16_t kPrepare[] = u"Prepare: ";
const char16_t kCommand[] = u"Run command: ";

CString TablesText(const CString& strSchema, const CString& strTableTypes)
{
    // The brackets make an empty or blank-padded name visible: an empty schema reads schema=[].
    return CString(kTables) + u"schema=[" + strSchema + u"] types=[" + strTableTypes + u"]";
}

CString CatalogText(AdoCatalog nCatalog, const CString& strSchema, const CString& strTable)
{
    CString strText;
    strText.Format(u"Catalog %d: schema=[%s] table=[%s]", static_cast<int>(nCatalog), strSchema, strTable);
    return strText;
}

CString InfoText(AdoInfo nInfo)
{
    CString strText;
    strText.Format(u"Info %d", static_cast<int>(nInfo));
    return strText;
}

CString TransactionText(CAdoScript::Transaction nStep)
{
    switch (nStep)
    {
    case CAdoScript::TRANSACTION_BEGIN:
        return u"Begin transaction";
    case CAdoScript::TRANSACTION_COMMIT:
        return u"Commit";
    case CAdoScript::TRANSACTION_ROLLBACK:
        // Rollback leaves the switch so that the function returns a text on every path.
        break;
    }
    return u"Roll back";
}

CString CommandText(const CString& strSql, const CString& strValues)
{
    return CString(kCommand) + strSql + u" <- " + strValues;
}

// The characters around nAt, made visible, with a caret line under nAt.
std::string ShowAround(const CString& strText, int nAt)
{
    // The window holds up to 40 characters before nAt and 40 from it on: nAt 100 shows 60 to 139,
    // nAt 10 shows 0 to 49.
    const int nFirst = std::max(0, nAt - 40);
    return CAdoScript::Visible(strText.Mid(nFirst, nAt - nFirst + 40));
}
} // namespace

CAdoScript::~CAdoScript()
{
    Verify();
}

CAdoScript::CCall& CAdoScript::Append(const CString& strText)
{
    // The reference points into the vector, so it holds only until the next Append, which may move
    // the entries.
    CCall& call = m_calls.emplace_back();
    call.strText = strText;
    return call;
}

CAdoScript& CAdoScript::ExpectOpen(const CString& strConnectionString)
{
    Append(kOpen + strConnectionString);
    return *this;
}

CAdoScript& CAdoScript::ExpectStatement(const CString& strSql, const CAdoRows& rows, LONGLONG nRowCount)
{
    CCall& call = Append(kStatement + strSql);
    // The entry keeps its own copy of the rows, so a test may pass a temporary.
    call.rows = rows;
    call.nRowCount = nRowCount;
    return *this;
}

CAdoScript& CAdoScript::ExpectTables(const CString& strSchema, std::vector<CString> names, const CString& strTableTypes)
{
    Append(TablesText(strSchema, strTableTypes)).names = std::move(names);
    return *this;
}

CAdoScript& CAdoScript::ExpectCatalog(AdoCatalog nCatalog, const CString& strSchema, const CString& strTable,
                                      const CAdoRows& rows)
{
    Append(CatalogText(nCatalog, strSchema, strTable)).rows = rows;
    return *this;
}

CAdoScript& CAdoScript::ExpectInfo(AdoInfo nInfo, const CString& strAnswer)
{
    Append(InfoText(nInfo)).strAnswer = strAnswer;
    return *this;
}

const CAdoRows& CAdoScript::TakeCatalog(AdoCatalog nCatalog, const CString& strSchema, const CString& strTable)
{
    return Take(CatalogText(nCatalog, strSchema, strTable)).rows;
}

const CString& CAdoScript::TakeInfo(AdoInfo nInfo)
{
    return Take(InfoText(nInfo)).strAnswer;
}

CAdoScript& CAdoScript::ExpectPrepare(const CString& strSql)
{
    Append(kPrepare + strSql);
    return *this;
}

CAdoScript& CAdoScript::ExpectCommand(const CString& strSql, const CString& strValues, LONGLONG nRowCount)
{
    Append(CommandText(strSql, strValues)).nRowCount = nRowCount;
    return *this;
}

CAdoScript& CAdoScript::Fails(const CString& strMessage, const CString& strSqlState, long nNativeError)
{
    // back() on an empty vector is undefined, so a misplaced Fails is stopped here.
    if (m_calls.empty())
        throw std::logic_error("CAdoScript::Fails needs an expectation before it");
    CCall& call = m_calls.back();
    // The answer set by the Expect method stays stored but is not delivered, because Take throws
    // first.
    call.bFails = TRUE;
    call.strErrorMessage = strMessage;
    call.strSqlState = strSqlState;
    call.nNativeError = nNativeError;
    return *this;
}

void CAdoScript::Unexpected(const CString& strText)
{
    std::string strReport = "Ado call " + std::to_string(m_nNext + 1) + " was not expected";
    if (m_nNext < m_calls.size())
    {
        const CString& strExpected = m_calls[m_nNext].strText;
        // With both ends given, the comparison stops at the end of the shorter text. If the actual
        // text is only the beginning of the expected one, nAt is the actual length; Commit against
        // Begin transaction gives 0.
        const auto mismatch = std::mismatch(strExpected.Str().begin(), strExpected.Str().end(),
                                            strText.Str().begin(), strText.Str().end());
        const int nAt = static_cast<int>(mismatch.first - strExpected.Str().begin());
        strReport += ": it differs from the script at character " + std::to_string(nAt) +
                     "\n  expected: ..." + ShowAround(strExpected, nAt) +
                     "\n  actual:   ..." + ShowAround(strText, nAt) +
                     "\n  whole expected: " + Visible(strExpected) + "\n  whole actual:   " + Visible(strText);
    }
    else
    {
        strReport += " (the script is complete)\n  actual: " + Visible(strText);
    }
    ADD_FAILURE() << strReport;
    // One report per test is enough: the calls left behind follow from this one.
    m_bVerified = TRUE;
    // m_nNext has not moved, so if the code under test swallows this exception, its next call is
    // compared with the same entry.
    throw CAdoException(0, u"Unexpected call of the scripted Ado connection.");
}

const CAdoScript::CCall& CAdoScript::Take(const CString& strText)
{
    // The range test runs first, so an exhausted script is not indexed. Unexpected does not
    // return, so below this point the entry matches.
    if (m_nNext >= m_calls.size() || m_calls[m_nNext].strText != strText)
        Unexpected(strText);
    const CCall& call = m_calls[m_nNext++];
    // The position has already moved, so a scripted error counts as a call made and Verify does
    // not list it.
    if (call.bFails)
        throw CAdoException({CAdoDiagnostic(call.strSqlState, call.nNativeError, call.strErrorMessage)});
    return call;
}

const CAdoRows& CAdoScript::TakeStatement(const CString& strSql)
{
    return Take(kStatement + strSql).rows;
}

LONGLONG CAdoScript::TakeStatementCount(const CString& strSql)
{
    // The text is the same as in TakeStatement, so one ExpectStatement serves either call, each
    // taking its own part of the answer.
    return Take(kStatement + strSql).nRowCount;
}

CAdoScript& CAdoScript::ExpectTransaction(Transaction nStep)
{
    Append(TransactionText(nStep));
    return *this;
}

void CAdoScript::TakeTransaction(Transaction nStep)
{
    Take(TransactionText(nStep));
}

void CAdoScript::TakeOpen(const CString& strConnectionString)
{
    Take(kOpen + strConnectionString);
}

const std::vector<CString>& CAdoScript::TakeTables(const CString& strSchema, const CString& strTableTypes)
{
    return Take(TablesText(strSchema, strTableTypes)).names;
}

void CAdoScript::TakePrepare(const CString& strSql)
{
    Take(kPrepare + strSql);
}

LONGLONG CAdoScript::TakeCommand(const CString& strSql, const CString& strValues)
{
    return Take(CommandText(strSql, strValues)).nRowCount;
}

void CAdoScript::Verify()
{
    if (m_bVerified)
        return;
    // Set before reporting, so a test that calls Verify itself gets no second report from the
    // destructor.
    m_bVerified = TRUE;
    if (IsComplete())
        return;
    std::string strReport = "expected Ado calls that never came:";
    // With three entries and m_nNext at 1, entries 2 and 3 are listed, counted from one as in
    // Unexpected.
    for (std::size_t n = m_nNext; n < m_calls.size(); ++n)
        strReport += "\n  " + std::to_string(n + 1) + ": " + Visible(m_calls[n].strText);
    ADD_FAILURE() << strReport;
}

CString CAdoScript::RenderValues(const std::vector<CAdoValue>& values)
{
    CString strText = u"(";
    for (std::size_t n = 0; n < values.size(); ++n)
    {
        if (n > 0)
            strText += u", ";
        const CAdoValue& value = values[n];
        // A NULL is written without its kind, so a NULL integer and a NULL text compare equal.
        if (value.IsNull())
        {
            strText += u"NULL";
            continue;
        }
        switch (value.GetKind())
        {
        case ADO_VALUE_INTEGER:
            strText.AppendFormat(u"%I64d", value.GetInteger());
            break;
        case ADO_VALUE_DOUBLE:
            strText += CNumberText::FromDouble(value.GetDouble());
            break;
        // Decimals stay unquoted, which tells the number 12.50 from the text '12.50'.
        case ADO_VALUE_DECIMAL:
            strText += value.GetText();
            break;
        case ADO_VALUE_TEXT:
        {
            CString strQuoted = value.GetText();
            // Doubling the quotes marks where a text really ends: O'Brien becomes 'O''Brien', so a
            // text holding quotes and commas cannot pass for two values.
            strQuoted.Replace(u"'", u"''");
            strText += u"'" + strQuoted + u"'";
            break;
        }
        case ADO_VALUE_BINARY:
            strText += u"X'";
            // Each byte takes two digits: the bytes 0A FF give X'0aff', and an empty value gives
            // X''.
            for (BYTE byte : value.GetBinary())
                strText.AppendFormat(u"%02x", static_cast<unsigned>(byte));
            strText += u"'";
            break;
        case ADO_VALUE_DATETIME:
            strText += u"{ts '" + value.GetText() + u"'}";
            break;
        }
    }
    return strText + u")";
}

std::string CAdoScript::Visible(const CString& strText)
{
    CString strVisible;
    for (char16_t ch : strText.Str())
    {
        switch (ch)
        {
        case u'\t': strVisible += u"\\t"; break;
        case u'\n': strVisible += u"\\n"; break;
        case u'\r': strVisible += u"\\r"; break;
        // The backslash is doubled so that a real tab, shown as \t, differs from a backslash
        // followed by the letter t.
        case u'\\': strVisible += u"\\\\"; break;
        default:
            // The remaining control characters appear by code, so character 1 becomes \x01.
            if (ch < 0x20)
                strVisible.AppendFormat(u"\\x%02X", static_cast<unsigned>(ch));
            else
                strVisible += ch;
        }
    }
    // Trailing blanks would vanish in a report.
    return (strVisible + u"|").ToUtf8();
}
