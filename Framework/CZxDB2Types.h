#pragma once
#include "CString.h"
#include "PlatformTypes.h"

// The rules of DB2 column types that the live DB2 backend and the DB2 script writer share.
// Type names are compared without regard to case and surrounding blanks.
class CZxDB2Types
{
public:
    // The largest large object DB2 logs: 1 GB; a longer one needs NOT LOGGED.
    static constexpr long MAX_LOGGED_LOB_BYTES = 1073741824;

    // CLOB, DBCLOB and BLOB, by their short or long names.
    static BOOL IsLargeObject(const CString& strType);
    // The length a large object is written with: nLength when it is known (above 0) and within
    // the largest logged size, 1G for CLOB and BLOB and 512M for DBCLOB (which counts double-byte
    // characters); that largest size for an unknown, unlimited or larger one. Without a size DB2
    // would give it 1M only, and it rejects a logged large object over 1G.
    static long GetLargeObjectLength(const CString& strType, long nLength);
};
