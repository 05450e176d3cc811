#pragma once
#include <memory>
#include <vector>

#include "CAdoOdbcHandle.h"
#include "IAdoCommand.h"

// A statement prepared once on its own ODBC handle and executed with new parameter values as
// often as needed. Each execution points the driver at the parameters' own buffers, long values
// included; a parameter whose buffer and description are those of its last binding is not bound
// again, so that a statement run many times (a bulk write) costs the driver no more than its
// values.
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
    // What one SQLBindParameter call told the driver.
    struct CBinding
    {
        short nCType = 0;
        short nSqlType = 0;
        unsigned long nColumnSize = 0;
        short nDecimalDigits = 0;
        void* pBuffer = nullptr;
        long nBufferLength = 0;
        long* pIndicator = nullptr;

        bool operator==(const CBinding&) const = default;
    };

    void BindParameters();
    void Bind(std::size_t nIndex, const CBinding& binding);
    // Runs the bound statement; the changed row count.
    LONGLONG ExecuteBound();

    CString m_strCommandText;
    std::shared_ptr<CAdoOdbcHandle> m_pStatement;
    std::vector<CAdoParameter> m_parameters;
    // Fixed-size values and the lengths, where the driver reads them at each execution.
    std::vector<LONGLONG> m_integers;
    std::vector<double> m_doubles;
    std::vector<long> m_indicators;
    // The binding the driver holds for each parameter (none after a failed bind).
    std::vector<CBinding> m_bindings;
};
