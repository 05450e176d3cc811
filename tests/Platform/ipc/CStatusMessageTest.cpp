/*
 * Tests the status reports, one tagged element with escaped text each, from formatting to parsing.
 * A text is formatted, encoded to bytes, sent over a local socket, decoded and parsed, and must
 * come back unchanged. Other tests fix the exact wire form and the messages that the parser
 * refuses.
 */
#include <gtest/gtest.h>

#include <string>

#include "ipc/CLocalSocket.h"
#include "ipc/CStatusMessage.h"
#include "CTempFolder.h"
#include "ipc/CUtf16Message.h"

namespace
{
// Texts that would end their element early, pass for another report, or look escaped already.
const CString kAwkwardTexts[] = {
    u"Table a</ERROR>b",
    u"Copying <PROGRESS>99</PROGRESS> rows",
    u"Tom & Jerry &amp; &lt;x&gt; &#60; &#0; &",
    u"<OPERATION>",
    u"a > b < c",
    u"\U0001F600 \u4F1A\u8BDD \u00E9",
    CString(u"value a\0b</ERROR>", 17),
    u"",
};

TEST(CStatusMessageTest, TextsTravelOverTheSocketAndReadBackExactly)
{
    CTempFolder folder;
    CLocalSocket listener = CLocalSocket::Listen(folder.PathText("status"));
    CLocalSocket client = CLocalSocket::Connect(folder.PathText("status"));
    CLocalSocket server = listener.Accept(2000);
    ASSERT_TRUE(server.IsValid());
    for (const char16_t* pszTag : {CStatusMessage::kError, CStatusMessage::kOperation})
    {
        // Each text is received before the next is sent, so a wrong result belongs to the text
        // just sent. The one holding a NUL is built with its length, 17, and must not be cut at
        // the NUL.
        for (const CString& strSent : kAwkwardTexts)
        {
            ASSERT_TRUE(client.Send(CUtf16Message::Encode(CStatusMessage::Format(pszTag, strSent))));
            std::string strBytes;
            ASSERT_EQ(CLocalSocket::Result::Message, server.Receive(strBytes, 2000));
            CString strTag;
            CString strText;
            ASSERT_TRUE(CStatusMessage::Parse(CUtf16Message::Decode(strBytes), strTag, strText)) << strSent;
            EXPECT_EQ(CString(pszTag), strTag);
            EXPECT_EQ(strSent, strText);
        }
    }
}

// Quotes and apostrophes stay as they are. The size at the end adds up as 10 characters for the
// opening tag, 3 digits and 11 for the closing tag; with the NUL that makes 25 units of 2 bytes.
TEST(CStatusMessageTest, WireFormEscapesOnlyTheMarkupCharacters)
{
    EXPECT_EQ(CString(u"<ERROR>Table a&lt;/ERROR&gt;b</ERROR>"), CStatusMessage::Format(u"ERROR", u"Table a</ERROR>b"));
    EXPECT_EQ(CString(u"<OPERATION>Tom &amp; \"Jerry\" 'x'</OPERATION>"),
              CStatusMessage::Format(u"OPERATION", u"Tom & \"Jerry\" 'x'"));
    // A progress of 100: 24 characters, 50 bytes with the NUL unit.
    EXPECT_EQ(50u, CUtf16Message::Encode(CStatusMessage::Format(u"PROGRESS", u"100")).size());
}

TEST(CStatusMessageTest, MessagesNotBuiltHereAreNotRead)
{
    // Covers a missing or incomplete end, differing tags, text outside the element, an empty tag
    // name and a bare < inside the text. Format would have escaped that last one, so it marks a
    // foreign message.
    const char16_t* const cases[] = {
        u"", u"plain", u"<ERROR>no end", u"<ERROR>a</OPERATION>", u"<ERROR>a</ERROR>b</ERROR>",
        u"x<ERROR>a</ERROR>", u"<>a</>", u"<ERROR>a<b</ERROR>", u"<ERROR></ERROR",
    };
    for (const char16_t* pszMessage : cases)
    {
        CString strTag;
        CString strText;
        EXPECT_FALSE(CStatusMessage::Parse(pszMessage, strTag, strText)) << CString(pszMessage);
    }
}
} // namespace
