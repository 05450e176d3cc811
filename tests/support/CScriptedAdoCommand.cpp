/*
 * Collects parameters by position and, on Execute, hands the command text and the rendered values
 * to the shared script, whose result it returns.
 */
#include "CScriptedAdoCommand.h"

#include "CAdoException.h"

CScriptedAdoCommand::CScriptedAdoCommand(std::shared_ptr<CAdoScript> pScript, const CString& strSql)
    : m_pScript(std::move(pScript)), m_strSql(strSql)
{
}

// Returns the new parameter's zero-based position, the index the other methods expect.
int CScriptedAdoCommand::AppendParameter(const CAdoParameter& parameter)
{
    m_parameters.push_back(parameter);
    return GetParameterCount() - 1;
}

void CScriptedAdoCommand::CheckIndex(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetParameterCount())
        throw CAdoException::ItemNotFound();
}

const CAdoParameter& CScriptedAdoCommand::GetParameter(int nIndex) const
{
    CheckIndex(nIndex);
    return m_parameters[static_cast<std::size_t>(nIndex)];
}

void CScriptedAdoCommand::SetParameterValue(int nIndex, const CAdoValue& value)
{
    CheckIndex(nIndex);
    m_parameters[static_cast<std::size_t>(nIndex)].SetValue(value);
}

LONGLONG CScriptedAdoCommand::Execute()
{
    // Gathered anew for each run, in the order of appending, so a value changed between two runs
    // shows in the second.
    std::vector<CAdoValue> values;
    for (const CAdoParameter& parameter : m_parameters)
        values.push_back(parameter.GetValue());
    return m_pScript->TakeCommand(m_strSql, CAdoScript::RenderValues(values));
}
