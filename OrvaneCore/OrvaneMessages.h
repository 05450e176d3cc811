#pragma once
#include "CMessageCatalog.h"
#include "CString.h"

// The program's own user-visible texts, compiled in (English); a language folder may override
// them through the catalogue "Orvane.txt".
class OrvaneMessages
{
public:
    enum Id
    {
        IDS_COMMAND_LINE_HELP = 3502,
        IDS_NO_MAIN_WINDOW = 3520,
        IDS_SOURCE_NOT_READ = 3521,
        IDS_SOURCE_NOT_CONVERTED = 3522,
        IDS_SCRIPT_STOPPED_INCOMPLETE = 3523,
        IDS_HELP_PAGE_MISSING = 3526,
        IDS_HELP_PAGE_NOT_OPENED = 3527,
        IDS_SESSION_SECTION_NOT_FOUND = 3603,
        IDS_SESSION_VALUE_NOT_FOUND = 3604,
        IDS_SESSION_FILE_MALFORMED = 3605,
        IDS_SESSION_LEAVE_ROOT = 3606,
        IDS_SESSION_UNKNOWN_NAME = 3607,
        IDS_SESSION_FOLDER_NOT_CREATED = 3608,
        IDS_SESSION_NAME_QUOTE = 3609,
        IDS_SESSION_CONFIRM_OVERWRITE = 4050,
        IDS_SESSION_CONFIRM_DELETE = 4058,
    };

    static CMessageCatalog& GetCatalog();
    static CString LoadString(int nId);
    // The caption of every message box: the application name and the version text.
    static CString GetCaption();
};
