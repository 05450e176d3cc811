#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CString.h"
#include "DBTypes.h"

class CTempFolder;
class CZxDatabaseConnection;
class CZxForeignKeyFieldInfo;

// What a backend kind can do, as data: each behaviour of the suite is written once and asks these
// questions instead of naming a kind.
struct CBackendCapabilities
{
    bool bCreatesDatabases = false;
    bool bReadsRanges = false;
    bool bHasHistory = false;
    bool bWritesFile = false;
    // Whether the structure it was given can be read back through its table sets and tables.
    bool bReadsBack = false;
};

// One kind under test: how to reach a fresh database of it, and the kind's own key column pair.
struct CBackendKind
{
    std::string strName;
    DBTypes nKind = DB_UNKNOWN;
    CBackendCapabilities caps;
    // The column type text every kind knows for whole numbers.
    CString strIntegerType;
    // A connection to a fresh, empty database; the folder takes any file the kind writes. An
    // empty text in strSkip instead says why the kind cannot run here.
    std::function<std::unique_ptr<CZxDatabaseConnection>(const CTempFolder& folder, std::string& strSkip)> connect;
    std::function<CZxForeignKeyFieldInfo*(const CString& strFieldID, const CString& strRefFieldID)> makeKeyPair;
    // The script written so far, for the kinds that write a file.
    std::function<std::string(const CTempFolder& folder)> readScript;
};

// The kinds of the suite: the fake kind, the SQL Server and DB2 script writers.
std::vector<CBackendKind> BackendKinds();
