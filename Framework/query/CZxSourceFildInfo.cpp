/*
 * Out-of-line constructors and destructor, all defaulted: the class adds no state.
 */
#include "CZxSourceFildInfo.h"

CZxSourceFildInfo::CZxSourceFildInfo() = default;

CZxSourceFildInfo::CZxSourceFildInfo(const CZxSourceFildInfo& other) = default;

CZxSourceFildInfo::~CZxSourceFildInfo() = default;
