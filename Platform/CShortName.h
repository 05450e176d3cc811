#pragma once
#include <cstddef>

#include "CString.h"

// Names cut to a limit (a file system's, a database product's). A cut name keeps its start and
// ends in a short hash of the whole name, so two long names that share their start stay apart
// and one name is always cut alike, from one run and machine to the next.
class CShortName
{
public:
    enum class Measure
    {
        Utf16Units,   // the limit counts UTF-16 code units (SQL Server's sysname)
        Utf8Bytes     // the limit counts UTF-8 bytes (file names, DB2 identifiers)
    };

    // 8 upper-case hexadecimal digits of FNV-1a over the text's UTF-8 bytes.
    static CString Hash(const CString& strText);
    // How many UTF-16 units from the start of the text fit into nMax of the measure; a cut
    // never splits a surrogate pair.
    static int CountUnitsThatFit(const CString& strText, std::size_t nMax, Measure nMeasure);
    // The name when it fits into nMax; else as much of its start as leaves room for
    // strJoin + Hash(strName).
    static CString Fit(const CString& strName, std::size_t nMax, Measure nMeasure, const CString& strJoin);
};
