#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CDumpWorkedExample.h"
#include "CTempFolder.h"
#include "CZxDB2DumpDatabaseConnection.h"
#include "CZxDB2DumpDatabaseInfo.h"
#include "CZxDB2DumpFieldInfo.h"
#include "CZxDB2DumpForeignKeyFieldInfo.h"
#include "CZxDB2DumpForeignKeyInfo.h"
#include "CZxDB2DumpIndexFieldInfo.h"
#include "CZxDB2DumpIndexInfo.h"
#include "CZxDB2DumpTableInfo.h"
#include "ZxDB2Dump.h"

// CString in test failures as UTF-8 text.
inline void PrintTo(const CString& str, std::ostream* pStream)
{
    *pStream << '"' << str.ToUtf8() << '"';
}

// The DB2 family and type names for the worked structure.
struct CDB2DumpTestFamily
{
    using DatabaseInfo = CZxDB2DumpDatabaseInfo;
    using TableInfo = CZxDB2DumpTableInfo;
    using FieldInfo = CZxDB2DumpFieldInfo;
    using IndexInfo = CZxDB2DumpIndexInfo;
    using IndexFieldInfo = CZxDB2DumpIndexFieldInfo;
    using ForeignKeyInfo = CZxDB2DumpForeignKeyInfo;
    using ForeignKeyFieldInfo = CZxDB2DumpForeignKeyFieldInfo;
    static constexpr const char16_t* INTEGER = u"INTEGER";
    static constexpr const char16_t* TEXT = u"VARCHAR";
    static constexpr const char16_t* DECIMAL = u"DECIMAL";
    static constexpr const char16_t* TIMESTAMP = u"TIMESTAMP";
    static constexpr const char16_t* BINARY = u"BLOB";
};

using CDB2DumpWorkedExample = CDumpWorkedExample<CDB2DumpTestFamily>;

// A DB2 script connection on "script.sql" of a fresh folder, with the library's texts loaded.
class CDB2DumpScriptTest : public ::testing::Test
{
protected:
    CDB2DumpScriptTest() { ZxDB2DumpInit(CString()); }

    CString GetPath() const { return m_folder.PathText("script.sql"); }
    // A fresh script with LF line feeds, quoted names and, when asked, comments.
    void Open(int bComments = 0) { m_connection.Create(CString(), GetPath(), u"\n", 1, bComments); }
    std::string Read() const { return m_folder.ReadBytes("script.sql"); }

    CTempFolder m_folder;
    CZxDB2DumpDatabaseConnection m_connection;
};
