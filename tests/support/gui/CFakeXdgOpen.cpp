/*
 * Writes an xdg-open shell script into a temporary folder, makes that folder the whole PATH, and
 * reads back the file to which the script appends its arguments. Changing the exit code replaces
 * only the script, so earlier records stay.
 */
#include "CFakeXdgOpen.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/services/CPmxAddressOpener.h"

CFakeXdgOpen::CFakeXdgOpen(int nExitCode)
{
    SetExitCode(nExitCode);
    m_pPath = std::make_unique<CEnvGuard>("PATH", m_folder.GetPath().string());
}

CFakeXdgOpen::~CFakeXdgOpen()
{
    // No opener may look at PATH once it is put back.
    CPmxAddressOpener::WaitAll();
}

void CFakeXdgOpen::SetExitCode(int nExitCode)
{
    const std::filesystem::path script = m_folder.Path("xdg-open");
    std::filesystem::remove(script);
    if (nExitCode == kMissing)
        return;
    // Only the shell's built-ins run: PATH holds nothing else.
    std::ostringstream text;
    // "$*" joins a run's arguments with spaces, and the doubled backslash leaves \n for the
    // script's printf to turn into the line end.
    text << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << m_folder.Path("opened").string() << "'\nexit " << nExitCode << "\n";
    m_folder.WriteBytes("xdg-open", text.str());
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
}

std::vector<std::string> CFakeXdgOpen::GetOpened() const
{
    std::vector<std::string> opened;
    // Before the first run there is no file; the stream then fails to open and the result is
    // empty.
    std::ifstream file(m_folder.Path("opened"));
    for (std::string strLine; std::getline(file, strLine);)
        opened.push_back(strLine);
    return opened;
}
