#pragma once
#include "CAdoParameter.h"
#include "CAdoValue.h"
#include "CString.h"
#include "PlatformTypes.h"

// A statement with "?" parameters, prepared once and executed many times with new values.
// The parameters are appended in the order of the "?" marks.
class IAdoCommand
{
public:
    virtual ~IAdoCommand() = default;

    virtual const CString& GetCommandText() const = 0;
    // Returns the new parameter's position.
    virtual int AppendParameter(const CAdoParameter& parameter) = 0;
    virtual int GetParameterCount() const = 0;
    virtual const CAdoParameter& GetParameter(int nIndex) const = 0;   // 3265 when out of range
    virtual void SetParameterValue(int nIndex, const CAdoValue& value) = 0;
    // Runs the statement with the current values; returns the number of rows it changed
    // (-1 when the driver cannot tell).
    virtual LONGLONG Execute() = 0;
};
