/*
 * Turns a failed ODBC open into an error that names what was tried. Explain asks for the installed
 * drivers, picks the text of MissingDriver or Failed, and puts it in place of the driver's message
 * while the error codes stay as they were.
 */
#include "CZxOdbcConnectFailure.h"

#include "CAdoException.h"
#include "CAdoOdbcDrivers.h"
#include "CZxOdbcTarget.h"

CZxOdbcError CZxOdbcConnectFailure::Explain(const CZxOdbcError& error, const CZxOdbcTarget& target,
                                            const CZxOdbcDriverList& fnInstalled)
{
    // A target without a name has nothing to add, so the error passes unchanged.
    if (!target.IsNamed())
        return error;
    std::vector<CString> installed;
    // Stays FALSE without a driver list or when listing throws, so the message then falls back to
    // Failed.
    BOOL bMissing = FALSE;
    try
    {
        if (fnInstalled)
        {
            installed = fnInstalled();
            // An empty list counts as an answer too, and MissingDriver has a sentence of its own
            // for it.
            bMissing = !CAdoOdbcDrivers::IsListed(installed, target.GetDriver());
        }
    }
    catch (const CAdoException&)
    {
        // A driver manager that cannot list its drivers leaves the failure as the driver told it.
    }
    const CString strMessage = bMissing ? MissingDriver(target, installed, error.GetMessage())
                                        : Failed(target, error.GetMessage());
    return CZxOdbcError(strMessage, error.GetNumber(), error.GetSqlState(), error.GetNativeError());
}

CString CZxOdbcConnectFailure::Failed(const CZxOdbcTarget& target, const CString& strDriverText)
{
    return u"Could not connect through the ODBC driver \"" + target.GetDriver() + u"\" to " + target.DescribePlace() +
           u":\n" + strDriverText;
}

CString CZxOdbcConnectFailure::MissingDriver(const CZxOdbcTarget& target, const std::vector<CString>& installed,
                                             const CString& strDriverText)
{
    CString strText = u"Could not connect to " + target.DescribePlace() + u": the ODBC driver \"" +
                      target.GetDriver() + u"\" is not installed.\n";
    strText += installed.empty() ? CString(u"No ODBC driver is installed.")
                                 : u"Installed ODBC drivers: " + ListDrivers(installed) + u".";
    strText += u"\nChoose another in the Settings dialog, group \"" + CString(SETTINGS_GROUP) + u"\"";
    // The settings key is mentioned only if the target has one; the full stop added afterwards
    // closes the sentence either way.
    if (!target.GetDriverSetting().IsEmpty())
        strText += u", or, for the console, in the settings key " + target.GetDriverSetting();
    strText += u".\n" + strDriverText;
    return strText;
}

CString CZxOdbcConnectFailure::ListDrivers(const std::vector<CString>& installed)
{
    CString strList;
    // The separator depends on the text so far: A and B become "A", "B", and an empty list gives
    // an empty string.
    for (const CString& strName : installed)
        strList += (strList.IsEmpty() ? CString(u"\"") : CString(u", \"")) + strName + u"\"";
    return strList;
}
