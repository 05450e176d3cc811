#pragma once
#include "CPmxConnection.h"
#include "CString.h"
#include "DBTypes.h"

class CZxDumpDatabaseConnectionInfo;

// A page of a script destination: the output file, the database name the script creates or
// uses, and whether comments are written. The two script kinds share it; each gives its form's
// ids and its description class. A script is never a source; as a destination its check writes
// nothing into the chosen file: the engine only proves that the file can be written.
class CPmxConnectionDump : public CPmxConnection
{
public:
    // The ids of one script kind's form, and what sets it apart.
    struct CForm
    {
        UINT nIDD;
        DBTypes nDBType;
        UINT nOutputFile;
        UINT nDatabase;
        UINT nInsertComments;
        UINT nBrowse;
        // The file picker's filter, in Qt's form ("SQL scripts (*.sql);;All files (*)").
        int nFilterId;
    };

    const CForm& GetForm() const { return m_form; }

    int GetDBType() override;
    BOOL CheckConnection(CZxDatabaseConnectionInfo* pInfo, BOOL bShowErrors) override;
    void SetConnectionInfo(CZxDatabaseConnectionInfo* pInfo) override;
    CZxDatabaseConnectionInfo* CreateConnectionInfo() override;

    BOOL OnInitDialog() override;
    void OnCommand(UINT nId) override;

protected:
    CPmxConnectionDump(const CForm& form, int nSide, CPmxDialog* pParentStep);

    // A new description of the page's kind with its own defaults, owned by the caller.
    virtual CZxDumpDatabaseConnectionInfo* NewConnectionInfo() const = 0;

private:
    void ShowData();
    void ReadData();
    void OnBrowse();

    const CForm& m_form;
    CString m_strOutputFile;
    CString m_strDatabase;
    int m_nInsertComments = 1;
};
