#pragma once
#include <set>
#include <utility>
#include <vector>

#include "CString.h"
#include "DBTypes.h"

class CZxCoreCopy;
class CZxField;
class CZxFieldInfo;
class CZxForeignKeyInfo;
class CZxIndexInfo;
class CZxTable;
class CZxTableInfo;
class CZxTableSet;

// The structure steps of a run for one destination table at a time: remove or empty it, create
// it with its fields, indexes and keys, or bring an existing table closer to the model. Every
// change is announced through the message callback before it goes to the backend, so one code
// drives a live server and a script writer alike. Backend objects come from slot 0 of the run's
// caches.
//
// Keys are created in foreign-key order: a key whose referenced table is created later in the
// pass (a cycle of keys, or a table later in the order) is held back and made by
// CreatePendingForeignKeys once every table exists.
class CZxCoreStructure
{
public:
    explicit CZxCoreStructure(CZxCoreCopy& driver);
    CZxCoreStructure(const CZxCoreStructure&) = delete;
    CZxCoreStructure& operator=(const CZxCoreStructure&) = delete;

    // Each returns 0 done, 1 failed (reported), 2 done with errors, 3 stopped.
    OperationResult DropTableStructure(CZxTableInfo* pTable);
    OperationResult TruncateTable(CZxTableInfo* pTable);
    OperationResult CopyTableStructure(CZxTableInfo* pTable);
    // The keys held back by CopyTableStructure, in the order they were met.
    OperationResult CreatePendingForeignKeys();

    // Existence on the destination (1 = exists).
    int StatusTableExists(CZxTableSet* pTableSet, CZxTableInfo* pTable);
    int StatusFieldExists(CZxTable* pTable, CZxFieldInfo* pField);
    // A model index matches a destination index of the same name, or of the same name once the
    // model's "<table>_" prefix is put in front of the destination's (every primary key matches
    // the destination's primary key).
    int StatusIndexExists(CZxTable* pTable, CZxIndexInfo* pIndex);
    int StatusForeignKeyExists(CZxTable* pTable, CZxForeignKeyInfo* pKey);

    // Whether the table is removed whole by the drop pass: its OverwriteTable, or, where the
    // destination keeps its database, the database's OverwriteDatabase.
    BOOL IsTableOverwritten(CZxTableInfo* pTable) const;

private:
    OperationResult DropTableStructureForeignKeys(CZxTableInfo* pTable, CZxTable* pDst);
    OperationResult DropTableStructureIndexes(CZxTableInfo* pTable, CZxTable* pDst);
    OperationResult CopyTableStructureFields(CZxTableInfo* pTable, CZxTable* pDst);
    OperationResult CopyTableStructureIndexes(CZxTableInfo* pTable, CZxTable* pDst);
    OperationResult CopyTableStructureForeignKeys(CZxTableInfo* pTable, CZxTable* pDst);
    OperationResult CopyTableStructureSetAutoincrement(CZxTableInfo* pTable, CZxTable* pDst);
    // The field on the destination, or null.
    CZxField* MakeField(CZxTable* pDst, const CString& strName);

    // Single changes: the message, then the backend call; backend failures pass on.
    void OperationTableCreate(CZxTableSet* pTableSet, CZxTableInfo* pTable);
    void OperationTableDrop(CZxTableSet* pTableSet, const CString& strName);
    void OperationTableTruncate(CZxTableSet* pTableSet, const CString& strName);
    void OperationFieldCreate(CZxTable* pTable, CZxFieldInfo* pField);
    void OperationFieldModify(CZxField* pField, CZxFieldInfo* pInfo);
    void OperationFieldSetAutoIncr(CZxField* pField, CZxFieldInfo* pInfo);
    void OperationIndexCreate(CZxTable* pTable, CZxIndexInfo* pIndex);
    void OperationIndexDrop(CZxTable* pTable, const CString& strName);
    void OperationForeignKeyCreate(CZxTable* pTable, CZxForeignKeyInfo* pKey);
    void OperationForeignKeyDrop(CZxTable* pTable, const CString& strName);

    // Whether the key must wait for a table that this pass has yet to create.
    bool IsKeyPending(CZxTableInfo* pTable, CZxForeignKeyInfo* pKey) const;
    void SetProgressRange(int nLow, int nHigh);
    void SetProgress(int64_t nPercent);
    BOOL IsFileWriter() const;

    CZxCoreCopy& m_driver;
    // Tables the structure pass has handed to CopyTableStructure so far.
    std::set<CZxTableInfo*> m_passed;
    std::vector<std::pair<CZxTableInfo*, CZxForeignKeyInfo*>> m_pending;
};
