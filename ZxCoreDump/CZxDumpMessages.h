#pragma once
#include "CMessageModule.h"

// The message module of one script-writer library: the texts both script libraries share and the
// library's own version text, compiled in (English); a language folder's catalogue may override
// them.
class CZxDumpMessages : public CMessageModule
{
public:
    enum Id
    {
        IDS_VERSION = 101,
        IDS_ERROR_FORMAT = 102,
        IDS_FILE_CAUSE_FIRST = 103,     // 103 to 117: the file causes 0 to 14
        IDS_UNKNOWN_ERROR = 118,
        IDS_UNSUPPORTED_OPERATION = 119,
        IDS_MEMORY = 120,
        IDS_WRONG_DATABASE_TYPE = 121,
        IDS_NO_FIELDS = 122,
        IDS_DELETE_FIELD_NOT_FOUND = 123,
        IDS_RENAME_FIELD_NOT_FOUND = 124,
        IDS_DELETE_INDEX_NOT_FOUND = 125,
        IDS_DELETE_TABLE_NO_NAME = 126,
        IDS_DELETE_TABLE_NOT_FOUND = 127,
        IDS_RENAME_TABLE_NO_NAME = 128,
        IDS_RENAME_TABLE_NOT_FOUND = 129,
        IDS_MOVE_TO_NOT_FOUND = 130,
        IDS_RECORDSET_MODE = 131,
        IDS_DELETE_KEY_NOT_FOUND = 132,
        IDS_BAD_VALUE = 133,
        IDS_NO_COLUMN = 134,
        IDS_NAME_REFUSED = 135,
        IDS_FILE_TOO_LARGE = 136,       // the file cause 15, beyond the numbered causes
        IDS_VALUE_TOO_LONG = 137,
        IDS_OUTPUT_FOLDER_UNUSABLE = 138,
        IDS_OUTPUT_FILE_UNUSABLE = 139,
        IDS_SCRIPT_HEADER = 201,
        IDS_TABLE_COMMENT = 210,
        IDS_DATA_COMMENT = 211,
        IDS_WARNING_LINE = 220,
        IDS_WARN_KEY_COLUMN = 221,
        IDS_WARN_FOREIGN_KEY_UNRESOLVED = 222,
        IDS_WARN_DEFAULT_DROPPED = 223,
        IDS_WARN_UPDATE_ACTION = 224,
        IDS_WARN_DELETE_ACTION = 225,
        IDS_WARN_NO_DROP_DATABASE = 226,
        IDS_WARN_IDENTITY_CHANGE = 227,
        IDS_WARN_VALUE_AS_TEXT = 228,
        IDS_WARN_DATE_CLAMPED = 229,
        IDS_WARN_BAD_VALUE = 230,
        IDS_WARN_VIEW_LIMIT = 231,
        IDS_WARN_NAME_LINE_BREAK = 232,
        IDS_WARN_TIME_ROUNDED = 233,
        IDS_WARN_FOREIGN_KEY_KEY_LEFT_OUT = 234,
        IDS_CONNECTION_TEXT = 300,
        IDS_SCRIPT_KIND = 301,
    };
    // The number of the numbered file causes, 0 to 14, each with its message at 103 + cause.
    static constexpr int FILE_CAUSE_COUNT = 15;

    // strCatalogName names the language folder's file ("<name>.txt"); pszVersion is message 101,
    // pszScriptKind message 301 ("DB2"), the product whose script the library writes, named in
    // the description of a destination and in the script's header.
    CZxDumpMessages(const CString& strCatalogName, const char16_t* pszVersion, const char16_t* pszScriptKind);
};
