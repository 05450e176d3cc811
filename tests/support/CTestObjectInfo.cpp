/*
 * Lets preset values stand in for what a backend would compute, and compares objects by ID alone.
 */
#include "CTestObjectInfo.h"

ZxTypeErrors CTestObjectInfo::GetCorrect()
{
    // The argument of value_or is evaluated first, so the base method runs even when a preset code
    // wins.
    return m_nComputedCorrect.value_or(CZxObjectInfo::GetCorrect());
}

CZxObjectInfo* CTestObjectInfo::Clone(int /*bOnlySelected*/) const
{
    return new CTestObjectInfo(*this);
}

bool CTestObjectInfo::operator==(const CZxObjectInfo& other) const
{
    return GetID() == other.GetID();
}

bool CTestObjectInfo::operator!=(const CZxObjectInfo& other) const
{
    return !(*this == other);
}

int CTestObjectInfo::GetMaxNameLength() const
{
    return m_nMaxNameLength;
}
