#pragma once
#include "CString.h"
#include "PlatformTypes.h"

// The life cycle of the engine library. The program calls ZxCoreInit once with the folder of the
// chosen language (empty for the compiled-in English texts) before it uses any engine or backend
// class, and ZxCoreDestroy at the end.

// Starts the backend libraries in the order DB2, DB2 script, MS SQL, MS SQL Azure, MS SQL script,
// stopping at the first that fails (0, nothing else started, the engine's texts left as they
// were); then loads the engine's catalogue "ZxCore_Res.txt" from the folder. An empty folder
// keeps the folder given last (at first none: the compiled-in texts). Nonzero when every backend
// started and the catalogue loaded; after a failed load every engine text is empty.
int ZxCoreInit(const CString& strFolder);
// The ODBC drivers the live SQL Server and DB2 backends connect through from their next
// connection on, from the program's settings; an empty name gives that backend its default
// driver, so clearing a setting while the program runs brings the default back.
void ZxCoreSetOdbcDrivers(const CString& strMSSQLDriver, const CString& strDB2Driver);
// The drivers the live SQL Server and DB2 backends take when the settings name none.
CString ZxCoreDefaultMSSQLDriver();
CString ZxCoreDefaultDB2Driver();
// Stops the backends (MS SQL Azure has nothing to stop) and frees the engine's texts.
void ZxCoreDestroy();
// The engine's version text (message 113); empty while no texts are loaded.
CString ZxCoreGetVer();
// The engine's text of that number, empty while no texts are loaded or for an unknown number.
// Safe on any thread.
CString LoadCoreString(UINT nId);
