#include "CPmxForms.h"

#include "CPelmixAbout.h"
#include "CPelmixAboutView.h"
#include "CPmxFormRegistry.h"

void CPmxForms::RegisterAll()
{
    CPmxFormRegistry& registry = CPmxFormRegistry::Get();
    registry.Register<CPelmixAboutView, CPelmixAbout>(CPelmixAbout::IDD);
}
