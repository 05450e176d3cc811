/*
 * Adds one value, the schema, to the base table description and carries it through copying, saving
 * and loading, while the name checks are handed to CZxMSSQLNameRules. The schema sits in its own
 * section after the base's data, so both Serialize and UnSerialize must run the base's part first.
 */
#include "CZxMSSQLTableInfo.h"

#include "CZxMSSQLNameRules.h"
#include "CZxSerializer.h"

namespace
{
const char16_t kSection[] = u"MSSQL";
const char16_t kSchema[] = u"Schema";
} // namespace

CZxMSSQLTableInfo::CZxMSSQLTableInfo(const CZxMSSQLTableInfo& other, int bOnlySelected)
    : CZxTableInfo(other, bOnlySelected), m_strTableSchema(other.m_strTableSchema)
{
}

CZxMSSQLTableInfo::~CZxMSSQLTableInfo() = default;

DBTypes CZxMSSQLTableInfo::GetDBType() const
{
    return DB_MSSQL;
}

ZxTypeErrors CZxMSSQLTableInfo::GetCorrect()
{
    // Length is tested first, so a name that is too long and also holds a garbage symbol reports
    // the length code.
    if (CZxMSSQLNameRules::IsTooLong(GetName()))
        return CZxMSSQLNameRules::CODE_NAME_TOO_LONG;
    if (CZxMSSQLNameRules::HasGarbageSymbol(GetName(), GetDatabaseInfo()))
        return CZxMSSQLNameRules::CODE_GARBAGE_IN_NAME;
    return ZX_CORRECT;
}

CZxObjectInfo* CZxMSSQLTableInfo::Clone(int bOnlySelected) const
{
    return new CZxMSSQLTableInfo(*this, bOnlySelected);
}

int CZxMSSQLTableInfo::GetMaxNameLength() const
{
    return CZxMSSQLNameRules::MAX_NAME_LENGTH;
}

void CZxMSSQLTableInfo::Serialize(CZxSerializer* pSerializer)
{
    CZxTableInfo::Serialize(pSerializer);
    pSerializer->EnterSection(kSection, TRUE);
    pSerializer->WriteString(kSchema, m_strTableSchema, FALSE);
    pSerializer->LeaveSection();
}

void CZxMSSQLTableInfo::UnSerialize(CZxSerializer* pSerializer, CZxClassFactory* pFactory)
{
    CZxTableInfo::UnSerialize(pSerializer, pFactory);
    // Cleared before the section test, so an object that is loaded again does not keep its old
    // schema when the section is absent.
    m_strTableSchema.Empty();
    if (!pSerializer->HasSection(kSection))
        return;
    pSerializer->EnterSection(kSection, FALSE);
    m_strTableSchema = pSerializer->ReadString(kSchema, CString(), FALSE);
    pSerializer->LeaveSection();
}
