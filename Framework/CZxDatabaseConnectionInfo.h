#pragma once
#include "CMapStringToString.h"
#include "CString.h"
#include "DBTypes.h"
#include "PlatformTypes.h"

class CZxSerializer;
class CZxDatabaseInfo;

// How to reach one database, source or destination: its name, the credentials and the tables
// the user chose. Each backend derives its own description with its parameters (host, port,
// output file, ...) and answers the kind-specific questions.
class CZxDatabaseConnectionInfo
{
public:
    CZxDatabaseConnectionInfo();
    CZxDatabaseConnectionInfo(const CZxDatabaseConnectionInfo& other);
    virtual ~CZxDatabaseConnectionInfo();

    // Accepted for every kind; no description gives it a meaning.
    virtual void SetExtra(int nExtra);
    // A flag the application sets and reads; copied with the object, never saved.
    virtual void SetConnectionFlag(int nFlag);
    virtual int GetConnectionFlag() const;
    // 0 unless the backend writes change-capture triggers of several versions.
    virtual int GetTriggersVersion() const;
    virtual DBTypes GetDBType() const = 0;
    // TRUE for the script-file destinations (no live database behind them).
    virtual int IsFileWriter() const = 0;
    // The file a script destination writes; empty for a live database.
    virtual CString GetOutputFileName() const;
    // Throws when a run could not write the destination's file; a live database has none and
    // passes. Nothing is written: a script destination checks its file without opening it.
    virtual void CheckOutputFile() const;
    virtual CString GetDatabaseNameShort() const = 0;
    // A descriptive text of the connection for the log.
    virtual CString GetDatabaseConnectionInfo() const = 0;
    // A new independent copy owned by the caller.
    virtual CZxDatabaseConnectionInfo* Clone() const = 0;
    // The "Common" section: the kind, the database name, the user and the scrambled password.
    // Backends add their keys after calling these.
    virtual void Serialize(CZxSerializer* pSerializer);
    // The kind is not read back: whoever restores reads it first to create the right class.
    virtual void UnSerialize(CZxSerializer* pSerializer);
    // The selected-table map is taken over only when the other's is not empty.
    virtual CZxDatabaseConnectionInfo& operator=(const CZxDatabaseConnectionInfo& other);

    CString GetDatabaseName() const { return m_strDatabaseName; }
    void SetDatabaseName(const CString& strName) { m_strDatabaseName = strName; }
    CString GetUserName() const { return m_strUserName; }
    void SetUserName(const CString& strName) { m_strUserName = strName; }
    CString GetUserPass() const { return m_strUserPass; }
    void SetUserPass(const CString& strPass) { m_strUserPass = strPass; }

    // Names of the tables chosen for the operation, each mapped to itself; empty = all tables.
    // The map stays owned by this object.
    CMapStringToString* GetSelectedTables() { return &m_mapSelectedTables; }
    // Adds every selected table of the database by its source name (bSrcNames TRUE) or by its
    // presented name; entries already there stay. A null database adds nothing.
    void SetSelectedTables(CZxDatabaseInfo* pDatabase, BOOL bSrcNames);

protected:
    int m_nConnectionFlag = 0;
    CMapStringToString m_mapSelectedTables;
    CString m_strDatabaseName;
    CString m_strUserName;
    CString m_strUserPass;
    // Kept for the backends; the framework only copies it.
    int m_nFurtherFlag = 1;

private:
    // The texts and flags, and the other's selected-table map when it is not empty.
    void AssignFrom(const CZxDatabaseConnectionInfo& other);
};
