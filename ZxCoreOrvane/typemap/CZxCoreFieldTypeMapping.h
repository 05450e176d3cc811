#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "CString.h"
#include "CZxFieldInfo.h"
#include "DBTypes.h"
#include "_FIELDTYPESMAP.h"

// The column types one destination kind offers to the field editor, and the editing of one
// field's target type through them. The editor shows a field (LoadMap or LoadSafeMap), applies
// the user's choice (CreateType, UpdateLength, UpdateScale) and shows the correctness code the
// map records on the field. Each kind derives its own map with its rows and conversion rules.
class CZxCoreFieldTypeMapping
{
public:
    // Type names as pointers to the rows' constant names, in table order.
    using CTypeNames = std::vector<const char16_t*>;

    // Correctness codes that a grading records on the field (warnings).
    static constexpr ZxTypeErrors ZX_TYPE_NARROWER = 107;
    static constexpr ZxTypeErrors ZX_TYPE_AUTOINCREMENT_LOST = 108;
    static constexpr ZxTypeErrors ZX_TYPE_GROUP_CHANGED = 112;
    static constexpr ZxTypeErrors ZX_TYPE_GROUP_CHANGED_AUTOINCREMENT_LOST = 113;
    static constexpr ZxTypeErrors ZX_TYPE_GROUP_CHANGED_SHORTER = 114;

    CZxCoreFieldTypeMapping(const CZxCoreFieldTypeMapping&) = delete;
    CZxCoreFieldTypeMapping& operator=(const CZxCoreFieldTypeMapping&) = delete;
    virtual ~CZxCoreFieldTypeMapping();

    // The other types of the named type's group (of each group it stands in).
    virtual CTypeNames LoadMap(const CString& strTypeName) const;
    // Makes the field the one being edited; then the types it may change to.
    virtual CTypeNames LoadMap(CZxFieldInfo* pField);
    // The types of the named type's group, itself included.
    virtual CTypeNames LoadSafeMap(const CString& strTypeName) const;
    // Makes the field the one being edited; then the types of its own group.
    virtual CTypeNames LoadSafeMap(CZxFieldInfo* pField);
    // Makes the field the one being edited and keeps a snapshot of it, once per field ID.
    virtual void SetOriginalFieldInfo(CZxFieldInfo* pField);
    // Makes the field the one being edited and graded against its own snapshot, as CreateType
    // does, without applying a type: a length or scale typed for a field whose type was never
    // chosen (or after another field's) is then graded against this field's first state.
    void EditField(CZxFieldInfo* pField);
    // Every type name in table order, duplicates kept.
    virtual std::vector<CString> GetCompleteMap() const;
    // Applies a type to the field being edited, graded later against the field's snapshot;
    // returns that field, or null when nothing was applied.
    virtual CZxFieldInfo* CreateType(const CString& strObjectID, const CString& strTypeName);
    // Forgets the snapshot of a field.
    virtual void DeleteType(const CString& strObjectID);
    // The first row of that name; null if none.
    virtual const _FIELDTYPESMAP* GetTypeFromMap(const CString& strTypeName) const;
    // Typed-in length and scale of the field being edited, then a new grading.
    virtual void UpdateLength(const CString& strLength);
    virtual void UpdateScale(const CString& strScale);
    // Grades the field being edited against its snapshot and records the code on it.
    virtual void GetErrors();
    virtual void SetDBMSVersion(const CString& strVersion);

    // The rows in table order.
    std::span<const _FIELDTYPESMAP* const> GetRows() const { return m_Map; }
    // ID of the field being edited.
    const CString& GetObjID() const { return m_strObjID; }

protected:
    // How a kind applies a chosen type (CreateType).
    struct CCreateTypeRules
    {
        bool bRefuseEmpty;       // an empty ID or type name applies nothing
        bool bRefuseUnknownType; // a type missing from the map applies nothing
        int nNoLength;           // the length given to a type that takes none
        bool bResetScale;        // ... and scale 0 when the field has one
        bool bKeepAutoIncrement; // auto-increment stays where snapshot and type allow it
        bool bCopyNullable;      // NULLable is taken from the snapshot
    };
    // The rules of the kinds that this system writes.
    static constexpr CCreateTypeRules CREATE_TYPE_STRICT = {
        .bRefuseEmpty = true,
        .bRefuseUnknownType = true,
        .nNoLength = -1,
        .bResetScale = true,
        .bKeepAutoIncrement = true,
        .bCopyNullable = true,
    };
    // Kinds whose editor accepts a type name missing from the map.
    static constexpr CCreateTypeRules CREATE_TYPE_LENIENT = {
        .bRefuseEmpty = true,
        .bRefuseUnknownType = false,
        .nNoLength = 0,
        .bResetScale = true,
        .bKeepAutoIncrement = false,
        .bCopyNullable = true,
    };

    explicit CZxCoreFieldTypeMapping(const CCreateTypeRules& rules, const CString& strVersion = CString());

    // Appends the kind's rows in table order; each kind's constructor calls it once.
    virtual void CreateMap() = 0;
    // Nonzero when a field of type strFromType may change to strToType.
    virtual int HaveConvert(const CString& strFromType, const CString& strToType) const = 0;

    void AppendRows(std::span<const _FIELDTYPESMAP> rows);
    // The snapshot of that ID (case ignored); null for an empty ID or none.
    CZxFieldInfo* GetObjInfo(const CString& strID) const;
    void AddObjInfo(std::unique_ptr<CZxFieldInfo> pSnapshot);
    void SetCorrect(ZxTypeErrors nCorrect);
    // Case-insensitive membership of a type name.
    static bool IsAnyOf(const CString& strTypeName, std::initializer_list<const char16_t*> names);

    CString m_strDBMSVersion;

private:
    static bool IsSeparator(const _FIELDTYPESMAP& row);
    // Rows of the group, other than "SEPARATOR", to which strFromType converts.
    CTypeNames LoadSafeMapOfGroup(int nGroup, const CString& strFromType) const;
    // Shows the field (SetOriginalFieldInfo) and gives the map's types its type converts to,
    // among the rows whose group fnGroupPasses lets through for the field's group.
    CTypeNames LoadConvertible(CZxFieldInfo* pField, const std::function<bool(int nGroup, int nRowGroup)>& fnGroupPasses);
    // Size rank of the first row of the group with that name; 0 when there is none.
    int GetRankInGroup(int nGroup, const CString& strTypeName) const;
    // The field's length is below the snapshot's, or below the proposed length of an open-ended type.
    bool IsShortened(const _FIELDTYPESMAP* pRow) const;
    // The snapshot was auto-increment and the chosen type cannot be.
    bool IsAutoIncrementLost(const _FIELDTYPESMAP* pRow) const;
    ZxTypeErrors GradeWithinGroup(const _FIELDTYPESMAP* pRow) const;
    ZxTypeErrors GradeGroupChange(const _FIELDTYPESMAP* pRow) const;

    const CCreateTypeRules& m_Rules;
    CString m_strObjID;
    std::vector<std::unique_ptr<CZxFieldInfo>> m_Objects;
    CZxFieldInfo* m_pObjInfo = nullptr;            // the snapshot chosen by CreateType; in m_Objects
    CZxFieldInfo* m_pOriginalFieldInfo = nullptr;  // the field being edited; owned by its table
    std::vector<const _FIELDTYPESMAP*> m_Map;      // rows of the kind's constant table
};
