#pragma once
#include "CString.h"

class CZxDumpMessages;

// The life cycle of the DB2 script library: the engine's start-up initialises it with the
// language folder (empty for the compiled-in English texts) and destroys it at the end.

// Loads the message catalogue "ZxCoreDB2Dump_Res.txt" of the folder; an empty folder keeps the
// folder given last (at first none). Nonzero when the texts could be loaded.
int ZxDB2DumpInit(const CString& strFolder);
// Frees the texts: until the next initialisation every message is empty.
void ZxDB2DumpDestroy();
// The library's version text (message 101), empty while no texts are loaded.
CString ZxDB2DumpGetVer();
// The library's message module.
CZxDumpMessages& ZxDB2DumpMessages();
