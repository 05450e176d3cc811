#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CRowCopyTestHost.h"
#include "CTestFieldInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTableInfo.h"
#include "rows/CZxCoreRowCopy.h"

// A source table "T" of nRows rows (id 1..n and a few columns of every kind, NULLs among them),
// an empty destination table of the same columns, and the target table that maps one onto the
// other with id as its primary key.
class CRowCopyFixture : public testing::Test
{
protected:
    explicit CRowCopyFixture(DBTypes nSrcType = DB_DB2, DBTypes nDstType = DB_DB2) : m_host(nSrcType, nDstType) {}

    // Fills the source, makes the destination and adds the target table.
    CZxTableInfo& MakeTable(long nRows, const char16_t* pszName = u"T");
    std::shared_ptr<CMemoryTable> Source(const char16_t* pszName = u"T");
    std::shared_ptr<CMemoryTable> Destination(const char16_t* pszName = u"T");
    // Count and checksum of every column agree between source and destination.
    void ExpectSameRows(const char16_t* pszName = u"T");
    // How many error texts contain the text.
    int CountErrorsWith(const CString& strText) const;
    // The message that starts with " Inserted: ".
    CString FindInsertedLine() const;

    static std::vector<CString> Columns() { return {u"id", u"name", u"amount", u"stamp", u"data"}; }
    static CMemoryTable::CValues MakeRow(long nId);

    CRowCopyTestHost m_host;
    CZxCoreRowCopy m_copy{m_host};
};
