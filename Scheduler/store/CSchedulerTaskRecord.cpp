/*
 * Turns a task record into the text of its file and back. ToText writes key=value lines, escaping
 * free text and joining a trigger's numbers with commas; FromText splits and unescapes each line
 * and hands it to ApplyLine, which fills the matching field. Both directions walk a trigger
 * through ForEachField. Reading is strict: an unknown key, a bad number or a missing format, id or
 * name throws rather than give a half-filled record.
 */
#include "CSchedulerTaskRecord.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "CEscapedText.h"
#include "CNumberText.h"
#include "CSchedulerException.h"

namespace
{
constexpr const char* kEnvironmentNames[] = {"ODBCINI", "ODBCSYSINI", "LD_LIBRARY_PATH"};
constexpr char16_t kEnvironmentPrefix[] = u"Environment.";
constexpr int kFormat = 1;

// Every field of a trigger in the order of its "Trigger" line; one list for writing and reading,
// so that the two cannot drift apart.
template <class TTrigger, class TVisit>
void ForEachField(TTrigger& trigger, TVisit visit)
{
    // A number's position is its only identity in the file. Moving, adding or dropping a visit
    // changes what stored lines mean and how many numbers they need (24 here).
    visit(trigger.cbTriggerSize);
    visit(trigger.Reserved1);
    visit(trigger.wBeginYear);
    visit(trigger.wBeginMonth);
    visit(trigger.wBeginDay);
    visit(trigger.wEndYear);
    visit(trigger.wEndMonth);
    visit(trigger.wEndDay);
    visit(trigger.wStartHour);
    visit(trigger.wStartMinute);
    visit(trigger.MinutesDuration);
    visit(trigger.MinutesInterval);
    visit(trigger.rgFlags);
    visit(trigger.TriggerType);
    visit(trigger.Type.Daily.DaysInterval);
    visit(trigger.Type.Weekly.WeeksInterval);
    visit(trigger.Type.Weekly.rgfDaysOfTheWeek);
    visit(trigger.Type.MonthlyDate.rgfDays);
    visit(trigger.Type.MonthlyDate.rgfMonths);
    visit(trigger.Type.MonthlyDOW.wWhichWeek);
    visit(trigger.Type.MonthlyDOW.rgfDaysOfTheWeek);
    visit(trigger.Type.MonthlyDOW.rgfMonths);
    visit(trigger.Reserved2);
    visit(trigger.wRandomMinutesInterval);
}

CString TriggerText(const CSchedulerTrigger& trigger)
{
    CString strText;
    ForEachField(trigger, [&strText](const auto& field) {
        if (!strText.IsEmpty())
            strText += u',';
        strText.AppendFormat(u"%u", static_cast<unsigned>(field));
    });
    return strText;
}

// Accepts only a whole, non-negative number up to nMax. Text such as "12x" is refused because
// parsing ends before the x, so nEnd is not the full length.
std::int64_t ParseNumber(const CString& strText, std::int64_t nMax, const CString& strKey)
{
    std::size_t nEnd = 0;
    const std::int64_t nValue = CNumberText::ToInt64(strText.View(), &nEnd);
    if (strText.IsEmpty() || nEnd != static_cast<std::size_t>(strText.GetLength()) || nValue < 0 || nValue > nMax)
        throw CSchedulerException(u"The value of " + strKey + u" is no valid number: " + strText);
    return nValue;
}

CSchedulerTrigger ParseTrigger(const CString& strText)
{
    CSchedulerTrigger trigger;
    int nStart = 0;
    ForEachField(trigger, [&](auto& field) {
        using TField = std::remove_reference_t<decltype(field)>;
        const int nComma = strText.Find(u',', nStart);
        const CString strField = nComma < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nComma - nStart);
        // The field's own maximum is checked before the cast, which would otherwise wrap: 65536
        // would become 0 in a WORD.
        field = static_cast<TField>(ParseNumber(strField, std::numeric_limits<TField>::max(), u"Trigger"));
        // The last number puts nStart one past the length, which tells a complete line from one
        // with a trailing comma. Reading two fields from "1,2" (length 3) moves nStart 0, 2, 4;
        // from "1,2," (length 4) it also ends at 4, not 5, and the check below throws.
        nStart = nComma < 0 ? strText.GetLength() + 1 : nComma + 1;
    });
    if (nStart != strText.GetLength() + 1)
        throw CSchedulerException(u"A trigger has more fields than a trigger holds: " + strText);
    return trigger;
}

void AppendLine(CString& strText, const char16_t* pszKey, const CString& strValue)
{
    strText += pszKey;
    strText += u'=';
    // The escaping has to keep a line break in the value from starting a new record line.
    strText += CEscapedText::Escape(strValue);
    strText += u'\n';
}

// A repeated plain key overwrites the earlier value, while Trigger and Environment lines append,
// keeping their order. The 12 below is the length of kEnvironmentPrefix and must follow it. Format
// passes without effect, since FromText checks it.
void ApplyLine(CSchedulerTaskRecord& record, const CString& strKey, const CString& strValue)
{
    if (strKey == u"Id")
        record.strId = strValue;
    else if (strKey == u"Name")
        record.strName = strValue;
    else if (strKey == u"Application")
        record.strApplication = strValue;
    else if (strKey == u"WorkingDirectory")
        record.strWorkingDirectory = strValue;
    else if (strKey == u"Comment")
        record.strComment = strValue;
    else if (strKey == u"Account")
        record.strAccount = strValue;
    else if (strKey == u"Created")
        record.tCreated =
            static_cast<std::time_t>(ParseNumber(strValue, std::numeric_limits<std::int64_t>::max(), strKey));
    else if (strKey == u"Parameters")
        record.strParameters = strValue;
    else if (strKey == u"Flags")
        record.dwFlags = static_cast<DWORD>(ParseNumber(strValue, std::numeric_limits<DWORD>::max(), strKey));
    else if (strKey.Left(12) == kEnvironmentPrefix)
        record.environment.emplace_back(strKey.Mid(12), strValue);
    else if (strKey == u"Trigger")
        record.triggers.push_back(ParseTrigger(strValue));
    else if (strKey != u"Format")
        throw CSchedulerException(u"Unknown key " + strKey);
}
} // namespace

std::vector<std::pair<CString, CString>> CSchedulerTaskRecord::RecordEnvironment()
{
    std::vector<std::pair<CString, CString>> environment;
    for (const char* pszName : kEnvironmentNames)
    {
        // A variable set to an empty value is kept; only an unset one is left out.
        if (const char* pszValue = std::getenv(pszName); pszValue != nullptr)
            environment.emplace_back(CString(pszName), CString(pszValue));
    }
    return environment;
}

CString CSchedulerTaskRecord::ToText() const
{
    CString strText;
    strText.AppendFormat(u"Format=%d\n", kFormat);
    AppendLine(strText, u"Id", strId);
    AppendLine(strText, u"Name", strName);
    AppendLine(strText, u"Application", strApplication);
    AppendLine(strText, u"WorkingDirectory", strWorkingDirectory);
    AppendLine(strText, u"Comment", strComment);
    AppendLine(strText, u"Account", strAccount);
    strText.AppendFormat(u"Created=%lld\n", static_cast<long long>(tCreated));
    AppendLine(strText, u"Parameters", strParameters);
    strText.AppendFormat(u"Flags=%u\n", dwFlags);
    // The name is part of the key, so it is escaped too; FromText unescapes the key before
    // ApplyLine cuts off the prefix.
    for (const auto& [strName, strValue] : environment)
        AppendLine(strText, (kEnvironmentPrefix + CEscapedText::Escape(strName)).GetString(), strValue);
    for (const CSchedulerTrigger& trigger : triggers)
        AppendLine(strText, u"Trigger", TriggerText(trigger));
    return strText;
}

CSchedulerTaskRecord CSchedulerTaskRecord::FromText(const std::vector<CString>& lines)
{
    CSchedulerTaskRecord record;
    bool bFormat = false;
    for (const CString& strLine : lines)
    {
        const int nEquals = strLine.Find(u'=');
        // The split is at the first equals sign, so a value may hold more of them. 0 means an
        // empty key, a negative result no sign at all.
        if (nEquals <= 0)
            throw CSchedulerException(u"A line is no key=value: " + strLine);
        const CString strKey = CEscapedText::Unescape(strLine.Left(nEquals));
        const CString strValue = CEscapedText::Unescape(strLine.Mid(nEquals + 1));
        if (strKey == u"Format")
        {
            // This literal has to match kFormat, which ToText writes.
            if (strValue != CString(u"1"))
                throw CSchedulerException(u"Unknown format " + strValue);
            bFormat = true;
        }
        ApplyLine(record, strKey, strValue);
    }
    if (!bFormat || record.strId.IsEmpty() || record.strName.IsEmpty())
        throw CSchedulerException(u"The file is no task record (no format, id or name)");
    return record;
}
