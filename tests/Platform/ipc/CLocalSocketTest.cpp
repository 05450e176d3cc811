/*
 * Tests message passing over local sockets, directly and through a sender that queues. A listener,
 * a client and the accepted server end are set up on one thread; messages then go from client to
 * server, and each wait is given a time limit. The sender tests post far more than a socket holds
 * and measure how long posting or closing takes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ipc/CLocalMessageSender.h"
#include "ipc/CLocalSocket.h"
#include "CPlatformException.h"
#include "CTempFolder.h"

namespace
{
using Result = CLocalSocket::Result;

// A listener and one connected pair through it.
struct CSocketPair
{
    // The members are built in the order of their declaration, which the setup needs: the path
    // must be listened on before the client connects, and the connection must be pending before
    // Accept takes it.
    explicit CSocketPair(const CTempFolder& folder)
        : listener(CLocalSocket::Listen(folder.PathText("s"))), client(CLocalSocket::Connect(folder.PathText("s"))),
          server(listener.Accept(2000))
    {
    }
    CLocalSocket listener;
    CLocalSocket client;
    CLocalSocket server;
};

TEST(CLocalSocketTest, MessagesArriveWholeAndApartWhateverTheirSize)
{
    CTempFolder folder;
    CSocketPair pair(folder);
    ASSERT_TRUE(pair.server.IsValid());
    const std::string strBig(150000, 'x');
    ASSERT_TRUE(pair.client.Send("one"));
    // The length is given because a plain literal would end at the NUL; the message must arrive
    // with 3 bytes.
    ASSERT_TRUE(pair.client.Send(std::string("t\0o", 3)));
    ASSERT_TRUE(pair.client.Send(strBig));
    // Closing before the first read is deliberate: what was already sent must still be delivered,
    // and only then Closed.
    pair.client.Close();
    std::string strMessage;
    ASSERT_EQ(Result::Message, pair.server.Receive(strMessage, 1000));
    EXPECT_EQ("one", strMessage);
    ASSERT_EQ(Result::Message, pair.server.Receive(strMessage, 1000));
    EXPECT_EQ(std::string("t\0o", 3), strMessage);
    ASSERT_EQ(Result::Message, pair.server.Receive(strMessage, 1000));
    EXPECT_EQ(strBig, strMessage);
    EXPECT_EQ(Result::Closed, pair.server.Receive(strMessage, 1000)) << "the end comes after every message";
}

TEST(CLocalSocketTest, WaitsEndInTimeAndFailuresSayWhy)
{
    CTempFolder folder;
    CSocketPair pair(folder);
    std::string strMessage;
    EXPECT_EQ(Result::Timeout, pair.server.Receive(strMessage, 20));
    EXPECT_FALSE(pair.listener.Accept(20).IsValid());
    try
    {
        CLocalSocket::Connect(folder.PathText("nobody"));
        FAIL() << "connected to nothing";
    }
    catch (const CPlatformException& e)
    {
        EXPECT_EQ(ENOENT, e.GetErrNumber());
    }
    // A path of 200 characters does not fit the address of a Unix domain socket, so Listen must
    // refuse it.
    EXPECT_THROW(CLocalSocket::Listen(CString(std::u16string(200, u'a'))), CPlatformException);
    pair.server.Close();
    EXPECT_FALSE(pair.client.Send("gone")) << "no SIGPIPE, only FALSE";
}

TEST(CLocalSocketTest, SenderNeverStallsThePosterAndFlushesInOrder)
{
    CTempFolder folder;
    CSocketPair pair(folder);
    CLocalMessageSender sender(std::move(pair.client));
    // The reader takes nothing while far more than the socket holds is posted.
    const auto start = std::chrono::steady_clock::now();
    // About 3 MB in 3000 messages. No reader runs yet, so a Post that waited for the socket would
    // never come back.
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(sender.Post(std::to_string(i) + std::string(1000, '.')));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    std::thread reader([&] {
        std::string strMessage;
        for (int i = 0; i < 3000; ++i)
        {
            ASSERT_EQ(Result::Message, pair.server.Receive(strMessage, 5000));
            ASSERT_EQ(std::to_string(i) + std::string(1000, '.'), strMessage);
        }
        EXPECT_EQ(Result::Closed, pair.server.Receive(strMessage, 5000));
    });
    // Close has up to ten seconds to hand over the queue while the reader drains it. The reader's
    // final Closed shows that the connection ended after the last message.
    sender.Close(10000);
    reader.join();
}

TEST(CLocalSocketTest, CloseGivesUpOnAReaderThatNeverReads)
{
    CTempFolder folder;
    CSocketPair pair(folder);
    // The second argument limits the queue to 1 MiB. The loop offers 3,000,000 bytes that nobody
    // reads, so some posts must return false.
    CLocalMessageSender sender(std::move(pair.client), 1024 * 1024);
    int nDropped = 0;
    for (int i = 0; i < 3000; ++i)
        nDropped += sender.Post(std::string(1000, '.')) ? 0 : 1;
    EXPECT_GT(nDropped, 0) << "the queue has a limit";
    const auto start = std::chrono::steady_clock::now();
    sender.Close(200);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}
} // namespace
