#pragma once
// The ODBC headers for the layer's own sources. They define BOOL as a macro and the Windows
// integer types as typedefs, so our aliases must be declared first; both name the same types.
#include "PlatformTypes.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
