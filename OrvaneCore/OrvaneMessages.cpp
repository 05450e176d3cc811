/*
 * Turns message numbers into the program's texts. A compiled-in table pairs numbers with English
 * texts, GetCatalog wraps it in one shared catalogue on first use, and LoadString asks that
 * catalogue. Texts come back with their placeholders unfilled, and the caller formats them, as
 * CPmxSessionManagerException does. The number and order of "%s" in an entry are therefore an
 * agreement with the code that uses it: the text for a failed save takes the session first and the
 * reason second. GetCaption stands apart, building its string from literals without the catalogue.
 */
#include "OrvaneMessages.h"

namespace
{
// Texts taking "%s" get the name of the section, value, session or folder concerned.
constexpr CMessageCatalog::Entry kDefaultTexts[] = {
    {OrvaneMessages::IDS_COMMAND_LINE_HELP,
     u"Usage: Orvane /Session:\"Session Name\"\n"
     u"  Runs the saved session with its stored settings and passwords, without the wizard.\n"
     u"Orvane /?\n  Shows this help."},
    {OrvaneMessages::IDS_SOURCE_NOT_READ, u"The source database cannot be read: %s"},
    {OrvaneMessages::IDS_SOURCE_NOT_CONVERTED, u"The source structure cannot be converted to the destination's kind."},
    {OrvaneMessages::IDS_SCRIPT_STOPPED_INCOMPLETE,
     u"The run was stopped: the script \"%s\" is incomplete."},
    {OrvaneMessages::IDS_NEEDS_DISPLAY,
     u"The program's window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
     u"A saved session runs without one: Orvane /Session:\"Session Name\""},
    {OrvaneMessages::IDS_NO_UNINSTALL_PAGE, u"This installation names no uninstall page."},
    {OrvaneMessages::IDS_HELP_PAGE_MISSING, u"The help page \"%s\" does not exist."},
    {OrvaneMessages::IDS_HELP_PAGE_NOT_OPENED, u"The help page \"%s\" could not be opened."},
    {OrvaneMessages::IDS_SETTINGS_NOT_SAVED, u"The settings cannot be saved to \"%s\": %s"},
    {OrvaneMessages::IDS_SESSION_SECTION_NOT_FOUND, u"The session has no section \"%s\"."},
    {OrvaneMessages::IDS_SESSION_VALUE_NOT_FOUND, u"The session has no value \"%s\"."},
    {OrvaneMessages::IDS_SESSION_FILE_MALFORMED, u"The session file is damaged or incomplete."},
    {OrvaneMessages::IDS_SESSION_LEAVE_ROOT, u"Cannot leave the top section of the session."},
    {OrvaneMessages::IDS_SESSION_UNKNOWN_NAME, u"There is no saved session named \"%s\"."},
    {OrvaneMessages::IDS_SESSION_FOLDER_NOT_CREATED, u"The sessions folder \"%s\" cannot be created."},
    {OrvaneMessages::IDS_SESSION_NAME_QUOTE,
     u"A session name cannot hold a double quote (\"), since the console runner could not pass it on: %s"},
    {OrvaneMessages::IDS_CONFIRM_UNINSTALL, u"Do you want to uninstall %s?\nIts uninstall page opens in your browser."},
    {OrvaneMessages::IDS_CONFIRM_STOP_RUN, u"A conversion is running.\nDo you want to stop it?"},
    {OrvaneMessages::IDS_SESSION_CONFIRM_OVERWRITE,
     u"A saved session named \"%s\" already exists.\nDo you want to replace it?"},
    {OrvaneMessages::IDS_SESSION_SAVED, u"The session \"%s\" has been saved."},
    {OrvaneMessages::IDS_SESSION_SAVE_FAILED, u"The session \"%s\" cannot be saved: %s"},
    {OrvaneMessages::IDS_SESSION_NOT_SAVED, u"The session \"%s\" has not been saved."},
    {OrvaneMessages::IDS_SESSION_INFO_FAILED, u"The connections of the session \"%s\" cannot be read: %s"},
    {OrvaneMessages::IDS_SESSION_LIST_FAILED, u"The saved sessions cannot be listed: %s"},
    {OrvaneMessages::IDS_SESSION_LOAD_FAILED, u"The session \"%s\" cannot be loaded: %s"},
    {OrvaneMessages::IDS_SESSION_DELETE_FAILED, u"The session \"%s\" cannot be deleted: %s"},
    {OrvaneMessages::IDS_SESSION_CONFIRM_DELETE, u"Do you want to delete the saved session \"%s\"?"},
    {OrvaneMessages::IDS_CONNECTION_SUCCEEDED, u"The connection succeeded."},
    {OrvaneMessages::IDS_ENTER_DATABASE_NAME, u"Enter the name of the database."},
    {OrvaneMessages::IDS_SOURCE_NOT_CONNECTED, u"The source database cannot be reached."},
    {OrvaneMessages::IDS_DATABASE_NOT_CREATED, u"The destination database cannot be created."},
    {OrvaneMessages::IDS_ENTER_OUTPUT_FILE, u"Enter the name of the output file."},
    {OrvaneMessages::IDS_NO_TABLES_IN_SCHEMA,
     u"There are no tables in the selected schema or you have not enough permissions for access to the tables."},
    {OrvaneMessages::IDS_CHOOSE_TCPIP,
     u"Only TCP/IP reaches a SQL Server from this system: choose TCP/IP as the connection type."},
    {OrvaneMessages::IDS_TABLE_CANNOT_BE_CHECKED,
     u"This object cannot be selected: the destination cannot index it. It can only stay unchecked."},
    {OrvaneMessages::IDS_NO_TABLE_CHECKED, u"Check at least one table to convert."},
    {OrvaneMessages::IDS_WIZARD_BACK, u"< &Back"},
    {OrvaneMessages::IDS_WIZARD_NEXT, u"&Next >"},
    {OrvaneMessages::IDS_WIZARD_CANCEL, u"&Cancel"},
    {OrvaneMessages::IDS_WIZARD_HELP, u"&Help"},
    {OrvaneMessages::IDS_WIZARD_COMMIT, u"Co&mmit"},
    {OrvaneMessages::IDS_WIZARD_STOP, u"&Stop"},
    {OrvaneMessages::IDS_WIZARD_ABOUT, u"&About"},
    {OrvaneMessages::IDS_WIZARD_SETTINGS, u"Se&ttings"},
    {OrvaneMessages::IDS_STEP_WELCOME, u"&Welcome"},
    // The header texts of the steps, exactly as the product words them.
    {OrvaneMessages::IDS_HEADER_CONFIG, u"Customize conversion settings to be applied."},
    {OrvaneMessages::IDS_HEADER_CONFIG_TITLE, u"Customization"},
    {OrvaneMessages::IDS_HEADER_DESTINATION, u"Specify a destination and provide the appropriate information needed."},
    {OrvaneMessages::IDS_HEADER_DESTINATION_TITLE, u"Choose Destination"},
    {OrvaneMessages::IDS_HEADER_EXECUTION,
     u"At last you can save the current session configuration. Click COMMIT to execute the copying  process."},
    {OrvaneMessages::IDS_HEADER_EXECUTION_TITLE, u"Execution"},
    {OrvaneMessages::IDS_HEADER_SCHEDULER, u"Schedule your task for regular conversion and synchronization running"},
    {OrvaneMessages::IDS_HEADER_SCHEDULER_TITLE, u"Morvale built in  Scheduler"},
    {OrvaneMessages::IDS_HEADER_SESSIONS,
     u"Create a new session or load a saved one. Information about source and destination bases is displayed for "
     u"your convenience."},
    {OrvaneMessages::IDS_HEADER_SESSIONS_TITLE, u"Sessions"},
    {OrvaneMessages::IDS_HEADER_SOURCE, u"Specify a source and provide the appropriate information needed."},
    {OrvaneMessages::IDS_HEADER_SOURCE_TITLE, u"Choose Source "},
    {OrvaneMessages::IDS_HEADER_WELCOME,
     u"This wizard will guide you through the steps required for copying  process execution."},
    {OrvaneMessages::IDS_HEADER_WELCOME_TITLE, u"Welcome to Morvale"},
    {OrvaneMessages::IDS_STEP_SESSIONS, u"S&essions"},
    {OrvaneMessages::IDS_STEP_SOURCE, u"S&ource"},
    {OrvaneMessages::IDS_STEP_DESTINATION, u"&Destination"},
    {OrvaneMessages::IDS_STEP_CONFIG, u"C&ustomization"},
    {OrvaneMessages::IDS_STEP_EXECUTION, u"E&xecution"},
    // The script pickers' filters, in Qt's form.
    {OrvaneMessages::IDS_FILTER_MSSQL_SCRIPT, u"SQL scripts (*.sql);;All files (*)"},
    {OrvaneMessages::IDS_FILTER_DB2_SCRIPT, u"SQL scripts (*.sql);;All files (*)"},
    {OrvaneMessages::IDS_TREE_TABLES, u"Tables"},
    {OrvaneMessages::IDS_TREE_FIELDS, u"Fields"},
    {OrvaneMessages::IDS_TREE_INDEXES, u"Indexes"},
    {OrvaneMessages::IDS_TREE_FOREIGN_KEYS, u"Foreign Keys"},
    {OrvaneMessages::IDS_TREE_FILTERED, u"filtered"},
    {OrvaneMessages::IDS_RENAME_PROMPT,
     u"The name \"%s\" holds characters that are not allowed here. Enter the name to use:"},
    {OrvaneMessages::IDS_WAIT_ELAPSED, u"Elapsed: %s"},
    {OrvaneMessages::IDS_PICK_SCRIPT_FILE, u"Script file"},
    {OrvaneMessages::IDS_WAIT_CONNECTING, u"Connecting to the database..."},
    {OrvaneMessages::IDS_WAIT_LISTING_SCHEMAS, u"Reading the database's schemas..."},
    {OrvaneMessages::IDS_WAIT_CHECKING_SCRIPT, u"Checking the script's folder..."},
    {OrvaneMessages::IDS_WAIT_LISTING_DATABASES, u"Reading the server's databases..."},
    {OrvaneMessages::IDS_WAIT_CHECKING_TABLES, u"Looking for the schema's tables..."},
    {OrvaneMessages::IDS_NO_SOURCE_KIND, u"Choose the kind of the source database."},
    {OrvaneMessages::IDS_NO_DESTINATION_KIND, u"Choose the kind of the destination database or script."},
    {OrvaneMessages::IDS_SESSION_SELECTS_NO_TABLE,
     u"The session selects no table of the source. Load it with Load instead of Load and run, and check the "
     u"tables to convert."},
    {OrvaneMessages::IDS_KIND_MSSQL, u"Microsoft SQL Server"},
    {OrvaneMessages::IDS_KIND_MSSQL_DUMP, u"Microsoft SQL Server script"},
    {OrvaneMessages::IDS_KIND_MSSQL_AZURE, u"Microsoft SQL Azure"},
    {OrvaneMessages::IDS_KIND_DB2, u"IBM DB2"},
    {OrvaneMessages::IDS_KIND_DB2_DUMP, u"IBM DB2 script"},
    {OrvaneMessages::IDS_WAIT_READING_SOURCE, u"Reading the structure of the source database..."},
    {OrvaneMessages::IDS_WAIT_READING_DESTINATION, u"Reading the structure of the destination..."},
    {OrvaneMessages::IDS_WAIT_READING_VERSION, u"Asking the server for its version..."},
    {OrvaneMessages::IDS_WAIT_LISTING_TABLES, u"Listing the tables of the source database..."},
};
} // namespace

// The reference is not const and leads to the one object that LoadString also uses, so a change
// made through it can affect texts loaded afterwards, wherever they are requested. Callers should
// bind the result to a reference, not a copy, when they mean to configure the shared catalogue.
CMessageCatalog& OrvaneMessages::GetCatalog()
{
    // A function-local static is built on the first call, once even when several threads arrive
    // together, so a static object elsewhere may load a text during its own construction. The
    // table is constexpr with static storage, so it is ready by then and outlives the catalogue.
    // The reverse order needs care at exit: a static object whose construction finished before the
    // first call here is destroyed after the catalogue, so its destructor must not load texts. If
    // building the catalogue throws, the next call tries again.
    static CMessageCatalog catalog(u"Orvane", kDefaultTexts);
    return catalog;
}

// Takes a plain int so that numbers carried as int, such as the one given to
// CPmxSessionManagerException, need no cast. The price is that the compiler accepts a number
// outside the enum, which then reaches the catalogue unchecked. With the built-in texts, 3603
// gives a sentence holding one "%s"; formatted with "Source" it becomes: The session has no
// section "Source".
CString OrvaneMessages::LoadString(int nId)
{
    // Going through GetCatalog, not a saved pointer, means the first text requested also builds
    // the catalogue, so no start-up call is needed. The result is returned by value, so a caller
    // can format or edit its string without touching the catalogue.
    return GetCatalog().LoadString(nId);
}

// Reads nothing from the catalogue, so a translated catalogue does not change the caption, and it
// can be called before any text has been loaded. Name and version are literals here, so a new
// version number has to be entered in this method. Each call builds a fresh string that belongs to
// the caller.
CString OrvaneMessages::GetCaption()
{
    CString strCaption;
    // Both parts are arguments, not part of the format, so a percent sign in either would be kept
    // as text. The single space in the format separates them, and the result ends in "DB2 2.1.5".
    strCaption.Format(u"%s %s", u"Morvale x86 for MSSQL & DB2", u"2.1.5");
    return strCaption;
}
