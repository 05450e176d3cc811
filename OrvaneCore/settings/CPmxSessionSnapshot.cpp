/*
 * Walks a serializer's section tree depth first and flattens it into one string, so that two trees
 * can be compared as text.
 */
#include "CPmxSessionSnapshot.h"

#include "CStringList.h"
#include "CZxSerializer.h"

CString CPmxSessionSnapshot::Take(CZxSerializer& serializer)
{
    CString strText;
    AddSections(serializer, CString(), strText);
    return strText;
}

void CPmxSessionSnapshot::AddSections(CZxSerializer& serializer, const CString& strPath, CString& rstrText)
{
    // The serializer refills its lists at each call: each is copied before going down.
    CStringList sections;
    sections.AddTail(&serializer.GetSectionNames());
    for (const CString& strSection : sections)
    {
        const CString strSectionPath = strPath + u"/" + strSection;
        serializer.EnterSection(strSection, FALSE);
        CStringList values;
        values.AddTail(&serializer.GetValueNames());
        for (const CString& strValue : values)
        {
            const CString strText = serializer.ReadString(strValue, CString(), FALSE);
            // A value "A" holding "xy" in section "S" gives "/S/A=2:xy", ended by a line break.
            rstrText.AppendFormat(u"%s/%s=%d:%s\n", strSectionPath.GetString(), strValue.GetString(), strText.GetLength(),
                                  strText.GetString());
        }
        AddSections(serializer, strSectionPath, rstrText);
        // Goes back to the parent before the next name, since the names in the copied list are
        // relative to it.
        serializer.LeaveSection();
    }
}
