#include "CPmxForms.h"

#include "CPmxFormRegistry.h"

void CPmxForms::RegisterAll()
{
    CPmxFormRegistry& registry = CPmxFormRegistry::Get();
    (void)registry;
}
