#include "OrvaneMessages.h"

namespace
{
// Texts taking "%s" get the name of the section, value, session or folder concerned.
constexpr CMessageCatalog::Entry kDefaultTexts[] = {
    {OrvaneMessages::IDS_COMMAND_LINE_HELP,
     u"Usage: Orvane /Session:\"Session Name\"\n"
     u"  Runs the saved session with its stored settings and passwords, without the wizard.\n"
     u"Orvane /?\n  Shows this help."},
    {OrvaneMessages::IDS_NO_MAIN_WINDOW,
     u"This build of the program has no main window. Run a saved session with /Session:\"Session Name\"."},
    {OrvaneMessages::IDS_SOURCE_NOT_READ, u"The source database cannot be read: %s"},
    {OrvaneMessages::IDS_SOURCE_NOT_CONVERTED, u"The source structure cannot be converted to the destination's kind."},
    {OrvaneMessages::IDS_SCRIPT_STOPPED_INCOMPLETE,
     u"The run was stopped: the script \"%s\" is incomplete."},
    {OrvaneMessages::IDS_HELP_PAGE_MISSING, u"The help page \"%s\" does not exist."},
    {OrvaneMessages::IDS_HELP_PAGE_NOT_OPENED, u"The help page \"%s\" could not be opened."},
    {OrvaneMessages::IDS_SESSION_SECTION_NOT_FOUND, u"The session has no section \"%s\"."},
    {OrvaneMessages::IDS_SESSION_VALUE_NOT_FOUND, u"The session has no value \"%s\"."},
    {OrvaneMessages::IDS_SESSION_FILE_MALFORMED, u"The session file is damaged or incomplete."},
    {OrvaneMessages::IDS_SESSION_LEAVE_ROOT, u"Cannot leave the top section of the session."},
    {OrvaneMessages::IDS_SESSION_UNKNOWN_NAME, u"There is no saved session named \"%s\"."},
    {OrvaneMessages::IDS_SESSION_FOLDER_NOT_CREATED, u"The sessions folder \"%s\" cannot be created."},
    {OrvaneMessages::IDS_SESSION_NAME_QUOTE,
     u"A session name cannot hold a double quote (\"), since the console runner could not pass it on: %s"},
    {OrvaneMessages::IDS_SESSION_CONFIRM_OVERWRITE,
     u"A saved session named \"%s\" already exists.\nDo you want to replace it?"},
    {OrvaneMessages::IDS_SESSION_CONFIRM_DELETE, u"Do you want to delete the saved session \"%s\"?"},
};
} // namespace

CMessageCatalog& OrvaneMessages::GetCatalog()
{
    static CMessageCatalog catalog(u"Orvane", kDefaultTexts);
    return catalog;
}

CString OrvaneMessages::LoadString(int nId)
{
    return GetCatalog().LoadString(nId);
}

CString OrvaneMessages::GetCaption()
{
    CString strCaption;
    strCaption.Format(u"%s %s", u"Morvale x86 for MSSQL & DB2", u"2.1.5");
    return strCaption;
}
