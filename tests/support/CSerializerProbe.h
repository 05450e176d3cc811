#pragma once
#include <string>
#include <vector>

class CZxSerializer;

// What a serializer's current section holds, as UTF-8 names in stored order, for assertions.
class CSerializerProbe
{
public:
    static std::vector<std::string> SectionNames(CZxSerializer& serializer);
    static std::vector<std::string> ValueNames(CZxSerializer& serializer);
};
