/*
 * Exercises a re-entrant lock, a scoped holder for it and an event, first on one thread and then
 * between several. Errors are expected as exceptions carrying an errno value, so one helper runs a
 * call and compares the number. An unlock refused with EPERM serves as the probe that the calling
 * thread holds nothing. The threaded tests join their threads before they compare the final
 * counts, so no thread is still writing then.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <thread>
#include <vector>

#include "CCriticalSection.h"
#include "CEvent.h"
#include "CPlatformException.h"
#include "CSingleLock.h"

namespace
{
// Upper bound for waits that should end at once; a correct run never comes near it.
constexpr DWORD c_dwLongWaitMs = 30000;

// Only CPlatformException is caught here. Any other type passes through the helper, and on a
// thread started by a test it would end the whole process.
void ExpectThrows(const std::function<void()>& call, int nErrNumber)
{
    try
    {
        call();
        ADD_FAILURE() << "no exception";
    }
    catch (const CPlatformException& e)
    {
        EXPECT_EQ(e.GetErrNumber(), nErrNumber);
    }
}

// The calling thread holds no level of the lock when unlocking it fails.
void ExpectNotHeld(CCriticalSection& section)
{
    // The probe changes the lock when it finds it held, as a successful Unlock gives up one level.
    // It is therefore placed only where no level is expected.
    ExpectThrows([&] { section.Unlock(); }, EPERM);
}

void JoinAll(std::vector<std::thread>& threads)
{
    for (std::thread& thread : threads)
        thread.join();
}
}  // namespace

TEST(CSyncTest, CriticalSectionIsReentrant)
{
    CCriticalSection section;
    // Levels are counted: three locks need three unlocks, and the fourth unlock, made by the
    // probe, must fail with EPERM.
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(section.Lock(), TRUE);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(section.Unlock(), TRUE);
    ExpectNotHeld(section);

    // Fully released: another thread gets it.
    std::thread([&] {
        section.Lock();
        section.Unlock();
    }).join();
}

TEST(CSyncTest, OnlyTheHolderMayUnlock)
{
    CCriticalSection section;
    section.Lock();
    // Ownership belongs to a thread. The join comes before the Unlock below, so the section is
    // still held while the other thread is refused.
    std::thread([&] { ExpectNotHeld(section); }).join();
    section.Unlock();
}

TEST(CSyncTest, CriticalSectionExcludesOtherThreads)
{
    CCriticalSection section;
    long nCounter = 0;    // deliberately not atomic
    std::vector<std::thread> threads;
    for (int nThread = 0; nThread < 4; ++nThread)
        threads.emplace_back([&] {
            for (int n = 0; n < 20000; ++n)
            {
                // The inner holder is destroyed first and gives up only the second level, so the
                // increment and the time up to the end of outer stay covered. An increment lost to
                // a race would leave the sum below 80000.
                CSingleLock outer(&section, TRUE);
                CSingleLock inner(&section, TRUE);
                ++nCounter;
            }
        });
    JoinAll(threads);
    EXPECT_EQ(nCounter, 4 * 20000);
}

TEST(CSyncTest, SingleLockReleasesWhatItHolds)
{
    CCriticalSection section;
    {
        CSingleLock lock(&section, TRUE);
        EXPECT_EQ(lock.IsLocked(), TRUE);
    }
    ExpectNotHeld(section);

    {
        CSingleLock lock(&section);
        EXPECT_EQ(lock.IsLocked(), FALSE);
        EXPECT_EQ(lock.Unlock(), TRUE);    // nothing held, nothing done
        EXPECT_EQ(lock.Lock(), TRUE);
        // The section itself is re-entrant, but one CSingleLock holds at most one level, so its
        // second Lock is refused and the first level stays.
        ExpectThrows([&] { lock.Lock(); }, EINVAL);
        EXPECT_EQ(lock.Unlock(), TRUE);
        EXPECT_EQ(lock.IsLocked(), FALSE);
        ExpectNotHeld(section);
        // Left locked on purpose: the destructor must release a lock taken after construction too.
        lock.Lock();
    }
    ExpectNotHeld(section);

    ExpectThrows([] { CSingleLock lock(nullptr); }, EINVAL);
}

TEST(CSyncTest, EventStatesWithoutWaiters)
{
    const struct
    {
        BOOL bInitiallyOwn;
        BOOL bManualReset;
        BOOL bFirstWait;
        BOOL bSecondWait;
    } cases[] = {
        {FALSE, FALSE, FALSE, FALSE},
        {FALSE, TRUE, FALSE, FALSE},
        {TRUE, FALSE, TRUE, FALSE},    // the first wait takes an auto-reset event
        {TRUE, TRUE, TRUE, TRUE},      // a manual-reset event stays set
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "initially " << c.bInitiallyOwn << ", manual " << c.bManualReset);
        CEvent event(c.bInitiallyOwn, c.bManualReset);
        EXPECT_EQ(event.Lock(0), c.bFirstWait);
        EXPECT_EQ(event.Lock(10), c.bSecondWait);

        // Setting and then resetting leaves the event unset for both kinds, whatever the two waits
        // above have left.
        event.SetEvent();
        event.ResetEvent();
        EXPECT_EQ(event.Lock(0), FALSE);
    }
}

TEST(CSyncTest, ManualResetReleasesEveryWaiter)
{
    CEvent event(FALSE, TRUE);
    std::atomic<int> nReleased{0};
    std::vector<std::thread> threads;
    for (int nThread = 0; nThread < 6; ++nThread)
        threads.emplace_back([&] {
            if (event.Lock(c_dwLongWaitMs))
                ++nReleased;
        });
    // Some threads may not be waiting yet. The event stays set, so a late one passes as well and
    // the count reaches 6.
    event.SetEvent();
    JoinAll(threads);
    EXPECT_EQ(nReleased, 6);
    EXPECT_EQ(event.Lock(0), TRUE);
}

TEST(CSyncTest, AutoResetReleasesOneWaiterPerSet)
{
    const int nThreads = 6;
    CEvent event;
    CEvent released;
    std::atomic<int> nReleased{0};
    std::vector<std::thread> threads;
    for (int nThread = 0; nThread < nThreads; ++nThread)
        threads.emplace_back([&] {
            if (event.Lock(c_dwLongWaitMs))
            {
                ++nReleased;
                released.SetEvent();
            }
        });

    // The rounds run in step, because a second set before the first is taken would add nothing:
    // the event is only set or not set.
    for (int nSet = 1; nSet <= nThreads; ++nSet)
    {
        event.SetEvent();
        ASSERT_EQ(released.Lock(c_dwLongWaitMs), TRUE);
        // The waiter took the event: none is left over for anyone else.
        EXPECT_EQ(event.Lock(0), FALSE);
    }
    JoinAll(threads);
    EXPECT_EQ(nReleased, nThreads);
}

TEST(CSyncTest, TimedWaitEndsWhenSetFromAnotherThread)
{
    CEvent event;
    // The set may come before or during the wait below; both orders end it, as the event keeps its
    // state until a wait takes it.
    std::thread setter([&] { event.SetEvent(); });
    EXPECT_EQ(event.Lock(c_dwLongWaitMs), TRUE);
    setter.join();
    EXPECT_EQ(event.Lock(0), FALSE);
}
