#include "CExpectedScript.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace
{
// Statements holding one of these texts are left out of a Derby run.
const char* const kStatementsDerbyLacks[] = {
    " IMMEDIATE;",           // TRUNCATE TABLE ... IMMEDIATE
    " RENAME COLUMN ",       // ALTER TABLE ... RENAME COLUMN (Derby has only RENAME COLUMN t.c TO n)
};
// A bare NULL column attribute, which Derby does not accept; nullable is its default anyway.
const char kBareNull[] = " NULL ";

std::string DataFolder()
{
    if (const char* pszFolder = std::getenv("ORVANE_TEST_DATA"); pszFolder != nullptr && *pszFolder != '\0')
        return pszFolder;
    // A test program started by hand, outside ctest.
    return ORVANE_TEST_DATA_DIR;
}

void ReplaceAll(std::string& strText, const std::string& strFrom, const std::string& strTo)
{
    if (strFrom.empty())
        return;
    for (std::size_t nPos = strText.find(strFrom); nPos != std::string::npos; nPos = strText.find(strFrom, nPos))
    {
        strText.replace(nPos, strFrom.size(), strTo);
        nPos += strTo.size();
    }
}

std::string Placeholder(const std::string& strName)
{
    return "${" + strName + "}";
}

// A line with its control characters and line end written out.
std::string Visible(const std::string& strLine)
{
    std::string strResult;
    for (const char ch : strLine)
    {
        if (ch == '\r')
            strResult += "\\r";
        else if (ch == '\t')
            strResult += "\\t";
        else if (static_cast<unsigned char>(ch) < 0x20)
            strResult += "\\x" + std::string(1, "0123456789ABCDEF"[ch >> 4]) + "0123456789ABCDEF"[ch & 15];
        else
            strResult += ch;
    }
    return strResult;
}

// Line nLine (from 0) of a text, without its '\n'; "(end of text)" past the last one.
std::string LineOf(const std::string& strText, std::size_t nLineStart)
{
    if (nLineStart >= strText.size())
        return "(end of text)";
    const std::size_t nEnd = strText.find('\n', nLineStart);
    return Visible(strText.substr(nLineStart, nEnd == std::string::npos ? std::string::npos : nEnd - nLineStart)) +
           (nEnd == std::string::npos ? "" : "\\n");
}

// Characters, not bytes, from the start of the line: UTF-8 continuation bytes do not count.
std::size_t CharacterColumn(const std::string& strText, std::size_t nLineStart, std::size_t nAt)
{
    std::size_t nColumn = 1;
    for (std::size_t n = nLineStart; n < nAt; ++n)
        nColumn += (static_cast<unsigned char>(strText[n]) & 0xC0) != 0x80;
    return nColumn;
}
} // namespace

CExpectedScript::CExpectedScript(std::string strName, CValues values)
    : m_strName(std::move(strName))
    , m_values(std::move(values))
{
    std::ifstream file(GetPath(), std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read the expected script " + GetPath());
    std::ostringstream text;
    text << file.rdbuf();
    m_strText = text.str();
    for (const auto& [strPlaceholder, strValue] : m_values)
        ReplaceAll(m_strText, Placeholder(strPlaceholder), strValue);
}

std::string CExpectedScript::GetPath() const
{
    return DataFolder() + "/" + m_strName;
}

testing::AssertionResult CExpectedScript::Matches(const std::string& strActual) const
{
    if (strActual == m_strText)
        return testing::AssertionSuccess();
    testing::AssertionResult result = testing::AssertionFailure();
    result << "the script differs from " << GetPath() << " at " << DescribeDifference(m_strText, strActual);
    if (const char* pszUpdate = std::getenv("ORVANE_UPDATE_SCRIPTS"); pszUpdate != nullptr && *pszUpdate == '1')
    {
        std::string strFile = strActual;
        for (const auto& [strPlaceholder, strValue] : m_values)
            ReplaceAll(strFile, strValue, Placeholder(strPlaceholder));
        std::ofstream(GetPath(), std::ios::binary | std::ios::trunc) << strFile;
        result << "\n(the file now holds the actual script)";
    }
    return result;
}

testing::AssertionResult CExpectedScript::RunsInDerby(const std::vector<std::string>& queries,
                                                      CDerbyRunner::CResult* pResult) const
{
    const CDerbyRunner runner;
    // A script that was not run is not known to run: the caller skips first (ORVANE_REQUIRE_TOOL).
    if (!runner.GetMissing().empty())
        return testing::AssertionFailure() << GetPath() << " not run in Derby: " << runner.GetMissing();
    int nLeftOut = 0;
    CDerbyRunner::CResult result = runner.RunText(CDerbyRunner::WithChrFunction(DerbyForm(m_strText, nLeftOut)), queries);
    const std::vector<std::string> errors = result.DescribeErrors();
    testing::AssertionResult outcome = errors.empty() ? testing::AssertionSuccess() : testing::AssertionFailure();
    outcome << GetPath() << " in Derby (" << nLeftOut << " statements left out)";
    for (const std::string& strError : errors)
        outcome << "\n  " << strError;
    if (pResult != nullptr)
        *pResult = std::move(result);
    return outcome;
}

std::string CExpectedScript::DerbyForm(const std::string& strScript, int& nLeftOut)
{
    std::string strResult;
    nLeftOut = 0;
    std::size_t nStart = 0;
    while (nStart < strScript.size())
    {
        std::size_t nEnd = strScript.find('\n', nStart);
        nEnd = nEnd == std::string::npos ? strScript.size() : nEnd + 1;
        std::string strLine = strScript.substr(nStart, nEnd - nStart);
        nStart = nEnd;
        bool bLacking = false;
        for (const char* pszForm : kStatementsDerbyLacks)
            bLacking = bLacking || strLine.find(pszForm) != std::string::npos;
        if (bLacking)
        {
            ++nLeftOut;
            continue;
        }
        for (std::size_t nPos = strLine.find(kBareNull); nPos != std::string::npos; nPos = strLine.find(kBareNull, nPos))
        {
            if (nPos >= 4 && strLine.compare(nPos - 4, 4, " NOT") == 0)
                nPos += 1;
            else
                strLine.erase(nPos, 5);
        }
        strResult += strLine;
    }
    return strResult;
}

std::string CExpectedScript::DescribeDifference(const std::string& strExpected, const std::string& strActual)
{
    std::size_t nAt = 0;
    std::size_t nLine = 1;
    std::size_t nLineStart = 0;
    while (nAt < strExpected.size() && nAt < strActual.size() && strExpected[nAt] == strActual[nAt])
    {
        if (strExpected[nAt] == '\n')
        {
            ++nLine;
            nLineStart = nAt + 1;
        }
        ++nAt;
    }
    if (nAt == strExpected.size() && nAt == strActual.size())
        return std::string();
    const std::size_t nColumn = CharacterColumn(strExpected, nLineStart, nAt);
    return "line " + std::to_string(nLine) + ", character " + std::to_string(nColumn) +
           "\n  expected: " + LineOf(strExpected, nLineStart) +
           "\n  actual:   " + LineOf(strActual, nLineStart) +
           "\n            " + std::string(nColumn - 1, ' ') + "^";
}
