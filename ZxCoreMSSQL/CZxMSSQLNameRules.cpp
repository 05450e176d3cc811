/*
 * Checks a name against the length limit, where exactly 128 characters still pass, and against the
 * characters its database forbids.
 */
#include "CZxMSSQLNameRules.h"

#include "CZxDatabaseInfo.h"

BOOL CZxMSSQLNameRules::IsTooLong(const CString& strName)
{
    return strName.GetLength() > MAX_NAME_LENGTH;
}

BOOL CZxMSSQLNameRules::HasGarbageSymbol(const CString& strName, const CZxDatabaseInfo* pDatabase)
{
    if (pDatabase == nullptr)
        return FALSE;
    const CString strGarbage = pDatabase->GetGarbageSymbols();
    return !strGarbage.IsEmpty() && strName.FindOneOf(strGarbage) >= 0;
}
