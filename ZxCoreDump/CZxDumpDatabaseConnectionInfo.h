#pragma once
#include "CZxDatabaseConnectionInfo.h"

class CZxDumpDialect;

// The description of a script destination: the output file, the line-feed characters written
// after every statement, and whether names are quoted and comments written. Saved in the
// session section of the dialect ("MSSQLDump", "DB2Dump").
class CZxDumpDatabaseConnectionInfo : public CZxDatabaseConnectionInfo
{
public:
    // OutputFileName empty, LineFeedChars LF (this system's line end: a script made here ends
    // each statement as the lines inside it end), InsertComments and QuoteNames 1, user "sa".
    explicit CZxDumpDatabaseConnectionInfo(const CZxDumpDialect& dialect);
    CZxDumpDatabaseConnectionInfo(const CZxDumpDatabaseConnectionInfo& other);
    ~CZxDumpDatabaseConnectionInfo() override;

    DBTypes GetDBType() const override;
    int IsFileWriter() const override;
    CString GetDatabaseNameShort() const override;
    // Message 300 with the script's kind (message 301 of its library), the output file's name
    // (without its folder) and the database name.
    CString GetDatabaseConnectionInfo() const override;
    // "Common", then the dialect's section with OutputFileName, LineFeedChars (scrambled),
    // InsertComments and QuoteNames.
    void Serialize(CZxSerializer* pSerializer) override;
    // Reads them back; a stored session keeps the line feed it holds. Sessions of older versions
    // give the line feed through "LineFeedWindows" (CR LF when missing: they were made on
    // Windows) and QuoteNames through "VersionNew"; a missing InsertComments means none.
    void UnSerialize(CZxSerializer* pSerializer) override;
    // The base part, and the script settings when other is a script description.
    CZxDatabaseConnectionInfo& operator=(const CZxDatabaseConnectionInfo& other) override;

    CString GetOutputFileName() const override { return m_strOutputFileName; }
    // The folder must take a new file and an existing file must be writable; otherwise throws
    // naming the file or folder and the system's reason.
    void CheckOutputFile() const override;
    void SetOutputFileName(const CString& strName) { m_strOutputFileName = strName; }
    CString GetLineFeedChars() const { return m_strLineFeedChars; }
    void SetLineFeedChars(const CString& strChars) { m_strLineFeedChars = strChars; }
    int GetInsertComments() const { return m_bInsertComments; }
    void SetInsertComments(int bInsert) { m_bInsertComments = bInsert; }
    int GetQuoteNames() const { return m_bQuoteNames; }
    void SetQuoteNames(int bQuote) { m_bQuoteNames = bQuote; }

private:
    const CZxDumpDialect& m_rDialect;
    CString m_strOutputFileName;
    CString m_strLineFeedChars = u"\n";
    int m_bInsertComments = 1;
    int m_bQuoteNames = 1;
};
