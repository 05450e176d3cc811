#pragma once
#include <memory>
#include <vector>

#include "CAdoScript.h"
#include "IAdoCommand.h"

// A prepared command of a scripted connection: it keeps its parameters, and each Execute is
// checked against the script as the command text with the current values (CAdoScript::
// RenderValues).
class CScriptedAdoCommand : public IAdoCommand
{
public:
    CScriptedAdoCommand(std::shared_ptr<CAdoScript> pScript, const CString& strSql);

    const CString& GetCommandText() const override { return m_strSql; }
    int AppendParameter(const CAdoParameter& parameter) override;
    int GetParameterCount() const override { return static_cast<int>(m_parameters.size()); }
    const CAdoParameter& GetParameter(int nIndex) const override;
    void SetParameterValue(int nIndex, const CAdoValue& value) override;
    LONGLONG Execute() override;

private:
    void CheckIndex(int nIndex) const;   // 3265 when out of range

    std::shared_ptr<CAdoScript> m_pScript;
    CString m_strSql;
    std::vector<CAdoParameter> m_parameters;
};
