/*
 * Sets a letter case on the database and on its objects, one group of siblings at a time. Each
 * group is switched as a whole, compared pair by pair, and the members that now clash are switched
 * back. The clashing pairs of the groups gather in one list for the caller.
 */
#include "CPmxLetterCase.h"

#include "CPmxSiblings.h"
#include "CZxDatabaseInfo.h"
#include "CZxForeignKeyInfo.h"
#include "CZxIndexInfo.h"
#include "CZxTableInfo.h"
#include "query/CZxQueryInfo.h"

std::vector<CPmxLetterCase::CNamePair> CPmxLetterCase::Apply(CZxDatabaseInfo& database, short nCase)
{
    database.SetCaseState(nCase);
    std::vector<CNamePair> kept;
    // Tables and queries share the one namespace of the database.
    std::vector<CZxObjectInfo*> databaseObjects = CPmxSiblings::OfDatabase(database);
    ApplyToSiblings(databaseObjects, nCase, kept);
    for (CZxTableInfo* pTable : database.GetTableInfos())
    {
        if (pTable == nullptr)
            continue;
        ApplyToSiblings(CPmxSiblings::Of(pTable->GetFieldInfos()), nCase, kept);
        ApplyToSiblings(CPmxSiblings::Of(pTable->GetIndexInfos()), nCase, kept);
        ApplyToSiblings(CPmxSiblings::Of(pTable->GetForeignKeyInfos()), nCase, kept);
    }
    return kept;
}

void CPmxLetterCase::ApplyToSiblings(const std::vector<CZxObjectInfo*>& siblings, short nCase,
                                     std::vector<CNamePair>& kept)
{
    std::vector<CString> before;
    std::vector<short> previousCase;
    for (CZxObjectInfo* pObject : siblings)
    {
        // The old name has to be taken before the case is set, because GetName is read again below
        // for the name under the new case.
        before.push_back(pObject->GetName());
        previousCase.push_back(pObject->GetLowerCase());
        pObject->SetLowerCase(nCase);
    }
    std::vector<bool> colliding(siblings.size(), false);
    for (size_t i = 0; i < siblings.size(); ++i)
    {
        for (size_t j = i + 1; j < siblings.size(); ++j)
        {
            // Names that were already identical are not counted, as the new case did not cause
            // that clash.
            const bool bMadeEqual = siblings[i]->GetName().Compare(siblings[j]->GetName()) == 0 &&
                                    before[i].Compare(before[j]) != 0;
            if (!bMadeEqual)
                continue;
            kept.emplace_back(before[i], before[j]);
            colliding[i] = colliding[j] = true;
        }
    }
    // Waits until the pairs are compared, since switching back earlier would change names still to
    // be compared. Id, ID and Name in lower case leave Id and ID as they were, and only Name
    // changes.
    for (size_t i = 0; i < siblings.size(); ++i)
    {
        if (colliding[i])
            siblings[i]->SetLowerCase(previousCase[i]);
    }
}
