#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "CString.h"
#include "DBTypes.h"

class IZxCoreRun;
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
// Foreign keys wait for the rows: a table is created without its keys, and the keys that an
// existing table lacks are not added there either. CopyTableStructure queues them, and the table
// pass has CreateForeignKeys make them once every table's rows are in, so that neither the order
// of the tables nor a cycle of keys can refuse a row.
class CZxCoreStructure
{
public:
    explicit CZxCoreStructure(IZxCoreRun& run);
    CZxCoreStructure(const CZxCoreStructure&) = delete;
    CZxCoreStructure& operator=(const CZxCoreStructure&) = delete;

    // Each returns 0 done, 1 failed (reported), 2 done with errors, 3 stopped.
    OperationResult DropTableStructure(CZxTableInfo* pTable);
    OperationResult TruncateTable(CZxTableInfo* pTable);
    OperationResult CopyTableStructure(CZxTableInfo* pTable);
    // The keys queued by CopyTableStructure, in the order they were met.
    OperationResult CreateForeignKeys();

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
    // Queues the table's selected keys for CreateForeignKeys: those the existing destination
    // table lacks, or every one when pExisting is null (a table this run creates).
    void QueueForeignKeys(CZxTableInfo* pTable, CZxTable* pExisting);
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

    // The table as it is created: a clone without its foreign keys, which keeps its place in the
    // run's database, where the checks of its columns and keys look the other tables up.
    static std::unique_ptr<CZxTableInfo> TableWithoutForeignKeys(CZxTableInfo* pTable);
    void SetProgressRange(int nLow, int nHigh);
    void SetProgress(int64_t nPercent);
    BOOL IsFileWriter() const;

    IZxCoreRun& m_run;
    // The keys to make after the rows, with their tables.
    std::vector<std::pair<CZxTableInfo*, CZxForeignKeyInfo*>> m_keys;
};
