#pragma once

// Every form of the window, registered by its template id with the view that shows it.
class CPmxForms
{
public:
    // Idempotent; called before the first window opens.
    static void RegisterAll();
};
