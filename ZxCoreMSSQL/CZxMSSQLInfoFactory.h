/*
 * Lets code that reads a structure create metadata objects without knowing which family they
 * belong to. The abstract class declares one creation method per kind of object, and the template
 * implements them all for a given set of eight classes. Objects come back empty in a unique_ptr,
 * except the two column kinds, which are built from their names and returned as raw pointers that
 * the caller must take over.
 */
#pragma once
#include <memory>

#include "CString.h"
#include "CZxMSSQLDatabaseInfo.h"
#include "CZxMSSQLFieldInfo.h"
#include "CZxMSSQLForeignKeyFieldInfo.h"
#include "CZxMSSQLForeignKeyInfo.h"
#include "CZxMSSQLIndexFieldInfo.h"
#include "CZxMSSQLIndexInfo.h"
#include "CZxMSSQLQueryInfo.h"
#include "CZxMSSQLTableInfo.h"

// The metadata objects a live connection of the family reads a structure into: the SQL Server
// classes, or the SQL Azure ones (CZxMSSQLInfoFactoryOf with the Azure classes), so that one
// catalog reader serves both.
class CZxMSSQLInfoFactory
{
public:
    // Virtual so that a factory can be deleted through this base.
    virtual ~CZxMSSQLInfoFactory() = default;

    virtual std::unique_ptr<CZxMSSQLDatabaseInfo> NewDatabaseInfo() const = 0;
    virtual std::unique_ptr<CZxMSSQLTableInfo> NewTableInfo() const = 0;
    virtual std::unique_ptr<CZxMSSQLFieldInfo> NewFieldInfo() const = 0;
    virtual std::unique_ptr<CZxMSSQLIndexInfo> NewIndexInfo() const = 0;
    // An index column by its column name.
    virtual CZxMSSQLIndexFieldInfo* NewIndexFieldInfo(const CString& strColumn, int nOrder) const = 0;
    virtual std::unique_ptr<CZxMSSQLForeignKeyInfo> NewForeignKeyInfo() const = 0;
    // A column pair by its column names.
    virtual CZxMSSQLForeignKeyFieldInfo* NewForeignKeyFieldInfo(const CString& strColumn,
                                                                const CString& strRefColumn) const = 0;
    // Typed as the general query info, unlike its siblings, so the class behind it need not derive
    // from the SQL Server one.
    virtual std::unique_ptr<CZxQueryInfo> NewQueryInfo() const = 0;
};

// Each argument needs a default constructor and must derive from the class its method returns, or
// the unique_ptr conversion does not compile. The two column classes instead need the constructor
// that takes a reference kind and names. The order of the arguments matters: a swapped pair is
// caught only by those conversions.
template <class TDatabase, class TTable, class TField, class TIndex, class TIndexField, class TKey, class TKeyField,
          class TQuery>
class CZxMSSQLInfoFactoryOf : public CZxMSSQLInfoFactory
{
public:
    std::unique_ptr<CZxMSSQLDatabaseInfo> NewDatabaseInfo() const override { return std::make_unique<TDatabase>(); }
    std::unique_ptr<CZxMSSQLTableInfo> NewTableInfo() const override { return std::make_unique<TTable>(); }
    std::unique_ptr<CZxMSSQLFieldInfo> NewFieldInfo() const override { return std::make_unique<TField>(); }
    std::unique_ptr<CZxMSSQLIndexInfo> NewIndexInfo() const override { return std::make_unique<TIndex>(); }
    CZxMSSQLIndexFieldInfo* NewIndexFieldInfo(const CString& strColumn, int nOrder) const override
    {
        // The column starts as nullable (1) with no sub-part (0). Only its name is set, so its
        // field is later looked up by name and not by ID.
        return new TIndexField(CZxIndexFieldInfo::BY_COLUMN_NAME, strColumn, nOrder, 1, 0);
    }
    std::unique_ptr<CZxMSSQLForeignKeyInfo> NewForeignKeyInfo() const override { return std::make_unique<TKey>(); }
    CZxMSSQLForeignKeyFieldInfo* NewForeignKeyFieldInfo(const CString& strColumn,
                                                        const CString& strRefColumn) const override
    {
        // Both sides of the pair are given by column name, so neither needs a field ID yet.
        return new TKeyField(CZxForeignKeyFieldInfo::BY_COLUMN_NAME, strColumn, strRefColumn);
    }
    std::unique_ptr<CZxQueryInfo> NewQueryInfo() const override { return std::make_unique<TQuery>(); }
};

using CZxMSSQLServerInfoFactory =
    CZxMSSQLInfoFactoryOf<CZxMSSQLDatabaseInfo, CZxMSSQLTableInfo, CZxMSSQLFieldInfo, CZxMSSQLIndexInfo,
                          CZxMSSQLIndexFieldInfo, CZxMSSQLForeignKeyInfo, CZxMSSQLForeignKeyFieldInfo,
                          CZxMSSQLQueryInfo>;
