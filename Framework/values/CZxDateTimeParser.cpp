/*
 * Breaks a date-time text into date, time, fraction and zone, then turns date and time into
 * numbers. SetText clears all state and runs Parse, which splits the text, checks the digits and
 * tries the platform conversion first. Only a date that conversion refuses, or whose year it does
 * not find written out, is read field by field. The steps share the members and m_dtWork, so their
 * order matters.
 */
#include "CZxDateTimeParser.h"

#include <cstddef>
#include <utility>

#include "CNumberText.h"

namespace
{
// A text passes when it is empty or reads as one base-10 number up to its very end.
bool IsWholeNumber(const CString& strText)
{
    // nEnd receives the position where reading stopped; a stop before the end means other
    // characters follow the number.
    std::size_t nEnd = 0;
    CNumberText::ToInt64(strText.View(), &nEnd);
    return strText.IsEmpty() || nEnd == strText.Str().size();
}

CString FixedWidth(const char16_t* pszFormat, int nValue, short nWidth)
{
    CString strText;
    strText.Format(pszFormat, nValue);
    // Padding comes first and the cut second: year 5 gives "0005" at width 4, while 2024 becomes
    // "0002024" and is cut back to "2024".
    return strText.Right(nWidth);
}

// A month that cannot be confused with the other field stands in for a zero part.
CString Placeholder(const CString& strOtherField)
{
    return strOtherField == u"11" ? CString(u"12") : CString(u"11");
}
} // namespace

CZxDateTimeParser::CZxDateTimeParser(const CString& strText)
{
    SetText(strText);
}

BYTE CZxDateTimeParser::SetText(const CString& strText)
{
    m_strInput = strText;
    // Parse can return early, so old values must go first. Parts may also be filled when the
    // result is 0, so m_bValid decides whether they count.
    m_nYear = m_nMonth = m_nDay = m_nHour = m_nMinute = m_nSecond = 0;
    m_strDateTime.Empty();
    m_strDate.Empty();
    m_strTime.Empty();
    m_strFraction.Empty();
    m_strZone.Empty();
    m_bValid = m_bHasDate = m_bHasTime = 0;
    m_dtWork = COleDateTime();
    m_bValid = Parse();
    return m_bValid;
}

CString CZxDateTimeParser::GetFraction(short nPrecision) const
{
    // The extra character is the dot: ".123456" at precision 3 gives ".123". A precision of 0 or
    // less leaves the fraction whole.
    if (nPrecision > 0 && !m_strFraction.IsEmpty() && nPrecision < m_strFraction.GetLength())
        return m_strFraction.Left(nPrecision + 1);
    return m_strFraction;
}

int CZxDateTimeParser::GetFractionValue(short nPrecision) const
{
    // The digits are read as a plain integer without scaling, so ".5" gives 5 and ".050" gives 50.
    CString strDigits = GetFraction(nPrecision);
    strDigits.TrimLeft(u'.');
    return CNumberText::ToInt(strDigits.View());
}

CString CZxDateTimeParser::GetYearText(short nWidth) const
{
    return FixedWidth(u"000%i", m_nYear, nWidth);
}

CString CZxDateTimeParser::GetMonthText(short nWidth) const
{
    return FixedWidth(u"0%i", m_nMonth, nWidth);
}

CString CZxDateTimeParser::GetDayText(short nWidth) const
{
    return FixedWidth(u"0%i", m_nDay, nWidth);
}

CString CZxDateTimeParser::GetHourText(short nWidth) const
{
    return FixedWidth(u"0%i", m_nHour, nWidth);
}

CString CZxDateTimeParser::GetMinuteText(short nWidth) const
{
    return FixedWidth(u"0%i", m_nMinute, nWidth);
}

CString CZxDateTimeParser::GetSecondText(short nWidth) const
{
    return FixedWidth(u"0%i", m_nSecond, nWidth);
}

BYTE CZxDateTimeParser::Parse()
{
    m_strInput.Trim();
    if (m_strInput.IsEmpty())
        return 0;
    SplitInput();
    CutTimeSuffixes();
    m_bHasDate = m_strDate.IsEmpty() ? 0 : 1;
    m_bHasTime = m_strTime.IsEmpty() ? 0 : 1;
    if (!HasOnlyDigits())
        return 0;
    m_strDateTime = m_strDate + u" " + m_strTime;
    m_strDateTime.Trim();
    switch (ConvertDateTime())
    {
    case Outcome::Valid: return 1;
    case Outcome::Invalid: return 0;
    case Outcome::GoOn: break;
    }
    return m_bHasDate ? ReadDateFields() : 1;
}

// The part before the first blank is the time when it holds a ":", else the date.
void CZxDateTimeParser::SplitInput()
{
    const int nBlank = m_strInput.Find(u' ');
    if (nBlank < 0)
    {
        (m_strInput.Find(u':') >= 0 ? m_strTime : m_strDate) = m_strInput;
        return;
    }
    const CString strLeft = m_strInput.Left(nBlank);
    const CString strRight = m_strInput.Mid(nBlank + 1);
    const bool bLeftIsTime = strLeft.Find(u':') >= 0;
    m_strDate = bLeftIsTime ? strRight : strLeft;
    m_strTime = bLeftIsTime ? strLeft : strRight;
}

// Zone and fraction come off the end of the time; a sign or dot in front is no cut.
void CZxDateTimeParser::CutTimeSuffixes()
{
    if (m_strTime.IsEmpty())
        return;
    // The zone must be cut before the fraction: "10:20:30.123+02:00" first loses "+02:00", then
    // ".123". In the other order the zone would end up inside the fraction.
    const std::pair<char16_t, CString*> aCuts[] = {{u'+', &m_strZone}, {u'-', &m_strZone}, {u'.', &m_strFraction}};
    for (const auto& [chMark, pstrPart] : aCuts)
    {
        const int nCut = m_strTime.ReverseFind(chMark);
        if (nCut > 0)
        {
            *pstrPart = m_strTime.Mid(nCut);
            m_strTime = m_strTime.Left(nCut);
        }
    }
}

bool CZxDateTimeParser::HasOnlyDigits() const
{
    CString strDate(m_strDate);
    strDate.Remove(u'.');
    strDate.Remove(u'/');
    strDate.Remove(u'-');
    CString strTime(m_strTime);
    strTime.Remove(u':');
    CString strFraction(m_strFraction);
    // A blank before the zone, as in "10:20:30.123 +02:00", stays at the end of the fraction and
    // is trimmed here. The zone itself is not checked.
    strFraction.Trim(u". ");
    return IsWholeNumber(strDate) && IsWholeNumber(strTime) && IsWholeNumber(strFraction);
}

CZxDateTimeParser::Outcome CZxDateTimeParser::ConvertDateTime()
{
    if (m_dtWork.ParseDateTime(m_strDateTime))
    {
        TakeDate();
        TakeTime();
        // Finding the converted year in the text shows that it was read as written and not
        // completed from a shorter one.
        if (m_strDateTime.Find(m_dtWork.Format(u"%Y")) >= 0)
            return Outcome::Valid;
        // The year was not written out: either a time alone or a year we must read ourselves.
        const bool bTimeAlone = m_nYear == 1899;
        // 1899 is the year of the conversion's zero date, which a time alone receives. The date
        // numbers are cleared in both cases, but the time already taken stays.
        m_nYear = m_nMonth = m_nDay = 0;
        return bTimeAlone ? Outcome::Valid : Outcome::GoOn;
    }
    // The date may be what failed, as in "2024-00-15 10:20:30", so the time is read by itself and
    // kept while the date goes on to ReadDateFields.
    if (m_bHasTime)
    {
        // A time that cannot be read would otherwise pass as midnight.
        if (!m_dtWork.ParseDateTime(m_strTime))
            return Outcome::Invalid;
        TakeTime();
    }
    return Outcome::GoOn;
}

// Reads a date the platform conversion refused, such as one with a day or month 00.
BYTE CZxDateTimeParser::ReadDateFields()
{
    CString strCut(m_strDate);
    strCut.Replace(u'/', u'-');
    strCut.Replace(u'.', u'-');
    std::vector<CString> astrFields;
    std::vector<int> anStarts;
    for (int nStart = 0; nStart >= 0;)
    {
        const int nDash = strCut.Find(u'-', nStart);
        // Replacing separators kept the length, so these positions also fit m_strDate.
        // "2024-00-15" gives starts 0, 5 and 8.
        anStarts.push_back(nStart);
        astrFields.push_back(nDash < 0 ? strCut.Mid(nStart) : strCut.Mid(nStart, nDash - nStart));
        nStart = nDash < 0 ? -1 : nDash + 1;
    }
    return astrFields.size() == 3 ? ReadMonthAndDay(astrFields, anStarts) : 0;
}

BYTE CZxDateTimeParser::ReadMonthAndDay(std::vector<CString>& astrFields, const std::vector<int>& anStarts)
{
    // The year is the last field of exactly four characters; without one the date is refused.
    int nYearField = 2;
    while (nYearField >= 0 && astrFields[nYearField].GetLength() != 4)
        --nYearField;
    if (nYearField < 0)
        return 0;
    m_nYear = CNumberText::ToInt(astrFields[nYearField].View());
    // The two fields left over keep their written order: 1 and 2 for a leading year, 0 and 2 for a
    // middle one, 0 and 1 for a trailing one.
    const int nFirst = nYearField == 0 ? 1 : 0;
    const int nSecond = nYearField == 2 ? 1 : 2;
    const int nA = CNumberText::ToInt(astrFields[nFirst].View());
    const int nB = CNumberText::ToInt(astrFields[nSecond].View());
    // One of the two has to be a month, so both cannot exceed 12.
    if (nA > 12 && nB > 12)
        return 0;
    // Equal numbers need no decision on which is the month. This also takes "00" for both, so at
    // most one field is zero below.
    if (nA == nB)
    {
        m_nMonth = m_nDay = nA;
        return 1;
    }
    CString strPlaceholder;
    if (nA == 0)
        strPlaceholder = Placeholder(astrFields[nSecond]);
    if (nB == 0)
        strPlaceholder = Placeholder(astrFields[nFirst]);
    // Each field is replaced at its own position, so equal fields elsewhere stay as they are.
    astrFields[nYearField] = u"1999";
    if (nA == 0)
        astrFields[nFirst] = strPlaceholder;
    if (nB == 0)
        astrFields[nSecond] = strPlaceholder;
    // The trial keeps the separators as written and lets the platform conversion decide which
    // field is the month. "2024-00-15" becomes "1999-11-15"; the real year is already in m_nYear.
    CString strTrial = astrFields[0];
    for (int nField = 1; nField < 3; ++nField)
        strTrial += m_strDate.GetAt(anStarts[nField] - 1) + astrFields[nField];
    if (!m_dtWork.ParseDateTime(strTrial))
        return 0;
    m_nMonth = m_dtWork.GetMonth();
    m_nDay = m_dtWork.GetDay();
    // The part that came back as the placeholder was the zero one. "1999-11-15" sets the month to
    // 0; "2024-11-00" is tried with 12, comes back as month 11 and day 12, and so sets the day to
    // 0.
    if (!strPlaceholder.IsEmpty())
        (m_nMonth == CNumberText::ToInt(strPlaceholder.View()) ? m_nMonth : m_nDay) = 0;
    return 1;
}

void CZxDateTimeParser::TakeDate()
{
    m_nYear = m_dtWork.GetYear();
    m_nMonth = m_dtWork.GetMonth();
    m_nDay = m_dtWork.GetDay();
}

// Kept apart from TakeDate because a time read by itself must not bring in the zero date.
void CZxDateTimeParser::TakeTime()
{
    m_nHour = m_dtWork.GetHour();
    m_nMinute = m_dtWork.GetMinute();
    m_nSecond = m_dtWork.GetSecond();
}
