/*
 * Defaulted special members; copying a source copies only its CZxObjectInfo part.
 */
#include "CZxSourceInfo.h"

CZxSourceInfo::CZxSourceInfo() = default;

CZxSourceInfo::CZxSourceInfo(const CZxSourceInfo& other) = default;

CZxSourceInfo::~CZxSourceInfo() = default;
