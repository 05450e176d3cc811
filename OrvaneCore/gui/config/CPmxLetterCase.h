#pragma once
#include <utility>
#include <vector>

#include "CString.h"

class CZxDatabaseInfo;
class CZxObjectInfo;

// Puts one letter case on every name of a target structure: the tables and queries, and each
// table's fields, indexes and foreign keys. Two siblings that the new case would give one name
// (Orders and ORDERS under upper case) keep the case they had, so that no name is lost in the
// run; the pairs left are answered for the user to mend.
class CPmxLetterCase
{
public:
    using CNamePair = std::pair<CString, CString>;

    // Sets the case on the database and its objects; the sibling pairs that kept their case,
    // by their names before the change.
    static std::vector<CNamePair> Apply(CZxDatabaseInfo& database, short nCase);

private:
    // One group of siblings, whose names must stay apart.
    static void ApplyToSiblings(const std::vector<CZxObjectInfo*>& siblings, short nCase,
                                std::vector<CNamePair>& kept);
};
