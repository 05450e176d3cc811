#pragma once

class CZxCoreColumnMap;
class CZxRecordset;

// Told of each row that the plain insert of a table copy writes: before the write, while the
// source's current row is still readable, and after the row has landed.
class IZxCoreInsertObserver
{
public:
    virtual ~IZxCoreInsertObserver() = default;

    virtual void BeforeInsert(CZxRecordset& src, const CZxCoreColumnMap& map) = 0;
    virtual void AfterInsert() = 0;
};
