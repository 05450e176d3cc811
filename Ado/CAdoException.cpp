/*
 * Builds the layer's errors, either from a driver's diagnostic records or from a fixed ADO number
 * and text. For a driver error the number, SQLSTATE and native code come from the first record,
 * the message from all of them.
 */
#include "CAdoException.h"

#include "AdoTypes.h"

// The base class is initialised first, so records is read for the number and message before it is
// moved away; the body must then use m_records. An empty list gives number 0 and an empty message.
CAdoException::CAdoException(std::vector<CAdoDiagnostic> records)
    : CPlatformException(records.empty() ? 0 : static_cast<int>(records.front().GetNativeError()),
                         JoinMessages(records)),
      m_records(std::move(records))
{
    if (!m_records.empty())
    {
        m_strSqlState = m_records.front().GetSqlState();
        m_nNativeError = m_records.front().GetNativeError();
    }
}

CAdoException::CAdoException(int nNumber, const CString& strMessage) : CPlatformException(nNumber, strMessage)
{
}

CString CAdoException::JoinMessages(const std::vector<CAdoDiagnostic>& records)
{
    CString strMessage;
    for (const CAdoDiagnostic& record : records)
    {
        if (!strMessage.IsEmpty())
        {
            strMessage += u'\n';
        }
        strMessage += record.GetMessage();
    }
    return strMessage;
}

CAdoException CAdoException::NoCurrentRecord()
{
    return CAdoException(ADO_ERROR_NO_CURRENT_RECORD,
                         u"Either BOF or EOF is True, or the current record has been deleted. "
                         u"Requested operation requires a current record.");
}

CAdoException CAdoException::ItemNotFound()
{
    return CAdoException(ADO_ERROR_ITEM_NOT_FOUND,
                         u"Item cannot be found in the collection corresponding to the requested name or ordinal.");
}

CAdoException CAdoException::ObjectClosed()
{
    return CAdoException(ADO_ERROR_OBJECT_CLOSED, u"Operation is not allowed when the object is closed.");
}
