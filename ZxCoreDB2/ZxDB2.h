#pragma once
#include "CString.h"

// The life cycle and identity of the DB2 library. The engine's start-up initialises it with
// the language folder (empty for the compiled-in English texts) and destroys it at the end.

// "DB2". Named after the library so that it does not clash with the same function of the
// other backend libraries loaded into the same process.
CString ZxDB2EngineName();
// Loads the message catalogue "ZxCoreDB2_Res.txt" of the folder; an empty folder keeps the
// folder given last (at first none: the compiled-in texts). Nonzero when the texts are loaded.
int ZxDB2Init(const CString& strFolder);
// Frees the texts: until the next initialisation the version and description texts are empty.
void ZxDB2Destroy();
// The library's version text, empty while no texts are loaded.
CString ZxDB2GetVer();
