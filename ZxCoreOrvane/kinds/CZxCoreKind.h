#pragma once
#include <memory>

#include "CString.h"
#include "CStringList.h"
#include "DBTypes.h"
#include "PlatformTypes.h"

class CZxDatabaseConnection;
class CZxDatabaseConnectionInfo;
class CZxDatabaseInfo;
class CZxField;
class CZxFieldInfo;
class CZxFilterInfo;
class CZxFilterItemInfo;
class CZxForeignKeyInfo;
class CZxFunction;
class CZxIndexInfo;
class CZxQuery;
class CZxQueryInfo;
class CZxRecordset;
class CZxTable;
class CZxTableInfo;
class CZxTableSet;

// Everything the engine makes of one database kind: its empty metadata objects, its backend
// objects bound to their parents, and its catalog lists. The class factory keeps one of these per
// served kind; a kind answers null for what it has no class of, which is what every slot of this
// base does. Every object returned belongs to the caller. A backend object whose Create throws is
// deleted before the exception passes on. Arguments given as references belong to the kind
// (the factory has checked the kind and the null pointer); a kind checks their class itself.
class CZxCoreKind
{
public:
    CZxCoreKind() = default;
    CZxCoreKind(const CZxCoreKind&) = delete;
    CZxCoreKind& operator=(const CZxCoreKind&) = delete;
    virtual ~CZxCoreKind();

    virtual DBTypes GetDBType() const = 0;

    // Empty metadata objects of the kind.
    virtual std::unique_ptr<CZxDatabaseConnectionInfo> CreateDatabaseConnectionInfo();
    virtual std::unique_ptr<CZxDatabaseInfo> CreateDatabaseInfo();
    virtual std::unique_ptr<CZxTableInfo> CreateTableInfo();
    virtual std::unique_ptr<CZxQueryInfo> CreateQueryInfo();
    virtual std::unique_ptr<CZxFieldInfo> CreateFieldInfo();
    virtual std::unique_ptr<CZxIndexInfo> CreateIndexInfo();
    virtual std::unique_ptr<CZxForeignKeyInfo> CreateForeignKeyInfo();
    virtual std::unique_ptr<CZxFilterInfo> CreateFilterInfo();
    virtual std::unique_ptr<CZxFilterItemInfo> CreateFilterItemInfo();

    // Backend objects, opened or bound; the backend's exception passes on.
    virtual std::unique_ptr<CZxDatabaseConnection> CreateDatabaseConnection(CZxDatabaseConnectionInfo& info);
    virtual std::unique_ptr<CZxTableSet> CreateTableSet(CZxDatabaseConnection& connection);
    virtual std::unique_ptr<CZxTable> CreateTable(const CString& strTableName, CZxTableSet& tableSet);
    virtual std::unique_ptr<CZxField> CreateField(const CString& strFieldName, CZxTable& table);
    // A whole table when nChunkSize is 0, else nChunkSize rows from row nChunkStart.
    virtual std::unique_ptr<CZxRecordset> CreateRecordset(CZxTable& table, CZxFilterInfo* pFilter, int nFlag,
                                                          long nChunkStart, int nChunkSize, const CString& strExtra);
    virtual std::unique_ptr<CZxFunction> CreateFunction(const CString& strText);
    virtual std::unique_ptr<CZxQuery> CreateQuery(CZxQueryInfo& queryInfo);

    // Appends the names of the server's databases, or of the described database's schemas; a
    // kind without such a catalog (the script kinds) appends nothing. Failures are the backend's
    // exception.
    virtual void GetDatabaseList(CZxDatabaseConnectionInfo& info, CStringList& lstNames);
    virtual void GetSchemaList(CZxDatabaseConnectionInfo& info, CStringList& lstNames);

    // Whether a connection of the kind creates and removes databases (NewDB, DeleteDB); a kind
    // that works inside one given database answers FALSE.
    virtual BOOL CanCreateDatabase() const;
    // Whether a script of the kind makes its database whenever the run creates it, not only
    // when it overwrites one; the base does not (a live kind always makes it).
    virtual BOOL ScriptCreatesDatabase() const;
    // Whether a recordset of the kind reads a range of a table's rows (chunk start and size) in
    // the order of the key columns it is given, so that chunks of one table neither overlap nor
    // leave rows out; the base cannot.
    virtual BOOL ReadsKeyRanges() const;
    // Gives a table about to be created what the destination description adds to it (the
    // SQL Server kinds: the schema); the base adds nothing.
    virtual void PrepareTableForCreate(CZxTableInfo& table, const CZxDatabaseConnectionInfo& destination);

protected:
    // The argument as the kind's own class; CZxFrameworkException (invalid argument) when it is
    // of another class, which only a caller that mixed up kinds can cause.
    template <class T, class TBase>
    T& As(TBase& object) const
    {
        T* pObject = dynamic_cast<T*>(&object);
        if (pObject == nullptr)
            ThrowForeignObject();
        return *pObject;
    }

private:
    [[noreturn]] void ThrowForeignObject() const;
};
