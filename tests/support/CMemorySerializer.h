#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "CString.h"
#include "CStringList.h"
#include "CZxSerializer.h"

// A CZxSerializer that keeps its tree of sections in memory, for tests. Missing sections and
// values, and leaving the root, throw std::runtime_error. Scrambled values are stored with each
// unit's low bits flipped, so a test can tell that scrambling happened.
class CMemorySerializer : public CZxSerializer
{
public:
    CMemorySerializer();
    ~CMemorySerializer() override;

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

    // The text of a value of the current section as stored (scrambled or not).
    const CString& GetStoredText(const CString& strName);

private:
    struct CSection
    {
        CString strName;
        CSection* pParent = nullptr;
        std::vector<std::pair<CString, CString>> values;
        std::vector<std::unique_ptr<CSection>> children;
    };

    static CString Scramble(const CString& strText);
    std::vector<std::unique_ptr<CSection>>::iterator FindSection(const CString& strName);
    std::vector<std::pair<CString, CString>>::iterator FindValue(const CString& strName);

    CSection m_root;
    CSection* m_pCurrent;
    CStringList m_listNames;
};
