#pragma once
#include "CMessageModule.h"

// The texts of the DB2 library the user sees besides its error messages: the version text, the
// connection description format and the Yes/No of the password line. They are compiled in; a
// language folder's "ZxCoreDB2_Res.txt" may override them. Until the library is initialised,
// and after it is destroyed or a catalogue failed to load, every text is empty, as without its
// resource module. Lookups may run on any thread.
class CZxDB2Messages : public CMessageModule
{
public:
    enum Id
    {
        IDS_VERSION = 101,
        IDS_CONNECTION_INFO = 104,
        IDS_YES = 200,
        IDS_NO = 201
    };

    CZxDB2Messages();

    // The library's one instance.
    static CZxDB2Messages& Instance();
};
