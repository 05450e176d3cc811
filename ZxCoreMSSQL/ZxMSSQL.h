#pragma once
#include "CString.h"

class CZxMSSQLMessages;

// The life cycle of the live SQL Server library. The engine's start-up initialises it with the
// language folder (empty for the compiled-in English texts) and destroys it at the end.

// Loads the message catalogue "ZxCoreMSSQL_Res.txt" of the folder; an empty folder keeps the
// folder given last (at first none: the compiled-in texts). Nonzero when the texts are loaded.
int ZxMSSQLInit(const CString& strFolder);
// Frees the texts: until the next initialisation the version and description texts are empty.
void ZxMSSQLDestroy();
// The library's version text, empty while no texts are loaded.
CString ZxMSSQLGetVer();
// The library's message module.
CZxMSSQLMessages& ZxMSSQLMessages();
