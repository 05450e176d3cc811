#pragma once
#include <string>
#include <vector>

class CZxObjectInfo;

// Every member of a metadata object that is saved and copied (all but the ID), as
// "key=value" lines read through the getters, so that two objects compare in one assertion
// with a readable difference.
class CObjectInfoSnapshot
{
public:
    static std::vector<std::string> Describe(CZxObjectInfo& info);
};
