#include "CZxViewMoment.h"

#include <vector>

#include "COleDateTime.h"
#include "CZxViewTranslation.h"
#include "query/SelectItem.h"

namespace
{
using CRuns = std::vector<CString>;

// The runs of digits of strText when it reads as the pattern, where 'N' stands for a run of
// digits and every other character for itself; false when it does not.
bool Match(const CString& strText, const char16_t* pszPattern, CRuns& runs)
{
    runs.clear();
    int nPos = 0;
    for (const char16_t* p = pszPattern; *p != u'\0'; ++p)
    {
        if (*p != u'N')
        {
            if (nPos >= strText.GetLength() || strText[nPos] != *p)
                return false;
            ++nPos;
            continue;
        }
        const int nStart = nPos;
        while (nPos < strText.GetLength() && strText[nPos] >= u'0' && strText[nPos] <= u'9')
            ++nPos;
        if (nPos == nStart)
            return false;
        runs.push_back(strText.Mid(nStart, nPos - nStart));
    }
    return nPos == strText.GetLength();
}

// The text in the forms the fixed date rules read: year-month-day or month/day/year, a blank
// before the time, colons in it.
CString Rewritten(int nOrigin, const CString& strText)
{
    CRuns runs;
    const int nBlank = strText.Find(u' ');
    const CString strFirst = nBlank < 0 ? strText : strText.Left(nBlank);
    const CString strRest = nBlank < 0 ? CString() : strText.Mid(nBlank);
    // SQL Server's unseparated date, with or without a time.
    if (nOrigin == SelectItem::ORIGIN_MSSQL && Match(strFirst, u"N", runs) && runs[0].GetLength() == 8)
        return runs[0].Left(4) + u"-" + runs[0].Mid(4, 2) + u"-" + runs[0].Mid(6) + strRest;
    if (nOrigin == SelectItem::ORIGIN_DB2)
    {
        // DB2's timestamp with dots, its European date and its time with dots.
        if (Match(strText, u"N-N-N-N.N.N.N", runs) || Match(strText, u"N-N-N-N.N.N", runs))
            return runs[0] + u"-" + runs[1] + u"-" + runs[2] + u" " + runs[3] + u":" + runs[4] + u":" + runs[5] +
                   (runs.size() > 6 ? u"." + runs[6] : CString());
        if (Match(strFirst, u"N.N.N", runs) && runs[2].GetLength() == 4)
            return runs[2] + u"-" + runs[1] + u"-" + runs[0] + strRest;
        if (Match(strText, u"N.N.N", runs))
            return runs[0] + u":" + runs[1] + u":" + runs[2];
    }
    // ISO 8601's T between date and time.
    const int nT = strText.Find(u'T');
    if (nT > 0 && Match(strText.Left(nT), u"N-N-N", runs))
        return strText.Left(nT) + u" " + strText.Mid(nT + 1);
    return strText;
}
} // namespace

CZxViewMoment::Shape CZxViewMoment::ShapeOfType(const CString& strType)
{
    CString strBase = CZxViewTranslation::BaseName(strType);
    strBase.MakeUpper();
    if (strBase == u"DATE")
        return Shape::Date;
    return strBase == u"TIME" ? Shape::Time : Shape::Timestamp;
}

CZxViewMoment::Shape CZxViewMoment::ShapeOfText(const CString& strText)
{
    const int nColon = strText.Find(u':');
    if (nColon < 0)
        return Shape::Date;
    return strText.Left(nColon).FindOneOf(u"-/.") >= 0 ? Shape::Timestamp : Shape::Time;
}

CString CZxViewMoment::ToIso(int nOrigin, const CString& strText, Shape nShape)
{
    CString strTrimmed = strText;
    strTrimmed.Trim();
    CString strMoment = Rewritten(nOrigin, strTrimmed);
    // The fixed date rules read no fraction of a second: it is kept aside, every digit.
    CString strFraction;
    const int nColon = strMoment.ReverseFind(u':');
    const int nPoint = strMoment.ReverseFind(u'.');
    CRuns runs;
    if (nColon >= 0 && nPoint > nColon && Match(strMoment.Mid(nPoint + 1), u"N", runs))
    {
        strFraction = strMoment.Mid(nPoint);
        strMoment = strMoment.Left(nPoint);
    }
    COleDateTime moment;
    if (!moment.ParseDateTime(strMoment))
        return CString();
    const bool bHasTime = strMoment.Find(u':') >= 0;
    const bool bMidnight = moment.GetHour() == 0 && moment.GetMinute() == 0 && moment.GetSecond() == 0;
    const bool bHasDate = ShapeOfText(strMoment) != Shape::Time;
    switch (nShape)
    {
    case Shape::Date:
        if (!bHasDate || (bHasTime && (!bMidnight || !strFraction.IsEmpty())))
            return CString();
        return moment.Format(u"%Y-%m-%d");
    case Shape::Time:
        if (bHasDate || !bHasTime)
            return CString();
        return moment.Format(u"%H:%M:%S") + strFraction;
    case Shape::Timestamp:
    default:
        if (!bHasDate)
            return CString();
        return moment.Format(u"%Y-%m-%d %H:%M:%S") + strFraction;
    }
}
