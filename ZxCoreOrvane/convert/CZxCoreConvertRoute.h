#pragma once
#include <array>
#include <memory>

#include "CList.h"
#include "CZxObjectInfo.h"
#include "DBTypes.h"

// The converter that rebuilds a metadata object of one database kind as one of another kind.
// Tables, fields, indexes and foreign keys choose it alike, so the choice lives here once.
enum ZxConvertRoute : int
{
    ZXCR_NONE = -1,
    ZXCR_MSSQL_TO_MSSQL_DUMP = 0,
    ZXCR_MSSQL_AZURE_TO_MSSQL,
    ZXCR_MSSQL_TO_MSSQL_AZURE,
    ZXCR_DB2_TO_MSSQL,
    ZXCR_MSSQL_TO_DB2,
    ZXCR_DB2_TO_MSSQL_DUMP,
    ZXCR_MSSQL_TO_DB2_DUMP,
    ZXCR_DB2_TO_DB2_DUMP,
    ZXCR_COUNT
};

// Choice of the converter for a pair of kinds and the dispatch the converter classes share.
class CZxCoreConvertRoute
{
public:
    // The converters of one class of metadata object, indexed by route.
    template <class T>
    using CConverters = std::array<T* (*)(T*), ZXCR_COUNT>;

    // The route from nSource to nTarget; ZXCR_NONE for equal kinds and for pairs without one.
    static ZxConvertRoute Find(DBTypes nSource, DBTypes nTarget);
    // Throws the converters' error for a null argument: the framework's invalid-argument
    // exception with the text "Memory error!!! NULL pointer.".
    [[noreturn]] static void ThrowNullPointer();
    // The object an argument points at; a null argument throws as above.
    template <class T>
    static T& Require(T* pObject);
    // Null throws; an object already of the target kind comes back as a full clone; otherwise
    // the route's converter makes the result, or null stands for a pair without a converter.
    // The result belongs to the caller.
    template <class T>
    static T* Dispatch(T* pObject, DBTypes nTarget, const CConverters<T>& converters);
    // A full clone (Clone(0)) of the object, checked to be of the object's own class; the
    // caller owns it.
    template <class T>
    static T* CloneOf(const T& object);
    // Copies the identity every metadata object has: ID, name and source name.
    static void CopyIdentity(const CZxObjectInfo& source, CZxObjectInfo& target);
    // For each of the source children a new child of class TChild, filled by fnFill(source,
    // child), which answers false to leave that source out, and handed to fnAdd, which owns it
    // from then on. Children are made empty and filled through the common setters, since the
    // child classes' constructors differ in what their texts name (field IDs or column names).
    template <class TChild, class TSource, class TFill, class TAdd>
    static void RebuildChildren(const CList<TSource*>& sources, TFill fnFill, TAdd fnAdd);

private:
    // A backend whose Clone made an object of another class.
    [[noreturn]] static void ThrowForeignClone();
};

template <class T>
T& CZxCoreConvertRoute::Require(T* pObject)
{
    if (pObject == nullptr)
        ThrowNullPointer();
    return *pObject;
}

template <class T>
T* CZxCoreConvertRoute::Dispatch(T* pObject, DBTypes nTarget, const CConverters<T>& converters)
{
    const DBTypes nSource = Require(pObject).GetDBType();
    if (nSource == nTarget)
        return CloneOf(*pObject);
    const ZxConvertRoute nRoute = Find(nSource, nTarget);
    return nRoute == ZXCR_NONE ? nullptr : converters[nRoute](pObject);
}

template <class T>
T* CZxCoreConvertRoute::CloneOf(const T& object)
{
    std::unique_ptr<CZxObjectInfo> pClone(object.Clone(0));
    T* pResult = dynamic_cast<T*>(pClone.get());
    if (pResult == nullptr)
        ThrowForeignClone();
    pClone.release();
    return pResult;
}

template <class TChild, class TSource, class TFill, class TAdd>
void CZxCoreConvertRoute::RebuildChildren(const CList<TSource*>& sources, TFill fnFill, TAdd fnAdd)
{
    for (const TSource* pSource : sources)
    {
        auto pChild = std::make_unique<TChild>();
        if (!fnFill(*pSource, *pChild))
            continue;
        fnAdd(pChild.get());
        pChild.release();
    }
}
