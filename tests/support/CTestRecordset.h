/*
 * Answers the whole recordset interface with constants, so an instance can be made with no
 * database behind it. Row counts, moves and edits report 0, while field values and owning objects
 * come back null, so code under test must cope with both. No override changes state, which makes
 * the order of calls irrelevant.
 */
#pragma once
#include "backend/CZxRecordset.h"

// A recordset of no backend: every slot answers 0, null or nothing, so tests see the base's own
// members and behaviour.
class CTestRecordset : public CZxRecordset
{
public:
    long GetRecordCount() override { return 0; }
    int GetNextRecordset(CZxTable*, CZxFilterInfo*, int) override { return 0; }
    int SetSort(const CString&, int) override { return 0; }
    int SetSort(int, int) override { return 0; }
    int GetFieldCount() override { return 0; }
    int MoveOffset(long) override { return 0; }
    int MoveNext() override { return 0; }
    int MovePrev() override { return 0; }
    int MoveFirst() override { return 0; }
    // Differs from the other slots on purpose: the set counts as already at its end, so a loop of
    // the form while (!GetEOF()) MoveNext() stops before its first row instead of running forever.
    int GetEOF() override { return 1; }
    int Edit() override { return 0; }
    int IsEditMode() override { return 0; }
    int DeleteRecord() override { return 0; }
    int AddNew() override { return 0; }
    int AddBulk(CZxVariant*) override { return 0; }
    int Update(int) override { return 0; }
    CZxVariant* GetFieldValue(const CString&) override { return nullptr; }
    CZxVariant* GetFieldValue(int) override { return nullptr; }
    int SetFieldValue(const CString&, CZxVariant*) override { return 0; }
    int SetFieldValue(int, CZxVariant*) override { return 0; }
    CZxDatabaseConnection* GetDatabaseConnection() override { return nullptr; }
    CZxTableSet* GetTableSet() override { return nullptr; }
    CZxTable* GetTable() override { return nullptr; }
    CString getDiffQuery(QUERY_TYPE) override { return CString(); }
    void RefreshRecordset() override {}
    void SetQuantizationParameters(unsigned int) override {}
};
