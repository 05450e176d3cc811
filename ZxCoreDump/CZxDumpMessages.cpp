/*
 * Supplies the compiled-in English texts of the script writers: errors, script comments, warnings
 * and the description of a destination. A constant table holds what both libraries share, and at
 * construction a copy of it is extended with the two texts that differ between them before it goes
 * to the base module. Callers fetch a text by its number and fill the placeholders by position, so
 * the count and order of the %s marks in an entry form a contract with the code that formats it.
 * Changing a text here, or overriding it in a catalogue, must keep that order.
 */
#include "CZxDumpMessages.h"

#include <vector>

namespace
{
// The texts both script libraries share; each adds its own version text (101) and the name of
// the product whose script it writes (301), named in its description of a destination (300)
// and in the header of its scripts.
constexpr CMessageCatalog::Entry kSharedTexts[] = {
    {CZxDumpMessages::IDS_ERROR_FORMAT, u"Error: %s"},
    {103, u"No error occurred"},
    {104, u"An unspecified error occurred"},
    {105, u"The file could not be located"},
    {106, u"All or part of the path is invalid"},
    {107, u"The permitted number of open files was exceeded"},
    {108, u"The file could not be accessed"},
    {109, u"There was an attempt to use an invalid file handle"},
    {110, u"The current working directory cannot be removed"},
    {111, u"There are no more directory entries"},
    {112, u"There was an error trying to set the file pointer"},
    {113, u"There was a hardware error"},
    {114, u"SHARE.EXE was not loaded, or a shared region was locked"},
    {115, u"There was an attempt to lock a region that was already locked"},
    {116, u"The disk is full"},
    {117, u"The end of file was reached"},
    {CZxDumpMessages::IDS_FILE_TOO_LARGE, u"The file has reached the file size limit"},
    {CZxDumpMessages::IDS_UNKNOWN_ERROR, u"Unknown error."},
    {CZxDumpMessages::IDS_UNSUPPORTED_OPERATION, u"Unsupported operation."},
    {CZxDumpMessages::IDS_MEMORY, u"Memory allocation error."},
    {CZxDumpMessages::IDS_WRONG_DATABASE_TYPE, u"Wrong database type"},
    {CZxDumpMessages::IDS_NO_FIELDS, u"Can't create table: no fields defined."},
    {CZxDumpMessages::IDS_DELETE_FIELD_NOT_FOUND, u"Can't delete field: field not found."},
    {CZxDumpMessages::IDS_RENAME_FIELD_NOT_FOUND, u"Can't rename field: field not found."},
    {CZxDumpMessages::IDS_DELETE_INDEX_NOT_FOUND, u"Can't delete index: index not found."},
    {CZxDumpMessages::IDS_DELETE_TABLE_NO_NAME, u"Can't delete table: no name specified."},
    {CZxDumpMessages::IDS_DELETE_TABLE_NOT_FOUND, u"Can't delete table: table not found."},
    {CZxDumpMessages::IDS_RENAME_TABLE_NO_NAME, u"Can't rename table: old or new name not specified."},
    {CZxDumpMessages::IDS_RENAME_TABLE_NOT_FOUND, u"Can't rename table: table not found."},
    {CZxDumpMessages::IDS_MOVE_TO_NOT_FOUND, u"Can't MoveTo table: table not found."},
    {CZxDumpMessages::IDS_RECORDSET_MODE, u"Recordset: wrong mode for operation."},
    {CZxDumpMessages::IDS_DELETE_KEY_NOT_FOUND, u"Can't delete foreign key: foreign key not found."},
    {CZxDumpMessages::IDS_BAD_VALUE, u"Recordset: a value cannot be written as its column's type."},
    {CZxDumpMessages::IDS_NO_COLUMN, u"Recordset: the table has no such column."},
    {CZxDumpMessages::IDS_NAME_REFUSED,
     u"A name holds a line that reads GO: the script's tools would end the batch inside it."},
    // One comment line: the "\n" pairs are a backslash and an n, not line breaks.
    {CZxDumpMessages::IDS_VALUE_TOO_LONG, u"Recordset: a value is longer than its column holds."},
    {CZxDumpMessages::IDS_OUTPUT_FOLDER_UNUSABLE, u"The script cannot be written in the folder '%s': %s"},
    {CZxDumpMessages::IDS_OUTPUT_FILE_UNUSABLE, u"The script '%s' cannot be overwritten: %s"},
    {CZxDumpMessages::IDS_SCRIPT_HEADER,
     u"-- File name: %s\\n-- Created by %s Library https://www.halvern-technologies.com\\n"},
    {CZxDumpMessages::IDS_TABLE_COMMENT, u"\n---- Table structure for table `%s` \n----\n"},
    {CZxDumpMessages::IDS_DATA_COMMENT, u"\n---- Dumping data for table `%s`\n---- \n"},
    {CZxDumpMessages::IDS_WARNING_LINE, u"-- Warning: %s"},
    {CZxDumpMessages::IDS_WARN_KEY_COLUMN,
     u"the key %s of table %s is left out: its column %s cannot be a key column."},
    {CZxDumpMessages::IDS_WARN_FOREIGN_KEY_UNRESOLVED,
     u"the foreign key %s of table %s is left out: its columns or its referenced table cannot be resolved."},
    {CZxDumpMessages::IDS_WARN_FOREIGN_KEY_KEY_LEFT_OUT,
     u"the foreign key %s of table %s is left out: the key %s of table %s it references is left out."},
    {CZxDumpMessages::IDS_WARN_DEFAULT_DROPPED,
     u"the default %s of column %s is left out: it is not a constant of the column's type."},
    {CZxDumpMessages::IDS_WARN_UPDATE_ACTION,
     u"the foreign key %s of table %s gets ON UPDATE NO ACTION: ON UPDATE %s is not available."},
    {CZxDumpMessages::IDS_WARN_DELETE_ACTION,
     u"the foreign key %s of table %s gets ON DELETE NO ACTION: ON DELETE %s is not available."},
    {CZxDumpMessages::IDS_WARN_NO_DROP_DATABASE,
     u"a script does not drop the database %s; drop its schema and objects yourself if needed."},
    {CZxDumpMessages::IDS_WARN_IDENTITY_CHANGE,
     u"the identity of column %s of table %s cannot be changed by a script."},
    {CZxDumpMessages::IDS_WARN_VALUE_AS_TEXT,
     u"the value %s of column %s of table %s is no %s and is written as text."},
    {CZxDumpMessages::IDS_WARN_DATE_CLAMPED,
     u"the date %s of column %s of table %s is outside the range of the column's type and is written as %s."},
    {CZxDumpMessages::IDS_WARN_BAD_VALUE, u"the value %s of column %s of table %s is no date and time."},
    {CZxDumpMessages::IDS_WARN_VIEW_LIMIT,
     u"the view %s is written without its row limit: the database has no limit of that kind."},
    {CZxDumpMessages::IDS_WARN_NAME_LINE_BREAK,
     u"the name %s holds a line break; it is written inside its quotes as it is."},
    {CZxDumpMessages::IDS_WARN_TIME_ROUNDED,
     u"the time %s of column %s of table %s has more fraction digits than the column's type keeps and is "
     u"written as %s."},
    {CZxDumpMessages::IDS_CONNECTION_TEXT, u"-- %s Dump --\r\nFileName: %s\r\nDatabase: %s\r\n"},
};

// Joins the shared table with one library's own two texts. For example, with the script kind "DB2"
// the result is the shared entries followed by entry 101 with the version and entry 301 with
// "DB2". The shared table holds neither number, so the two additions never compete with an entry
// already there; a new shared text must likewise take a number of its own. The file causes rely on
// their numbering too: cause 13 is found at 103 + 13 = 116, "The disk is full", whereas cause 15
// does not continue the run and sits at 136.
std::vector<CMessageCatalog::Entry> BuildTexts(const char16_t* pszVersion, const char16_t* pszScriptKind)
{
    // A copy is needed because the table is constant and serves both libraries, while the
    // additions belong to one of them. The range is taken from the array itself, so an entry added
    // to the table is picked up without a count to adjust.
    std::vector<CMessageCatalog::Entry> texts(std::begin(kSharedTexts), std::end(kSharedTexts));
    // The version and the script kind are taken as they are passed, without a check for null or
    // empty text.
    texts.push_back({CZxDumpMessages::IDS_VERSION, pszVersion});
    texts.push_back({CZxDumpMessages::IDS_SCRIPT_KIND, pszScriptKind});
    return texts;
}
} // namespace

// The texts are put together in the initializer, before the base module exists, which works
// because BuildTexts is a free function that touches no member. The catalogue name plays no part
// in the compiled-in texts. As an example of use, IDS_WARN_KEY_COLUMN filled with "pk", "orders"
// and "notes" reads: the key pk of table orders is left out: its column notes cannot be a key
// column.
CZxDumpMessages::CZxDumpMessages(const CString& strCatalogName, const char16_t* pszVersion,
                                 const char16_t* pszScriptKind)
    : CMessageModule(strCatalogName, BuildTexts(pszVersion, pszScriptKind))
{
}
