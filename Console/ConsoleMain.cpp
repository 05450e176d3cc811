#include "ConsoleMain.h"

#include "CConsoleWriter.h"
#include "CPipeController.h"

namespace
{
constexpr char16_t kProgramCode[] = u"Orvane";
constexpr char16_t kApplication[] = u"Morvale x86 for MSSQL & DB2";
constexpr char16_t kSwitch[] = u"/Session:";

CString Usage()
{
    CString strText;
    strText.Format(u"Invalid arguments.\n\nUsage: \n  %s_Cons /Session:\"Session Name\"\n", kProgramCode);
    return strText;
}

// The name after the switch, which must open the argument; quotes around it are the user's
// and not part of the name.
CString ReadSessionName(const CString& strArgument)
{
    const int nSwitch = CString(kSwitch).GetLength();
    if (strArgument.Left(nSwitch) != kSwitch)
        return CString();
    CString strName = strArgument.Mid(nSwitch);
    if (strName.GetLength() >= 2 && strName.Left(1) == u"\"" && strName.Right(1) == u"\"")
        strName = strName.Mid(1, strName.GetLength() - 2);
    return strName;
}
} // namespace

int ConsoleMain(int argc, const char* const* argv, CConsoleWriter& writer, CPipeController& controller)
{
    CString strHello;
    strHello.Format(u"%s command line helper.\n", kProgramCode);
    writer.Write(strHello);
    const CString strName = argc == 2 ? ReadSessionName(CString(argv[1])) : CString();
    if (strName.IsEmpty())
    {
        writer.Write(Usage());
        return -1;
    }
    return controller.Run(kApplication, kProgramCode, strName, &writer);
}
