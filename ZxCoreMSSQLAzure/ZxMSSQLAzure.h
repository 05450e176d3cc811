#pragma once
#include "CString.h"

class CZxMSSQLMessages;

// The life cycle of the live SQL Azure library. The engine's start-up initialises it with the
// language folder; it has no destroy call.

// Loads the message catalogue "ZxCoreMSSQLAzure_Res.txt" of the folder; an empty folder keeps
// the folder given last (at first none: the compiled-in texts). Nonzero when the texts are loaded.
int ZxMSSQLAzureInit(const CString& strFolder);
// The library's version text, empty while no texts are loaded.
CString ZxMSSQLAzureGetVer();
// The library's message module.
CZxMSSQLMessages& ZxMSSQLAzureMessages();
