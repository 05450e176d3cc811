#pragma once
#include "CString.h"
#include "CStringList.h"
#include "PlatformTypes.h"

// The abstract store of named sections holding named values through which every metadata
// object saves and restores itself. Names match exactly, with case.
class CZxSerializer
{
public:
    virtual ~CZxSerializer() = default;

    // Names of the current section's children / values, in stored order. The list belongs to
    // the serializer and is rebuilt by each call.
    virtual CStringList& GetSectionNames() = 0;
    virtual CStringList& GetValueNames() = 0;
    virtual BOOL HasSection(const CString& strName) = 0;
    virtual BOOL HasValue(const CString& strName) = 0;
    // bCreate TRUE replaces a child of that name by a new empty one appended last; FALSE enters
    // the existing child and throws when it is missing.
    virtual void EnterSection(const CString& strName, BOOL bCreate) = 0;
    virtual void LeaveSection() = 0;                           // throws at the root
    virtual void DeleteSection(const CString& strName) = 0;    // throws when missing
    virtual void DeleteValue(const CString& strName) = 0;      // throws when missing
    virtual int ReadInt(const CString& strName, int nDefault) = 0;
    virtual CString ReadString(const CString& strName, const CString& strDefault, BOOL bScrambled) = 0;
    virtual void WriteInt(const CString& strName, int nValue) = 0;
    virtual void WriteString(const CString& strName, const CString& strValue, BOOL bScrambled) = 0;
};
