#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CString.h"
#include "CTempFolder.h"

// CString in test failures as UTF-8 text.
inline void PrintTo(const CString& str, std::ostream* pStream)
{
    *pStream << '"' << str.ToUtf8() << '"';
}

// A script connection of one family on "script.sql" of a fresh folder, with the library's texts
// loaded. TFamily names DatabaseConnection and Init (the library's initialisation).
// Header only: it is compiled with the test program of the family.
template <class TFamily>
class CDumpScriptTest : public ::testing::Test
{
protected:
    CDumpScriptTest() { TFamily::Init(CString()); }

    CString GetPath() const { return m_folder.PathText("script.sql"); }
    // A fresh script with LF line feeds, quoted names and, when asked, comments.
    void Open(int bComments = 0)
    {
        m_connection.Create(TFamily::DatabaseConnection::EStart::Fresh, CString(), GetPath(), u"\n", 1, bComments);
    }
    std::string Read() const { return m_folder.ReadBytes("script.sql"); }

    CTempFolder m_folder;
    typename TFamily::DatabaseConnection m_connection;
};
