/*
 * Describes one column and spells it as DB2 SQL. SetSQLType stores the type name, and SetDefault
 * reads a default by the kind that this name and the bit data mark give, so both must be set
 * before it. In the other direction GetDB2TypeString and GetDB2Default build the pieces and
 * BuildDefinition joins them. Date texts pass through ParseDateTime both when stored and when
 * written, with the fraction of a second carried beside the COleDateTime as digits. GetCorrect
 * checks the column against its own limits and its table and returns the first problem it meets.
 */
#include "CZxDB2FieldInfo.h"

#include <algorithm>
#include <iterator>

#include "CNumberText.h"
#include "COleDateTime.h"
#include "CZxDB2Types.h"
#include "CZxLiteralRules.h"
#include "CZxDatabaseInfo.h"
#include "CZxSqlText.h"
#include "CZxTableInfo.h"

namespace
{
constexpr ZxTypeErrors NAME_TOO_LONG = 7;
constexpr ZxTypeErrors GARBAGE_IN_NAME = 3;
constexpr ZxTypeErrors DEFAULT_TOO_LONG = 111;
constexpr ZxTypeErrors IDENTITY_NOT_INDEXED = 103;
constexpr ZxTypeErrors NOT_NULL_LEFT_EMPTY = 115;

// Character types that may hold bytes instead of text.
constexpr std::initializer_list<const char16_t*> BIT_DATA_TYPES = {u"CHARACTER", u"CHAR", u"VARCHAR",
                                                                   u"LONG VARCHAR"};
// What sources write for "now"; DB2 takes the special register of the column's own type.
constexpr std::initializer_list<const char16_t*> NOW_TEXTS = {
    u"getdate()",    u"CURRENT_TIMESTAMP", u"CURRENT TIMESTAMP", u"CURRENT_DATE",
    u"CURRENT DATE", u"CURRENT_TIME",      u"CURRENT TIME"};

BOOL IsOneOf(const CString& strText, std::initializer_list<const char16_t*> texts)
{
    for (const char16_t* pszText : texts)
    {
        if (strText.CompareNoCase(pszText) == 0)
            return TRUE;
    }
    return FALSE;
}

// The whole trimmed text must match, whatever its case: " GETDATE() " counts as now, "getdate() +
// 1" does not.
BOOL IsNowText(const CString& strText)
{
    CString strTrimmed(strText);
    return IsOneOf(strTrimmed.Trim(), NOW_TEXTS);
}

// Passes over at most nMax digits at nPos; how many there were.
int SkipDigits(const CString& strText, int& nPos, int nMax)
{
    const int nStart = nPos;
    while (nPos < strText.GetLength() && nPos - nStart < nMax && strText[nPos] >= u'0' && strText[nPos] <= u'9')
        ++nPos;
    return nPos - nStart;
}

// Reads nMin to nMax digits at nPos as a number; nValue is left as it was when there are fewer.
bool ReadNumber(const CString& strText, int& nPos, int nMin, int nMax, int& nValue)
{
    const int nStart = nPos;
    const int nDigits = SkipDigits(strText, nPos, nMax);
    // nPos has already moved past the digits that were found, so a caller that wants to try
    // another reading must start again from its own position.
    if (nDigits < nMin)
        return false;
    // The callers ask for at most four digits, so the number cannot overflow an int.
    nValue = CNumberText::ToInt(strText.Mid(nStart, nDigits).View());
    return true;
}

// Passes over one of the separators at nPos.
bool ReadSeparator(const CString& strText, int& nPos, const char16_t* pszSeparators)
{
    if (nPos >= strText.GetLength() || CString(pszSeparators).Find(strText[nPos]) < 0)
        return false;
    ++nPos;
    return true;
}

// A time from nPos to the end: "10:30", "10:30:00", "10.30.00.000001" (DB2's own form).
bool ReadTime(const CString& strText, int nPos, int (&anTime)[3], CString& strFraction)
{
    // Hours and minutes are required. Seconds may be missing, and then anTime[2] keeps the 0 the
    // caller put there.
    if (!ReadNumber(strText, nPos, 1, 2, anTime[0]) || !ReadSeparator(strText, nPos, u".:") ||
        !ReadNumber(strText, nPos, 1, 2, anTime[1]))
        return false;
    if (nPos < strText.GetLength() &&
        (!ReadSeparator(strText, nPos, u".:") || !ReadNumber(strText, nPos, 1, 2, anTime[2])))
        return false;
    if (nPos < strText.GetLength())
    {
        // nPos stands on the dot, so the digits start one further on. In "10.30.00.000001" the dot
        // is at 8, nStart is 9, nPos ends at 15 and the fraction is "000001".
        const int nStart = nPos + 1;
        if (!ReadSeparator(strText, nPos, u".") || SkipDigits(strText, nPos, 12) == 0)
            return false;
        strFraction = strText.Mid(nStart, nPos - nStart);
    }
    // Anything left over makes the text no time, such as a thirteenth digit of the fraction or a
    // trailing "PM".
    return nPos == strText.GetLength();
}

// A date "2020-01-31" at nPos; anDate is left as it was when there is none.
bool ReadDate(const CString& strText, int& nPos, int (&anDate)[3])
{
    // Read into a local array first, so that a text that breaks off after the year does not leave
    // a half-changed date in anDate.
    int anRead[3] = {0, 0, 0};
    if (!ReadNumber(strText, nPos, 4, 4, anRead[0]) || !ReadSeparator(strText, nPos, u"-") ||
        !ReadNumber(strText, nPos, 1, 2, anRead[1]) || !ReadSeparator(strText, nPos, u"-") ||
        !ReadNumber(strText, nPos, 1, 2, anRead[2]))
        return false;
    std::copy(std::begin(anRead), std::end(anRead), std::begin(anDate));
    return true;
}

// A date, a time or both as ISO and DB2 write them ("2020-01-31", "2020-01-31 10:30:00.5",
// "2020-01-31-10.30.00.000001", "10.30.00"), else as the platform's date conversion reads the
// text. The fraction of a second comes back as its digits.
bool ParseDateTime(const CString& strText, COleDateTime& dtValue, CString& strFraction)
{
    CString strTrimmed(strText);
    strTrimmed.Trim();
    strFraction.Empty();
    // This is day zero of COleDateTime, so a text with a time alone becomes that time on the zero
    // date.
    int anDate[3] = {1899, 12, 30};
    int anTime[3] = {0, 0, 0};
    int nPos = 0;
    // In "2020-01-31-10.30.00.000001" ReadDate stops at 10, the "-" there is taken as the
    // separator and ReadTime goes on from 11. The other branch starts again at 0 because a failed
    // ReadDate may have moved nPos: for "10.30.00" it finds two digits where it needs four and
    // leaves nPos at 2.
    const bool bIso = ReadDate(strTrimmed, nPos, anDate)
                          ? nPos == strTrimmed.GetLength() || (ReadSeparator(strTrimmed, nPos, u" -T") &&
                                                               ReadTime(strTrimmed, nPos, anTime, strFraction))
                          : ReadTime(strTrimmed, 0, anTime, strFraction);
    if (!bIso)
        return dtValue.ParseDateTime(strTrimmed);
    // A text of the right shape can still name no real day: 2020-02-31 is refused here and does
    // not go on to the platform's conversion.
    return dtValue.SetDateTime(anDate[0], anDate[1], anDate[2], anTime[0], anTime[1], anTime[2]) == 0;
}
} // namespace

CZxDB2FieldInfo::CZxDB2FieldInfo() = default;

// Clone and the copies held by CZxDB2Field come through here, so a member added to this class must
// be added to this list as well.
CZxDB2FieldInfo::CZxDB2FieldInfo(const CZxDB2FieldInfo& other)
    : CZxSQLFieldInfo(other),
      m_bForBitData(other.m_bForBitData)
{
}

CZxDB2FieldInfo::~CZxDB2FieldInfo() = default;

DBTypes CZxDB2FieldInfo::GetDBType() const
{
    return DB_DB2;
}

ZxTypeErrors CZxDB2FieldInfo::GetCorrect()
{
    if (GetName().GetLength() > CZxDB2Types::MAX_NAME_LENGTH)
        return NAME_TOO_LONG;
    if (GetDataType() == DT_TEXT && HaveLength() && !m_default.IsNULL())
    {
        CString strDefault(m_default.GetWString());
        // Backslashes do not count towards the length: a default of three characters, one of them
        // a backslash, fits a column of length 2.
        strDefault.Remove(u'\\');
        if (strDefault.GetLength() > m_nSQLLength)
            return DEFAULT_TOO_LONG;
    }
    CZxTableInfo* pTable = GetTable();
    // HasGarbageSymbol and IsInSelectedIndex use the table without testing it, so they must stay
    // inside this condition. A column without a table skips these checks.
    if (pTable != nullptr)
    {
        if (HasGarbageSymbol())
            return GARBAGE_IN_NAME;
        if (pTable->GetCopyStructure() && m_bAutoIncrement && !IsInSelectedIndex())
            return IDENTITY_NOT_INDEXED;
        // The existing table is kept and this column is not among the selected ones, so a new row
        // would have neither a value nor a default for a NOT NULL column.
        if (!pTable->GetOverwriteTable() && pTable->GetSelected() && !m_bNullable && !GetSelected() &&
            m_default.IsNULL())
            return NOT_NULL_LEFT_EMPTY;
    }
    // A negative stored code is not reported as an error; it comes back as ZX_CORRECT.
    const ZxTypeErrors nStored = CZxSQLFieldInfo::GetCorrect();
    return nStored < 0 ? ZX_CORRECT : nStored;
}

CZxObjectInfo* CZxDB2FieldInfo::Clone(int /*bOnlySelected*/) const
{
    return new CZxDB2FieldInfo(*this);
}

bool CZxDB2FieldInfo::operator==(const CZxObjectInfo& other) const
{
    const auto* pOther = dynamic_cast<const CZxDB2FieldInfo*>(&other);
    // Compares the effective mark instead of the raw flag, so a flag set on an INTEGER column
    // makes no difference here.
    return pOther != nullptr && IsSameColumn(*pOther) && HasForBitData() == pOther->HasForBitData();
}

int CZxDB2FieldInfo::HaveLength() const
{
    return CZxDB2Types::HaveLength(m_strSQLType);
}

int CZxDB2FieldInfo::NeedLength() const
{
    return HaveLength() && m_nSQLLength > 0;
}

int CZxDB2FieldInfo::HaveScale() const
{
    return CZxDB2Types::HaveScale(m_strSQLType) && m_nSQLScale > 0;
}

int CZxDB2FieldInfo::HaveDefault() const
{
    return !m_bAutoIncrement && m_strSQLType.CompareNoCase(u"BLOB") != 0;
}

CString CZxDB2FieldInfo::GetSQLTypeString() const
{
    CString strType = GetDB2TypeString();
    strType += m_bNullable ? u", NULL" : u", NOT NULL";
    if (m_bAutoIncrement)
        strType += u", IDENTITY";
    return strType;
}

DataTypes CZxDB2FieldInfo::GetDataType() const
{
    // The mark is asked first, because the type name alone would class such a column by its
    // character type.
    return HasForBitData() ? DT_BINARY : CZxDB2Types::GetDataType(m_strSQLType);
}

void CZxDB2FieldInfo::SetSQLType(const CString& strType)
{
    m_strSQLType = CZxDB2Types::CorrectSynonym(strType);
}

// The stored default is not read again when the type or the mark changes later, so a caller that
// changes either has to set the default anew.
void CZxDB2FieldInfo::SetDefault(const CString& strValue, const CString& /*strKind*/)
{
    const DataTypes nKind = GetDataType();
    if (nKind == DT_NUMBER)
    {
        // A text that is no number would have to be written unquoted; it gives no default.
        const CString strNumber = CZxLiteralRules::NumberText(strValue);
        m_default.SetString(strNumber.IsEmpty() ? nullptr : strNumber.GetString(), nKind);
        return;
    }
    if (nKind == DT_DATETIME)
    {
        // The special register is written unquoted, as numbers are.
        if (IsNowText(strValue))
        {
            // The DT_NUMBER kind is what leads GetDB2Default to its unquoted branch. The
            // register's text must also be one that IsNowText knows, or that branch would take it
            // for a bad number and write no default.
            m_default.SetString(CurrentRegister(), DT_NUMBER);
            return;
        }
        COleDateTime dtValue;
        CString strFraction;
        if (ParseDateTime(strValue, dtValue, strFraction))
        {
            // "2020-01-31-10.30.00.000001" is stored as "2020-01-31 10:30:00.000001" and
            // "2020-01-31" as "2020-01-31 00:00:00". The digits are added by hand because the
            // format stops at whole seconds.
            CString strIso = dtValue.Format(u"%Y-%m-%d %H:%M:%S");
            if (!strFraction.IsEmpty())
                strIso += u"." + strFraction;
            m_default.SetString(strIso, nKind);
            return;
        }
    }
    // Besides the remaining kinds, a date text that could not be read arrives here and is kept
    // unchanged.
    m_default.SetString(strValue, nKind);
}

void CZxDB2FieldInfo::SetDefault(CZxVariant* pValue, const CString& /*strKind*/)
{
    if (pValue == nullptr || pValue->IsNULL())
        m_default = CZxVariant(static_cast<int>(GetDataType()));
    else
        SetDefault(CString(pValue->GetWString()), CString());
}

void CZxDB2FieldInfo::SetAutoIncrement(int bAutoIncrement)
{
    m_bAutoIncrement = bAutoIncrement;
}

int CZxDB2FieldInfo::GetForBitData() const
{
    return m_bForBitData;
}

void CZxDB2FieldInfo::SetForBitData(int bForBitData)
{
    m_bForBitData = bForBitData;
}

CString CZxDB2FieldInfo::GetDB2TypeString() const
{
    CString strType = m_strSQLType;
    // Written in digits, as the catalog reports it, so that a column read back compares equal.
    const long nLength = CZxDB2Types::GetLargeObjectLength(m_strSQLType, m_nSQLLength);
    if (HaveLength() && nLength > 0)
    {
        strType.AppendFormat(u"(%ld", nLength);
        // Length 10 with scale 2 gives "(10,2)"; scale 0 gives "(10)", which DB2 takes as scale 0
        // for a decimal.
        if (HaveScale())
            strType.AppendFormat(u",%ld", m_nSQLScale);
        strType += u")";
    }
    if (HasForBitData())
        strType += u" FOR BIT DATA";
    return strType;
}

BOOL CZxDB2FieldInfo::GetDB2Default(CString& strOut) const
{
    // A kind of 0 means that the variant was never given a value, which counts as no default just
    // as NULL does.
    if (!HaveDefault() || m_default.IsNULL() || m_default.GetType() == 0)
        return FALSE;
    const CString strValue(m_default.GetWString());
    switch (m_default.GetType())
    {
    case DT_NUMBER:
    {
        if (IsNowText(strValue))
        {
            // The register is derived from the column's present type and not copied from the
            // stored text, so it still fits after a change from DATE to TIMESTAMP.
            strOut = CurrentRegister();
            return TRUE;
        }
        const CString strNumber = CZxLiteralRules::NumberText(strValue);
        if (strNumber.IsEmpty())
            return FALSE;
        strOut = strNumber;
        return TRUE;
    }
    case DT_DATETIME:
    {
        // A text that is no date is still written as a literal, for the server to judge.
        const CString strLiteral = FormatDateTimeDefault(strValue);
        strOut = strLiteral.IsEmpty() ? CZxDB2Types::FormatString(strValue) : strLiteral;
        return TRUE;
    }
    default:
        strOut = CZxDB2Types::FormatString(strValue);
        return TRUE;
    }
}

CString CZxDB2FieldInfo::GetDB2FieldFullDefenition() const
{
    return BuildDefinition(m_bNullable);
}

CString CZxDB2FieldInfo::GetDB2FieldFullDefenitionSecond() const
{
    return BuildDefinition(FALSE);
}

CZxFieldInfo* CZxDB2FieldInfo::FindTableField(CZxTableInfo* pTable, const CString& strFieldID, const CString& strName)
{
    if (pTable == nullptr)
        return nullptr;
    // An ID takes precedence, and one that matches nothing is not tried again by name.
    return strFieldID.IsEmpty() ? pTable->GetFieldInfoByName(strName) : pTable->GetFieldInfoByID(strFieldID);
}

CString CZxDB2FieldInfo::BuildDefinition(int bNullable) const
{
    CString strDefinition = GetDB2TypeString();
    // DB2 rejects a nullable identity column; the identity clause carries NOT NULL.
    if (m_bAutoIncrement)
        strDefinition += CZxDB2Types::BuildIdentity(m_nAutoIncrementStart, m_nAutoIncrementStep);
    else
        strDefinition += bNullable ? u" NULL" : u" NOT NULL";
    CString strDefault;
    // HaveDefault is false for an identity column, so the identity clause is never followed by
    // DEFAULT. An ordinary NOT NULL DECIMAL(10,2) with default 0 gives "DECIMAL(10,2) NOT NULL
    // DEFAULT 0".
    if (GetDB2Default(strDefault))
        strDefinition += u" DEFAULT " + strDefault;
    return strDefinition;
}

BOOL CZxDB2FieldInfo::IsTypeOneOf(std::initializer_list<const char16_t*> types) const
{
    return IsOneOf(m_strSQLType, types);
}

BOOL CZxDB2FieldInfo::HasForBitData() const
{
    // The flag is kept on a column whose type cannot take it, and comes into force if the type is
    // later set to one in the list.
    return m_bForBitData && IsTypeOneOf(BIT_DATA_TYPES);
}

CString CZxDB2FieldInfo::CurrentRegister() const
{
    return CZxDB2Types::FormatCurrentMoment(m_strSQLType);
}

CString CZxDB2FieldInfo::FormatDateTimeDefault(const CString& strValue) const
{
    COleDateTime dtValue;
    CString strFraction;
    if (!ParseDateTime(strValue, dtValue, strFraction))
        return CString();
    return CZxDB2Types::FormatDateTimeLiteral(dtValue, strFraction, m_strSQLType);
}

// The table must not be null. GetNext returns the current entry and moves the position on, so the
// continue below cannot repeat an index.
BOOL CZxDB2FieldInfo::IsInSelectedIndex() const
{
    CZxTableInfo* pTable = GetTable();
    POSITION pos = pTable->GetIndexInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxIndexInfo* pIndex = pTable->GetIndexInfos().GetNext(pos);
        if (pIndex == nullptr || !pIndex->GetSelected())
            continue;
        POSITION posColumn = pIndex->GetIndexFieldInfos().GetHeadPosition();
        while (posColumn != nullptr)
        {
            const CZxIndexFieldInfo* pColumn = pIndex->GetIndexFieldInfos().GetNext(posColumn);
            // Compares addresses, so this must be the very object that the table holds; a clone
            // with the same name is not found.
            if (pColumn != nullptr &&
                FindTableField(pTable, pColumn->GetFieldID(), pColumn->GetFieldName()) == this)
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CZxDB2FieldInfo::HasGarbageSymbol() const
{
    const CZxDatabaseInfo* pDatabase = GetTable()->GetDatabaseInfo();
    // Without a database description there is no list of forbidden characters, and the name
    // passes.
    return pDatabase != nullptr && GetName().FindOneOf(pDatabase->GetGarbageSymbols()) >= 0;
}
