#pragma once
#include <cstddef>
#include <memory>

#include "CList.h"
#include "CPmxSessionFolder.h"
#include "CPmxSessionInfo.h"
#include "CString.h"
#include "CStringList.h"
#include "CZxSerializer.h"
#include "PlatformTypes.h"

class CPmxSessionSection;
class CPmxStdioFile;
class IPmxConfirmPort;

// Holds one session tree in memory, serves it to the metadata classes as their serializer,
// and loads, saves, lists and deletes the session files of the sessions folder. Every listing
// also rewrites the index "Sessions.txt" (one UTF-8 name per line) that the scheduler reads.
class CPmxSessionManager : public CZxSerializer
{
public:
    CPmxSessionManager();
    CPmxSessionManager(const CPmxSessionManager&) = delete;
    CPmxSessionManager& operator=(const CPmxSessionManager&) = delete;
    ~CPmxSessionManager() override;

    // --- CZxSerializer: each acts on the current section
    CStringList& GetSectionNames() override;
    CStringList& GetValueNames() override;
    BOOL HasSection(const CString& strName) override;
    BOOL HasValue(const CString& strName) override;
    void EnterSection(const CString& strName, BOOL bCreate) override;
    void LeaveSection() override;
    void DeleteSection(const CString& strName) override;
    void DeleteValue(const CString& strName) override;
    int ReadInt(const CString& strName, int nDefault) override;
    CString ReadString(const CString& strName, const CString& strDefault, BOOL bScrambled) override;
    void WriteInt(const CString& strName, int nValue) override;
    void WriteString(const CString& strName, const CString& strValue, BOOL bScrambled) override;

    // --- sessions
    void SetVersion(int nVersionHi, int nVersionLo);
    int GetVersionHi() const { return m_nVersionHi; }
    int GetVersionLo() const { return m_nVersionLo; }
    // Creates the folder with its missing parents (3608 when it cannot be), then lists it.
    void SetDirectory(const CString& strFolder);
    const CString& GetDirectory() const { return m_folder.GetPath(); }
    // Lists the ".sav" files by file name; a file that cannot be read is left out and reported
    // on standard error, so one damaged file never hides the others.
    void RefreshSessionList();
    const CList<CPmxSessionInfo>& GetSessionList() const { return m_sessions; }
    // Refreshes the list; the names in its order, owned by the manager.
    CStringList* GetSessionNames();
    // The file of the last listed session of that name, trimmed as names are; empty when none.
    CString GetSessionFileName(const CString& strName) const;
    // The name of the session in memory: as saved or loaded last, trimmed.
    CString GetSessionName() const;
    // A session's name as it is saved, listed and looked up: without blanks at either end, which
    // a user neither sees in a list nor types again on the console's command line. A file saved
    // under a name with such blanks is listed and found by the trimmed name.
    static CString TrimName(const CString& strName);
    const CString& GetCurrentFileName() const { return m_strCurrentFileName; }

    // Replace the tree by the file's only when the whole file reads; 3607 for an unknown name,
    // 3609 for a name holding a double quote (which no saved session can have).
    void LoadSession(const CString& strName);
    void LoadSessionWithoutStructure(const CString& strName);
    // An empty name (or one of blanks alone) saves under the session's own name; the name is
    // trimmed first; 3609 when it holds a double quote.
    // Replacing another session's file asks first when bConfirm is set; returns FALSE when the
    // answer is not Yes.
    BOOL SaveSession(const CString& strName, BOOL bConfirm);
    BOOL DeleteSession(const CString& strName, BOOL bConfirm);
    // Deletes every section below the root (its values stay) and makes the root current.
    void ClearSections();

    // Not owned. Without a port every question is answered No: nothing is replaced or deleted
    // unasked.
    void SetConfirmPort(IPmxConfirmPort* pPort) { m_pConfirmPort = pPort; }

private:
    using ReadFunction = void (CPmxSessionSection::*)(CPmxStdioFile&);

    void LoadSessionFile(const CString& strName, ReadFunction pRead);
    static void RequireRunnableName(const CString& strName);
    CString RequireFileName(const CString& strName) const;
    void OpenSessionFile(CPmxStdioFile& file, const CString& strFileName) const;
    void WriteSessionFile(const CString& strFileName) const;
    CPmxSessionInfo ReadSessionInfo(const CString& strFileName) const;
    void WriteIndex() const;
    CString MakeNewFileName(const CString& strName) const;
    static CString FitFileName(const CString& strBase, const CString& strSuffix, const CString& strName,
                               std::size_t nMaxBytes);
    BOOL Confirm(int nTextId, const CString& strName) const;
    void WriteRootValues(const CString& strName);

    int m_nVersionHi = 1;
    int m_nVersionLo = 0;
    CPmxSessionFolder m_folder;
    CString m_strCurrentFileName;
    std::unique_ptr<CPmxSessionSection> m_pRoot;
    CPmxSessionSection* m_pCurrent;
    CList<CPmxSessionInfo> m_sessions;
    CStringList m_sessionNames;
    IPmxConfirmPort* m_pConfirmPort = nullptr;
};
