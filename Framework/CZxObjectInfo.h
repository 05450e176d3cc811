#pragma once
#include <span>

#include "CString.h"
#include "DBTypes.h"
#include "PlatformTypes.h"

class CZxSerializer;
class CZxClassFactory;

// Root of every piece of database metadata (database, table, field, index, foreign key, view):
// identity, source and target names, source and target types with their lengths and scales,
// the selection flag, the case mode in which names and types are presented, a correctness code,
// and saving to and restoring from a CZxSerializer. Backends derive their own classes and
// override the kind, the checks, Clone and equality.
class CZxObjectInfo
{
public:
    // Case modes of the presented name and types (GetLowerCase).
    enum CaseMode : short
    {
        CASE_STORED = 0,
        CASE_UPPER = 1,
        CASE_LOWER = 2,
        CASE_SNAKE = 3
    };

    CZxObjectInfo();
    // A copy keeps the ID of its source, so references by ID stay valid in copied trees.
    CZxObjectInfo(const CZxObjectInfo& other) = default;
    CZxObjectInfo& operator=(const CZxObjectInfo&) = delete;
    virtual ~CZxObjectInfo() = default;

    virtual int GetSelected() const;
    virtual void SetSelected(int bSelected);
    virtual short GetLowerCase() const;
    virtual void SetLowerCase(short nLowerCase);
    virtual CString GetID() const;
    virtual void SetID(const CString& strID);
    // Gives the object a new GUID text; throws when no GUID can be made.
    virtual void GenerateID();
    virtual CString GetName() const;               // in the case mode
    virtual void SetName(const CString& strName);  // stored as given
    virtual CString GetSrcName() const;
    virtual void SetSrcName(const CString& strSrcName);
    virtual DBTypes GetDBType() const;
    virtual CString GetType() const;               // modes 1 and 2 applied
    virtual void SetType(const CString& strType);  // stored trimmed
    virtual CString GetTypeName() const;
    virtual void SetTypeName(const CString& strType);
    virtual CString GetTypeMappedString() const;
    // Only columns have a complete target type text; CZxFieldInfo rebuilds it.
    virtual void UpdateTypeMappedString();
    virtual CString GetTypeMapped() const;
    virtual void SetTypeMapped(const CString& strTypeMapped);
    virtual int GetLength() const;
    virtual void SetLength(int nLength);
    virtual int GetLengthMapped() const;
    virtual void SetLengthMapped(int nLengthMapped);
    virtual int GetScale() const;
    virtual void SetScale(int nScale);
    virtual int GetScaleMapped() const;
    virtual void SetScaleMapped(int nScaleMapped);
    virtual int GetState() const;
    virtual void SetState(int nState);
    // Non-const: a view's check records its outcome in the view flag.
    virtual ZxTypeErrors GetCorrect();
    virtual void SetCorrect(int nCorrect);
    virtual int GetDbTypeSrcLast() const;
    virtual void SetDbTypeSrcLast(int nDBType);
    virtual int GetDbTypeSrcCur() const;
    virtual void SetDbTypeSrcCur(int nDBType);
    virtual int GetAutoIncrMapped() const;
    virtual void SetAutoIncrMapped(int bAutoIncr);
    virtual int GetUnsignedMapped() const;
    virtual void SetUnsignedMapped(int bUnsigned);
    virtual int GetIndexOff() const;
    virtual void SetIndexOff(int bIndexOff);
    // Writes "Options" and "Common" into the section the caller made current.
    virtual void Serialize(CZxSerializer* pSerializer);
    // Reads them back; the ID is not saved, so the object keeps its own.
    virtual void UnSerialize(CZxSerializer* pSerializer, CZxClassFactory* pFactory);
    // Takes over everything but the ID and the source name, through the other's getters.
    virtual void CopyFrom(CZxObjectInfo& other);
    // A new independent copy owned by the caller.
    virtual CZxObjectInfo* Clone(int bOnlySelected) const = 0;
    virtual bool operator==(const CZxObjectInfo& other) const = 0;
    virtual bool operator!=(const CZxObjectInfo& other) const = 0;
    // Longest name the target accepts; -1 = no limit.
    virtual int GetMaxNameLength() const;
    virtual int UsesQuerySource();

    int GetDataType() const;
    void SetDataType(int nDataType);
    // Cuts the presented name to GetMaxNameLength() and stores that form.
    void TruncateName();

    // The flag that only view metadata uses.
    int GetViewFlag() const { return m_bViewFlag; }
    void SetViewFlag(int bViewFlag) { m_bViewFlag = bViewFlag; }
    // 1 for a view's alias column, 0 for everything else.
    int IsAlias() const { return m_bAlias; }

protected:
    // A text in case mode 1 or 2; other modes give it unchanged.
    CString ApplyCase(const CString& str) const;

    CString m_strID;
    CString m_strSrcName;
    CString m_strType;
    CString m_strTypeMapped;
    CString m_strTypeMappedString;
    int m_nLength = -1;
    int m_nLengthMapped = -1;
    int m_nScale = 0;
    int m_nScaleMapped = 0;
    int m_nDataType = 0;
    int m_nState = 1;
    int m_nCorrect = 0;
    int m_nDbTypeSrcLast = 0;
    int m_nDbTypeSrcCur = 0;
    int m_bAutoIncrMapped = 0;
    int m_bUnsignedMapped = 0;
    int m_bIndexOff = 0;
    CString m_strName;
    int m_bSelected = 1;
    short m_nLowerCase = CASE_STORED;
    int m_bViewFlag = 0;
    int m_bAlias = 0;

private:
    // A saved value of the "Common" section; bKeepCurrent makes the member's current value the
    // default when reading, otherwise the default is empty or 0.
    struct CTextKey
    {
        const char16_t* pszName;
        CString CZxObjectInfo::*pMember;
        bool bKeepCurrent;
    };
    struct CIntKey
    {
        const char16_t* pszName;
        int CZxObjectInfo::*pMember;
        bool bKeepCurrent;
    };
    static std::span<const CTextKey> CommonTextKeys();
    static std::span<const CIntKey> CommonIntKeys();

    // CamelCase to snake_case; only A to Z count as capitals and only they are lowered.
    static CString ToSnakeCase(const CString& strName);
};
