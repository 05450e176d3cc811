#pragma once
#include "CMessageModule.h"

// The texts of one live SQL Server library that the user sees besides its error messages: the
// version text, the connection description format and the Yes/No of the password line. They
// are compiled in; a language folder's catalogue may override them. Each library (SQL Server,
// SQL Azure) has its own module.
class CZxMSSQLMessages : public CMessageModule
{
public:
    enum Id
    {
        IDS_VERSION = 101,
        IDS_CONNECTION_INFO = 104,
        IDS_YES = 200,
        IDS_NO = 201
    };

    // strCatalogName names the language folder's file ("<name>.txt"); the two texts are
    // messages 101 and 104.
    CZxMSSQLMessages(const CString& strCatalogName, const char16_t* pszVersion, const char16_t* pszConnectionInfo);
};
