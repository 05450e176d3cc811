/*
 * Fills 16 bytes from the kernel, overwrites the version and variant bits, then writes the bytes
 * in order as braced hex groups.
 */
#include "CGuid.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <string>
#include <utility>

#include "CPlatformException.h"
#include "PlatformTypes.h"

namespace
{
using CGuidBytes = std::array<BYTE, 16>;

CGuidBytes ReadRandomBytes()
{
    CGuidBytes bytes;
    std::size_t nRead = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on until all 16 are filled.
    while (nRead < bytes.size())
    {
        const ssize_t nGot = getrandom(bytes.data() + nRead, bytes.size() - nRead, 0);
        if (nGot >= 0)
            nRead += static_cast<std::size_t>(nGot);
        else if (errno != EINTR)
            throw CPlatformException::FromErrno(u"Cannot read random bytes for a GUID");
    }
    return bytes;
}
}  // namespace

CString CGuid::NewText()
{
    CGuidBytes bytes = ReadRandomBytes();
    // The low four bits stay random: 0xAB becomes 0x4B.
    bytes[6] = static_cast<BYTE>((bytes[6] & 0x0F) | 0x40);    // version 4: random
    bytes[8] = static_cast<BYTE>((bytes[8] & 0x3F) | 0x80);    // RFC 4122 variant

    static constexpr char16_t szHexDigits[] = u"0123456789ABCDEF";
    std::u16string strText;
    strText.reserve(38);
    strText += u'{';
    for (std::size_t nIndex = 0; nIndex < bytes.size(); ++nIndex)
    {
        // Dashes before these bytes give groups of 8, 4, 4, 4 and 12 digits.
        if (nIndex == 4 || nIndex == 6 || nIndex == 8 || nIndex == 10)
            strText += u'-';
        strText += szHexDigits[bytes[nIndex] >> 4];
        strText += szHexDigits[bytes[nIndex] & 0x0F];
    }
    strText += u'}';
    return CString(std::move(strText));
}
