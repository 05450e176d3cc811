#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IAdoRecordset.h"

// A walk over a recordset whose first column holds 1, 2, … n in order, checked step by step
// against what ADO's client cursor does: the record reached ("BOF", "EOF" or the number) or
// the error raised ("3021", the cursor staying where it was).
struct CAdoMoveStep
{
    const char* pszMove;        // "First", "Last", "Next", "Previous" or "Move"
    long long nRecords;         // for "Move"
    const char* pszExpected;
};

class CAdoMoveScript
{
public:
    // The steps over a result of five records, starting where a fresh recordset stands.
    static const std::vector<CAdoMoveStep>& FiveRecords();
    static void Run(IAdoRecordset& rs, const std::vector<CAdoMoveStep>& steps);

private:
    static std::string Position(IAdoRecordset& rs);
};
