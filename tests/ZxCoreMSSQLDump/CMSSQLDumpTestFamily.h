#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CDumpWorkedExample.h"
#include "CTempFolder.h"
#include "CZxMSSQLDumpDatabaseConnection.h"
#include "CZxMSSQLDumpDatabaseInfo.h"
#include "CZxMSSQLDumpFieldInfo.h"
#include "CZxMSSQLDumpForeignKeyFieldInfo.h"
#include "CZxMSSQLDumpForeignKeyInfo.h"
#include "CZxMSSQLDumpIndexFieldInfo.h"
#include "CZxMSSQLDumpIndexInfo.h"
#include "CZxMSSQLDumpTableInfo.h"
#include "ZxMSSQLDump.h"

// CString in test failures as UTF-8 text.
inline void PrintTo(const CString& str, std::ostream* pStream)
{
    *pStream << '"' << str.ToUtf8() << '"';
}

// The SQL Server family and type names for the worked structure.
struct CMSSQLDumpTestFamily
{
    using DatabaseInfo = CZxMSSQLDumpDatabaseInfo;
    using TableInfo = CZxMSSQLDumpTableInfo;
    using FieldInfo = CZxMSSQLDumpFieldInfo;
    using IndexInfo = CZxMSSQLDumpIndexInfo;
    using IndexFieldInfo = CZxMSSQLDumpIndexFieldInfo;
    using ForeignKeyInfo = CZxMSSQLDumpForeignKeyInfo;
    using ForeignKeyFieldInfo = CZxMSSQLDumpForeignKeyFieldInfo;
    static constexpr const char16_t* INTEGER = u"INT";
    static constexpr const char16_t* TEXT = u"NVARCHAR";
    static constexpr const char16_t* DECIMAL = u"DECIMAL";
    static constexpr const char16_t* TIMESTAMP = u"DATETIME";
    static constexpr const char16_t* BINARY = u"VARBINARY";
};

using CMSSQLDumpWorkedExample = CDumpWorkedExample<CMSSQLDumpTestFamily>;

// A script connection on "script.sql" of a fresh folder, with the library's texts loaded.
class CMSSQLDumpScriptTest : public ::testing::Test
{
protected:
    CMSSQLDumpScriptTest() { ZxMSSQLDumpInit(CString()); }

    CString GetPath() const { return m_folder.PathText("script.sql"); }
    // A fresh script with LF line feeds, quoted names and, when asked, comments.
    void Open(int bComments = 0) { m_connection.Create(CString(), GetPath(), u"\n", 1, bComments); }
    std::string Read() const { return m_folder.ReadBytes("script.sql"); }

    CTempFolder m_folder;
    CZxMSSQLDumpDatabaseConnection m_connection;
};
