/*
 * Builds a foreign key of the destination's classes from a source key, without changing the
 * source. Convert passes the key and the wanted kind to the shared route together with a table of
 * converters. Each converter only names the destination's key and pair classes, and RebuildKey
 * does the work for all of them. RebuildKey reads the source through its base class, so converters
 * with the same destination do exactly the same thing.
 */
#include "CZxCoreConvertForeignKey.h"

#include <memory>

#include "CZxCoreConvertRoute.h"
#include "CZxDB2DumpForeignKeyFieldInfo.h"
#include "CZxDB2DumpForeignKeyInfo.h"
#include "CZxDB2ForeignKeyFieldInfo.h"
#include "CZxDB2ForeignKeyInfo.h"
#include "CZxMSSQLAzureForeignKeyFieldInfo.h"
#include "CZxMSSQLAzureForeignKeyInfo.h"
#include "CZxMSSQLDumpForeignKeyFieldInfo.h"
#include "CZxMSSQLDumpForeignKeyInfo.h"
#include "CZxMSSQLForeignKeyFieldInfo.h"
#include "CZxMSSQLForeignKeyInfo.h"

namespace
{
// Every pair is taken by its field IDs, even one without a referenced field ID: the database
// converter's structure check removes those once the whole tree is built.
template <class TKey, class TPair>
CZxForeignKeyInfo* RebuildKey(CZxForeignKeyInfo* pKey)
{
    const CZxForeignKeyInfo& source = CZxCoreConvertRoute::Require(pKey);
    // The unique_ptr holds the key until release, so an exception while the pairs are built frees
    // the unfinished key.
    auto pTarget = std::make_unique<TKey>();
    CZxCoreConvertRoute::CopyIdentity(source, *pTarget);
    // Tables and columns are linked by ID alone, so this works only while the converted table and
    // fields keep their source IDs, as CZxCoreConvertField does for fields.
    pTarget->SetRefTableID(source.GetRefTableID());
    // Both actions are carried over as they stand, with no translation between the families.
    pTarget->SetActionUpdate(source.GetActionUpdate());
    pTarget->SetActionDelete(source.GetActionDelete());
    CZxCoreConvertRoute::RebuildChildren<TPair>(
        source.GetForeignKeyFieldInfos(),
        [](const CZxForeignKeyFieldInfo& sourcePair, TPair& pair) {
            pair.SetFieldID(sourcePair.GetFieldID());
            pair.SetRefFieldID(sourcePair.GetRefFieldID());
            // True keeps the pair; nothing is filtered here.
            return true;
        },
        [&](TPair* pPair) { pTarget->AddForeignKeyFieldInfo(pPair); });
    return pTarget.release();
}

// The entries are matched by position and share one function type, so the compiler would not
// notice two of them swapped.
constexpr CZxCoreConvertRoute::CConverters<CZxForeignKeyInfo> s_ForeignKeyConverters = {
    &CZxCoreConvertForeignKey::ConvertMSSQLToMSSQLDump, &CZxCoreConvertForeignKey::ConvertMSSQLAzureToMSSQL,
    &CZxCoreConvertForeignKey::ConvertMSSQLToMSSQLAzure, &CZxCoreConvertForeignKey::ConvertDB2ToMSSQL,
    &CZxCoreConvertForeignKey::ConvertMSSQLToDB2, &CZxCoreConvertForeignKey::ConvertDB2ToMSSQLDump,
    &CZxCoreConvertForeignKey::ConvertMSSQLToDB2Dump, &CZxCoreConvertForeignKey::ConvertDB2ToDB2Dump,
};
} // namespace

CZxForeignKeyInfo* CZxCoreConvertForeignKey::Convert(CZxForeignKeyInfo* pKey, DBTypes nTarget)
{
    return CZxCoreConvertRoute::Dispatch(pKey, nTarget, s_ForeignKeyConverters);
}

CZxForeignKeyInfo* CZxCoreConvertForeignKey::ConvertMSSQLToMSSQLDump(CZxForeignKeyInfo* pKey)
{
    return RebuildKey<CZxMSSQLDumpForeignKeyInfo, CZxMSSQLDumpForeignKeyFieldInfo>(pKey);
}

CZxForeignKeyInfo* CZxCoreConvertForeignKey::ConvertMSSQLAzureToMSSQL(CZxForeignKeyInfo* pKey)
{
    return RebuildKey<CZxMSSQLForeignKeyInfo, CZxMSSQLForeignKeyFieldInfo>(pKey);
}

CZxForeignKeyInfo* CZxCoreConvertForeignKey::ConvertMSSQLToMSSQLAzure(CZxForeignKeyInfo* pKey)
{
    return RebuildKey<CZxMSSQLAzureForeignKeyInfo, CZxMSSQLAzureForeignKeyFieldInfo>(pKey);
}

CZxForeignKeyInfo* CZxCoreConvertForeignKey::ConvertDB2ToMSSQL(CZxForeignKeyInfo* pKey)
{
    return RebuildKey<CZxMSSQLForeignKeyInfo, CZxMSSQLForeignKeyFieldInfo>(pKey);
}

CZxForeignKeyInfo* CZxCoreConvertForeignKey::ConvertMSSQLToDB2(CZxForeignKeyInfo* pKey)
{
    return RebuildKey<CZxDB2ForeignKeyInfo, CZxDB2ForeignKeyFieldInfo>(pKey);
}

CZxForeignKeyInfo* CZxCoreConvertForeignKey::ConvertDB2ToMSSQLDump(CZxForeignKeyInfo* pKey)
{
    return RebuildKey<CZxMSSQLDumpForeignKeyInfo, CZxMSSQLDumpForeignKeyFieldInfo>(pKey);
}

CZxForeignKeyInfo* CZxCoreConvertForeignKey::ConvertMSSQLToDB2Dump(CZxForeignKeyInfo* pKey)
{
    return RebuildKey<CZxDB2DumpForeignKeyInfo, CZxDB2DumpForeignKeyFieldInfo>(pKey);
}

// The copy from DB2 to its script needs no special case, since a key has no type names to
// translate.
CZxForeignKeyInfo* CZxCoreConvertForeignKey::ConvertDB2ToDB2Dump(CZxForeignKeyInfo* pKey)
{
    return RebuildKey<CZxDB2DumpForeignKeyInfo, CZxDB2DumpForeignKeyFieldInfo>(pKey);
}
