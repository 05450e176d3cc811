#pragma once
#include <QString>

#include "CString.h"

// Texts between the logic (UTF-16 CString, statics written with MFC's "&" prefixes) and Qt.
class CPmxQtText
{
public:
    static QString ToQt(const CString& strText);
    static CString FromQt(const QString& strText);
    // A static's text as the user sees it: "&&" shows one "&", a single "&" marks a mnemonic
    // and shows nothing.
    static CString WithoutMnemonics(const CString& strText);
};
