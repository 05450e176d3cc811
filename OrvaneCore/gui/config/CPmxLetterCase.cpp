#include "CPmxLetterCase.h"

#include "CZxDatabaseInfo.h"
#include "CZxForeignKeyInfo.h"
#include "CZxIndexInfo.h"
#include "CZxTableInfo.h"
#include "query/CZxQueryInfo.h"

namespace
{
template <typename List>
void AppendObjects(List& list, std::vector<CZxObjectInfo*>& objects)
{
    for (CZxObjectInfo* pObject : list)
    {
        if (pObject != nullptr)
            objects.push_back(pObject);
    }
}

template <typename List>
std::vector<CZxObjectInfo*> ObjectsOf(List& list)
{
    std::vector<CZxObjectInfo*> objects;
    AppendObjects(list, objects);
    return objects;
}
} // namespace

std::vector<CPmxLetterCase::CNamePair> CPmxLetterCase::Apply(CZxDatabaseInfo& database, short nCase)
{
    database.SetCaseState(nCase);
    std::vector<CNamePair> kept;
    // Tables and queries share the one namespace of the database.
    std::vector<CZxObjectInfo*> databaseObjects = ObjectsOf(database.GetTableInfos());
    AppendObjects(database.GetQueryInfos(), databaseObjects);
    ApplyToSiblings(databaseObjects, nCase, kept);
    for (CZxTableInfo* pTable : database.GetTableInfos())
    {
        if (pTable == nullptr)
            continue;
        ApplyToSiblings(ObjectsOf(pTable->GetFieldInfos()), nCase, kept);
        ApplyToSiblings(ObjectsOf(pTable->GetIndexInfos()), nCase, kept);
        ApplyToSiblings(ObjectsOf(pTable->GetForeignKeyInfos()), nCase, kept);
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
        before.push_back(pObject->GetName());
        previousCase.push_back(pObject->GetLowerCase());
        pObject->SetLowerCase(nCase);
    }
    std::vector<bool> colliding(siblings.size(), false);
    for (size_t i = 0; i < siblings.size(); ++i)
    {
        for (size_t j = i + 1; j < siblings.size(); ++j)
        {
            const bool bMadeEqual = siblings[i]->GetName().Compare(siblings[j]->GetName()) == 0 &&
                                    before[i].Compare(before[j]) != 0;
            if (!bMadeEqual)
                continue;
            kept.emplace_back(before[i], before[j]);
            colliding[i] = colliding[j] = true;
        }
    }
    for (size_t i = 0; i < siblings.size(); ++i)
    {
        if (colliding[i])
            siblings[i]->SetLowerCase(previousCase[i]);
    }
}
