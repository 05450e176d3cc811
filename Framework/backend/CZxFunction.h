#pragma once
#include "CString.h"

class CZxDatabaseConnection;

// Writes one stored helper function into a destination. Made only through the class factory,
// which sets the function's name; the engine sets the number before Write. What the number
// means is the backend's.
class CZxFunction
{
public:
    CZxFunction();
    CZxFunction(const CZxFunction&) = default;
    CZxFunction& operator=(const CZxFunction&) = default;
    virtual ~CZxFunction();

    // Writes or runs the function's definition on the connection; throws the backend's
    // exception on failure.
    virtual void Write() = 0;
    virtual void SetDBConnection(CZxDatabaseConnection* pConnection) = 0;

    const CString& GetName() const { return m_strName; }
    void SetName(const CString& strName) { m_strName = strName; }
    int GetNumber() const { return m_nNumber; }
    void SetNumber(int nNumber) { m_nNumber = nNumber; }

protected:
    CString m_strName;
    int m_nNumber = 0;
};
