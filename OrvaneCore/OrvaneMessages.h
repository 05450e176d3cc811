/*
 * Gives the program one set of message numbers and static methods to turn them into text, so no
 * object of the class is needed. A caller passes an Id to LoadString and fills in any placeholders
 * itself. All lookups share the catalogue that GetCatalog returns, while the caption is composed
 * separately.
 */
#pragma once
#include "CMessageCatalog.h"
#include "CString.h"

// The program's own user-visible texts, compiled in (English); a language folder may override
// them through the catalogue "Orvane.txt".
class OrvaneMessages
{
public:
    // The enum is unscoped so that an Id converts to the int that LoadString and
    // CPmxSessionManagerException take. Values are written out, so inserting an entry does not
    // renumber those after it.
    enum Id
    {
        IDS_COMMAND_LINE_HELP = 3502,
        IDS_SOURCE_NOT_READ = 3521,
        IDS_SOURCE_NOT_CONVERTED = 3522,
        IDS_SCRIPT_STOPPED_INCOMPLETE = 3523,
        IDS_NEEDS_DISPLAY = 3524,
        IDS_NO_UNINSTALL_PAGE = 3525,
        IDS_HELP_PAGE_MISSING = 3526,
        IDS_HELP_PAGE_NOT_OPENED = 3527,
        IDS_SETTINGS_NOT_SAVED = 3528,
        // CPmxSessionSection throws this number and the next two, and its header documents them by
        // value; callers can tell the cases apart through GetErrNumber, so renumbering affects
        // them too.
        IDS_SESSION_SECTION_NOT_FOUND = 3603,
        IDS_SESSION_VALUE_NOT_FOUND = 3604,
        IDS_SESSION_FILE_MALFORMED = 3605,
        IDS_SESSION_LEAVE_ROOT = 3606,
        IDS_SESSION_UNKNOWN_NAME = 3607,
        IDS_SESSION_FOLDER_NOT_CREATED = 3608,
        IDS_SESSION_NAME_QUOTE = 3609,
        IDS_CONFIRM_UNINSTALL = 4001,
        IDS_CONFIRM_STOP_RUN = 4020,
        IDS_SESSION_CONFIRM_OVERWRITE = 4050,
        IDS_SESSION_SAVED = 4051,
        IDS_SESSION_SAVE_FAILED = 4052,
        IDS_SESSION_NOT_SAVED = 4053,
        IDS_SESSION_INFO_FAILED = 4054,
        IDS_SESSION_LIST_FAILED = 4055,
        IDS_SESSION_LOAD_FAILED = 4056,
        IDS_SESSION_DELETE_FAILED = 4057,
        IDS_SESSION_CONFIRM_DELETE = 4058,
        IDS_TABLE_CANNOT_BE_CHECKED = 4161,
        IDS_NO_TABLE_CHECKED = 4163,
        IDS_WIZARD_BACK = 4501,
        IDS_WIZARD_NEXT = 4502,
        IDS_WIZARD_CANCEL = 4503,
        IDS_WIZARD_HELP = 4504,
        IDS_WIZARD_COMMIT = 4505,
        IDS_WIZARD_STOP = 4506,
        IDS_WIZARD_ABOUT = 4507,
        IDS_WIZARD_SETTINGS = 4508,
        IDS_STEP_WELCOME = 4550,
        IDS_HEADER_CONFIG = 4553,
        IDS_HEADER_CONFIG_TITLE = 4554,
        IDS_HEADER_DESTINATION = 4555,
        IDS_HEADER_DESTINATION_TITLE = 4556,
        IDS_HEADER_EXECUTION = 4557,
        IDS_HEADER_EXECUTION_TITLE = 4558,
        IDS_HEADER_SCHEDULER = 4559,
        IDS_HEADER_SCHEDULER_TITLE = 4560,
        IDS_HEADER_SESSIONS = 4561,
        IDS_HEADER_SESSIONS_TITLE = 4562,
        IDS_HEADER_SOURCE = 4563,
        IDS_HEADER_SOURCE_TITLE = 4564,
        IDS_HEADER_WELCOME = 4565,
        IDS_HEADER_WELCOME_TITLE = 4566,
        IDS_STEP_SESSIONS = 4600,
        IDS_STEP_SOURCE = 4650,
        IDS_STEP_DESTINATION = 4700,
        IDS_STEP_CONFIG = 4750,
        IDS_STEP_EXECUTION = 4800,
        IDS_TREE_TABLES = 5051,
        IDS_TREE_FILTERED = 5055,
        IDS_RENAME_PROMPT = 5080,
        IDS_WAIT_ELAPSED = 5081,
    };

    // Returns the shared instance itself, built on the first call.
    static CMessageCatalog& GetCatalog();
    static CString LoadString(int nId);
    // The caption of every message box: the application name and the version text.
    static CString GetCaption();
};
