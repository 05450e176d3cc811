#pragma once
#include <vector>

#include "CollectionTools.h"
#include "CZxDatabaseInfo.h"
#include "CZxObjectInfo.h"

// The objects whose names must differ from each other, as the name clean-up and the letter
// case walk them: the tables and queries of the database, or one list of a table (its fields,
// its indexes or its foreign keys). Null entries of the model's lists are skipped.
class CPmxSiblings
{
public:
    template <typename List>
    static std::vector<CZxObjectInfo*> Of(List& list)
    {
        std::vector<CZxObjectInfo*> objects;
        Append(list, objects);
        return objects;
    }
    static std::vector<CZxObjectInfo*> OfDatabase(CZxDatabaseInfo& database)
    {
        std::vector<CZxObjectInfo*> objects = Of(database.GetTableInfos());
        Append(database.GetQueryInfos(), objects);
        return objects;
    }

private:
    template <typename List>
    static void Append(List& list, std::vector<CZxObjectInfo*>& objects)
    {
        for (CZxObjectInfo* pObject : NonNull(list))
            objects.push_back(pObject);
    }
};
