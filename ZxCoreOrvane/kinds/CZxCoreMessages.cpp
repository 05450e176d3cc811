/*
 * Supplies the engine's compiled-in English texts, each paired with its number from the Id enum,
 * and the one instance that serves them. The constructor hands the module name and the table to
 * CMessageModule, from which loading, lookup and release are inherited. CZxCoreLibrary drives that
 * cycle, calling Init after the backends have started and Destroy after they have stopped, while
 * LoadCoreString does the lookups.
 */
#include "CZxCoreMessages.h"

namespace
{
// Lookup receives only a number, so the %s and %d marks can be filled in only afterwards. Their
// count, order and type are therefore a contract with the code that formats each text and with the
// translated catalogues: IDS_CREATE_TRIGGER needs three strings, IDS_PROCESS_WITH_WARNINGS one
// int, and IDS_PROCESS_WITH_WARNING nothing because its 1 is written out. The table has static
// storage, so it outlives any use of the instance.
constexpr CMessageCatalog::Entry kTexts[] = {
    {CZxCoreMessages::IDS_VERSION, u"Vantrel. Core library 1.6 (Unicode)."},
    {CZxCoreMessages::IDS_UNHANDLED_EXCEPTION,
     u"Vantrel core error. Unhandled exception. Operation stopped. Contact software vendor."},
    {CZxCoreMessages::IDS_CREATE_VIEW, u"Create view \"%s\""},
    {CZxCoreMessages::IDS_CREATE_FUNCTION, u"Create function '%s'."},
    {CZxCoreMessages::IDS_MODIFY_TRIGGER, u"Modifying trigger '%s' for '%s'.'%s'"},
    {CZxCoreMessages::IDS_CREATE_TRIGGER, u"Creating trigger '%s' for '%s.%s'"},
    {CZxCoreMessages::IDS_DROP_TRIGGER, u"Dropping trigger '%s' for '%s'.'%s'"},
    {CZxCoreMessages::IDS_PROCESS_STARTED, u"Process started."},
    {CZxCoreMessages::IDS_PROCESS_SUCCEEDED, u"Process completed successfully."},
    {CZxCoreMessages::IDS_PROCESS_FAILED, u"Process failed."},
    {CZxCoreMessages::IDS_PROCESS_ABORTED, u"Process aborted by user."},
    {CZxCoreMessages::IDS_PROCESS_WITH_ERRORS, u"Process completed, but several errors occurred during operation."},
    {CZxCoreMessages::IDS_PROCESS_WITH_WARNING, u"Process completed with 1 warning; see the log."},
    {CZxCoreMessages::IDS_PROCESS_WITH_WARNINGS, u"Process completed with %d warnings; see the log."},
    {CZxCoreMessages::IDS_SOURCE_DATABASE, u"Source database:"},
    {CZxCoreMessages::IDS_DESTINATION_DATABASE, u"Destination database:"},
    {CZxCoreMessages::IDS_CONNECTING_SOURCE, u"Connecting to the source database."},
    {CZxCoreMessages::IDS_CONNECTING_DESTINATION, u"Connecting to the destination database."},
    {CZxCoreMessages::IDS_CLOSING_CONNECTIONS, u"Closing connections."},
    {CZxCoreMessages::IDS_CREATING_DATABASE, u"Creating database '%s'."},
    {CZxCoreMessages::IDS_REMOVING_DATABASE, u"Removing database '%s'."},
    {CZxCoreMessages::IDS_KIND_NOT_SERVED, u"No backend serves database kind %d."},
    {CZxCoreMessages::IDS_DATABASE_KEPT,
     u"This destination cannot create or remove databases: database '%s' is used as it is."},
    {CZxCoreMessages::IDS_NO_WRITER, u"'%s' is left out: the destination has no writer for it."},
    {CZxCoreMessages::IDS_COPYING_DATA, u"Copying data for table '%s'."},
    {CZxCoreMessages::IDS_SYNCHRONIZING_DATA, u"Synchronizing data in table '%s'."},
    {CZxCoreMessages::IDS_CREATING_TABLE, u"Creating table '%s'."},
    {CZxCoreMessages::IDS_TABLE_EXISTS, u"Table '%s' exists. Skipping creation."},
    {CZxCoreMessages::IDS_REMOVING_TABLE, u"Removing table '%s'."},
    {CZxCoreMessages::IDS_CREATING_FIELD, u"Creating field '%s.%s'."},
    {CZxCoreMessages::IDS_REMOVING_FIELD, u"Removing field '%s.%s'."},
    {CZxCoreMessages::IDS_MODIFYING_FIELD, u"Modifying field '%s.%s'."},
    {CZxCoreMessages::IDS_SETTING_AUTOINCREMENT, u"Setting field '%s.%s' auto-increment."},
    {CZxCoreMessages::IDS_CREATING_INDEX, u"Creating index '%s.%s'."},
    {CZxCoreMessages::IDS_DROPPING_INDEX, u"Droping index '%s.%s'."},
    {CZxCoreMessages::IDS_CREATING_FOREIGN_KEY, u"Creating foreign key '%s.%s'."},
    {CZxCoreMessages::IDS_DROPPING_FOREIGN_KEY, u"Dropping foreign key '%s.%s'."},
    {CZxCoreMessages::IDS_TRUNCATING_TABLE, u"Truncating table '%s'."},
    {CZxCoreMessages::IDS_REMOVING_HISTORY, u"Removing old data for %s in history_store table."},
    {CZxCoreMessages::IDS_PREVIEW_ONE_STATEMENT,
     u"The statement is not one query: a ';' before its end or a parenthesis without its pair (outside "
     u"quotes and comments). Nothing was sent to the server."},
};
} // namespace

// The name must stay in step with the "ZxCore_Res.txt" file of the language folders, or
// translations would no longer match this module.
CZxCoreMessages::CZxCoreMessages() : CMessageModule(u"ZxCore_Res", kTexts)
{
}

CZxCoreMessages& CZxCoreMessages::Instance()
{
    // Built on the first call, and C++ guarantees a single construction even when several threads
    // arrive together. Building it does not call Init.
    static CZxCoreMessages messages;
    return messages;
}
