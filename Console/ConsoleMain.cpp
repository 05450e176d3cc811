#include "ConsoleMain.h"

#include "process/CCommandLineSwitch.h"
#include "CConsoleWriter.h"
#include "CPipeController.h"
#include "CPlatformException.h"
#include "settings/CSettingsStore.h"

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

// The program's switch for runs nobody watches; a missing value, or one stored as text, keeps
// the output.
BOOL IsQuiet()
{
    const CSettingsStore store(CPipeController::kMaker, kApplication);
    return store.GetProfileInt(u"SessionManager", u"HideCommandLineWindow", 0) != 0;
}
} // namespace

int ConsoleMain(int argc, const char* const* argv, CConsoleWriter& writer, CPipeController& controller)
{
    writer.SetQuiet(IsQuiet());
    CString strHello;
    strHello.Format(u"%s command line helper.\n", kProgramCode);
    writer.Write(strHello);
    if (argc != 2)
    {
        writer.WriteFailure(Usage());
        return -1;
    }
    CString strName;
    try
    {
        strName = CCommandLineSwitch(kSwitch).Read({CString(argv[1])});
    }
    catch (const CPlatformException& e)
    {
        // A name that is there but cannot be read whole is named with the reason.
        if (e.GetErrNumber() != CCommandLineSwitch::kMissing)
            writer.WriteFailure(e.GetErrMessage() + u"\n");
        writer.WriteFailure(Usage());
        return -1;
    }
    return controller.Run(kApplication, kProgramCode, strName, &writer);
}
