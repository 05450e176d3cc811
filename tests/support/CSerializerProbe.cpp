/*
 * Both probes fetch a name list from the serializer and pass it through one helper that walks it
 * from head to tail, so order and duplicates survive into the result.
 */
#include "CSerializerProbe.h"

#include "CZxSerializer.h"

namespace
{
std::vector<std::string> ToUtf8(const CStringList& lstNames)
{
    std::vector<std::string> arrNames;
    POSITION pos = lstNames.GetHeadPosition();
    while (pos != nullptr)
        arrNames.push_back(lstNames.GetNext(pos).ToUtf8());
    return arrNames;
}
} // namespace

std::vector<std::string> CSerializerProbe::SectionNames(CZxSerializer& serializer)
{
    return ToUtf8(serializer.GetSectionNames());
}

std::vector<std::string> CSerializerProbe::ValueNames(CZxSerializer& serializer)
{
    return ToUtf8(serializer.GetValueNames());
}
