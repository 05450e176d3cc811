#pragma once
#include "CMessageModule.h"

// The engine's user-visible texts (log lines, progress captions, error boxes), compiled in
// English; a language folder's "ZxCore_Res.txt" carries the same numbers in its language. Until
// the engine is initialised, after it is destroyed and after a catalogue failed to load, every
// text is empty. Lookups may run on any thread.
class CZxCoreMessages : public CMessageModule
{
public:
    enum Id : int
    {
        IDS_VERSION = 113,
        IDS_UNHANDLED_EXCEPTION = 116,
        IDS_CREATE_VIEW = 119,
        IDS_CREATE_FUNCTION = 120,
        IDS_MODIFY_TRIGGER = 121,
        IDS_CREATE_TRIGGER = 122,
        IDS_DROP_TRIGGER = 123,
        IDS_PROCESS_STARTED = 150,
        IDS_PROCESS_SUCCEEDED = 151,
        IDS_PROCESS_FAILED = 152,
        IDS_PROCESS_ABORTED = 153,
        IDS_PROCESS_WITH_ERRORS = 154,
        IDS_PROCESS_WITH_WARNING = 155,
        IDS_PROCESS_WITH_WARNINGS = 156,
        IDS_SOURCE_DATABASE = 170,
        IDS_DESTINATION_DATABASE = 171,
        IDS_CONNECTING_SOURCE = 190,
        IDS_CONNECTING_DESTINATION = 191,
        IDS_CLOSING_CONNECTIONS = 192,
        IDS_CREATING_DATABASE = 193,
        IDS_REMOVING_DATABASE = 194,
        IDS_KIND_NOT_SERVED = 195,
        IDS_DATABASE_KEPT = 196,
        IDS_NO_WRITER = 197,
        IDS_COPYING_DATA = 211,
        IDS_SYNCHRONIZING_DATA = 212,
        IDS_CREATING_TABLE = 213,
        IDS_TABLE_EXISTS = 214,
        IDS_REMOVING_TABLE = 215,
        IDS_CREATING_FIELD = 220,
        IDS_REMOVING_FIELD = 221,
        IDS_MODIFYING_FIELD = 222,
        IDS_SETTING_AUTOINCREMENT = 223,
        IDS_CREATING_INDEX = 230,
        IDS_DROPPING_INDEX = 231,
        IDS_CREATING_FOREIGN_KEY = 240,
        IDS_DROPPING_FOREIGN_KEY = 241,
        IDS_TRUNCATING_TABLE = 351,
        IDS_REMOVING_HISTORY = 352,
        IDS_PREVIEW_ONE_STATEMENT = 360
    };

    CZxCoreMessages();

    // The engine's one instance.
    static CZxCoreMessages& Instance();
};
