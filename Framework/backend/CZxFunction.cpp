#include "CZxFunction.h"

// Out of line so that the class's type information lives in the framework library alone.
CZxFunction::CZxFunction() = default;

CZxFunction::~CZxFunction() = default;
