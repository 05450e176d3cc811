/*
 * Pairs each built-in text with its ID and hands the table to the message module; the single
 * instance is built on first use, once even when threads race for it.
 */
#include "CZxDB2Messages.h"

namespace
{
constexpr CMessageCatalog::Entry kTexts[] = {
    {CZxDB2Messages::IDS_VERSION, u"Vantrel. DB2 library 1.6 (UniCode)."},
    {CZxDB2Messages::IDS_CONNECTION_INFO,
     u"-- DB2 database --\r\nHost: %s\r\nPort: %d\r\nUser: %s\r\nPassword: %s\r\nDatabase: %s\r\nSchema: %s\r\n"},
    {CZxDB2Messages::IDS_YES, u"Yes"},
    {CZxDB2Messages::IDS_NO, u"No"},
};
} // namespace

CZxDB2Messages::CZxDB2Messages() : CMessageModule(u"ZxCoreDB2_Res", kTexts)
{
}

CZxDB2Messages& CZxDB2Messages::Instance()
{
    static CZxDB2Messages messages;
    return messages;
}
