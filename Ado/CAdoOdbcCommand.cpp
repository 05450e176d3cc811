#include "CAdoOdbcCommand.h"

#include <algorithm>

#include "AdoOdbcApi.h"
#include "CAdoOdbcText.h"
#include "CAdoSqlType.h"

static_assert(sizeof(long) == sizeof(SQLLEN), "indicators are bound as SQLLEN");

namespace
{
// Closes the cursor of a statement when an execution ends; the parameters stay bound.
class CStatementReset
{
public:
    explicit CStatementReset(void* hStatement) : m_hStatement(hStatement) {}
    ~CStatementReset() { SQLFreeStmt(m_hStatement, SQL_CLOSE); }
    CStatementReset(const CStatementReset&) = delete;
    CStatementReset& operator=(const CStatementReset&) = delete;

private:
    void* m_hStatement;
};

// Precision of any 64-bit integer, should it go into a decimal parameter of no declared size.
constexpr LONGLONG INT64_DIGITS = 19;

// Where a bound empty value points: drivers reject a null buffer even for zero bytes.
BYTE g_byEmpty = 0;

// Digits and fraction digits of a decimal or timestamp text ("-123.4500" gives 7 and 4).
void CountDigits(const CString& strText, LONGLONG& nDigits, int& nFraction)
{
    nDigits = 0;
    nFraction = 0;
    bool bAfterPoint = false;
    for (const char16_t ch : strText.View())
    {
        if (ch >= u'0' && ch <= u'9')
        {
            ++nDigits;
            nFraction += bAfterPoint ? 1 : 0;
        }
        bAfterPoint = bAfterPoint || ch == u'.';
    }
}

// Column size and decimal digits sent with a value: the declared ones, or the value's own when
// no size is declared.
void DescribeValue(const CAdoParameter& parameter, LONGLONG nLength, SQLULEN& nColumnSize, SQLSMALLINT& nDecimalDigits)
{
    nColumnSize = static_cast<SQLULEN>(parameter.GetSize());
    nDecimalDigits = static_cast<SQLSMALLINT>(parameter.GetScale());
    if (parameter.GetSize() > 0)
    {
        return;
    }
    const CAdoValue& value = parameter.GetValue();
    const AdoValueKind nKind = value.IsNull() ? ADO_VALUE_TEXT : value.GetKind();
    if (nKind == ADO_VALUE_DECIMAL || (nKind == ADO_VALUE_DATETIME && parameter.GetSqlType() == SQL_TYPE_TIMESTAMP))
    {
        LONGLONG nDigits = 0;
        int nFraction = 0;
        CountDigits(value.GetText(), nDigits, nFraction);
        nDecimalDigits = static_cast<SQLSMALLINT>(nFraction);
        if (nKind == ADO_VALUE_DECIMAL)
        {
            nLength = nDigits;
        }
    }
    nColumnSize = static_cast<SQLULEN>(std::max<LONGLONG>(nLength, 1));
}
}

CAdoOdbcCommand::CAdoOdbcCommand(std::shared_ptr<CAdoOdbcHandle> pStatement, const CString& strSql)
    : m_strCommandText(strSql), m_pStatement(std::move(pStatement))
{
    m_pStatement->Check(SQLPrepareW(m_pStatement->Get(), CAdoOdbcText::ToSqlWChar(m_strCommandText), SQL_NTS),
                        u"SQLPrepareW");
}

int CAdoOdbcCommand::AppendParameter(const CAdoParameter& parameter)
{
    m_parameters.push_back(parameter);
    return static_cast<int>(m_parameters.size()) - 1;
}

const CAdoParameter& CAdoOdbcCommand::GetParameter(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetParameterCount())
    {
        throw CAdoException::ItemNotFound();
    }
    return m_parameters[nIndex];
}

void CAdoOdbcCommand::SetParameterValue(int nIndex, const CAdoValue& value)
{
    GetParameter(nIndex);
    m_parameters[nIndex].SetValue(value);
}

LONGLONG CAdoOdbcCommand::Execute()
{
    BindParameters();
    return ExecuteBound();
}

void CAdoOdbcCommand::BindParameters()
{
    const std::size_t nCount = m_parameters.size();
    m_integers.resize(nCount);
    m_doubles.resize(nCount);
    m_indicators.resize(nCount);
    m_bindings.resize(nCount);
    for (std::size_t i = 0; i < nCount; ++i)
    {
        const CAdoParameter& parameter = m_parameters[i];
        const CAdoValue& value = parameter.GetValue();
        const AdoValueKind nKind = value.IsNull() ? CAdoSqlType::GetValueKind(parameter.GetSqlType()) : value.GetKind();
        SQLSMALLINT nCType = SQL_C_WCHAR;
        SQLPOINTER pBuffer = &g_byEmpty;
        LONGLONG nBytes = 0;
        LONGLONG nLength = 0;
        switch (nKind)
        {
        case ADO_VALUE_INTEGER:
            nCType = SQL_C_SBIGINT;
            nLength = INT64_DIGITS;
            if (!value.IsNull())
            {
                m_integers[i] = value.GetInteger();
                pBuffer = &m_integers[i];
                nBytes = sizeof(LONGLONG);
            }
            break;
        case ADO_VALUE_DOUBLE:
            nCType = SQL_C_DOUBLE;
            if (!value.IsNull())
            {
                m_doubles[i] = value.GetDouble();
                pBuffer = &m_doubles[i];
                nBytes = sizeof(double);
            }
            break;
        case ADO_VALUE_BINARY:
            nCType = SQL_C_BINARY;
            if (!value.IsNull() && !value.GetBinary().empty())
            {
                pBuffer = const_cast<BYTE*>(value.GetBinary().data());
                nBytes = nLength = static_cast<LONGLONG>(value.GetBinary().size());
            }
            break;
        case ADO_VALUE_DECIMAL:
        case ADO_VALUE_TEXT:
        case ADO_VALUE_DATETIME:
            // Decimals go as their text, so the driver converts them without a double between.
            if (!value.IsNull())
            {
                pBuffer = CAdoOdbcText::ToSqlWChar(value.GetText());
                nLength = value.GetText().GetLength();
                nBytes = nLength * static_cast<LONGLONG>(sizeof(SQLWCHAR));
            }
            break;
        }
        SQLULEN nColumnSize = 0;
        SQLSMALLINT nDecimalDigits = 0;
        DescribeValue(parameter, nLength, nColumnSize, nDecimalDigits);
        // The length is read at each execution; a binding that already says the rest stands.
        m_indicators[i] = value.IsNull() ? SQL_NULL_DATA : static_cast<long>(nBytes);
        Bind(i, CBinding{nCType, static_cast<short>(parameter.GetSqlType()), nColumnSize, nDecimalDigits, pBuffer,
                         static_cast<long>(nBytes), &m_indicators[i]});
    }
}

void CAdoOdbcCommand::Bind(std::size_t nIndex, const CBinding& binding)
{
    if (m_bindings[nIndex] == binding)
        return;
    // Should the driver refuse, it is asked again next time rather than trusted with half a binding.
    m_bindings[nIndex] = CBinding();
    m_pStatement->Check(SQLBindParameter(m_pStatement->Get(), static_cast<SQLUSMALLINT>(nIndex + 1), SQL_PARAM_INPUT,
                                         binding.nCType, binding.nSqlType, binding.nColumnSize, binding.nDecimalDigits,
                                         binding.pBuffer, static_cast<SQLLEN>(binding.nBufferLength),
                                         binding.pIndicator),
                        u"SQLBindParameter");
    m_bindings[nIndex] = binding;
}

LONGLONG CAdoOdbcCommand::ExecuteBound()
{
    void* hStatement = m_pStatement->Get();
    const SQLRETURN nReturn = SQLExecute(hStatement);
    // The diagnostics are read (by Check) before this reset clears them.
    const CStatementReset reset(hStatement);
    SQLLEN nRows = 0;
    if (nReturn != SQL_NO_DATA)
    {
        m_pStatement->Check(nReturn, u"SQLExecute");
        m_pStatement->Check(SQLRowCount(hStatement, &nRows), u"SQLRowCount");
    }
    m_pStatement->CheckMoreResults();
    return nRows;
}
