/*
 * Holds the part of a connection description that backends share, with plain defaults for what
 * only some of them answer. Copying and assignment both go through AssignFrom, so a new member has
 * to be added there to be copied. Serialize and UnSerialize use the same keys in the "Common"
 * section; the flags and the selected tables are not saved here.
 */
#include "CZxDatabaseConnectionInfo.h"

#include "CZxDatabaseInfo.h"
#include "CZxSerializer.h"
#include "CZxTableInfo.h"

CZxDatabaseConnectionInfo::CZxDatabaseConnectionInfo() = default;

CZxDatabaseConnectionInfo::CZxDatabaseConnectionInfo(const CZxDatabaseConnectionInfo& other)
{
    // The map starts empty, so skipping an empty one in AssignFrom still gives an exact copy.
    AssignFrom(other);
}

CZxDatabaseConnectionInfo::~CZxDatabaseConnectionInfo() = default;

void CZxDatabaseConnectionInfo::SetExtra(int /*nExtra*/)
{
}

void CZxDatabaseConnectionInfo::SetConnectionFlag(int nFlag)
{
    m_nConnectionFlag = nFlag;
}

int CZxDatabaseConnectionInfo::GetConnectionFlag() const
{
    return m_nConnectionFlag;
}

CString CZxDatabaseConnectionInfo::GetOutputFileName() const
{
    return CString();
}

void CZxDatabaseConnectionInfo::CheckOutputFile() const
{
}

int CZxDatabaseConnectionInfo::GetTriggersVersion() const
{
    return 0;
}

void CZxDatabaseConnectionInfo::Serialize(CZxSerializer* pSerializer)
{
    // TRUE replaces the section, which is why a backend that adds keys to it must do so after this
    // call.
    pSerializer->EnterSection(u"Common", TRUE);
    pSerializer->WriteInt(u"DBType", GetDBType());
    pSerializer->WriteString(u"DatabaseName", m_strDatabaseName, FALSE);
    pSerializer->WriteString(u"UserName", m_strUserName, FALSE);
    // TRUE marks the scrambled text; UnSerialize has to pass the same when reading it.
    pSerializer->WriteString(u"UserPass", m_strUserPass, TRUE);
    pSerializer->LeaveSection();
}

void CZxDatabaseConnectionInfo::UnSerialize(CZxSerializer* pSerializer)
{
    pSerializer->EnterSection(u"Common", FALSE);
    m_strDatabaseName = pSerializer->ReadString(u"DatabaseName", CString(), FALSE);
    m_strUserName = pSerializer->ReadString(u"UserName", CString(), FALSE);
    m_strUserPass = pSerializer->ReadString(u"UserPass", CString(), TRUE);
    pSerializer->LeaveSection();
}

CZxDatabaseConnectionInfo& CZxDatabaseConnectionInfo::operator=(const CZxDatabaseConnectionInfo& other)
{
    // Assigning to itself would empty the map in AssignFrom before copying from it.
    if (this != &other)
        AssignFrom(other);
    return *this;
}

void CZxDatabaseConnectionInfo::SetSelectedTables(CZxDatabaseInfo* pDatabase, BOOL bSrcNames)
{
    if (pDatabase == nullptr)
        return;
    const CList<CZxTableInfo*>& lstTables = pDatabase->GetTableInfos();
    POSITION pos = lstTables.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxTableInfo* pTable = lstTables.GetNext(pos);
        if (pTable == nullptr || !pTable->GetSelected())
            continue;
        const CString strName = bSrcNames ? pTable->GetSrcName() : pTable->GetName();
        // A name met twice ends as one entry.
        m_mapSelectedTables.SetAt(strName, strName);
    }
}

void CZxDatabaseConnectionInfo::AssignFrom(const CZxDatabaseConnectionInfo& other)
{
    m_nConnectionFlag = other.m_nConnectionFlag;
    m_strDatabaseName = other.m_strDatabaseName;
    m_strUserName = other.m_strUserName;
    m_strUserPass = other.m_strUserPass;
    m_nFurtherFlag = other.m_nFurtherFlag;
    // An empty map in the other means "not chosen there", so the own choice is kept.
    if (other.m_mapSelectedTables.IsEmpty())
        return;
    // SetAt only adds or replaces, so the old choice is cleared first: {A, B} assigned from {C}
    // gives {C}, not {A, B, C}.
    m_mapSelectedTables.RemoveAll();
    POSITION pos = other.m_mapSelectedTables.GetStartPosition();
    while (pos != nullptr)
    {
        CString strKey;
        CString strValue;
        other.m_mapSelectedTables.GetNextAssoc(pos, strKey, strValue);
        m_mapSelectedTables.SetAt(strKey, strValue);
    }
}
