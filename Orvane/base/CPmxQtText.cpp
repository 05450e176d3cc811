/*
 * Converts by explicit length in both directions, so a null character inside a text does not cut
 * it short.
 */
#include "CPmxQtText.h"

QString CPmxQtText::ToQt(const CString& strText)
{
    return QString::fromUtf16(strText.GetString(), strText.GetLength());
}

CString CPmxQtText::FromQt(const QString& strText)
{
    return CString(reinterpret_cast<const char16_t*>(strText.utf16()), static_cast<int>(strText.size()));
}

CString CPmxQtText::WithoutMnemonics(const CString& strText)
{
    CString strShown;
    for (int i = 0; i < strText.GetLength(); ++i)
    {
        // Skips the mark and copies what follows: "&Save && go&" gives "Save & go", the last "&"
        // having nothing to mark.
        if (strText[i] == u'&' && i + 1 < strText.GetLength())
            ++i;
        else if (strText[i] == u'&')
            continue;
        strShown += strText[i];
    }
    return strShown;
}
