#pragma once
#include <memory>
#include <vector>

#include "CAdoOdbcHandle.h"
#include "IAdoCommand.h"

// A statement prepared once on its own ODBC handle and executed with new parameter values as
// often as needed. Each execution binds the parameters' own buffers, long values included.
class CAdoOdbcCommand : public IAdoCommand
{
public:
    CAdoOdbcCommand(std::shared_ptr<CAdoOdbcHandle> pStatement, const CString& strSql);

    const CString& GetCommandText() const override { return m_strCommandText; }
    int AppendParameter(const CAdoParameter& parameter) override;
    int GetParameterCount() const override { return static_cast<int>(m_parameters.size()); }
    const CAdoParameter& GetParameter(int nIndex) const override;
    void SetParameterValue(int nIndex, const CAdoValue& value) override;
    LONGLONG Execute() override;

private:
    void BindParameters(std::vector<LONGLONG>& integers, std::vector<double>& doubles, std::vector<long>& indicators);
    // Runs the bound statement; the changed row count.
    LONGLONG ExecuteBound();

    CString m_strCommandText;
    std::shared_ptr<CAdoOdbcHandle> m_pStatement;
    std::vector<CAdoParameter> m_parameters;
};
