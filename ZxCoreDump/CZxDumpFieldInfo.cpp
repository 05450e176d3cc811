/*
 * Checks a column, takes in its size and default, and builds its definition text for the script.
 * The stored type name steers most of this: the dialect derives the data kind from it, and the
 * kind decides whether a size counts as precision and how a default is parsed. The type therefore
 * has to be set before the length and the default. A default that cannot be parsed is remembered,
 * and GetCorrect later reports it.
 */
#include "CZxDumpFieldInfo.h"

#include <algorithm>

#include "CZxDatabaseInfo.h"
#include "CZxDumpDefaultParser.h"
#include "CZxDumpDialect.h"
#include "CZxTableInfo.h"

namespace
{
constexpr ZxTypeErrors CODE_IDENTITY_NOT_INDEXED = 103;
constexpr ZxTypeErrors CODE_NOT_NULL_LEFT_OUT = 115;
} // namespace

CZxDumpFieldInfo::CZxDumpFieldInfo(const CZxDumpDialect& dialect)
    : m_rDialect(dialect)
{
}

// The dialect is a reference, so the copy shares it. Members are listed by hand: a new one must be
// added here and in CopyColumnFrom, or copies lose it.
CZxDumpFieldInfo::CZxDumpFieldInfo(const CZxDumpFieldInfo& other)
    : CZxSQLFieldInfo(other),
      m_rDialect(other.m_rDialect),
      m_nSQLPrec(other.m_nSQLPrec),
      m_strDroppedDefault(other.m_strDroppedDefault)
{
}

CZxDumpFieldInfo::~CZxDumpFieldInfo() = default;

DBTypes CZxDumpFieldInfo::GetDBType() const
{
    return m_rDialect.GetDBType();
}

ZxTypeErrors CZxDumpFieldInfo::GetCorrect()
{
    const ZxTypeErrors nTypeCode = m_rDialect.CheckType(*this);
    CZxTableInfo* pTable = GetTable();
    if (const ZxTypeErrors nNameCode = CheckName(); nNameCode != ZX_CORRECT)
        return nNameCode;
    // Only codes up to ZX_LAST_ERROR_CODE return here. A higher one waits until the identity and
    // NOT NULL checks have passed, so 103 or 115 is reported ahead of it.
    if (nTypeCode != ZX_CORRECT && nTypeCode <= ZX_LAST_ERROR_CODE)
        return nTypeCode;
    // The null test on pTable must come first, because IsInSelectedIndex uses the table unchecked.
    if (pTable != nullptr && pTable->GetCopyStructure() && m_bAutoIncrement && !IsInSelectedIndex())
        return CODE_IDENTITY_NOT_INDEXED;
    // When rows go into a table that is not overwritten, such a column would receive no value.
    if (pTable != nullptr && !pTable->GetOverwriteTable() && pTable->GetSelected() && !m_bNullable && !GetSelected() &&
        m_default.IsNULL())
        return CODE_NOT_NULL_LEFT_OUT;
    if (nTypeCode != ZX_CORRECT)
        return nTypeCode;
    if (!m_strDroppedDefault.IsEmpty())
        return CZxDumpDialect::CODE_DEFAULT_DROPPED;
    return std::max(CZxSQLFieldInfo::GetCorrect(), ZX_CORRECT);
}

bool CZxDumpFieldInfo::operator==(const CZxObjectInfo& other) const
{
    const auto* pOther = dynamic_cast<const CZxDumpFieldInfo*>(&other);
    return pOther != nullptr && IsSameColumn(*pOther);
}

int CZxDumpFieldInfo::HaveLength() const
{
    return m_rDialect.HaveLength(m_strSQLType);
}

int CZxDumpFieldInfo::NeedLength() const
{
    return HaveLength();
}

int CZxDumpFieldInfo::HaveScale() const
{
    return m_nSQLScale != 0;
}

int CZxDumpFieldInfo::HaveDefault() const
{
    return !m_bAutoIncrement;
}

CString CZxDumpFieldInfo::GetSQLTypeString() const
{
    CString strText = BuildTypeString();
    // Done before the default is added, so that the case of a text literal survives. A nullable
    // varchar(20) with the literal 'a' gives "VARCHAR(20) NULL  DEFAULT 'a'", with two spaces
    // before DEFAULT.
    strText.MakeUpper();
    if (!m_bAutoIncrement)
        strText += m_bNullable ? u" NULL " : u" NOT NULL ";
    const CString strDefault = HaveDefault() ? m_rDialect.FormatDefaultLiteral(m_default, m_strSQLType) : CString();
    if (!strDefault.IsEmpty())
        strText += u" DEFAULT " + strDefault;
    if (m_bAutoIncrement)
        strText += m_rDialect.BuildIdentity(m_nAutoIncrementStart, m_nAutoIncrementStep);
    return strText;
}

DataTypes CZxDumpFieldInfo::GetDataType() const
{
    return m_rDialect.GetDataType(m_strSQLType);
}

int CZxDumpFieldInfo::GetSQLLength() const
{
    if (GetDataType() == DT_NUMBER)
        return static_cast<int>(m_nSQLPrec);
    if (!HaveLength())
        return 0;
    return static_cast<int>(m_nSQLLength > 0 ? m_nSQLLength : m_rDialect.GetDefaultLength(m_strSQLType));
}

int CZxDumpFieldInfo::GetSQLScale() const
{
    return HaveScale() ? static_cast<int>(m_nSQLScale) : 0;
}

void CZxDumpFieldInfo::SetSQLLength(int nLength)
{
    CZxSQLFieldInfo::SetSQLLength(nLength);
    // For a number type, length 10 is also stored as precision 10, which is the value GetSQLLength
    // returns for that kind.
    if (GetDataType() == DT_NUMBER)
        m_nSQLPrec = nLength;
}

void CZxDumpFieldInfo::SetDefault(const CString& strValue, const CString& /*strKind*/)
{
    const DataTypes nKind = GetDataType();
    // Clears what an earlier call left behind; otherwise GetCorrect would go on reporting a
    // default that has since been replaced.
    m_strDroppedDefault.Empty();
    CString strParsed;
    if (strValue.IsEmpty())
        m_default = CZxVariant(static_cast<int>(nKind));
    else if (CZxDumpDefaultParser::Parse(nKind, strValue, strParsed))
        m_default = CZxVariant(strParsed, nKind);
    else
    {
        m_default = CZxVariant(static_cast<int>(nKind));
        // Keeps the source text unchanged; a non-empty value is what makes GetCorrect return
        // CODE_DEFAULT_DROPPED.
        m_strDroppedDefault = strValue;
    }
}

void CZxDumpFieldInfo::SetDefault(CZxVariant* pValue, const CString& strKind)
{
    if (pValue != nullptr && !pValue->IsNULL())
        SetDefault(pValue->GetText(), strKind);
    else
        SetDefault(CString(), strKind);
}

void CZxDumpFieldInfo::CopyColumnFrom(CZxDumpFieldInfo& other)
{
    CopyFrom(other);
    CopyAttributes(other);
    // The base class copies cannot know the members declared in this class.
    m_nSQLPrec = other.m_nSQLPrec;
    m_strDroppedDefault = other.m_strDroppedDefault;
}

CString CZxDumpFieldInfo::BuildTypeString() const
{
    return m_rDialect.BuildTypeString(*this);
}

ZxTypeErrors CZxDumpFieldInfo::CheckName() const
{
    const CZxTableInfo* pTable = GetTable();
    const CZxDatabaseInfo* pDatabase = pTable != nullptr ? pTable->GetDatabaseInfo() : nullptr;
    // Without a table, a database or a list of forbidden characters, every name passes.
    if (pDatabase == nullptr || pDatabase->GetGarbageSymbols().IsEmpty())
        return ZX_CORRECT;
    // One forbidden character is enough: with the list "[]", the name "a]b" is found at position 1
    // and refused.
    return GetName().FindOneOf(pDatabase->GetGarbageSymbols()) >= 0 ? CZxDumpDialect::CODE_BAD_NAME : ZX_CORRECT;
}

bool CZxDumpFieldInfo::IsInSelectedIndex() const
{
    const CZxTableInfo* pTable = GetTable();
    POSITION pos = pTable->GetIndexInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        // GetNext returns the current entry and moves pos on, so pos may already be null while the
        // last index is still to be tested.
        const CZxIndexInfo* pIndex = pTable->GetIndexInfos().GetNext(pos);
        if (pIndex != nullptr && pIndex->GetSelected() && pIndex->GetIndexFieldInfoByID(GetID()) != nullptr)
            return true;
    }
    return false;
}
