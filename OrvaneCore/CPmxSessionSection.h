#pragma once
#include <vector>

#include "CList.h"
#include "CString.h"
#include "CStringList.h"
#include "PlatformTypes.h"

class CPmxSessionValue;
class CPmxStdioFile;

// One named section of a session: values and child sections in file order, names matched with
// case. Reading and writing walk the tree with an explicit stack, so nesting depth is bounded
// by memory, not by the call stack.
class CPmxSessionSection
{
public:
    CPmxSessionSection(const CString& strName, CPmxSessionSection* pParent);
    CPmxSessionSection(const CPmxSessionSection&) = delete;
    CPmxSessionSection& operator=(const CPmxSessionSection&) = delete;
    virtual ~CPmxSessionSection();

    const CString& GetName() const { return m_strName; }
    CPmxSessionSection* GetParent() const { return m_pParent; }

    // The first child of that name; throws (3603) when there is none.
    CPmxSessionSection* FindSection(const CString& strName) const;
    // Appends a new empty child, even when one of that name exists.
    CPmxSessionSection* AddSection(const CString& strName);
    void DeleteSection(const CString& strName);                // 3603 when missing
    void DeleteValue(const CString& strName);                  // 3604 when missing
    void DeleteAllSections();
    void DeleteAllValues();
    BOOL HasSection(const CString& strName) const;
    BOOL HasValue(const CString& strName) const;
    // Refilled by each call; owned by the section.
    CStringList& GetSectionNames();
    CStringList& GetValueNames();

    // Missing values give the default as it was passed (a default is never unscrambled).
    int ReadInt(const CString& strName, int nDefault) const;
    CString ReadString(const CString& strName, const CString& strDefault, BOOL bScrambled) const;
    // Replace the first value of that name in place, or append a new one.
    void WriteInt(const CString& strName, int nValue);
    void WriteString(const CString& strName, const CString& strText, BOOL bScrambled);

    // Writes this section with everything below it: start line, values, children, end line.
    void Write(CPmxStdioFile& file) const;
    // Each read first empties this section and reads the lines after its start line. A file
    // that ends before the reading is complete, or a malformed line, throws 3605.
    void Read(CPmxStdioFile& file);
    // Only the values, up to the first section start or end line (consumed).
    void ReadHeader(CPmxStdioFile& file);
    // As Read, but a direct child named "Structure" (any case) ends the reading at once.
    void ReadWithoutStructure(CPmxStdioFile& file);

    // Skips the lines up to and including the first one holding "<Session>"; 3605 when none does.
    static void SkipToRoot(CPmxStdioFile& file);

private:
    enum class ReadMode { Full, Header, WithoutStructure };

    void ReadLines(CPmxStdioFile& file, ReadMode mode);
    void WriteOpening(CPmxStdioFile& file) const;
    POSITION FindSectionPosition(const CString& strName) const;
    POSITION FindValuePosition(const CString& strName) const;
    void SetValue(const CString& strName, const CString& strText);
    void AppendValue(const CString& strName, const CString& strText);
    void MoveChildrenTo(std::vector<CPmxSessionSection*>& rPending);

    CString m_strName;
    CPmxSessionSection* m_pParent;
    CList<CPmxSessionSection*> m_sections;
    CList<CPmxSessionValue*> m_values;
    CStringList m_sectionNames;
    CStringList m_valueNames;
};
