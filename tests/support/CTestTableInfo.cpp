#include "CTestTableInfo.h"

DBTypes CTestTableInfo::GetDBType() const
{
    return DB_TEST_KIND;
}

CZxObjectInfo* CTestTableInfo::Clone(int bOnlySelected) const
{
    auto* pTable = new CTestTableInfo();
    POSITION pos = GetFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxFieldInfo* pField = GetFieldInfos().GetNext(pos);
        if (!bOnlySelected || pField->GetSelected())
            pTable->AddField(static_cast<CZxFieldInfo*>(pField->Clone(0)));
    }
    return pTable;
}

ZxTypeErrors CTestTableInfo::GetCorrectAll(int /*bCheckSelected*/)
{
    return GetCorrect();
}
